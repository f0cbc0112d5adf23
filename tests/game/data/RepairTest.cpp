#include "DataFixture.h"

namespace {

const std::string kDamaged = "[{\"Coin\":77,\"Dia";

class Repair : public DataFixture {
protected:
    // A real game: the defaults with some progress, as stored.
    std::string realGame()
    {
        save().saveGameData();
        save().changeGameData("Coin", 206000);
        save().changeGameData("Mode_1_lv", 12);
        return *readSaved("Zombe.json");
    }
};

// Every way a small file gets damaged, as the repair must take it.
struct Damage {
    const char* name;
    std::optional<std::string> text; // nullopt: the file is gone
};
const Damage kDamages[] = {
    {"missing", std::nullopt},
    {"empty", ""},
    {"truncated", kDamaged},
    {"garbage", "\x01\x02 not json"},
    {"root object", "{}"},
    {"array of a number", "[5]"},
    {"empty array", "[]"},
    {"empty object", "[{}]"},
    {"wrong member type", "[{\"Coin\":\"x\"}]"},
    {"two objects", "[{\"Coin\":1},{\"Coin\":2}]"},
    {"deeply nested", std::string(5000, '[') + std::string(5000, ']')},
    {"huge", "[{\"Coin\":1,\"pad\":\"" + std::string(2 << 20, 'x') + "\"}]"},
};

TEST_F(Repair, AGoodDocumentIsKeptAndGetsABackup)
{
    const std::string game = realGame();
    std::filesystem::remove(writableDir() / "Zombe.json.bak");
    saved_files::reread();
    EXPECT_EQ(save().repairOnStartup(), DataSave::Found::Game);
    EXPECT_EQ(*readSaved("Zombe.json"), game);
    EXPECT_EQ(*readSaved("Zombe.json.bak"), game);
    // Members the game does not know are kept as they are.
    const std::string withExtra = game.substr(0, game.size() - 2) + ",\"later\":[1,\"a\"]}]";
    writeSaved("Zombe.json", withExtra);
    EXPECT_EQ(save().repairOnStartup(), DataSave::Found::Game);
    save().changeGameData("Coin", 5);
    EXPECT_NE(readSaved("Zombe.json")->find(",\"later\":[1,\"a\"]}]"), std::string::npos);
    EXPECT_EQ(save().loadGameData("Coin"), 5);
}

// The document is restored from the backup whatever happened to it, and the damaged one is kept.
TEST_F(Repair, ADamagedDocumentIsSetAsideAndTheBackupRestored)
{
    const std::string game = realGame();
    for (const auto& d : kDamages) {
        SCOPED_TRACE(d.name);
        std::filesystem::remove_all(writableDir());
        std::filesystem::create_directories(writableDir());
        writeSaved("Zombe.json.bak", game);
        if (d.text) {
            writeSaved("Zombe.json", *d.text);
        }
        logs();
        EXPECT_EQ(save().repairOnStartup(), DataSave::Found::Restored);
        EXPECT_NE(logs().find("restored from"), std::string::npos);
        EXPECT_EQ(save().loadGameData("Coin", 0), 206000);
        EXPECT_EQ(save().loadGameData("Mode_1_lv", 0), 12);
        EXPECT_EQ(*readSaved("Zombe.json"), game);
        EXPECT_EQ(*readSaved("Zombe.json.bak"), game);
        EXPECT_EQ(readSaved("Zombe.json.damaged"), d.text);
        // The restored game is a good one again: it survives the next launch untouched.
        saved_files::reread();
        EXPECT_EQ(save().repairOnStartup(), DataSave::Found::Game);
    }
}

// Neither copy good: the defaults, with what the damaged document still holds; nothing deleted.
TEST_F(Repair, WithoutAGoodBackupWhatCanBeSavedIsKept)
{
    writeSaved("Zombe.json", "[{\"Coin\":206000,\"Mode_1_lv\":\"12\",\"later\":7}]");
    writeSaved("Zombe.json.bak", "garbage");
    writeSaved("Zombe.json.damaged", "an older damaged copy");
    EXPECT_EQ(save().repairOnStartup(), DataSave::Found::Rebuilt);
    EXPECT_NE(logs().find("starting from the defaults with 1 of its members"), std::string::npos);
    EXPECT_EQ(save().loadGameData("Coin", 0), 206000);
    EXPECT_EQ(save().loadGameData("Mode_1_lv", 0), 1);
    EXPECT_EQ(save().loadGameData("PreDate", 0), 20190117);
    EXPECT_EQ(save().loadGameData("later", 0), 7);
    EXPECT_EQ(readSaved("Zombe.json"), readSaved("Zombe.json.bak"));
    EXPECT_EQ(*readSaved("Zombe.json.damaged"), "an older damaged copy");
    EXPECT_EQ(*readSaved("Zombe.json.damaged.1"), "[{\"Coin\":206000,\"Mode_1_lv\":\"12\",\"later\":7}]");
    EXPECT_EQ(*readSaved("Zombe.json.bak.damaged"), "garbage");

    // Both damaged beyond use: plain defaults.
    saved_files::reread();
    writeSaved("Zombe.json", kDamaged);
    std::filesystem::remove(writableDir() / "Zombe.json.bak");
    saved_files::reread();
    EXPECT_EQ(save().repairOnStartup(), DataSave::Found::Rebuilt);
    EXPECT_EQ(save().loadGameData("Coin", 0), 5000);
}

TEST_F(Repair, NothingOnDiskIsANewGame)
{
    EXPECT_EQ(save().repairOnStartup(), DataSave::Found::Nothing);
    EXPECT_EQ(save().loadGameData("Mode_1_lv", 0), 1);
    EXPECT_TRUE(savedExists("Zombe.json.bak"));
    EXPECT_FALSE(savedExists("Zombe.json.damaged"));
}

// The document lives in memory: one lost while the game runs is written again by the next change.
TEST_F(Repair, ADocumentLostDuringTheRunComesBackWithTheNextChange)
{
    save().saveGameData();
    save().flush();
    std::filesystem::remove(writableDir() / "Zombe.json");
    EXPECT_EQ(save().loadGameData("Coin", 42), 5000);
    save().changeGameData("Coin", 1);
    EXPECT_NE(readSaved("Zombe.json")->find("\"Coin\":1,"), std::string::npos);
}

// The owned-gun list gets the same care: backup, restore, damaged copy kept.
TEST_F(Repair, TheOwnedGunListIsRestoredFromItsBackup)
{
    const std::string guns = R"([{"ID":3001,"Equiped":1},{"ID":3002,"Equiped":0}])";
    for (const auto& d : kDamages) {
        SCOPED_TRACE(d.name);
        std::filesystem::remove_all(writableDir());
        std::filesystem::create_directories(writableDir());
        writeSaved("OwnList.json.bak", guns);
        if (d.text) {
            writeSaved("OwnList.json", *d.text);
        }
        save().repairOnStartup();
        EXPECT_EQ(save().ReadEquipedWeapons(), (std::vector<int>{3002, 3001, -1, -1, -1}));
        EXPECT_EQ(*readSaved("OwnList.json"), guns);
        EXPECT_EQ(*readSaved("OwnList.json.bak"), guns);
        EXPECT_EQ(readSaved("OwnList.json.damaged"), d.text);
    }
}

} // namespace
