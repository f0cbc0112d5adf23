/*
 * Keeps lists of owned guns in memory, one object per file name, filled on first use by
 * ensureLoaded or at launch by repairOnStartup. Text from disk passes through validate and then
 * normalise, which leave each gun listed once, no slot shared and the starting gun present;
 * replace normalises its input too. Changes go to guns_ first, and store() then hands the whole
 * list to the background writer. stored_ tells a list read from or handed over for disk from a
 * default held only in memory.
 */
#include "data/OwnedGunList.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "data/JsonFile.h"
#include "data/SavedFile.h"
#include "data/TableFile.h"
#include "engine/base/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr const char* kGunTable = "GunAttr.json";

// A gun the battle can build. When the table cannot be read nothing can be checked, and no
// owned gun is dropped for it.
bool isKnownGun(int gun)
{
    if (!eng::FileUtils::getInstance().isFileExist(kGunTable)) {
        return true;
    }
    const rapidjson::Value* table = TableFile::load("OwnedGunList", kGunTable);
    return table == nullptr || TableFile::findById(*table, gun) != nullptr;
}

} // namespace

std::map<std::string, std::unique_ptr<OwnedGunList>>& OwnedGunList::lists()
{
    static std::map<std::string, std::unique_ptr<OwnedGunList>> all;
    return all;
}

OwnedGunList& OwnedGunList::forFile(const std::string& fileName)
{
    auto& all = lists();
    auto found = all.find(fileName);
    if (found == all.end()) {
        // Kept for the program's life, like the other saved-data singletons.
        found = all.emplace(fileName, std::unique_ptr<OwnedGunList>(new OwnedGunList(fileName))).first;
    }
    return *found->second;
}

void OwnedGunList::reloadAll()
{
    // Queued writes must land before the lists are forgotten; otherwise the next ensureLoaded
    // could read a file older than the last change.
    eng::BackgroundWriter::getInstance().flush();
    for (auto& [name, list] : lists()) {
        // The objects stay in the map, so references handed out by forFile remain valid; only
        // their contents are dropped.
        list->loaded_ = false;
        list->stored_ = false;
        list->guns_.clear();
    }
}

std::string OwnedGunList::path() const
{
    return eng::FileUtils::getInstance().getWritablePath() + fileName_;
}

std::vector<OwnedGun> OwnedGunList::startingList()
{
    return {OwnedGun{kStartingGun, 0}};
}

// The order matters: unknown and repeated entries go first, so that a dropped entry cannot win a
// slot, and the starting gun is looked for last, when the final slots are known.
void OwnedGunList::normalise(std::vector<OwnedGun>& guns, const char* reader, bool* repaired)
{
    // Only raises the flag and never clears it, so what validate found before the call is kept.
    auto changed = [repaired] {
        if (repaired != nullptr) {
            *repaired = true;
        }
    };
    std::vector<OwnedGun> kept;
    size_t unknown = 0;
    size_t repeated = 0;
    for (const OwnedGun& gun : guns) {
        if (!isKnownGun(gun.id)) {
            ++unknown;
            continue;
        }
        if (std::any_of(kept.begin(), kept.end(), [&gun](const OwnedGun& k) { return k.id == gun.id; })) {
            ++repeated;
            continue;
        }
        kept.push_back(gun);
    }
    // A slot holds one gun: the later entry wins it, as reading the slots one by one would.
    size_t sharing = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        // Three guns with slots 1, 1, 1 end as -1, -1, 1. The loop stops once entry i has lost its
        // slot, so each loser is counted once.
        for (size_t j = i + 1; j < kept.size() && kept[i].slot != -1; ++j) {
            if (kept[j].slot == kept[i].slot) {
                kept[i].slot = -1;
                ++sharing;
            }
        }
    }
    if (std::none_of(kept.begin(), kept.end(), [](const OwnedGun& g) { return g.id == kStartingGun; })) {
        // Equipped only when nothing else is, so that the player's bar stays as it was.
        const bool noneEquipped =
            std::none_of(kept.begin(), kept.end(), [](const OwnedGun& g) { return g.slot != -1; });
        kept.insert(kept.begin(), OwnedGun{kStartingGun, noneEquipped ? 0 : -1});
        ENG_LOGI("%s: the starting gun %d was not owned; it is again", reader, kStartingGun);
        changed();
    }
    if (unknown > 0) {
        ENG_LOGE("%s: %zu entries name a gun the game does not know; dropped", reader, unknown);
        changed();
    }
    if (repeated > 0) {
        ENG_LOGE("%s: %zu guns were listed more than once; the first entry kept", reader, repeated);
        changed();
    }
    if (sharing > 0) {
        ENG_LOGE("%s: %zu guns shared a slot with a later one; unequipped", reader, sharing);
        changed();
    }
    guns = std::move(kept);
}

