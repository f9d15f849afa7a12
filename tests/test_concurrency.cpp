// Distinct documents on distinct threads at the same time: parse, write, look up, merge.
#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/TempPath.h"
#include "support/SkipOnWindows.h"
#include "support/TestSupport.h"

using namespace LUMO;

namespace {

// Binary mode hands the parser the bytes as they are stored, with no line-end translation.
std::string sampleText() {
    std::ifstream in(std::string(ORVAML_SOURCE_DIR) + "/samples/sample.orvaml", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Everything one thread does with its own documents; the result must not depend on the others.
std::string work(const std::string& text, int round) {
    ORVAML base;
    // Odd rounds read into windows-1252 (238), even ones into utf-8 (229), so threads that start
    // on neighbouring rounds convert differently at the same time.
    base.parseFromString(text, round % 2 ? 238 : 229);
    std::vector<boost::shared_ptr<Object_> > found;
    base.getObjects(OT_TERM | OT_CATEGORY | OT_DESCRIPTOR | OT_MATCH, found);
    std::string summary = std::to_string(found.size());
    summary += base.findObjectByID("t1") ? " t1" : " -";
    // Lookups on a const document fill its caches; a bad byte is found by reading the text again.
    const ORVAML& view = base;
    summary += " " + std::to_string(view.getObjects<Term_>().size());
    std::vector<boost::shared_ptr<Object_> > named;
    view.findObjectsByName("Person", OT_TYPE, named);
    summary += " " + std::to_string(named.size());
    try {
        ORVAML broken;
        // 0xC3 opens a two-byte UTF-8 sequence and "(" cannot continue it, so the parse throws.
        // The reported position joins the summary, which makes a position mixed up between threads
        // show as a mismatch.
        broken.parseFromString("<orvaml>\n<textModel>\n<lexGroup name='\xC3('/></textModel></orvaml>", 229);
    } catch (const CException& e) {
        summary += " " + std::to_string(e.getDocumentLine()) + ":" + std::to_string(e.getDocumentColumn());
    }
    ORVAML other;
    other.parseFromString(text, round % 2 ? 238 : 229);
    // The flag is true for rounds 0 and 3. Over rounds 0 to 5 it meets both encodings with both of
    // its values: 0 is utf-8 and true, 1 is windows-1252 and false, 2 is utf-8 and false, 3 is
    // windows-1252 and true.
    base.merge(other, round % 3 == 0);
    std::string out;
    base.writeToString(out);
    ORVAMLOutput ctx("windows-1250");
    return summary + "\n" + out;
}

#ifndef _WIN32
// The process umask as /proc shows it (asking umask() itself would change it); -1 when unknown.
int currentUmask() {
    std::ifstream in("/proc/self/status");
    std::string line;
    // The value is octal text after the six characters of the label, so "0022" gives 18. Without
    // the file or the line the loop runs out and the result is -1.
    while (std::getline(in, line))
        if (line.compare(0, 6, "Umask:") == 0) return static_cast<int>(std::stoul(line.substr(6), nullptr, 8));
    return -1;
}
#endif

} // namespace

TEST(Concurrency, DocumentsOnSeparateThreadsDoNotMeet) {
    const std::string text = sampleText();
    std::vector<std::string> expected;
    // The expected results come from one thread, before any other starts. Afterwards the vector is
    // only read, so the threads share it without a lock.
    for (int round = 0; round < 6; ++round) expected.push_back(work(text, round));
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop changes it while the threads run. Thread 3 takes
        // rounds 3, 4, 5, 0, 1, 2.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 6; ++round)
                if (work(text, (round + t) % 6) != expected[(round + t) % 6]) ++mismatches;
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(mismatches.load(), 0);
}

#ifndef _WIN32
TEST(Concurrency, WritingFilesNeverTouchesTheUmask) {
    if (currentUmask() < 0) GTEST_SKIP() << "the umask cannot be read without changing it here";
    // The umask belongs to the whole process, so a change made by any writer would be visible to
    // the watcher. With 077 a file created as 0666 ends up as 0600.
    mode_t saved = ::umask(077);
    std::atomic<bool> done{false};
    std::atomic<int> changes{0};
    std::thread watcher([&] {
        while (!done)
            if (currentUmask() != 077) ++changes;
    });
    std::atomic<int> wrongModes{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&, t] {
            ORVAML d;
            for (int round = 0; round < 100; ++round) {
                std::string path = testsupport::tempPath("orvaml_umask_" + std::to_string(t) + "_" + std::to_string(round));
                d.writeToFile(path);
                struct stat st;
                if (::stat(path.c_str(), &st) != 0 || (st.st_mode & 0777) != 0600) ++wrongModes;
                ::unlink(path.c_str());
            }
        });
    }
    for (std::thread& th : writers) th.join();
    // The writers are joined first so that the watcher covers all their writes, and the flag is
    // set before joining the watcher, whose loop ends on nothing else.
    done = true;
    watcher.join();
    ::umask(saved);
    EXPECT_EQ(changes.load(), 0);
    EXPECT_EQ(wrongModes.load(), 0);
}
#else
ORVAML_SKIPPED_ON_WINDOWS(Concurrency, WritingFilesNeverTouchesTheUmask, "there is no umask")
#endif
