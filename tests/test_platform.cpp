// The platform layer as the library uses it, the same on every system: memory figures, and files
// named in UTF-8 saved, read back and validated by that name.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "ORVAMLSchema.h"
#include "platform/Platform.h"
#include "support/TempPath.h"
#include "support/TestSupport.h"

using namespace LUMO;

TEST(Platform, ProcessMemoryFigures) {
    std::uint64_t current = 0, peak = 0;
    ASSERT_TRUE(platform::processMemory(current, peak));
    EXPECT_GT(current, 1000000u); // a process with this library loaded holds more than a megabyte
    EXPECT_GE(peak, current);
}

TEST(Platform, FilesNamedInUtf8AreSavedAndReadByThatName) {
    const std::string folder = testsupport::tempPath("orvaml_utf8_names");
    ASSERT_TRUE(testsupport::freshFolder(folder));
    ORVAML d = testsupport::parse(testsupport::doc("<textService name=\"caf\xC3\xA9\"/>"));
    for (const std::string name : {"caf\xC3\xA9.orvaml", "\xE6\x97\xA5\xE6\x9C\xAC.orvaml", "\xF0\x9F\x93\x84.orvaml"}) {
        SCOPED_TRACE(name);
        const std::string path = folder + "/" + name;
        for (int round = 0; round < 2; ++round) { // made, then replaced
            d.writeToFile(path);
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::u8path(path)));
            ORVAML back;
            back.parseFromFile(path, 229);
            ASSERT_EQ(back.textServices.size(), 1u);
            EXPECT_EQ(back.textServices[0]->getName(), "caf\xC3\xA9");
            EXPECT_TRUE(ORVAMLSchema::validateFile(path).empty());
        }
    }
    EXPECT_EQ(testsupport::entriesIn(folder), 3) << "a temporary is left";
    EXPECT_TRUE(testsupport::removeFolder(folder));
}
