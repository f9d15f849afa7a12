// The POSIX side of the platform layer; what every system shares is in PlatformCommon.cpp.
#include "platform/Platform.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace LUMO {
namespace platform {

namespace {

// Reads a "Name:   1234 kB" line of /proc/self/status.
bool statusField(const std::string& line, const char* name, std::uint64_t& bytes) {
    std::size_t n = std::strlen(name);
    if (line.compare(0, n, name) != 0) return false;
    unsigned long long kb = 0;
    if (std::sscanf(line.c_str() + n, " %llu", &kb) != 1) return false;
    bytes = static_cast<std::uint64_t>(kb) * 1024u;
    return true;
}

} // namespace

bool processMemory(std::uint64_t& current, std::uint64_t& peak) {
    current = peak = 0;
    std::ifstream in("/proc/self/status");
    if (!in) return false;
    bool haveCurrent = false, havePeak = false;
    std::string line;
    while (std::getline(in, line)) {
        haveCurrent = statusField(line, "VmRSS:", current) || haveCurrent;
        havePeak = statusField(line, "VmHWM:", peak) || havePeak;
    }
    if (!haveCurrent || !havePeak) current = peak = 0;
    return haveCurrent && havePeak;
}

namespace {

std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const char* data, std::size_t len) {
    while (len > 0) {
        ssize_t n = ::write(fd, data, len);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        len -= static_cast<std::size_t>(n);
    }
    return true;
}

// The kernel's rule for links in shared folders, applied here because the links are followed
// here: in a sticky folder that everyone may write, a link is followed only when the caller or
// the folder's owner owns it.
bool mayFollow(const std::string& folder, const struct stat& link, std::string& error) {
    struct stat dir;
    if (::stat(folder.c_str(), &dir) != 0) return true; // the walk fails on its own
    if (!(dir.st_mode & S_ISVTX) || !(dir.st_mode & S_IWOTH)) return true;
    if (link.st_uid == ::geteuid() || link.st_uid == dir.st_uid) return true;
    error = "a symbolic link of another user in a sticky folder that everyone may write is not followed";
    return false;
}

bool onProcFs(const std::string& folder) {
    struct statfs fs;
    return ::statfs(folder.c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// The file a path finally names: symbolic links are followed (relative ones from their own
// folder), so that the file they lead to is the one replaced, and the link stays a link. A link
// of the process file system (a descriptor's, as /dev/stdout leads to) names no path: the walk
// stops there and `magic` is set, since only the kernel can follow it.
bool resolveLinks(std::string path, std::string& resolved, bool& magic, std::string& error, int& failure) {
    magic = false;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            resolved = path;
            return true;
        }
        const std::string folder = folderOf(path);
        if (!mayFollow(folder, st, error)) {
            failure = EACCES; // as the kernel refuses such a link
            return false;
        }
        if (onProcFs(folder)) {
            resolved = path;
            magic = true;
            return true;
        }
        std::string link(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096, '\0');
        ssize_t n = ::readlink(path.c_str(), &link[0], link.size());
        if (n < 0) {
            error = std::strerror(failure = errno);
            return false;
        }
        link.resize(static_cast<std::size_t>(n));
        path = !link.empty() && link[0] == '/' ? link : folderOf(path) + "/" + link;
    }
    error = std::strerror(failure = ELOOP);
    return false;
}

// The descriptor of this process that a descriptor's link names, or -1.
int ownDescriptor(const std::string& link) {
    std::size_t slash = link.find_last_of('/');
    std::string name = slash == std::string::npos ? link : link.substr(slash + 1);
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) return -1;
    struct stat folder, own;
    if (::stat(folderOf(link).c_str(), &folder) != 0 || ::stat("/proc/self/fd", &own) != 0) return -1;
    if (folder.st_dev != own.st_dev || folder.st_ino != own.st_ino) return -1;
    int fd = std::stoi(name);
    return ::fcntl(fd, F_GETFD) == -1 ? -1 : fd;
}

// A name beside the target that no other writer uses.
std::string temporaryName(const std::string& folder) {
    static std::atomic<unsigned> counter{0};
    return folder + "/.orvaml-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
}

// Creates a new named file with `mode` (the kernel applies the umask), under a fresh name.
int createNamed(const std::string& folder, unsigned mode, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(folder);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

std::string procPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

} // namespace

AtomicFile::~AtomicFile() { abort(); }

void AtomicFile::abort() {
    if (fd >= 0) ::close(fd);
    if (!temporary.empty()) ::unlink(temporary.c_str());
    fd = -1;
    temporary.clear();
}

