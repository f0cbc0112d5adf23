/*
 * Fills the shop's gun list from a content table, and translates between the records of
 * OwnedGunList and two plain vectors, one of owned gun numbers and one of slots. Reading appends
 * to owned and writes only the slots in use, so leftovers in the caller's vectors survive. Saving
 * works the other way: it finds a slot for each owned gun and hands the whole list to replace(),
 * with a stored flag telling the first save from later ones.
 */
#include "data/WeaponList.h"

#include <algorithm>

#include "data/OwnedGunList.h"
#include "data/TableFile.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"

namespace {

using Kind = TableFile::Kind;
constexpr size_t kEntriesLogged = 3;

} // namespace

void initWeapListFromJSON(std::vector<std::unique_ptr<Weapon>>& weapons, const std::string& fileName)
{
    const rapidjson::Value* table = TableFile::load("initWeapListFromJSON", fileName.c_str());
    if (table == nullptr) {
        return;
    }
    const std::initializer_list<TableFile::Column> columns = {
        {"ID", Kind::Integer},      {"Name", Kind::String},       {"Desc", Kind::Integer},
        {"Cost", Kind::Integer},    {"CostType", Kind::Integer},  {"Atk", Kind::Integer},
        {"FireRate", Kind::Number}, {"BulletNum", Kind::Integer}, {"BulletCost", Kind::Integer},
        {"AddAttr", Kind::String},  {"GunType", Kind::Integer}};
    // Raised inside the condition below, where the && lets only broken entries count: with five of
    // them, three are detailed and the closing line reports 5.
    size_t broken = 0;
    for (const auto& entry : table->GetArray()) {
        // The first few broken entries are told member by member, the rest only counted.
        if (!TableFile::isComplete(entry, columns) && ++broken <= kEntriesLogged) {
            TableFile::validate("initWeapListFromJSON", entry, columns);
        }
        auto weapon = std::make_unique<Weapon>();
        weapon->id = TableFile::integer(entry, "ID");
        weapon->name = TableFile::text(entry, "Name");
        weapon->desc = TableFile::integer(entry, "Desc");
        weapon->cost = TableFile::integer(entry, "Cost");
        weapon->costType = TableFile::integer(entry, "CostType");
        weapon->atk = TableFile::integer(entry, "Atk");
        weapon->fireRate = TableFile::number(entry, "FireRate");
        weapon->bulletNum = TableFile::integer(entry, "BulletNum");
        weapon->bulletCost = TableFile::integer(entry, "BulletCost");
        weapon->addAttr = TableFile::text(entry, "AddAttr");
        weapon->gunType = TableFile::integer(entry, "GunType");
        weapons.push_back(std::move(weapon));
    }
    if (broken > kEntriesLogged) {
        ENG_LOGE("initWeapListFromJSON: %zu broken entries in %s", broken, fileName.c_str());
    }
}

void initOwnedWeapListFromJSON(std::vector<int>& owned, std::vector<int>& equipped, const std::string& fileName)
{
    for (const OwnedGun& gun : OwnedGunList::forFile(fileName).guns()) {
        owned.push_back(gun.id);
        // The vector's size is the caller's choice, so with three places a gun in slot 4 is listed
        // as owned but put nowhere.
        if (gun.slot >= 0 && gun.slot < static_cast<int>(equipped.size())) {
            equipped[gun.slot] = gun.id;
        }
    }
}

void saveWeapListFromJSON(const std::vector<int>& owned, const std::vector<int>& equipped, const std::string& fileName)
{
    std::vector<OwnedGun> guns;
    // The owned list decides what is stored: a gun found only in equipped is lost. Owned {3001,
    // 3004} with equipped {3004, -1, 3001, -1, -1} gives 3001 slot 2 and 3004 slot 0.
    for (int gun : owned) {
        int slot = -1;
        for (size_t i = 0; i < equipped.size() && i < static_cast<size_t>(kEquipmentSlots); ++i) {
            // Empty slots hold -1 too, so an owned entry of -1 must not match one.
            if (gun != -1 && equipped[i] == gun) {
                slot = static_cast<int>(i);
                break;
            }
        }
        guns.push_back(OwnedGun{gun, slot});
    }
    auto& store = eng::KeyValueStore::getInstance();
    const bool firstTime = store.getIntegerForKey("IsFirstTimeGun", 0) == 0;
    // The first save adds the starting gun, in slot 0 when that is free; a list that has it
    // already (the flag was lost, the list was not) is left as it is.
    if (firstTime && std::none_of(guns.begin(), guns.end(), [](const OwnedGun& g) { return g.id == kStartingGun; })) {
        // The starting gun is appended last, and a later entry wins a contested slot, so claiming
        // slot 0 regardless would unequip the gun chosen for it.
        const bool slotZeroFree = std::none_of(guns.begin(), guns.end(), [](const OwnedGun& g) { return g.slot == 0; });
        guns.push_back(OwnedGun{kStartingGun, slotZeroFree ? 0 : -1});
    }
    OwnedGunList::forFile(fileName).replace(guns);
    if (firstTime) {
        // Set after replace(), so a stop between the two only makes the next save check for the
        // starting gun again.
        store.setIntegerForKey("IsFirstTimeGun", 1);
    }
}

bool addGunToOwnList(int gun, const std::string& fileName)
{
    return OwnedGunList::forFile(fileName).add(gun, "addGunToOwnList");
}
