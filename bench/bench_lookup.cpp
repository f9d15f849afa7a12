// Lookup benchmarks on the rich generated document: getObjects walks, the first fill of the id
// map and of the name and role maps, and 100,000 id lookups answered from the filled map. ORVAML_BENCH_MB sets the size.
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Caches.h"
#include "Generator.h"
#include "ORVAML.h"
#include "ORVAMLUtil.h"

namespace {

const int kEveryKind = 0x3FFFFFF & ~LUMO::OT_STRING;
// The kinds the id map holds.
const int kIdKinds = 0x20002F7;

std::size_t lookupDocumentBytes() {
    const char* mb = std::getenv("ORVAML_BENCH_MB");
    return static_cast<std::size_t>(mb ? std::atof(mb) * 1e6 : 100e6);
}

// Parsed once; the text is dropped as soon as the graph is built.
LUMO::ORVAML& richModel() {
    static LUMO::ORVAML* document = [] {
        LUMO::ORVAML* d = new LUMO::ORVAML;
        d->parseFromString(benchgen::richDocument(lookupDocumentBytes()), 229);
        return d;
    }();
    return *document;
}

void setSize(benchmark::State& state) { state.counters["MB"] = static_cast<double>(lookupDocumentBytes()) / 1e6; }

// The plain walk, the reference for the operations built on it. cold:1 starts each call cold
// (Caches.h), as do the other cold:1 runs.
void BM_GetObjectsEveryKind(benchmark::State& state) {
    LUMO::ORVAML& d = richModel();
    std::vector<boost::shared_ptr<LUMO::Object_> > found;
    for (auto _ : state) {
        if (state.range(0)) {
            state.PauseTiming();
            benchcaches::coldStart();
            state.ResumeTiming();
        }
        d.getObjects(kEveryKind, found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["objects"] = static_cast<double>(found.size());
    setSize(state);
}
BENCHMARK(BM_GetObjectsEveryKind)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GetObjectsOneKind(benchmark::State& state) {
    LUMO::ORVAML& d = richModel();
    std::vector<boost::shared_ptr<LUMO::Object_> > found;
    for (auto _ : state) {
        d.getObjects(static_cast<int>(state.range(0)), found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["objects"] = static_cast<double>(found.size());
    setSize(state);
}
BENCHMARK(BM_GetObjectsOneKind)
    ->ArgName("kind")
    ->Arg(LUMO::OT_TERM)
    ->Arg(LUMO::OT_CATEGORY)
    ->Arg(LUMO::OT_DESCRIPTOR)
    ->Arg(LUMO::OT_MATCH)
    ->Arg(LUMO::OT_PARAMETER)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The first findObjectByID of a document: one walk and the whole id map built.
void BM_FindObjectByIdFirstFill(benchmark::State& state) {
    std::size_t entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LUMO::ORVAML* fresh = new LUMO::ORVAML(richModel()); // shares the graph, maps still empty
        if (state.range(0)) benchcaches::coldStart();
        state.ResumeTiming();
        benchmark::DoNotOptimize(fresh->findObjectByID("t1"));
        state.PauseTiming();
        std::vector<boost::shared_ptr<LUMO::Object_> > all;
        fresh->getObjects(kIdKinds, all);
        entries = all.size();
        delete fresh;
        state.ResumeTiming();
    }
    state.counters["walked"] = static_cast<double>(entries);
    setSize(state);
}
BENCHMARK(BM_FindObjectByIdFirstFill)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first findObjectsByName and findObjectsByRole of a document: one walk each and the name
// or role map built, then one answer.
void BM_FindObjectsByNameAndRoleFirstFill(benchmark::State& state) {
    std::size_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LUMO::ORVAML* fresh = new LUMO::ORVAML(richModel()); // shares the graph, maps still empty
        std::vector<boost::shared_ptr<LUMO::Object_> > out;
        if (state.range(0)) benchcaches::coldStart();
        state.ResumeTiming();
        fresh->findObjectsByName("no such name", LUMO::OT_CONCEPT, out);
        fresh->findObjectsByRole("XT_LEAD_TERMS", LUMO::OT_LEX_GROUP, out);
        state.PauseTiming();
        found = out.size();
        delete fresh;
        state.ResumeTiming();
    }
    state.counters["found"] = static_cast<double>(found);
    setSize(state);
}
BENCHMARK(BM_FindObjectsByNameAndRoleFirstFill)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100,000 lookups from the filled map: ids of objects spread over the whole walk (terms,
// concepts, vectors, categories, types, ...), one in ten a miss.
void BM_FindObjectById100k(benchmark::State& state) {
    LUMO::ORVAML& d = richModel();
    std::vector<boost::shared_ptr<LUMO::Object_> > withIds;
    d.getObjects(kIdKinds, withIds);
    d.findObjectByID("t1");
    std::vector<std::string> ids;
    ids.reserve(100000);
    std::string id;
    for (std::size_t i = 0; i < 100000; ++i) {
        const boost::shared_ptr<LUMO::Object_>& o = withIds[(i * 7919) % withIds.size()];
        int n = dynamic_cast<LUMO::RefObject_&>(*o).getID();
        LUMO::ORVAMLUtil::setIDToString(o->getObjectType(), n, id);
        if (i % 10 == 9) id += "x"; // a miss
        ids.push_back(id);
    }
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const std::string& key : ids)
            if (d.findObjectByID(key)) ++hits;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["walked"] = static_cast<double>(withIds.size());
    state.counters["time_per_lookup"] =
        benchmark::Counter(static_cast<double>(ids.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
    setSize(state);
}
BENCHMARK(BM_FindObjectById100k)->Unit(benchmark::kMillisecond);

} // namespace
