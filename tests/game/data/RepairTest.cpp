#include "DataFixture.h"

namespace {

using Repair = DataFixture;

const std::string kGood = "[{\"Coin\":77,\"Diamond\":3}]";
const std::string kDamaged = "[{\"Coin\":77,\"Dia";

void launchedBefore()
{
    eng::KeyValueStore::getInstance().setIntegerForKey("frist", 1);
}

TEST_F(Repair, NothingBeforeTheFirstLaunch)
{
    writeSaved("Zombe.json", kDamaged);
    save().repairOnStartup();
    EXPECT_EQ(*readSaved("Zombe.json"), kDamaged);
    EXPECT_FALSE(savedExists("Zombe.json.bak"));
}

TEST_F(Repair, GoodDocumentIsLeftAloneAndGetsABackup)
{
    launchedBefore();
    writeSaved("Zombe.json", kGood);
    save().repairOnStartup();
    EXPECT_EQ(*readSaved("Zombe.json"), kGood);
    EXPECT_EQ(*readSaved("Zombe.json.bak"), kGood);
}

// The document is restored from the backup whether it was lost, emptied or damaged.
TEST_F(Repair, RestoresFromTheBackup)
{
    launchedBefore();
    struct Case {
        const char* name;
        std::optional<std::string> document;
    } cases[] = {{"missing", std::nullopt}, {"empty", ""}, {"truncated", kDamaged}, {"root object", "{}"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(writableDir() / "Zombe.json");
        if (c.document) {
            writeSaved("Zombe.json", *c.document);
        }
        writeSaved("Zombe.json.bak", kGood);
        logs();
        save().repairOnStartup();
        EXPECT_EQ(*readSaved("Zombe.json"), kGood);
        EXPECT_NE(logs().find("restored from"), std::string::npos);
        EXPECT_EQ(save().loadGameData("Coin", 0), 77);
    }
}

TEST_F(Repair, WithoutAGoodBackupTheDamagedFilesAreKeptAndDefaultsWritten)
{
    launchedBefore();
    writeSaved("Zombe.json", kDamaged);
    writeSaved("Zombe.json.bak", "garbage");
    writeSaved("Zombe.json.damaged", "an older damaged copy");
    save().repairOnStartup();
    EXPECT_NE(logs().find("starting from the defaults"), std::string::npos);
    EXPECT_EQ(save().loadGameData("Coin", 0), 5000);
    EXPECT_EQ(save().loadGameData("PreDate", 0), 20190117);
    EXPECT_EQ(readSaved("Zombe.json"), readSaved("Zombe.json.bak"));
    // Nothing is deleted: the older copy stays and the new ones get their own names.
    EXPECT_EQ(*readSaved("Zombe.json.damaged"), "an older damaged copy");
    EXPECT_EQ(*readSaved("Zombe.json.damaged.1"), kDamaged);
    EXPECT_EQ(*readSaved("Zombe.json.bak.damaged"), "garbage");
}

TEST_F(Repair, MissingDocumentWithoutBackupStartsFromDefaults)
{
    launchedBefore();
    save().repairOnStartup();
    EXPECT_EQ(save().loadGameData("Mode_1_lv", 0), 1);
    EXPECT_TRUE(savedExists("Zombe.json.bak"));
}

// A document lost while the game runs is not repaired until the next launch.
TEST_F(Repair, DuringTheRunLossesStayLosses)
{
    launchedBefore();
    save().saveGameData();
    std::filesystem::remove(writableDir() / "Zombe.json");
    save().changeGameData("Coin", 1);
    EXPECT_FALSE(savedExists("Zombe.json"));
    EXPECT_EQ(save().loadGameData("Coin", 42), 42);
    save().repairOnStartup();
    EXPECT_EQ(save().loadGameData("Coin", 42), 5000);
}

}  // namespace
