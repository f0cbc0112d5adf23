/*
 * Checks how settings combine a user's file with the defaults given in code. Without a usable
 * file, the defaults asked for are written out as a new one; a usable file is read and left
 * untouched. The fixture clears the shared Settings object before each test, and
 * askForEverything() makes the same three requests each time, so the tests differ mainly in the
 * file they start from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "engine/platform/Settings.h"

namespace {

using eng::Settings;
using platformtest::readFile;
using platformtest::writeFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

class SettingsTest : public platformtest::PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        settings.reload();
    }
    // Asks for one value of each type. The order matters, since the first test expects the written
    // file to list the keys in the order they were asked for.
    void askForEverything()
    {
        key = settings.getString("analytics.appKey", "9dc7b32ce1ed239fc04ed3af");
        port = settings.getInt("time.port", 80);
        verbose = settings.getBool("log.verbose", false);
    }

    Settings& settings = Settings::getInstance();
    std::string key;
    int port = 0;
    // Starts as true, so an expected false shows that the request really set it.
    bool verbose = true;
};

TEST_F(SettingsTest, FirstRunWritesTheDefaultsAskedFor)
{
    askForEverything();
    EXPECT_EQ(key, "9dc7b32ce1ed239fc04ed3af");
    EXPECT_EQ(port, 80);
    EXPECT_FALSE(verbose);

    EXPECT_EQ(readFile(settings.getFilePath()), "{\n"
                                                "    \"analytics.appKey\": \"9dc7b32ce1ed239fc04ed3af\",\n"
                                                "    \"time.port\": 80,\n"
                                                "    \"log.verbose\": false\n"
                                                "}\n");
    settings.reload();
    // The default is now 1, so 80 can only come from the file.
    EXPECT_EQ(settings.getInt("time.port", 1), 80) << "the written file is read back";
}

TEST_F(SettingsTest, UserFileWinsAndIsNeverRewritten)
{
    // Only time.port has the right type. The other two requested keys must fall back to their
    // defaults, and the key nobody asks for must stay in the file.
    const std::string mine = R"({"time.port": 8080, "analytics.appKey": 12, "log.verbose": "yes", "other": [1]})";
    writeFile(settings.getFilePath(), mine);

    askForEverything();
    // The second round repeats the bad reads, which must not be logged again.
    askForEverything();

    EXPECT_EQ(port, 8080);
    EXPECT_EQ(key, "9dc7b32ce1ed239fc04ed3af") << "a number where a text belongs: the default";
    EXPECT_FALSE(verbose);
    EXPECT_EQ(readFile(settings.getFilePath()), mine);
    std::string log = eng::log::takeCaptured();
    EXPECT_THAT(log, HasSubstr("\"analytics.appKey\" is not a string"));
    EXPECT_THAT(log, HasSubstr("\"log.verbose\" is not true or false"));
    // The first and last positions are equal only when the key appears once in the log.
    EXPECT_EQ(log.find("analytics.appKey"), log.rfind("analytics.appKey")) << "logged once per key";
}

TEST_F(SettingsTest, UnparsableFileIsMovedAsideAndReplacedByDefaults)
{
    // Three kinds of unusable file: one cut off, one that is valid JSON but not an object, and an
    // empty one.
    for (const std::string bad : {"{\"time.port\": 8080", "[1, 2]", ""}) {
        SCOPED_TRACE(bad);
        // Removes the copy set aside in the previous round, so the one checked below comes from
        // this round.
        platformtest::TempDir::removeTree(data / "settings.json.bad");
        writeFile(settings.getFilePath(), bad);
        // Forgets the values of the previous round, so the bad file is read at the next request.
        settings.reload();

        askForEverything();

        EXPECT_EQ(port, 80);
        EXPECT_EQ(readFile(settings.getFilePath() + ".bad"), bad);
        EXPECT_THAT(readFile(settings.getFilePath()), HasSubstr("\"time.port\": 80"));
        EXPECT_THAT(eng::log::takeCaptured(), HasSubstr("settings.json.bad"));
    }
    EXPECT_THAT(platformtest::TempDir::list(data.path()), UnorderedElementsAre("settings.json", "settings.json.bad"));
}

}  // namespace
