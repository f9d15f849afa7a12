// Memory running out at any allocation of a parse, a write, a merge, a comparison or a lookup: the call fails
// with a CException "out of memory" (103 for a parse, 106 for a write, 109 for the rest), nothing
// aborts or leaks (the sanitizer run checks that), and the document stays usable.
#include <cstdlib>
#include <fstream>
#include <new>
#include <streambuf>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "support/SkipOnWindows.h"
#include "support/TempPath.h"
#include "support/TestSupport.h"
#include "support/ToolSupport.h"

using namespace LUMO;
using testsupport::doc;

namespace {

// The allocation hook: with `allocationsLeft` at n, the allocation after the next n fails once.
thread_local long allocationsLeft = -1;
thread_local bool allocationFailed = false;

void* allocate(std::size_t n) {
    if (allocationsLeft >= 0 && allocationsLeft-- == 0) {
        allocationFailed = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

} // namespace

// Every allocation of the test program goes through the hook, the XML library's included.
void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

const std::string kText = doc(
    "<textService name=\"EXTRACTOR\">\n"
    "<parameters name=\"General\">\n<param name=\"Language\">\n<val v=\"en\"/>\n</param>\n</parameters>\n"
    "<defGroup name=\"g\">\n<def name=\"d\">\n<val v=\"x\"/>\n</def>\n</defGroup>\n"
    "</textService>\n"
    "<textModel>\n"
    "<types>\n<type id=\"y1\" name=\"Person\"/>\n</types>\n"
    "<lexGroup role=\"XT_LEAD_TERMS\" type=\"y1\" elem=\"tm\">\n"
    "<tm id=\"t1\" f=\"john smith\"/>\n<tm id=\"t2\" f=\"caf\xC3\xA9\"/>\n"
    "</lexGroup>\n"
    "<lexGroup role=\"XT_FOLLOW_TERMS\" type=\"y1\" elem=\"tm\">\n<tm id=\"t3\" f=\"smith\" l=\"t1\"/>\n</lexGroup>\n"
    "<lexGroup name=\"cats\" elem=\"category\">\n"
    "<category id=\"k1\" name=\"c\">\n<descriptors>\n<td t=\"t1\"/>\n</descriptors>\n</category>\n"
    "</lexGroup>\n"
    "</textModel>\n");

std::string written(const ORVAML& d) {
    std::string out;
    d.writeToString(out);
    return out;
}

// Turns the hook off however the call ends.
struct Armed {
    explicit Armed(long n) {
        allocationFailed = false;
        allocationsLeft = n;
    }
    ~Armed() { allocationsLeft = -1; }
};

// Runs `op` on a fresh `setup()` once with each of its allocations failing in turn, until a run
// no longer reaches the failing one. Each run succeeds or fails with `code` "out of memory";
// `after(state, failed)` then checks, with memory back, what the run left.
template <class Setup, class Op, class After>
void failEachAllocation(int code, Setup setup, Op op, After after) {
    for (long n = 0;; ++n) {
        auto state = setup();
        bool threw = false, reached = false;
        {
            Armed armed(n);
            try {
                op(state);
            } catch (const CException& e) {
                allocationsLeft = -1;
                threw = true;
                EXPECT_EQ(e.getErrorCode(), code) << "allocation " << n;
                EXPECT_EQ(e.getMessage().rfind("out of memory", 0), 0u) << e.getMessage();
            }
            reached = allocationFailed;
        }
        if (threw) {
            EXPECT_TRUE(reached) << "allocation " << n << ": a failure without memory running out";
        }
        after(state, threw);
        if (::testing::Test::HasFailure() || !reached) return;
    }
}

ORVAML parsed() { return testsupport::parse(kText); }

} // namespace

TEST(OutOfMemory, Parsing) {
    const std::string expected = written(parsed());
    failEachAllocation(
        103, [] { return std::make_shared<ORVAML>(); }, [](std::shared_ptr<ORVAML>& d) { d->parseFromString(kText, 229); },
        [&](std::shared_ptr<ORVAML>& d, bool failed) {
            // What a failed parse read stays and can be written; a parse that went through read all.
            std::string out = written(*d);
            if (!failed) {
                EXPECT_EQ(out, expected);
            }
            ORVAML again;
            again.parseFromString(kText, 229);
            EXPECT_EQ(written(again), expected);
        });
    // A document with a DTD takes the other parser.
    const std::size_t afterDeclaration = kText.find('\n') + 1;
    const std::string withDtd =
        kText.substr(0, afterDeclaration) + "<!DOCTYPE orvaml [<!ENTITY e \"x\">]>" + kText.substr(afterDeclaration);
    failEachAllocation(
        103, [] { return std::make_shared<ORVAML>(); }, [&](std::shared_ptr<ORVAML>& d) { d->parseFromString(withDtd, 229); },
        [&](std::shared_ptr<ORVAML>& d, bool failed) {
            if (!failed) {
                EXPECT_EQ(written(*d), expected);
            }
        });
    std::string path = testsupport::tempPath("orvaml_oom.orvaml");
    std::ofstream(path, std::ios::binary) << kText;
    failEachAllocation(
        103, [] { return std::make_shared<ORVAML>(); }, [&](std::shared_ptr<ORVAML>& d) { d->parseFromFile(path, 238); },
        [&](std::shared_ptr<ORVAML>&, bool) {});
    std::remove(path.c_str());
}

TEST(OutOfMemory, Writing) {
    const std::string expected = written(parsed());
    auto setup = [] { return std::make_shared<ORVAML>(parsed()); };
    failEachAllocation(
        106, setup,
        [](std::shared_ptr<ORVAML>& d) {
            std::string out = "old";
            d->writeToString(out);
        },
        [&](std::shared_ptr<ORVAML>& d, bool) { EXPECT_EQ(written(*d), expected); });
    failEachAllocation(
        106, setup,
        [](std::shared_ptr<ORVAML>& d) {
            // A stream that allocates nothing itself: its own failure would be a stream failure.
            struct Discard : std::streambuf {
                int_type overflow(int_type c) override { return traits_type::not_eof(c); }
                std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
            } discard;
            std::ostream out(&discard);
            d->writeToStream(out);
        },
        [&](std::shared_ptr<ORVAML>& d, bool) { EXPECT_EQ(written(*d), expected); });
    // An encoding the XML library converts itself: for one it hands to ICU, the library loses the
    // ICU converter when memory runs out just after opening it, which no caller can give back.
    failEachAllocation(
        106, [] { return 0; }, [](int) { ORVAMLOutput context("windows-1252"); }, [](int, bool) {});

    std::string dir = testsupport::tempPath("orvaml_oom_dir");
    ASSERT_TRUE(testsupport::freshFolder(dir));
    std::string path = dir + "/doc.orvaml";
    failEachAllocation(
        106,
        [&] {
            std::ofstream(path, std::ios::binary) << "old";
            return std::make_shared<ORVAML>(parsed());
        },
        [&](std::shared_ptr<ORVAML>& d) { d->writeToFile(path); },
        [&](std::shared_ptr<ORVAML>&, bool failed) {
            std::ifstream in(path, std::ios::binary);
            std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(content, failed ? "old" : expected); // replaced whole or not at all
            EXPECT_EQ(testsupport::entriesIn(dir), 1) << "a temporary is left";
        });
    EXPECT_TRUE(testsupport::removeFolder(dir));
}

TEST(OutOfMemory, Merging) {
    struct Pair {
        ORVAML base, other;
    };
    for (bool replace : {false, true}) {
        failEachAllocation(
            109, [] { return std::make_shared<Pair>(Pair{parsed(), parsed()}); },
            [&](std::shared_ptr<Pair>& p) { p->base.merge(p->other, replace); },
            [](std::shared_ptr<Pair>& p, bool) {
                // Merged or part merged, the document is whole: it writes and reads back.
                std::string out = written(p->base);
                ORVAML back;
                back.parseFromString(out, 229);
                EXPECT_EQ(written(back), out);
            });
    }
}

TEST(OutOfMemory, Comparing) {
    // Different enough that every part of a comparison runs, descriptors shown as XML included.
    struct Pair {
        ORVAML a, b;
    };
    std::string other = kText;
    other.replace(other.find("<td t=\"t1\"/>"), 13, "<td t=\"t2\"/>");
    other.replace(other.find("john smith"), 10, "jane smith");
    const std::string before = written(parsed());
    failEachAllocation(
        109, [&] { return std::make_shared<Pair>(Pair{parsed(), testsupport::parse(other)}); },
        [](std::shared_ptr<Pair>& p) { EXPECT_FALSE(compare(p->a, p->b).same()); },
        [&](std::shared_ptr<Pair>& p, bool) { EXPECT_EQ(written(p->a), before); });
}

TEST(OutOfMemory, LookupsAndModelOperations) {
    // A failed lookup leaves no half-filled map behind: asked again, it gives the full answer.
    auto answers = [](ORVAML& d) {
        std::vector<boost::shared_ptr<Object_> > named, roles, all;
        std::vector<std::string> values;
        d.findObjectsByName("Person", OT_TYPE, named);
        d.findObjectsByName("c", OT_CATEGORY, named);
        d.findObjectsByRole("XT_FOLLOW_TERMS", OT_LEX_GROUP, roles);
        d.getParamValues("Language", values);
        d.getObjects(OT_TERM | OT_DESCRIPTOR, all);
        TermPairList pairs;
        d.getTextModel()->getLeadFollowTerms(pairs);
        return std::to_string(named.size()) + " " + std::to_string(roles.size()) + " " + std::to_string(values.size()) +
               " " + std::to_string(all.size()) + " " + (d.findObjectByID("t3") ? "t3" : "-") + " " +
               std::to_string(pairs.size());
    };
    ORVAML fresh = parsed();
    const std::string expected = answers(fresh);
    failEachAllocation(
        109, [] { return std::make_shared<ORVAML>(parsed()); }, [&](std::shared_ptr<ORVAML>& d) { answers(*d); },
        [&](std::shared_ptr<ORVAML>& d, bool) { EXPECT_EQ(answers(*d), expected); });
    failEachAllocation(
        109, [] { return std::make_shared<ORVAML>(parsed()); },
        [](std::shared_ptr<ORVAML>& d) {
            d->getTextModel()->sortLexGroups();
            d->getTextModel()->orphanizeLeadTermsHavingIdGreaterThan(1);
        },
        [](std::shared_ptr<ORVAML>& d, bool) { EXPECT_FALSE(written(*d).empty()); });
}

#ifndef _WIN32
namespace {

struct LimitedRun {
    int status; // the exit status; -1 when ended by a signal
    std::string output;
};

// `command` with standard error joined to its output, in a shell limited to `kb` of address space;
// a run that takes more than a few seconds is stopped and reported as 124.
LimitedRun limited(const std::string& command, long kb) {
    std::string line = "ulimit -v " + std::to_string(kb) + " && exec timeout 5 " + command + " 2>&1";
    LimitedRun r{-1, ""};
    FILE* p = ::popen(line.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

} // namespace

// Memory running out while the library is loaded (the XML platform's start among the rest) never
// hangs the process, and never ends it through the XML library's own panic exit. The limits just
// below the least a loading needs are walked, for the tool and for a program that loads the
// library at run time as Python does.
TEST(OutOfMemory, LoadingUnderALimitNeverHangs) {
    if (toolsupport::sanitized()) GTEST_SKIP() << "a sanitized library reserves more address space than any limit here leaves";
    std::vector<std::string> commands;
    if (*ORVAML_TOOL) commands.push_back(std::string(ORVAML_TOOL) + " --version");
    if (std::system("test -x /usr/bin/python3") == 0)
        commands.push_back("/usr/bin/python3 -c \"import ctypes; ctypes.CDLL('" ORVAML_BINARY_DIR "/liborvaml.so')\"");
    if (commands.empty()) GTEST_SKIP() << "neither the tool nor Python is here";
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        // The least limit under which the command succeeds.
        long low = 8 << 10, high = 1 << 20;
        ASSERT_EQ(limited(command, high).status, 0);
        while (high - low > 16) {
            long mid = low + (high - low) / 2;
            (limited(command, mid).status == 0 ? high : low) = mid;
        }
        for (long kb = high - 2048; kb <= high; kb += 16) {
            LimitedRun r = limited(command, kb);
            EXPECT_NE(r.status, 124) << kb << " kB: the process hung";
            EXPECT_EQ(r.output.find("Unknown reason"), std::string::npos) << kb << " kB: " << r.output;
        }
    }
}
#else
ORVAML_SKIPPED_ON_WINDOWS(OutOfMemory, LoadingUnderALimitNeverHangs, "no ulimit to bound a process's address space")
#endif
