// Merging large models: the whole-document merge and the term-by-term merge of lead-term and
// relation groups, on two generated documents whose terms and relations half overlap. Each
// benchmark reports the time of the merge alone, the peak resident memory of the process during
// it with both documents built ("peakMB"), and what the merge added to the memory in use before
// it ("addedMB"). Linux only (/proc); one benchmark per process gives the cleanest figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Caches.h"
#include "ORVAML.h"

namespace {

using boost::shared_ptr;
using namespace LUMO;

// Resident memory in kB: the current figure, or the peak since the last resetPeak.
long memoryKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0) return std::atol(line.c_str() + key.size());
    return -1;
}

// Hands freed heap pages back first, so that the resident figure is what is in use and the peak
// shows what the merge adds to it.
void resetPeak() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A document of `leads` lead terms with ids from `firstId`, in an "XT_LEAD_TERMS" group of type
// 1, and leads / 5 relations over consecutive terms in a "TLA_RELATION" group, with the parts a
// document merge also walks: document types, an extractor service, a view and an index. The
// type ids start at `firstTypeId`, so that a merge renumbers them.
std::unique_ptr<ORVAML> generated(int leads, int firstId, int firstTypeId) {
    std::unique_ptr<ORVAML> d(new ORVAML);
    d->setToEncoding("utf-8");

    shared_ptr<TypeContainer_> types = boost::make_shared<TypeContainer_>(LANG_EN, "NONLING", false);
    for (int y = 0; y < 20; ++y)
        types->types.push_back(
            boost::make_shared<Type_>("Type " + std::to_string(y), "C" + std::to_string(y), "", -1, ANCHOR_NONE, firstTypeId + y));
    d->documentTypeContainers.push_back(types);

    shared_ptr<TextService_> service = d->addTextService("EXTRACTOR");
    shared_ptr<ParameterContainer_> general = service->addParameter("General");
    for (int p = 0; p < 20; ++p) general->addParameter("p" + std::to_string(p), p + firstTypeId);
    service->addParameter("ExtractionSettings")->addParameter("Language", "en");
    shared_ptr<defGroup_> patterns = boost::make_shared<defGroup_>(LANG_EN, "patterns", "TLA", BOOL_OP_SEQUENCE, false);
    patterns->typeIds = {firstTypeId, firstTypeId + 1};
    patterns->defs.push_back(boost::make_shared<Def_>("d", "x"));
    service->defGroups.push_back(patterns);
    service->reports.push_back(boost::make_shared<Report_>("extraction", firstTypeId));

    shared_ptr<TextModel_> model = boost::make_shared<TextModel_>(TM_ROLE_FULL);
    model->setView(boost::make_shared<ParameterContainer_>("default"));
    model->getView()->addParameter("SortOn", "occ");
    model->setIndex(boost::make_shared<Index_>());
    shared_ptr<lexGroup_> lead = boost::make_shared<lexGroup_>(LANG_EN, "lead", "XT_LEAD_TERMS", false, false, OT_TERM, 1);
    lead->elements.reserve(leads);
    for (int i = 0; i < leads; ++i) {
        const int id = firstId + i;
        shared_ptr<Term_> t = boost::make_shared<Term_>("lead term " + std::to_string(id), id % 97 + 1, -1, 1, id);
        t->setType(1);
        lead->elements.push_back(t);
    }
    shared_ptr<lexGroup_> relations = boost::make_shared<lexGroup_>(LANG_EN, "", "TLA_RELATION", false, false, OT_TERM_VECTOR, -1);
    relations->elements.reserve(leads / 5);
    for (int i = 0; i < leads / 5; ++i) {
        const int id = firstId + 5 * i;
        shared_ptr<TermVector_> v = boost::make_shared<TermVector_>(2, 2, id);
        v->termIds = {id, id + 1};
        v->setUsed(i % 2 == 0);
        relations->elements.push_back(v);
    }
    model->lexGroups.push_back(lead);
    model->lexGroups.push_back(relations);
    d->setTextModel(model);
    return d;
}

// The two documents of one merge: the other's terms and relations start half-way through the
// base's, so half of them find a counterpart and half are new.
struct Pair {
    std::unique_ptr<ORVAML> base;
    std::unique_ptr<ORVAML> other;
    explicit Pair(int leads) : base(generated(leads, 1, 1)), other(generated(leads, 1 + leads / 2, 101)) {}
};

