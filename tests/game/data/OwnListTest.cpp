/*
 * Checks how the owned-gun list travels between OwnList.json, the vectors of owned guns and
 * equipment slots, and the battle and shop that use them. Each entry pairs a gun ID with the slot
 * it sits in, or -1 when unequipped. The tests cover saving, loading damaged or odd lists,
 * granting guns, and reading the shop's weapon table. The fixture empties both directories before
 * each test, so a test starts with no list and with "IsFirstTimeGun" unset unless it sets them up
 * itself.
 */
#include <memory>

#include "DataFixture.h"
#include "data/WeaponList.h"

namespace {

using OwnList = DataFixture;

// One entry per slot, -1 meaning empty. The loader fills slots in place, so tests start from a
// copy of this.
const std::vector<int> kEmptySlots(kEquipmentSlots, -1);

TEST_F(OwnList, FirstSaveAddsTheStartingGunOnce)
{
    saveWeapListFromJSON({}, kEmptySlots, "OwnList.json");
    EXPECT_EQ(*readSaved("OwnList.json"), R"([{"ID":3001,"Equiped":0}])");
    EXPECT_EQ(eng::KeyValueStore::getInstance().getIntegerForKey("IsFirstTimeGun", 0), 1);

    std::vector<int> owned;
    std::vector<int> slots = kEmptySlots;
    initOwnedWeapListFromJSON(owned, slots, "OwnList.json");
    ASSERT_EQ(owned, std::vector<int>{3001});
    EXPECT_EQ(slots, (std::vector<int>{3001, -1, -1, -1, -1}));

    // The flag is 1 by now, so this second save writes just what it is given and adds no other
    // starting gun.
    owned.push_back(3004);
    slots[3] = 3004;
    saveWeapListFromJSON(owned, slots, "OwnList.json");
    EXPECT_EQ(*readSaved("OwnList.json"), R"([{"ID":3001,"Equiped":0},{"ID":3004,"Equiped":3}])");
}

TEST_F(OwnList, SaveNamesTheFirstSlotHoldingEachGun)
{
    // With the flag already set the save adds no starting gun, so the output shows only how slots
    // are looked up: 3002 sits in slots 1 and 2 and is written with 1, and 3007 sits in none and
    // gets -1. Entries keep the order of the owned list, not of the slots.
    eng::KeyValueStore::getInstance().setIntegerForKey("IsFirstTimeGun", 1);
    saveWeapListFromJSON({3002, 3001, 3007}, {3001, 3002, 3002, -1, -1}, "OwnList.json");
    EXPECT_EQ(*readSaved("OwnList.json"),
              R"([{"ID":3002,"Equiped":1},{"ID":3001,"Equiped":0},{"ID":3007,"Equiped":-1}])");
}

// What the battle gets from the list: every slot a known gun in it, or the starting gun.
TEST_F(OwnList, EquippedSlots)
{
    struct Case {
        const char* name;
        // No value means the file is absent, which differs from "" where an empty file exists.
        std::optional<std::string> text;
        std::vector<int> slots;
        // A complete log line that must appear; "" means the log is not checked.
        const char* line;
    } cases[] = {
        {"later entry wins a slot",
         R"([{"ID":3001,"Equiped":1},{"ID":3002,"Equiped":1},{"ID":3003,"Equiped":4}])",
         {-1, 3002, -1, -1, 3003},
         ""},
        {"slots outside 0-4: none equipped",
         R"([{"ID":3002,"Equiped":5},{"ID":3003,"Equiped":-2}])",
         {3001, -1, -1, -1, -1},
         "OwnedGunList: 2 entries lack an integer \"Equiped\" from -1 to 4; not equipped"},
        {"missing file", std::nullopt, {3001, -1, -1, -1, -1}, "error"},
        {"empty file", "", {3001, -1, -1, -1, -1}, "error"},
        {"damaged", R"([{"ID":3001,"Equi)", {3001, -1, -1, -1, -1}, "ParseError"},
        {"root object",
         R"({"ID":3002,"Equiped":0})",
         {3001, -1, -1, -1, -1},
         "OwnedGunList: the root of the owned-gun list is not an array"},
        {"broken members",
         R"([{"ID":3005,"Equiped":2},{"ID":"x","Equiped":1},{"Equiped":3}])",
         {-1, -1, 3005, -1, -1},
         "OwnedGunList: 2 entries lack an integer \"ID\"; dropped"},
        {"a gun listed twice",
         R"([{"ID":3004,"Equiped":1},{"ID":3004,"Equiped":3}])",
         {-1, 3004, -1, -1, -1},
         "OwnedGunList: 1 guns were listed more than once; the first entry kept"},
    };
    // The starting gun is put in slot 0 only when no slot ends up filled: the first case leaves
    // slot 0 at -1 because 3002 and 3003 are equipped. No gun table is planted here, and the
    // listed guns are still accepted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(writableDir() / "OwnList.json");
        saved_files::reread();
        if (c.text) {
            writeSaved("OwnList.json", *c.text);
        }
        // Throws away lines logged so far, so a match below can only come from this case's read.
        logs();
        EXPECT_EQ(save().ReadEquipedWeapons(), c.slots);
        if (*c.line != '\0') {
            EXPECT_TRUE(hasLine(logs(), c.line));
        }
    }
}

