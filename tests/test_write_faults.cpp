// Faults while writing: a full device, a read-only folder, a file without write permission. Each
// throws 107, and the previous file stays byte for byte, with no temporary file left beside it.
// A caller's stream that fails does the same, whether it reports the failure or throws it.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>

#include <gtest/gtest.h>

#include "support/TempPath.h"
#include <sys/stat.h>
#include <unistd.h>

#include "support/SkipOnWindows.h"
#include "support/TestSupport.h"

using namespace LUMO;

namespace {

// Returns 0 for a successful write, so a test can compare one number. An exception of another type
// is not caught and fails the test.
int writeCode(ORVAML& d, const std::string& path) {
    try {
        d.writeToFile(path);
    } catch (const CException& e) {
        return e.getErrorCode();
    }
    return 0;
}

// The system's reason, as the message names it after the path.
std::string reason(ORVAML& d, const std::string& path) {
    try {
        d.writeToFile(path);
    } catch (const CException& e) {
        std::string m = e.getMessage();
        std::size_t at = m.find(path + ": ");
        // Cuts the text between "PATH: " and " - Memory". For /dev/full, 9 characters long, it
        // starts 11 past the match and ends before the memory figures. If the path is not in the
        // message, the whole message comes back, so a failed comparison shows it.
        return at == std::string::npos ? m : m.substr(at + path.size() + 2, m.find(" - Memory") - at - path.size() - 2);
    }
    return "";
}

std::string content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The tests expect 1, doc.xml alone, so a temporary file left behind would raise the count.
int entries(const std::string& dir) { return testsupport::entriesIn(dir); }

// A document of about 200 kB.
ORVAML bigDocument() {
    // The size matters to two tests: it must exceed the 64 kB device and also the 150000 bytes
    // that the largest failing stream accepts.
    ORVAML d;
    boost::shared_ptr<TextModel_> m = boost::make_shared<TextModel_>();
    boost::shared_ptr<lexGroup_> g = boost::make_shared<lexGroup_>();
    for (int i = 0; i < 5000; ++i) {
        boost::shared_ptr<Term_> t = boost::make_shared<Term_>();
        t->setID(i);
        t->setForm("term number " + std::to_string(i));
        g->elements.push_back(t);
    }
    m->lexGroups.push_back(g);
    d.setTextModel(m);
    return d;
}

// A small tmpfs of our own (root only); empty when it cannot be mounted here.
class SmallDevice : public testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::tempPath("orvaml_dev");
        ASSERT_TRUE(testsupport::freshFolder(dir));
#ifndef _WIN32
        std::string cmd = "mount -t tmpfs -o size=64k tmpfs '" + dir + "' 2>/dev/null";
        // The mount is tried only as root. Otherwise `mounted` stays false and `dir` remains an
        // ordinary folder, which the tests that need no small device can still use.
        mounted = ::geteuid() == 0 && std::system(cmd.c_str()) == 0;
#endif
        path = dir + "/doc.xml";
        // Written after the mount, which would otherwise hide the file.
        std::ofstream(path) << "old";
    }
    void TearDown() override {
        // Unmounting comes first, since a mount point cannot be removed. The chmod that follows
        // undoes the 0555 of ReadOnlyFolder, without which the folder's content could not be
        // deleted.
        if (mounted) {
            EXPECT_EQ(std::system(("umount '" + dir + "'").c_str()), 0);
        }
        ::chmod(dir.c_str(), 0755);
        EXPECT_TRUE(testsupport::removeFolder(dir));
    }
    std::string dir, path;
    bool mounted = false;
};

} // namespace

#ifndef _WIN32
// A device is written through, and the device's own failure is the reason.
TEST(WriteFaults, DevFullFailsWithItsReasonAndIsLeftAlone) {
    ORVAML d;
    EXPECT_EQ(writeCode(d, "/dev/full"), 107);
    EXPECT_EQ(reason(d, "/dev/full"), "No space left on device");
    struct stat st;
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    // Replacing the path with a finished temporary file would have left a regular file here, so
    // this shows the device was written to directly.
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}
#else
ORVAML_SKIPPED_ON_WINDOWS(WriteFaults, DevFullFailsWithItsReasonAndIsLeftAlone, "there is no /dev/full")
#endif