template <class Merge>
void measure(benchmark::State& state, Merge merge) {
    const int leads = static_cast<int>(state.range(0));
    const bool replace = state.range(1) != 0;
    const bool cold = state.range(2) != 0;
    double peakMb = 0, addedMb = 0, seconds = 0, leadsAfter = 0;
    for (auto _ : state) {
        std::unique_ptr<Pair> pair(new Pair(leads));
        if (cold) benchcaches::coldStart();
        resetPeak();
        const long before = memoryKb("VmRSS");
        auto start = std::chrono::steady_clock::now();
        merge(*pair, replace);
        auto stop = std::chrono::steady_clock::now();
        const long peak = memoryKb("VmHWM");
        const double elapsed = std::chrono::duration<double>(stop - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        peakMb = std::max(peakMb, peak / 1024.0);
        addedMb = std::max(addedMb, (peak - before) / 1024.0);
        leadsAfter = static_cast<double>(pair->base->getTextModel()->lexGroups[0]->elements.size());
        pair.reset(); // destroying the graphs is not part of the merge
    }
    state.counters["leads"] = leads;
    state.counters["relations"] = leads / 5;
    state.counters["peakMB"] = peakMb;
    state.counters["addedMB"] = addedMb;
    state.counters["leadsAfter"] = leadsAfter; // what the base's lead group holds after the merge
    if (state.iterations() > 0) state.counters["nsPerLead"] = seconds * 1e9 / state.iterations() / leads;
}

// cold:1 starts each merge with the caches emptied (the documents were just built).
void sizes(benchmark::internal::Benchmark* b) {
    for (int leads : {100000, 1000000}) {
        for (int replace : {0, 1}) b->Args({leads, replace, 0});
        b->Args({leads, 0, 1});
    }
    b->ArgNames({"leads", "replace", "cold"})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

// The whole other document into the base: header, text model (its groups matched and their
// elements taken over, which frees the base's own), document types renumbered, the extractor
// service.
void BM_MergeDocuments(benchmark::State& state) {
    measure(state, [](Pair& p, bool replace) { p.base->merge(*p.other, replace); });
}
BENCHMARK(BM_MergeDocuments)->Apply(sizes);

// Lead terms term by term: half merge by id into the base's terms, half are appended.
void BM_MergeLeadTerms(benchmark::State& state) {
    measure(state, [](Pair& p, bool replace) {
        p.base->getTextModel()->mergeTermLexGroups(p.other->getTextModel()->lexGroups[0], replace);
    });
}
BENCHMARK(BM_MergeLeadTerms)->Apply(sizes);

// Relations by their term sequence: half find the relation with the same terms, half are dropped.
void BM_MergeRelations(benchmark::State& state) {
    measure(state, [](Pair& p, bool replace) {
        p.base->getTextModel()->mergeTermLexGroups(p.other->getTextModel()->lexGroups[1], replace);
    });
}
BENCHMARK(BM_MergeRelations)->Apply(sizes);

// Many text services, each with a report: half of the other's names are the base's, half are
// new. Each incoming service finds its counterpart by name.
void BM_MergeServices(benchmark::State& state) {
    const int services = static_cast<int>(state.range(0));
    const bool replace = state.range(1) != 0;
    auto make = [services](int first) {
        std::unique_ptr<ORVAML> d(new ORVAML);
        for (int i = 0; i < services; ++i)
            d->addTextService("service " + std::to_string(first + i))
                ->reports.push_back(boost::make_shared<Report_>("r", i));
        return d;
    };
    for (auto _ : state) {
        std::unique_ptr<ORVAML> base = make(0), other = make(services / 2);
        auto start = std::chrono::steady_clock::now();
        base->merge(*other, replace);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["servicesAfter"] = static_cast<double>(base->textServices.size());
    }
}
BENCHMARK(BM_MergeServices)
    ->Args({40000, 0})
    ->Args({40000, 1})
    ->ArgNames({"services", "replace"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One service into another, each with as many reports and as many parameter containers: half of
// the other's names are the base's (in other letter case), half are new.
void BM_MergeServiceReports(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto make = [count](int first, bool upper) {
        std::unique_ptr<ORVAML> d(new ORVAML);
        shared_ptr<TextService_> s = d->addTextService("EXTRACTOR");
        for (int i = first; i < first + count; ++i) {
            const std::string name = (upper ? "R" : "r") + std::to_string(i);
            s->reports.push_back(boost::make_shared<Report_>(name, i));
            s->parameterContainers.push_back(boost::make_shared<ParameterContainer_>(name));
        }
        return d;
    };
    for (auto _ : state) {
        std::unique_ptr<ORVAML> base = make(0, false), other = make(count / 2, true);
        auto start = std::chrono::steady_clock::now();
        base->merge(*other, false);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["reportsAfter"] = static_cast<double>(base->textServices[0]->reports.size());
    }
}
BENCHMARK(BM_MergeServiceReports)
    ->Arg(10000)
    ->Arg(20000)
    ->ArgNames({"each"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
