// A path in the temporary folder that no other test process uses (ctest runs tests in parallel).
// What a process made there is removed when it exits, so that test runs leave nothing behind.
#ifndef ORVAML_TEMP_PATH_H
#define ORVAML_TEMP_PATH_H

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace testsupport {

struct TempPaths {
    std::mutex lock; // tests call tempPath from several threads
    std::set<std::string> made;
    ~TempPaths() {
        std::error_code ignored;
        for (const std::string& p : made) std::filesystem::remove_all(p, ignored);
    }
};

inline std::string tempPath(const std::string& name) {
    static TempPaths paths;
    std::string path = testing::TempDir() + std::to_string(::getpid()) + "_" + name;
    std::lock_guard<std::mutex> held(paths.lock);
    paths.made.insert(path);
    return path;
}

// Folders without a shell, so that the tests run where there is none. What a test made read-only
// is removed too (Windows refuses to delete a read-only file).
inline bool removeFolder(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    if (fs::remove_all(path, ignored) == static_cast<std::uintmax_t>(-1) && fs::is_directory(path, ignored)) {
        std::error_code failed;
        for (fs::recursive_directory_iterator it(path, failed), end; !failed && it != end; it.increment(failed))
            fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        fs::remove_all(path, ignored);
    }
    return !fs::exists(path, ignored);
}

inline bool freshFolder(const std::string& path) {
    std::error_code failed;
    return removeFolder(path) && std::filesystem::create_directories(path, failed);
}

// How many entries a folder holds; -1 when it cannot be read.
inline int entriesIn(const std::string& path) {
    std::error_code failed;
    int n = 0;
    for (std::filesystem::directory_iterator it(path, failed), end; !failed && it != end; it.increment(failed)) ++n;
    return failed ? -1 : n;
}

} // namespace testsupport

#endif
