// A path in the temporary folder that no other test process uses (ctest runs tests in parallel).
// What a process made there is removed when it exits, so that test runs leave nothing behind.
#ifndef ORVAML_TEMP_PATH_H
#define ORVAML_TEMP_PATH_H

#include <unistd.h>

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

} // namespace testsupport

#endif
