// Benchmarks of the lead-term operations on the rich generated document (ORVAML_BENCH_MB sets its
// size, default 100 MB): each lead term with its follow terms, and the tokens of all their forms.
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "Caches.h"
#include "Generator.h"
#include "ORVAML.h"
#include "ORVAMLTextModel.h"

namespace {

std::size_t documentBytes() {
    const char* mb = std::getenv("ORVAML_BENCH_MB");
    return static_cast<std::size_t>(mb ? std::atof(mb) * 1e6 : 100e6);
}

struct Parsed {
    std::size_t bytes = 0;
    LUMO::ORVAML doc;
    int lead = 0, follow = 0, pseudo = 0, relation = 0;
};

// Built once, on first use, outside every timed region, and never freed: tearing the graph down
// at exit would only cost time.
Parsed& parsed() {
    static Parsed* p = [] {
        Parsed* q = new Parsed;
        std::string text = benchgen::richDocument(documentBytes());
        q->bytes = text.size();
        q->doc.parseFromString(text, 229);
        q->doc.getTextModel()->getTermCounts(q->lead, q->follow, q->pseudo, q->relation);
        return q;
    }();
    return *p;
}

void setCounters(benchmark::State& state, const Parsed& p) {
    state.counters["MB"] = static_cast<double>(p.bytes) / 1e6;
    state.counters["leadTerms"] = p.lead;
    state.counters["followTerms"] = p.follow;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * (p.lead + p.follow));
}

void BM_GetLeadFollowTerms(benchmark::State& state) {
    Parsed& p = parsed();
    LUMO::TextModel_& model = *p.doc.getTextModel();
    std::size_t size = 0;
    for (auto _ : state) {
        if (state.range(0)) {
            state.PauseTiming();
            benchcaches::coldStart();
            state.ResumeTiming();
        }
        LUMO::TermPairList out;
        model.getLeadFollowTerms(out);
        size = out.size();
        benchmark::DoNotOptimize(out.data());
        state.PauseTiming();
        { LUMO::TermPairList gone = std::move(out); } // freeing the list is not part of the call
        state.ResumeTiming();
    }
    setCounters(state, p);
    state.counters["pairs"] = static_cast<double>(size);
}
BENCHMARK(BM_GetLeadFollowTerms)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GetTermTokens(benchmark::State& state) {
    Parsed& p = parsed();
    LUMO::TextModel_& model = *p.doc.getTextModel();
    std::size_t size = 0;
    for (auto _ : state) {
        std::set<std::string> tokens;
        model.getTermTokens(tokens);
        size = tokens.size();
        benchmark::DoNotOptimize(size);
        state.PauseTiming();
        { std::set<std::string> gone = std::move(tokens); } // freeing the set is not part of the call
        state.ResumeTiming();
    }
    setCounters(state, p);
    state.counters["tokens"] = static_cast<double>(size);
}
BENCHMARK(BM_GetTermTokens)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