TEST_F(OwnList, GunsTheGameDoesNotKnowAreDropped)
{
    // Once this table exists, it decides which guns are known: 3999 is missing from it, so its
    // entry goes and slot 1 stays empty.
    writeContent("GunAttr.json", R"([{"ID":3001},{"ID":3002},{"ID":3004}])");
    writeSaved("OwnList.json", R"([{"ID":3002,"Equiped":0},{"ID":3999,"Equiped":1},{"ID":3004,"Equiped":-1}])");
    std::vector<int> owned;
    std::vector<int> slots = kEmptySlots;
    initOwnedWeapListFromJSON(owned, slots, "OwnList.json");
    // The starting gun is always owned; it goes first, unequipped, as slot 0 is taken.
    EXPECT_EQ(owned, (std::vector<int>{3001, 3002, 3004}));
    EXPECT_EQ(slots, (std::vector<int>{3002, -1, -1, -1, -1}));
    EXPECT_TRUE(hasLine(logs(), "OwnedGunList: 1 entries name a gun the game does not know; dropped"));
    EXPECT_FALSE(addGunToOwnList(3999));
    EXPECT_FALSE(savedExists("OwnList.json.bak")) << "reading alone writes nothing";
}

TEST_F(OwnList, GrantingAGun)
{
    writeSaved("OwnList.json", R"([ {"ID":3001, "Equiped":0} ])");
    EXPECT_TRUE(addGunToOwnList(3010));
    // Granting an owned gun again succeeds too, but adds no second entry.
    EXPECT_TRUE(addGunToOwnList(3010));
    EXPECT_EQ(*readSaved("OwnList.json"), R"([{"ID":3001,"Equiped":0},{"ID":3010,"Equiped":-1}])");
    EXPECT_EQ(readSaved("OwnList.json.bak"), readSaved("OwnList.json"));

    // With no list (or an unreadable one) the gun still lands, beside the starting gun.
    for (const char* before : {"", "[{\"ID\":30"}) {
        SCOPED_TRACE(before);
        std::filesystem::remove(writableDir() / "OwnList.json");
        saved_files::reread();
        if (*before != '\0') {
            writeSaved("OwnList.json", before);
        }
        EXPECT_TRUE(addGunToOwnList(3005));
        EXPECT_EQ(*readSaved("OwnList.json"), R"([{"ID":3001,"Equiped":0},{"ID":3005,"Equiped":-1}])");
    }
}

// A lost "IsFirstTimeGun" never costs the player's guns: the first-time save keeps the list.
TEST_F(OwnList, TheFirstTimeSaveKeepsAnExistingList)
{
    writeSaved("OwnList.json", R"([{"ID":3001,"Equiped":1},{"ID":3002,"Equiped":0}])");
    // The flag is still unset, so this save takes the first-time path. As 3001 is already owned it
    // is not added again, and it stays in slot 1 instead of moving to slot 0.
    std::vector<int> owned;
    std::vector<int> slots = kEmptySlots;
    initOwnedWeapListFromJSON(owned, slots, "OwnList.json");
    saveWeapListFromJSON(owned, slots, "OwnList.json");
    EXPECT_EQ(*readSaved("OwnList.json"), R"([{"ID":3001,"Equiped":1},{"ID":3002,"Equiped":0}])");
    EXPECT_EQ(eng::KeyValueStore::getInstance().getIntegerForKey("IsFirstTimeGun", 0), 1);
}

TEST_F(OwnList, ShopListInFileOrder)
{
    writeContent("GunAtt.json", R"([
     {"ID":3001,"Name":"M4","Desc":1,"Cost":0,"CostType":0,"Atk":10,"FireRate":0.2,"BulletNum":1,"BulletCost":2,"AddAttr":"12","GunType":1},
     {"ID":3002,"Name":"AK","Desc":2,"Cost":900,"CostType":1,"Atk":12,"FireRate":0.25,"BulletNum":1,"BulletCost":3,"AddAttr":0,"GunType":1},
     7
    ])");
    std::vector<std::unique_ptr<Weapon>> weapons;
    initWeapListFromJSON(weapons, "GunAtt.json");
    // The bare 7 is no weapon object but still takes a place, as a weapon with ID 0, so later
    // entries would keep their positions.
    ASSERT_EQ(weapons.size(), 3u);
    EXPECT_EQ(weapons[0]->id, 3001);
    EXPECT_EQ(weapons[0]->name, "M4");
    EXPECT_EQ(weapons[0]->addAttr, "12");
    EXPECT_DOUBLE_EQ(weapons[0]->fireRate, 0.2);
    EXPECT_EQ(weapons[1]->cost, 900);
    EXPECT_EQ(weapons[1]->costType, 1);
    // AddAttr must be a string: the number 0 is read as empty text and logged, while "12" passes.
    EXPECT_EQ(weapons[1]->addAttr, "");
    EXPECT_EQ(weapons[2]->id, 0);
    EXPECT_NE(logs().find("initWeapListFromJSON: \"AddAttr\" is not a string"), std::string::npos);

    // Emptied first, so the check below shows that a missing file adds nothing.
    weapons.clear();
    initWeapListFromJSON(weapons, "Missing.json");
    EXPECT_TRUE(weapons.empty());
}

} // namespace
