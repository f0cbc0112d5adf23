/*
 * Checks the store of small saved values: reading with defaults, saving, reloading and recovery
 * from damaged files. The store is one shared object that reads its file on the first use after
 * reload(). Tests rely on that: they place the files they want after a reload and only then ask
 * for a value. They flush BackgroundWriter before they compare or remove saved files, so that no
 * write is still under way.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include <cstdio>
#include <optional>

#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/KeyValueStore.h"

namespace {

using eng::KeyValueStore;
using platformtest::readFile;
using platformtest::writeFile;
using ::testing::HasSubstr;

class KeyValueStoreTest : public platformtest::PlatformFixture {
protected:
    // The base class must run first: it sets the data directory, and reload() then drops what the
    // previous test left in the shared store.
    void SetUp() override
    {
        PlatformFixture::SetUp();
        KeyValueStore::getInstance().reload();
    }
    KeyValueStore& store = KeyValueStore::getInstance();
};

TEST_F(KeyValueStoreTest, ValuesSurviveAReload)
{
    EXPECT_EQ(store.getIntegerForKey("frist"), 0) << "absent keys read as the default";
    store.setIntegerForKey("frist", 1);
    store.setBoolForKey("gift", false);
    // Holds a quote, which must be escaped in the file, and a two-byte UTF-8 character, which must
    // come back unchanged.
    store.setStringForKey("name", "quote \" and \xc3\xa9");
    store.setIntegerForKey("IsFirstTimeGun", -7);
    store.setIntegerForKey("IsFirstTimeGun", 1);
    EXPECT_EQ(store.getFilePath(), data / "keyvalues.json");

    store.reload();
    EXPECT_EQ(store.getIntegerForKey("frist"), 1);
    // The default is true, so false can only be the saved value.
    EXPECT_FALSE(store.getBoolForKey("gift", true));
    EXPECT_EQ(store.getStringForKey("name"), "quote \" and \xc3\xa9");
    EXPECT_EQ(store.getIntegerForKey("IsFirstTimeGun"), 1);
    eng::BackgroundWriter::getInstance().flush();
    // The order of a directory listing is not fixed, hence the unordered match.
    EXPECT_THAT(platformtest::TempDir::list(data.path()),
                ::testing::UnorderedElementsAre("keyvalues.json", "keyvalues.json.bak"));
    EXPECT_EQ(readFile(store.getFilePath()), readFile(store.getFilePath() + ".bak"));
}

// Keys are never removed, so whatever the file lost comes back from the backup; what the file
// still holds wins over the backup's older values.
TEST_F(KeyValueStoreTest, LostKeysComeBackFromTheBackup)
{
    const std::string path = store.getFilePath();
    // file is the content given to the main file; without a value that file is deleted.
    struct Case {
        const char* name;
        std::optional<std::string> file;
    } cases[] = {{"deleted", std::nullopt},     {"emptied", ""},          {"truncated", R"({"frist": 1,)"},
                 {"empty object", "{}"},         {"not an object", "[1]"}, {"one key left", R"({"gift": true})"},
                 {"garbage", "\x01\x02 no json"}, {"a value of another kind", R"({"gift": "x", "frist": 1})"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the values of the previous case, so the reads below load the files written next.
        store.reload();
        std::remove((path + ".bad").c_str());
        writeFile(path + ".bak", R"({"frist": 1, "gift": false, "IsFirstTimeGun": 1})");
        if (c.file) {
            writeFile(path, *c.file);
        } else {
            std::remove(path.c_str());
        }
        EXPECT_EQ(store.getIntegerForKey("frist", 0), 1);
        EXPECT_EQ(store.getIntegerForKey("IsFirstTimeGun", 0), 1);
        // Only one case has a valid gift in the main file, and its true must win over the backup's
        // false. The text "x" is not a bool, so that case must read false like the rest.
        EXPECT_EQ(store.getBoolForKey("gift", false), std::string(c.name) == "one key left");
        // The file is whole again, and a damaged one was kept aside.
        eng::BackgroundWriter::getInstance().flush();
        store.reload();
        // With the backup gone, the 1 below can come only from the main file, which shows that the
        // recovered values were written back to it.
        std::remove((path + ".bak").c_str());
        store.reload();
        EXPECT_EQ(store.getIntegerForKey("frist", 0), 1);
    }
}

TEST_F(KeyValueStoreTest, WrongTypeReadsAsTheDefault)
{
    // Each value is wrong for its getter: 3000000000 is above the int limit of 2147483647, and 1.5
    // is not whole. The defaults 9 and 4 differ from what a conversion would give, so a silent
    // conversion would show.
    writeFile(store.getFilePath(), R"({"gift": 1, "frist": true, "name": 5, "big": 3000000000, "f": 1.5})");
    EXPECT_TRUE(store.getBoolForKey("gift", true));
    EXPECT_EQ(store.getIntegerForKey("frist", 9), 9);
    EXPECT_EQ(store.getStringForKey("name", "dflt"), "dflt");
    EXPECT_EQ(store.getIntegerForKey("big", 4), 4);
    EXPECT_EQ(store.getIntegerForKey("f", 4), 4);
    EXPECT_THAT(eng::log::takeCaptured(), HasSubstr("\"gift\" is not a bool"));
}

TEST_F(KeyValueStoreTest, MalformedFileReadsAsEmptyAndIsKeptAside)
{
    std::string path = store.getFilePath();
    writeFile(path, R"({"frist": 1,)");

    // This fresh directory has no backup to recover from, so the lost key reads as its default.
    EXPECT_EQ(store.getIntegerForKey("frist", 0), 0);
    EXPECT_THAT(eng::log::takeCaptured(), HasSubstr("ParseError"));

    store.setBoolForKey("gift", true);
    EXPECT_EQ(readFile(path + ".bad"), R"({"frist": 1,)") << "the broken file is not overwritten unseen";
    store.reload();
    EXPECT_TRUE(store.getBoolForKey("gift"));
}

TEST_F(KeyValueStoreTest, TextThatIsNotAnObjectIsRejected)
{
    // Some of these begin with a complete object and go on after it; the whole text must be one
    // object.
    const char* cases[] = {"", "[]", "1", "\"x\"", "{} trailing", "{\"a\":1}{", "\xff\xfe", "{\"a\": [1, {}]}x"};
    for (const char* text : cases) {
        // Planted so that the read after the failed load shows that the values held before are
        // cleared too.
        store.setIntegerForKey("left over", 1);
        EXPECT_FALSE(store.loadFromText(text)) << text;
        EXPECT_EQ(store.getIntegerForKey("left over", 0), 0) << text;
    }
    EXPECT_TRUE(store.loadFromText(R"({"a": 2, "list": [1], "a": 3})"));
    EXPECT_EQ(store.getIntegerForKey("a"), 3) << "a repeated key: the last wins";
}

}  // namespace