TEST_F(SmallDevice, FullDevice) {
    if (!mounted) GTEST_SKIP() << "cannot mount a small tmpfs here";
    ORVAML d = bigDocument();
    EXPECT_EQ(writeCode(d, path), 107);
    EXPECT_EQ(reason(d, path), "No space left on device");
    EXPECT_EQ(content(path), "old");
    EXPECT_EQ(entries(dir), 1);
    // An empty document still fits, so the failed write did not leave its partial data occupying
    // the device.
    ORVAML small;
    EXPECT_EQ(writeCode(small, path), 0); // the device itself still works
}

TEST_F(SmallDevice, ReadOnlyFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "not on Windows: a folder's read-only attribute does not keep files from being made in it";
#else
    if (mounted) {
        // A read-only mount stops root too, which permission bits do not; that is why the two
        // branches differ and why the expected reason depends on `mounted`.
        ASSERT_EQ(std::system(("mount -o remount,ro '" + dir + "'").c_str()), 0);
    } else {
        if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder it does not mount";
        ::chmod(dir.c_str(), 0555);
    }
    ORVAML d;
    EXPECT_EQ(writeCode(d, path), 107);
    // A new file must fail just like the replacement of an existing one.
    EXPECT_EQ(writeCode(d, dir + "/new.xml"), 107);
    EXPECT_EQ(reason(d, path), mounted ? "Read-only file system" : "Permission denied");
    EXPECT_EQ(content(path), "old");
    EXPECT_EQ(entries(dir), 1);
#endif
}

// The folder stays writable, so renaming a new file over this one would be permitted; the refusal
// has to come from the mode of the file itself.
TEST_F(SmallDevice, FileWithoutWritePermission) {
    ::chmod(path.c_str(), 0444);
    ORVAML d;
    EXPECT_EQ(writeCode(d, path), 107);
    EXPECT_EQ(reason(d, path), "Permission denied");
    EXPECT_EQ(content(path), "old");
    EXPECT_EQ(entries(dir), 1);
}

namespace {

// Takes `room` bytes, then refuses everything.
class ShortBuffer : public std::streambuf {
public:
    explicit ShortBuffer(std::size_t room) : room(room) {}
    std::string taken;

protected:
    // No put area is ever set, so single characters arrive here one at a time. Returning eof makes
    // the stream set badbit.
    int_type overflow(int_type c) override {
        if (taken.size() >= room) return traits_type::eof();
        taken.push_back(static_cast<char>(c));
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        // Accepts what still fits: with room 100 and 90 taken, 10 of 25 bytes are kept and 10 is
        // returned, a short count that the stream treats as failure. `taken` never grows past
        // `room`, so the subtraction cannot wrap.
        std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(n), room - taken.size());
        taken.append(s, k);
        return static_cast<std::streamsize>(k);
    }

private:
    std::size_t room;
};

// Catches only CException. If the stream's own exception came through writeToStream unconverted,
// it would escape and fail the test.
int streamCode(const ORVAML& d, std::ostream& out) {
    try {
        d.writeToStream(out);
    } catch (const CException& e) {
        return e.getErrorCode();
    }
    return 0;
}

} // namespace

TEST(WriteFaults, AFailingStreamIs107) {
    ORVAML d = bigDocument();
    std::string whole;
    d.writeToString(whole);
    for (bool throws : {false, true})
        for (std::size_t room : {std::size_t(0), std::size_t(100), std::size_t(150000)}) {
            ShortBuffer buffer(room);
            std::ostream out(&buffer);
            // From here on the stream throws by itself when badbit is set, instead of only
            // recording it.
            if (throws) out.exceptions(std::ios::badbit);
            EXPECT_EQ(streamCode(d, out), 107) << "room " << room << " throws " << throws;
            EXPECT_EQ(buffer.taken, whole.substr(0, room)); // what came through is the text's start
        }
    std::ostringstream bad;
    // The stream has already failed before the call, so the write must report 107 and add nothing.
    bad.setstate(std::ios::failbit);
    EXPECT_EQ(streamCode(d, bad), 107);
    EXPECT_EQ(bad.str(), "");
    // Room for exactly the whole text: a single byte more would be refused, so this also shows
    // that nothing extra is written.
    ShortBuffer enough(whole.size());
    std::ostream out(&enough);
    EXPECT_EQ(streamCode(d, out), 0);
    EXPECT_EQ(enough.taken, whole);
}