// Nullopt means unparsable text or a root that is no array, and repaired is then left untouched.
// An array with bad entries still gives a list: an empty one yields the starting gun in slot 0,
// with repaired set.
std::optional<std::vector<OwnedGun>> OwnedGunList::validate(const std::string& text, const char* reader, bool* repaired)
{
    rapidjson::Document doc;
    if (!JsonFile::parse(text, doc)) {
        ENG_LOGE("ParseError");
        ENG_LOGE("%s: the owned-gun list is not readable JSON", reader);
        return std::nullopt;
    }
    if (!doc.IsArray()) {
        ENG_LOGE("%s: the root of the owned-gun list is not an array", reader);
        return std::nullopt;
    }
    std::vector<OwnedGun> guns;
    size_t noGun = 0;
    size_t noSlot = 0;
    for (const auto& entry : doc.GetArray()) {
        // FindMember needs an object, so an entry such as a bare number answers null here and is
        // then dropped for lacking an ID.
        auto member = [&entry](const char* key) -> const rapidjson::Value* {
            if (!entry.IsObject()) {
                return nullptr;
            }
            auto it = entry.FindMember(key);
            return it == entry.MemberEnd() ? nullptr : &it->value;
        };
        const rapidjson::Value* id = member("ID");
        if (id == nullptr || !id->IsInt()) {
            ++noGun;
            continue;
        }
        const rapidjson::Value* slot = member("Equiped");
        // Slot 4 is taken as it is; 5, or the string "2", leaves -1 and counts in noSlot.
        int slotNumber = -1;
        // A gun whose slot is unreadable is still owned; it only comes off the bar.
        if (slot != nullptr && slot->IsInt() && slot->GetInt() >= -1 && slot->GetInt() < kEquipmentSlots) {
            slotNumber = slot->GetInt();
        } else {
            ++noSlot;
        }
        guns.push_back(OwnedGun{id->GetInt(), slotNumber});
    }
    bool changed = noGun > 0 || noSlot > 0;
    // One line each, however long the list: a damaged list must not flood the log.
    if (noGun > 0) {
        ENG_LOGE("%s: %zu entries lack an integer \"ID\"; dropped", reader, noGun);
    }
    if (noSlot > 0) {
        ENG_LOGE("%s: %zu entries lack an integer \"Equiped\" from -1 to 4; not equipped", reader, noSlot);
    }
    normalise(guns, reader, &changed);
    if (repaired != nullptr) {
        *repaired = changed;
    }
    return guns;
}

// The keys must match those validate reads. Gun 7 alone in slot 0 gives [{"ID":7,"Equiped":0}].
std::string OwnedGunList::toText(const std::vector<OwnedGun>& guns)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (const OwnedGun& gun : guns) {
        writer.StartObject();
        writer.Key("ID");
        writer.Int(gun.id);
        writer.Key("Equiped");
        writer.Int(gun.slot);
        writer.EndObject();
    }
    writer.EndArray();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void OwnedGunList::ensureLoaded()
{
    if (loaded_) {
        return;
    }
    // Set before reading, so that a failed read is not tried again on each call. The starting list
    // goes in first, so that the early return below leaves a usable list.
    loaded_ = true;
    stored_ = false;
    guns_ = startingList();
    auto text = JsonFile::readPath(path());
    if (!text || text->empty()) {
        ENG_LOGE("error");
        ENG_LOGE("OwnedGunList: %s is missing or empty; the starting gun is owned", path().c_str());
        return;
    }
    if (auto guns = validate(*text, "OwnedGunList")) {
        guns_ = std::move(*guns);
        // Holds for a mended list too; its mended form reaches the file with the next store().
        stored_ = true;
    }
}

