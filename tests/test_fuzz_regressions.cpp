// Every input the fuzzer ever found a fault with (tests/fuzz/regressions) stays fixed.
#include <dirent.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "fuzz/RoundTrip.h"

// Replays each file of the regressions directory, README aside, through the shared fuzz checks.
// The bytes as stored go through the two round trips, the comparison of parsers and the scanner
// comparison, and then parseChecks runs on two altered copies. A failure carries the file's name.
TEST(FuzzRegressions, EveryFoundInputRoundTrips) {
    std::string dir = std::string(ORVAML_SOURCE_DIR) + "/tests/fuzz/regressions";
    DIR* d = ::opendir(dir.c_str());
    ASSERT_NE(d, nullptr) << dir;
    int replayed = 0;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == ".." || name == "README") continue;
        std::ifstream in(dir + "/" + name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::uint8_t* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        EXPECT_EQ(fuzzcheck::roundTrip(data, bytes.size()), "") << name;
        EXPECT_EQ(fuzzcheck::losslessRoundTrip(data, bytes.size()), "") << name;
        EXPECT_EQ(fuzzcheck::bothParsersAgree(data, bytes.size()), "") << name;
        EXPECT_EQ(fuzzcheck::scannerAgrees(data, bytes.size()), "") << name;
        // The bit of value 2 in the first byte is tried both clear and set, whatever the file
        // holds: 0x41 gives 0x41 and 0x43.
        for (char mode : {'\0', '\2'}) {
            std::string flipped = bytes;
            if (!flipped.empty()) flipped[0] = static_cast<char>((flipped[0] & ~2) | mode);
            EXPECT_EQ(fuzzcheck::parseChecks(reinterpret_cast<const std::uint8_t*>(flipped.data()), flipped.size()), "")
                << name;
        }
        ++replayed;
    }
    ::closedir(d);
    // An emptied directory would otherwise pass without a single check.
    EXPECT_GT(replayed, 0);
}
