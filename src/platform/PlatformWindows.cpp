// The Windows side of the platform layer: UTF-8 names through the wide-character API, process
// memory from the process counters, atomic replace by a write-through move.
#include "platform/Platform.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <psapi.h>

#include <fcntl.h>
#include <io.h>

namespace LUMO {
namespace platform {

namespace {

// UTF-8 to UTF-16; false when the bytes are not UTF-8.
bool toWide(const std::string& utf8, std::wstring& wide) {
    wide.clear();
    if (utf8.empty()) return true;
    int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return false;
    wide.resize(static_cast<std::size_t>(n));
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), &wide[0], n) == n;
}

// The C library's number for a system error, so that messages read as they do elsewhere.
int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE: return EINVAL;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    default: return EIO;
    }
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
    if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    char last = folder.back();
    return last == '/' || last == '\\' || last == ':' ? folder + name : folder + "\\" + name;
}

// A name beside the target that no other writer uses.
std::string temporaryName(const std::string& folder) {
    static std::atomic<unsigned> counter{0};
    return joined(folder, ".orvaml-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++counter) + ".tmp");
}

} // namespace

bool processMemory(std::uint64_t& current, std::uint64_t& peak) {
    current = peak = 0;
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ, FALSE, ::GetCurrentProcessId());
    if (!process) return false;
    PROCESS_MEMORY_COUNTERS counters;
    std::memset(&counters, 0, sizeof counters);
    bool ok = ::K32GetProcessMemoryInfo(process, &counters, sizeof counters) != 0;
    ::CloseHandle(process);
    if (!ok) return false;
    current = counters.WorkingSetSize;
    peak = counters.PeakWorkingSetSize;
    return true;
}

std::FILE* openFile(const std::string& path, const char* mode) {
    std::wstring wide, wideMode;
    if (!toWide(path, wide) || !toWide(mode, wideMode)) {
        errno = EINVAL;
        return nullptr;
    }
    std::FILE* file = ::_wfopen(wide.c_str(), wideMode.c_str());
    // Windows refuses to open a folder with EACCES; say what it is, as elsewhere.
    if (!file && errno == EACCES) {
        DWORD attributes = ::GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) errno = EISDIR;
    }
    return file;
}

AtomicFile::~AtomicFile() { abort(); }

void AtomicFile::abort() {
    if (fd >= 0) ::_close(fd);
    std::wstring wide;
    if (!temporary.empty() && toWide(temporary, wide)) ::DeleteFileW(wide.c_str());
    fd = -1;
    temporary.clear();
}

// Windows has no links to follow here, owners to keep or a umask: a replaced file must be a
// writable ordinary file, and the new one takes the folder's defaults.
bool AtomicFile::open(const std::string& path, std::string& error) {
    abort();
    failure = 0;
    inPlace = false;
    std::wstring wide;
    if (!toWide(path, wide)) {
        error = std::strerror(failure = EINVAL);
        return false;
    }
    target = path;
    DWORD attributes = ::GetFileAttributesW(wide.c_str());
    replacing = attributes != INVALID_FILE_ATTRIBUTES;
    if (replacing) {
        HANDLE existing = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        bool disk = existing != INVALID_HANDLE_VALUE && ::GetFileType(existing) == FILE_TYPE_DISK;
        if (existing != INVALID_HANDLE_VALUE) ::CloseHandle(existing);
        if (!disk || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) {
            error = "not a regular file";
            if (attributes & FILE_ATTRIBUTE_DIRECTORY) failure = EISDIR;
            return false;
        }
        if (attributes & FILE_ATTRIBUTE_READONLY) {
            error = std::strerror(failure = EACCES);
            return false;
        }
    }
    const std::string folder = folderOf(target);
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        std::string name = temporaryName(folder);
        std::wstring wideName;
        if (!toWide(name, wideName)) {
            error = std::strerror(failure = EINVAL);
            return false;
        }
        HANDLE h = ::CreateFileW(wideName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            DWORD why = ::GetLastError();
            if (why == ERROR_FILE_EXISTS || why == ERROR_ALREADY_EXISTS) continue;
            error = std::strerror(failure = errnoOf(why));
            return false;
        }
        fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
        if (fd < 0) {
            ::CloseHandle(h);
            ::DeleteFileW(wideName.c_str());
            error = std::strerror(failure = EMFILE);
            return false;
        }
        temporary = name;
    }
    if (fd < 0) {
        error = std::strerror(failure = EEXIST);
        return false;
    }
    writeError = 0;
    return true;
}

bool AtomicFile::write(const char* data, std::size_t len) {
    if (fd < 0 || writeError) return false;
    while (len > 0 && !writeError) {
        unsigned chunk = len > (1u << 30) ? (1u << 30) : static_cast<unsigned>(len);
        int n = ::_write(fd, data, chunk);
        if (n < 0) writeError = errno ? errno : EIO;
        else {
            data += n;
            len -= static_cast<std::size_t>(n);
        }
    }
    return writeError == 0;
}

std::string AtomicFile::lastError() const { return writeError ? std::strerror(writeError) : "write failed"; }

bool AtomicFile::commit(std::string& error) {
    if (fd < 0) {
        error = "the file is not open";
        return false;
    }
    int err = writeError;
    if (!err && ::_commit(fd) != 0) err = errno ? errno : EIO;
    if (::_close(fd) != 0 && !err) err = errno ? errno : EIO;
    fd = -1;
    // One move replaces the old file or leaves it as it was; write-through returns only once the
    // move is on the disk.
    std::wstring from, to;
    if (!err && (!toWide(temporary, from) || !toWide(target, to))) err = EINVAL;
    if (!err && !::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        err = errnoOf(::GetLastError());
    if (err) {
        error = std::strerror(failure = err);
        abort();
        return false;
    }
    temporary.clear();
    return true;
}

// The platform is started when the library is loaded (the DLL's attach) and stopped when it is
// unloaded (its detach); output contexts start and stop it again around themselves. A static
// object rather than a destructor hook: its stop is queued after the statics the start makes,
// so it runs before they are gone.
namespace {
struct StartedWhileLoaded {
    StartedWhileLoaded() { startAtLoad(); }
    ~StartedWhileLoaded() { stopAtUnload(); }
} gStartedWhileLoaded;
} // namespace

} // namespace platform
} // namespace LUMO
