// Saving a document over what a path names: links, special files, permissions, owners, the umask.
// All of it is about POSIX files: on Windows each test is listed and skipped.
#ifndef _WIN32
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempPath.h"
#include "support/TestSupport.h"

using namespace LUMO;

namespace {

// Reads the raw bytes in binary mode. A path that cannot be opened gives "" just as an empty file
// does, so comparing with "old" or written() also shows that the file is there.
std::string content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The text of an empty document, which is what failure() saves too, so a file saved by it must
// hold exactly this.
std::string written() {
    ORVAML d;
    return testsupport::write(d);
}

// The count comes back as the shell's exit status, which holds eight bits, so it is right only up
// to 255 entries. ls -A lists dot files but not "." and "..", so a hidden temporary would be
// counted. A shell that did not exit normally gives -1. The path is put in single quotes and must
// not contain one.
int entries(const std::string& dir) {
    std::string cmd = "exit $(ls -A '" + dir + "' | wc -l)";
    int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// A fresh folder of the test's own, removed afterwards.
class Saving : public testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::tempPath("orvaml_saving");
        // Clears what an interrupted run may have left, since mkdir fails on a folder that exists.
        // A fatal failure here keeps the test body from running.
        ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
        ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    }
    void TearDown() override { EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0); }
    std::string at(const std::string& name) const { return dir + "/" + name; }
    // Saves an empty document to the path and gives "" on success, else the error code, a space
    // and the message.
    static std::string failure(const std::string& path) {
        ORVAML d;
        try {
            d.writeToFile(path);
        } catch (const CException& e) {
            return std::to_string(e.getErrorCode()) + " " + e.getMessage();
        }
        return "";
    }
    std::string dir;
};

// Follows links. A failed stat gives 0, which no existing file has because the file type bits are
// part of st_mode; callers mask with 07777 to compare permissions alone.
mode_t modeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

} // namespace

