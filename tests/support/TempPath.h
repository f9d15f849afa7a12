// A path in the temporary folder that no other test process uses (ctest runs tests in parallel).
#ifndef ORVAML_TEMP_PATH_H
#define ORVAML_TEMP_PATH_H

#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

namespace testsupport {

inline std::string tempPath(const std::string& name) {
    return testing::TempDir() + std::to_string(::getpid()) + "_" + name;
}

} // namespace testsupport

#endif
