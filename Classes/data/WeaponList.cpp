#include "data/WeaponList.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "data/JsonFile.h"
#include "data/TableFile.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

namespace {

using Kind = TableFile::Kind;
constexpr size_t kEntriesLogged = 3;

std::string ownListPath(const std::string& fileName)
{
    return eng::FileUtils::getInstance().getWritablePath() + fileName;
}

bool readOwnListDocument(const char* reader, const std::string& path, rapidjson::Document& doc)
{
    auto text = JsonFile::readPath(path);
    if (!text || text->empty()) {
        ENG_LOGE("error");
        ENG_LOGE("%s: %s is missing or empty", reader, path.c_str());
        return false;
    }
    if (!JsonFile::parse(*text, doc)) {
        ENG_LOGE("ParseError");
        ENG_LOGE("%s: %s is not readable JSON", reader, path.c_str());
        return false;
    }
    return true;
}

// Atomic, so a crash while saving keeps the previous list whole.
bool writeOwnList(const char* writerName, const std::string& path, const std::string& text)
{
    if (!eng::FileUtils::writeFileAtomically(path, text)) {
        ENG_LOGE("%s: %s not written", writerName, path.c_str());
        return false;
    }
    return true;
}

}  // namespace

void initWeapListFromJSON(std::vector<std::unique_ptr<Weapon>>& weapons, const std::string& fileName)
{
    rapidjson::Document doc;
    if (!TableFile::load("initWeapListFromJSON", fileName.c_str(), doc)) {
        return;
    }
    const std::initializer_list<TableFile::Column> columns = {
        {"ID", Kind::Integer},      {"Name", Kind::String},        {"Desc", Kind::Integer},
        {"Cost", Kind::Integer},    {"CostType", Kind::Integer},   {"Atk", Kind::Integer},
        {"FireRate", Kind::Number}, {"BulletNum", Kind::Integer},  {"BulletCost", Kind::Integer},
        {"AddAttr", Kind::String},  {"GunType", Kind::Integer}};
    size_t broken = 0;
    for (const auto& entry : doc.GetArray()) {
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

bool readOwnList(const char* reader, const std::string& fileName, std::vector<int>* owned, std::vector<int>& equipped)
{
    const std::string path = ownListPath(fileName);
    rapidjson::Document doc;
    if (!readOwnListDocument(reader, path, doc)) {
        return false;
    }
    if (!doc.IsArray()) {
        ENG_LOGE("%s: the root of %s is not an array", reader, path.c_str());
        return false;
    }
    size_t broken = 0;
    size_t noSuchSlot = 0;
    for (const auto& entry : doc.GetArray()) {
        auto isInt = [&entry](const char* key) { return entry.IsObject() && entry.HasMember(key) && entry[key].IsInt(); };
        if (!isInt("ID") || !isInt("Equiped")) {
            ++broken;
        }
        // A broken member reads as 0, like every other table member.
        int gun = TableFile::integer(entry, "ID");
        int slot = TableFile::integer(entry, "Equiped");
        if (owned != nullptr) {
            owned->push_back(gun);
        }
        if (slot == -1) {
            continue;
        }
        if (slot < 0 || slot >= static_cast<int>(equipped.size())) {
            ++noSuchSlot;
            continue;
        }
        // A later entry naming the same slot wins.
        equipped[slot] = gun;
    }
    // One line each, however long the list: a damaged list must not flood the log.
    if (broken > 0) {
        ENG_LOGE("%s: %zu entries of %s lack an integer \"ID\" or \"Equiped\"", reader, broken, path.c_str());
    }
    if (noSuchSlot > 0) {
        ENG_LOGE("%s: %zu entries of %s name a slot that does not exist", reader, noSuchSlot, path.c_str());
    }
    return true;
}

void initOwnedWeapListFromJSON(std::vector<int>& owned, std::vector<int>& equipped, const std::string& fileName)
{
    readOwnList("initOwnedWeapListFromJSON", fileName, &owned, equipped);
}

void saveWeapListFromJSON(const std::vector<int>& owned, const std::vector<int>& equipped, const std::string& fileName)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (int gun : owned) {
        int slot = -1;
        for (size_t i = 0; i < equipped.size(); ++i) {
            if (gun != -1 && equipped[i] == gun) {
                slot = static_cast<int>(i);
                break;
            }
        }
        writer.StartObject();
        writer.Key("ID");
        writer.Int(gun);
        writer.Key("Equiped");
        writer.Int(slot);
        writer.EndObject();
    }
    auto& store = eng::KeyValueStore::getInstance();
    const bool firstTime = store.getIntegerForKey("IsFirstTimeGun", 0) == 0;
    if (firstTime) {
        writer.StartObject();
        writer.Key("ID");
        writer.Int(kStartingGun);
        writer.Key("Equiped");
        writer.Int(0);
        writer.EndObject();
    }
    writer.EndArray();
    bool written = writeOwnList("saveWeapListFromJSON", ownListPath(fileName), std::string(buffer.GetString(), buffer.GetSize()));
    // The starting gun is granted once it is actually stored, so a failed save grants it next time.
    if (firstTime && written) {
        store.setIntegerForKey("IsFirstTimeGun", 1);
    }
}

bool addGunToOwnList(int gun, const std::string& fileName)
{
    const std::string path = ownListPath(fileName);
    rapidjson::Document doc;
    if (!readOwnListDocument("addGunToOwnList", path, doc)) {
        return false;
    }
    if (doc.IsArray()) {
        bool listed = false;
        for (const auto& entry : doc.GetArray()) {
            if (entry.IsObject() && entry.HasMember("ID") && entry["ID"].IsInt() && entry["ID"].GetInt() == gun) {
                listed = true;
                break;
            }
        }
        if (!listed) {
            rapidjson::Value item(rapidjson::kObjectType);
            item.AddMember("ID", gun, doc.GetAllocator());
            item.AddMember("Equiped", -1, doc.GetAllocator());
            doc.PushBack(item, doc.GetAllocator());
        }
    }
    return writeOwnList("addGunToOwnList", path, JsonFile::toCompactText(doc));
}