TEST_F(Saving, LinksLeadToTheFileTheyName) {
    ASSERT_EQ(::mkdir(at("sub").c_str(), 0755), 0);
    std::ofstream(at("sub/doc.xml")) << "old";
    ASSERT_EQ(::symlink("sub/doc.xml", at("relative").c_str()), 0);
    ASSERT_EQ(::symlink(at("relative").c_str(), at("chain").c_str()), 0); // absolute, to a link
    // A relative target is resolved from the link's own folder, so this names sub/missing.xml,
    // which the save has to create.
    ASSERT_EQ(::symlink("missing.xml", at("sub/dangling").c_str()), 0);
    const struct {
        const char* link;
        const char* leadsTo;
    } cases[] = {{"relative", "sub/doc.xml"}, {"chain", "sub/doc.xml"}, {"sub/dangling", "sub/missing.xml"}};
    for (const auto& c : cases) {
        // Two of the links lead to this file, so it is reset each time; otherwise the second could
        // pass on what the first wrote.
        std::ofstream(at("sub/doc.xml")) << "old";
        EXPECT_EQ(failure(at(c.link)), "") << c.link;
        EXPECT_EQ(content(at(c.leadsTo)), written()) << c.link;
        struct stat st;
        ASSERT_EQ(::lstat(at(c.link).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.link << " is still a link";
    }
    // In sub: doc.xml, dangling and the new missing.xml. In the folder itself: sub, relative and
    // chain.
    EXPECT_EQ(entries(at("sub")), 3); // no temporary left in either folder
    EXPECT_EQ(entries(dir), 3);
}

TEST_F(Saving, WhatIsNeitherAFileNorWrittenThroughIsRefusedAndLeftAlone) {
    ASSERT_EQ(::mkdir(at("folder").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("loop", at("loop").c_str()), 0);
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"folder", "not a regular file"},
        {"loop", "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        std::string why = failure(at(c.name));
        EXPECT_EQ(why.rfind("107 cannot write the file " + at(c.name) + ": " + c.message, 0), 0u) << why;
    }
    EXPECT_EQ(entries(dir), 2);
}

namespace {

// What a descriptor holds from `from` on.
std::string readAll(int fd, off_t from = 0) {
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::pread(fd, buf, sizeof buf, from + static_cast<off_t>(out.size()))) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
    return out;
}

// What can be read from a pipe or socket now.
std::string drain(int fd) {
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    return out;
}

} // namespace

// A descriptor's link, a device, a pipe and a socket are written through where they are: a file
// behind a descriptor gets the text where the descriptor writes (appending when it appends), and
// is never replaced or truncated; a deleted file's descriptor makes no new file.
TEST_F(Saving, DescriptorsDevicesPipesAndSocketsAreWrittenThrough) {
    const std::string text = written();
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        SCOPED_TRACE(prefix);
        std::ofstream(at("log.txt")) << "before\n";
        struct stat was;
        ASSERT_EQ(::stat(at("log.txt").c_str(), &was), 0);
        int appending = ::open(at("log.txt").c_str(), O_WRONLY | O_APPEND);
        ASSERT_GE(appending, 0);
        EXPECT_EQ(failure(prefix + std::to_string(appending)), "");
        EXPECT_EQ(content(at("log.txt")), "before\n" + text);
        struct stat now;
        ASSERT_EQ(::stat(at("log.txt").c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, was.st_ino) << "the same file, not a replacement";
        ::close(appending);

        int atStart = ::open(at("log.txt").c_str(), O_WRONLY); // overwrites from its offset, as opened
        ASSERT_GE(atStart, 0);
        ASSERT_EQ(::write(atStart, "B", 1), 1);
        EXPECT_EQ(failure(prefix + std::to_string(atStart)), "");
        EXPECT_EQ(content(at("log.txt")), "B" + text + text.substr(text.size() - 6)) << "never truncated";
        ::close(atStart);

        int deleted = ::open(at("gone.txt").c_str(), O_RDWR | O_CREAT, 0644);
        ASSERT_GE(deleted, 0);
        ASSERT_EQ(::unlink(at("gone.txt").c_str()), 0);
        EXPECT_EQ(failure(prefix + std::to_string(deleted)), "");
        EXPECT_EQ(readAll(deleted), text);
        ::close(deleted);
        EXPECT_EQ(entries(dir), 1) << "only log.txt";

        int p[2];
        ASSERT_EQ(::pipe2(p, O_NONBLOCK), 0);
        EXPECT_EQ(failure(prefix + std::to_string(p[1])), "");
        EXPECT_EQ(drain(p[0]), text);
        ::close(p[0]);
        ::close(p[1]);

        int s[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, s), 0);
        EXPECT_EQ(failure(prefix + std::to_string(s[0])), "");
        EXPECT_EQ(drain(s[1]), text);
        ::close(s[0]);
        ::close(s[1]);
    }
    // A named pipe, and a device through a link that stays a link.
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
    int reader = ::open(at("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(failure(at("fifo")), "");
    EXPECT_EQ(drain(reader), text);
    ::close(reader);
    ASSERT_EQ(::symlink("/dev/null", at("null").c_str()), 0);
    EXPECT_EQ(failure(at("null")), "");
    struct stat st;
    ASSERT_EQ(::lstat(at("null").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(entries(dir), 3);
}

// In a sticky folder that everyone may write, a link of another user is not followed (root could
// otherwise be led to overwrite any file); the caller's own links and the folder owner's are.
TEST_F(Saving, LinksOfOthersInASharedFolderAreNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    const uid_t other = 4321;
    ASSERT_EQ(::mkdir(at("shared").c_str(), 0777), 0);
    ASSERT_EQ(::chmod(at("shared").c_str(), 01777), 0);
    std::ofstream(at("victim")) << "secret";
    ASSERT_EQ(::symlink(at("victim").c_str(), at("shared/doc.xml").c_str()), 0);
    if (::lchown(at("shared/doc.xml").c_str(), other, other) != 0) GTEST_SKIP() << "this id is not mapped here";
    std::string why = failure(at("shared/doc.xml"));
    EXPECT_EQ(why.rfind("107 cannot write the file " + at("shared/doc.xml") +
                            ": a symbolic link of another user in a sticky folder that everyone may write",
                        0),
              0u)
        << why;
    EXPECT_EQ(content(at("victim")), "secret");
    EXPECT_EQ(entries(at("shared")), 1);

    // Not sticky, or not writable by everyone: the link is followed as anywhere else.
    for (mode_t mode : {0777, 01775}) {
        ASSERT_EQ(::chmod(at("shared").c_str(), mode), 0);
        std::ofstream(at("victim")) << "secret";
        EXPECT_EQ(failure(at("shared/doc.xml")), "") << std::oct << mode;
        EXPECT_EQ(content(at("victim")), written());
    }
    // The folder's owner's link, and the caller's own.
    ASSERT_EQ(::chmod(at("shared").c_str(), 01777), 0);
    ASSERT_EQ(::chown(at("shared").c_str(), other, other), 0);
    std::ofstream(at("victim")) << "secret";
    EXPECT_EQ(failure(at("shared/doc.xml")), "");
    EXPECT_EQ(content(at("victim")), written());
    ASSERT_EQ(::chown(at("shared").c_str(), 0, 0), 0);
    ASSERT_EQ(::lchown(at("shared/doc.xml").c_str(), 0, 0), 0);
    std::ofstream(at("victim")) << "secret";
    EXPECT_EQ(failure(at("shared/doc.xml")), "");
    EXPECT_EQ(content(at("victim")), written());
}

// The walk and the write see the same thing: a link of another user put in the shared folder
// after the path was walked is never followed either (here towards a pipe the test reads).
TEST_F(Saving, ALinkPutInASharedFolderWhileSavingIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    ASSERT_EQ(::mkdir(at("shared").c_str(), 0777), 0);
    ASSERT_EQ(::chmod(at("shared").c_str(), 01777), 0);
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
    const int fifo = ::open(at("fifo").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fifo, 0);
    const std::string name = at("shared/doc.xml");
    ASSERT_EQ(::symlink(at("fifo").c_str(), name.c_str()), 0);
    if (::lchown(name.c_str(), 4321, 4321) != 0) GTEST_SKIP() << "this id is not mapped here";
    ASSERT_EQ(::unlink(name.c_str()), 0);
    std::atomic<bool> stop{false};
    std::atomic<std::size_t> leaked{0};
    std::thread other([&] {
        char buffer[4096];
        while (!stop) {
            // Made aside and moved in, so that it is never the caller's own link there.
            if (::symlink(at("fifo").c_str(), at("link").c_str()) == 0 && ::lchown(at("link").c_str(), 4321, 4321) == 0)
                (void)::rename(at("link").c_str(), name.c_str());
            (void)::unlink(name.c_str());
            ssize_t n = ::read(fifo, buffer, sizeof buffer);
            if (n > 0) leaked += static_cast<std::size_t>(n);
        }
    });
    ORVAML d;
    for (int i = 0; i < 1000; ++i) {
        try {
            d.writeToFile(name);
        } catch (const CException& e) {
            EXPECT_EQ(e.getErrorCode(), 107);
        }
        (void)::unlink(name.c_str());
    }
    stop = true;
    other.join();
    char buffer[4096];
    for (ssize_t n; (n = ::read(fifo, buffer, sizeof buffer)) > 0;) leaked += static_cast<std::size_t>(n);
    ::close(fifo);
    EXPECT_EQ(leaked, 0u);
}

// The save puts a new file under the name instead of writing into the old one, so b.xml still
// names the old content.
TEST_F(Saving, AHardLinkBreaks) {
    std::ofstream(at("a.xml")) << "old";
    ASSERT_EQ(::link(at("a.xml").c_str(), at("b.xml").c_str()), 0);
    EXPECT_EQ(failure(at("a.xml")), "");
    EXPECT_EQ(content(at("a.xml")), written());
    EXPECT_EQ(content(at("b.xml")), "old");
}

TEST_F(Saving, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirPermissions) {
    // The umask belongs to the whole process, so the previous value is kept and put back at the
    // end. With 027 a new file gets 0666 & ~027 = 0640.
    mode_t saved = ::umask(027);
    const struct {
        mode_t before; // 0: no file yet
        mode_t after;
    } cases[] = {
        {0, 0640},           // new: 0666 under the umask
        {0600, 0600},        // narrower than the umask allows
        {0664, 0664},        // wider: the file's own permissions win
        {04755, 0755},       // never set-user-id
        {02775, 0775},       // never set-group-id
    };
    for (const auto& c : cases) {
        std::string path = at("doc.xml");
        ::unlink(path.c_str());
        if (c.before) {
            std::ofstream(path) << "old";
            // The umask also cut the mode the stream created the file with; chmod is not subject
            // to it, so the case starts from exactly the mode in the table.
            ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
        }
        EXPECT_EQ(failure(path), "");
        // The mask keeps the set-id bits in the comparison, so 04755 passes as 0755 only if the
        // bit is really gone.
        EXPECT_EQ(modeOf(path) & 07777, c.after) << std::oct << c.before;
    }
    ::umask(saved);
}

TEST_F(Saving, ReplacedFilesKeepTheirOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
    std::ofstream(at("doc.xml")) << "old";
    if (::chown(at("doc.xml").c_str(), 4321, 8765) != 0) GTEST_SKIP() << "these ids are not mapped here";
    ASSERT_EQ(::chmod(at("doc.xml").c_str(), 0664), 0);
    EXPECT_EQ(failure(at("doc.xml")), "");
    struct stat st;
    ASSERT_EQ(::stat(at("doc.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(content(at("doc.xml")), written());
}

namespace {
// A service that kills its process while the document is being written.
struct Killer : TextService_ {
    // SIGKILL cannot be caught, so no destructor or handler gets to clean up in the child. The
    // flush first passes on what the stream has buffered so far.
    void toXML(std::ostream& out, void* context) override {
        out.flush();
        std::raise(SIGKILL);
        TextService_::toXML(out, context);
    }
};
} // namespace

TEST_F(Saving, AProcessKilledWhileWritingLeavesNoTemporary) {
#ifdef O_TMPFILE
    int probe = ::open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0) GTEST_SKIP() << "no unnamed files in this file system";
    ::close(probe);
#else
    GTEST_SKIP() << "no unnamed files on this system";
#endif
    std::ofstream(at("doc.xml")) << "old";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ORVAML d;
        d.textServices.push_back(boost::make_shared<Killer>());
        try {
            d.writeToFile(at("doc.xml"));
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(content(at("doc.xml")), "old");
    EXPECT_EQ(entries(dir), 1);
}

#else
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/SkipOnWindows.h"
#include "support/TempPath.h"
#include "support/TestSupport.h"

using namespace LUMO;

// What Windows has in their place: a folder and a device are refused and left alone; a name
// beyond ASCII is replaced in one move, leaving no temporary beside it, and read back.
TEST(Saving, OnWindowsOnlyFilesOnTheDiskAreReplaced) {
    const std::string dir = testsupport::tempPath("saving_windows");
    ASSERT_TRUE(testsupport::freshFolder(dir));
    ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::u8path(dir + "/folder")));
    ORVAML d;
    d.parseFromString("<orvaml projectName=\"caf\xC3\xA9\"/>", 229);
    for (const std::string& target : {dir + "/folder", std::string("NUL")}) {
        SCOPED_TRACE(target);
        try {
            d.writeToFile(target);
            ADD_FAILURE() << "written";
        } catch (const CException& e) {
            EXPECT_EQ(e.getErrorCode(), 107);
            EXPECT_EQ(e.getMessage().rfind("cannot write the file " + target + ": not a regular file", 0), 0u)
                << e.getMessage();
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::u8path(dir + "/folder")));
    const std::string named = dir + "/\xE6\x97\xA5\xE6\x9C\xAC-\xC3\xA9.orvaml";
    std::ofstream(std::filesystem::u8path(named), std::ios::binary) << "old";
    d.writeToFile(named);
    EXPECT_EQ(testsupport::entriesIn(dir), 2);
    ORVAML back;
    back.parseFromFile(named, 229);
    EXPECT_EQ(back.getProjectName(), "caf\xC3\xA9");
    EXPECT_EQ(testsupport::write(back), testsupport::write(d));
}

ORVAML_SKIPPED_ON_WINDOWS(Saving, LinksLeadToTheFileTheyName, "symbolic links are not followed when saving")
ORVAML_SKIPPED_ON_WINDOWS(Saving, WhatIsNeitherAFileNorWrittenThroughIsRefusedAndLeftAlone, "the special files are POSIX ones")
ORVAML_SKIPPED_ON_WINDOWS(Saving, DescriptorsDevicesPipesAndSocketsAreWrittenThrough,
                          "no /dev/fd, /dev/stdout, FIFOs or Unix sockets; a device or pipe is refused, not written through")
ORVAML_SKIPPED_ON_WINDOWS(Saving, LinksOfOthersInASharedFolderAreNotFollowed, "no sticky folders, owners or symbolic links")
ORVAML_SKIPPED_ON_WINDOWS(Saving, ALinkPutInASharedFolderWhileSavingIsNotFollowed, "no sticky folders, owners or symbolic links")
ORVAML_SKIPPED_ON_WINDOWS(Saving, AHardLinkBreaks, "the test makes its hard link with link()")
ORVAML_SKIPPED_ON_WINDOWS(Saving, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirPermissions, "no umask or POSIX file modes")
ORVAML_SKIPPED_ON_WINDOWS(Saving, ReplacedFilesKeepTheirOwnerAndGroup, "no POSIX owners and groups")
ORVAML_SKIPPED_ON_WINDOWS(Saving, AProcessKilledWhileWritingLeavesNoTemporary, "no fork() or unnamed files")
#endif