// A descriptor's link, a device, a pipe or a socket is written through as it is: replacing it
// would put a new file where the descriptor or device was, or over the file behind it.
bool AtomicFile::openInPlace(bool magic, bool regular, std::string& error) {
    inPlace = true;
    if (int own = magic ? ownDescriptor(target) : -1; own >= 0) {
        fd = ::fcntl(own, F_DUPFD_CLOEXEC, 0); // the same open file: its offset and its appending
    } else if (magic) {
        // Another process's file behind its descriptor's link is appended to, never overwritten.
        fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (regular ? O_APPEND : 0));
    } else {
        // The walk ended here: a link put here since is not followed.
        fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        error = std::strerror(failure = errno);
        return false;
    }
    writeError = 0;
    return true;
}

bool AtomicFile::open(const std::string& path, std::string& error) {
    abort();
    failure = 0;
    inPlace = false;
    bool magic = false;
    if (!resolveLinks(path, target, magic, error, failure)) return false;
    // Only a descriptor's link is followed past the walk: a link that another user put at the
    // end of the walk since (in a shared folder, say) is seen as a link, so never written through.
    struct stat old;
    replacing = (magic ? ::stat(target.c_str(), &old) : ::lstat(target.c_str(), &old)) == 0;
    if (magic && replacing) return openInPlace(true, S_ISREG(old.st_mode), error);
    if (replacing && (S_ISCHR(old.st_mode) || S_ISFIFO(old.st_mode) || S_ISSOCK(old.st_mode)))
        return openInPlace(false, false, error);
    unsigned createMode = 0666;
    if (replacing) {
        if (!S_ISREG(old.st_mode)) {
            error = "not a regular file";
            if (S_ISDIR(old.st_mode)) failure = EISDIR;
            return false;
        }
        // Root may write anything; a file that nobody may write is still refused.
        if (::access(target.c_str(), W_OK) != 0) {
            error = std::strerror(failure = errno);
            return false;
        }
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            error = std::strerror(failure = EACCES);
            return false;
        }
        // Never the set-user-id and set-group-id bits; the temporary starts no wider than the file.
        mode = old.st_mode & 0777;
        createMode = mode;
        owner = old.st_uid;
        group = old.st_gid;
    }
    std::string folder = folderOf(target);
    // An unnamed file first: a process killed while writing leaves nothing behind. It needs /proc
    // to be given a name at the end; without either, a named temporary is used.
#ifdef O_TMPFILE
    fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(createMode));
    if (fd >= 0 && ::access(procPath(fd).c_str(), F_OK) != 0) {
        ::close(fd);
        fd = -1;
    }
#endif
    if (fd < 0) {
        fd = createNamed(folder, createMode, temporary);
        if (fd < 0) {
            error = std::strerror(failure = errno);
            temporary.clear();
            return false;
        }
    }
    writeError = 0;
    return true;
}

bool AtomicFile::write(const char* data, std::size_t len) {
    if (fd < 0 || writeError) return false;
    if (!writeAll(fd, data, len)) writeError = errno ? errno : EIO;
    return writeError == 0;
}

std::string AtomicFile::lastError() const { return writeError ? std::strerror(writeError) : "write failed"; }

bool AtomicFile::commit(std::string& error) {
    if (fd < 0) {
        error = "the file is not open";
        return false;
    }
    int err = writeError;
    if (inPlace) {
        if (::close(fd) != 0 && !err) err = errno;
        fd = -1;
        if (err) error = std::strerror(failure = err);
        return err == 0;
    }
    if (!err && ::fsync(fd) != 0) err = errno;
    if (!err && replacing) {
        // The old owner and group where the process may give them (a refusal is not a failure);
        // group permissions only for the old group.
        struct stat now;
        if (::fchown(fd, owner, group) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), group);
        unsigned keep = mode;
        if (::fstat(fd, &now) == 0 && now.st_gid != group) keep &= ~0070u;
        if (::fchmod(fd, static_cast<mode_t>(keep)) != 0) err = errno;
    }
    // An unnamed file gets a fresh name beside the target first, then replaces it like a named one.
    if (!err && temporary.empty()) {
        std::string name;
        for (int attempt = 0; attempt < 100; ++attempt) {
            name = temporaryName(folderOf(target));
            if (::linkat(AT_FDCWD, procPath(fd).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
            name.clear();
            if (errno != EEXIST) break;
        }
        if (name.empty()) err = errno ? errno : EEXIST;
        else temporary.swap(name); // cannot fail, so the new name is never lost
    }
    if (::close(fd) != 0 && !err) err = errno;
    fd = -1;
    if (!err && ::rename(temporary.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        error = std::strerror(failure = err);
        abort();
        return false;
    }
    temporary.clear();
    return true;
}

// The platform is started when the library is loaded and stopped when it is unloaded; output
// contexts start and stop it again around themselves, which the platform counts.
namespace {
__attribute__((constructor)) void onLoad() { startAtLoad(); }
__attribute__((destructor)) void onUnload() { stopAtUnload(); }
} // namespace

std::FILE* openFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

} // namespace platform
} // namespace LUMO