void OwnedGunList::repairOnStartup()
{
    const std::string file = path();
    const std::string backup = file + ".bak";
    eng::FileUtils::removeLeftoverTemporaries(file);
    SavedFile::removeLeftoverPart(backup);
    // Keeps a later ensureLoaded from reading the file over the outcome chosen here.
    loaded_ = true;
    stored_ = false;
    guns_ = startingList();
    // A list is good when it reads with nothing to mend: the game only ever writes such lists.
    struct Reading {
        std::optional<std::string> text;
        std::optional<std::vector<OwnedGun>> guns;
        bool repaired = false;
    };
    auto readList = [](const std::string& at) {
        Reading r;
        r.text = JsonFile::readPath(at);
        if (r.text && !r.text->empty()) {
            r.guns = validate(*r.text, "OwnedGunList", &r.repaired);
        }
        return r;
    };
    Reading list = readList(file);
    if (list.guns && !list.repaired) {
        guns_ = std::move(*list.guns);
        stored_ = true;
        // A list saved before backups were kept gets its first one.
        if (JsonFile::readPath(backup) != list.text) {
            // Also reached when a backup exists but differs from the good list; guns_ already
            // holds that list.
            store();
        }
        return;
    }
    const bool hadFile = SavedFile::exists(file);
    const bool hadBackup = SavedFile::exists(backup);
    if (!hadFile && !hadBackup) {
        return; // a new player, whose list the weapon screen creates
    }
    if (hadFile) {
        // The file's guns were read into list above, so they are still at hand for the choice
        // below.
        SavedFile::setAside(file);
    }
    Reading saved = readList(backup);
    // A clean backup outranks a list that needed mending; next come the mended list, the mended
    // backup and last the starting list set above.
    if (saved.guns && !saved.repaired) {
        ENG_LOGI("OwnedGunList: %s was missing or damaged, restored from %s", file.c_str(), backup.c_str());
        guns_ = std::move(*saved.guns);
    } else if (list.guns) {
        ENG_LOGI("OwnedGunList: %s was mended; the guns it still names are kept", file.c_str());
        guns_ = std::move(*list.guns);
    } else if (saved.guns) {
        ENG_LOGI("OwnedGunList: %s was missing or damaged, mended from %s", file.c_str(), backup.c_str());
        guns_ = std::move(*saved.guns);
    } else {
        ENG_LOGE("OwnedGunList: %s and its backup are unusable; the starting gun is owned", file.c_str());
    }
    store();
}

// The reference is to the live list: add, replace and reloadAll change it, so pointers to its
// elements must not be held across them.
const std::vector<OwnedGun>& OwnedGunList::guns()
{
    ensureLoaded();
    return guns_;
}

std::vector<int> OwnedGunList::equippedSlots()
{
    std::vector<int> slots(kEquipmentSlots, -1);
    for (const OwnedGun& gun : guns()) {
        if (gun.slot >= 0 && gun.slot < kEquipmentSlots) {
            slots[gun.slot] = gun.id;
        }
    }
    // Fills in the answer only; guns_ keeps its slots as they are.
    if (std::all_of(slots.begin(), slots.end(), [](int g) { return g == -1; })) {
        slots[0] = kStartingGun;
    }
    return slots;
}

bool OwnedGunList::isStored()
{
    ensureLoaded();
    return stored_;
}

void OwnedGunList::replace(const std::vector<OwnedGun>& guns)
{
    // Without this, the first later read would load the file over the new list.
    ensureLoaded();
    guns_ = guns;
    normalise(guns_, "OwnedGunList::replace", nullptr);
    store();
}

// True means the gun is owned afterwards, whether new or already there; false is only for an
// unknown gun.
bool OwnedGunList::add(int gun, const char* caller)
{
    ensureLoaded();
    if (!isKnownGun(gun)) {
        ENG_LOGE("%s: gun %d is not one the game knows; not granted", caller, gun);
        return false;
    }
    if (std::any_of(guns_.begin(), guns_.end(), [gun](const OwnedGun& g) { return g.id == gun; })) {
        if (!stored_) {
            store(); // a new player's list is kept from the first grant on
        }
        return true;
    }
    // Joins unequipped, so it cannot clash over a slot and the list needs no normalising.
    guns_.push_back(OwnedGun{gun, -1});
    store();
    return true;
}

void OwnedGunList::store()
{
    // Set at the handover, so isStored() can be true before the write has finished.
    stored_ = true;
    const std::string file = path();
    eng::BackgroundWriter::getInstance().write(file, toText(guns_), file + ".bak");
}
