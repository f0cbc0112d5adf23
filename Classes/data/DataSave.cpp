#include "data/DataSave.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "data/JsonFile.h"
#include "data/WeaponList.h"
#include "data/TableFile.h"
#include "data/WeaponList.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

DataSave* DataSave::_instance = nullptr;
std::string DataSave::_filePath;
bool DataSave::_isFilePathInitialized = false;

namespace {

constexpr const char* kDocumentName = "Zombe.json";
// How many set-aside copies of a damaged document may pile up before we stop making more.
constexpr int kMaxSetAside = 100;

using Kind = TableFile::Kind;

// Table ids are the asked number plus a fixed base; a sum outside int matches no entry.
bool tableId(int64_t sum, int& id)
{
    if (sum < INT_MIN || sum > INT_MAX) {
        return false;
    }
    id = static_cast<int>(sum);
    return true;
}

void logUnknownKey(const char* reader, std::string_view key)
{
    ENG_LOGE("%s: unknown key \"%.*s\"", reader, static_cast<int>(key.size()), key.data());
}

// The first member named key, as FindMember would give it; null when absent or not an object.
rapidjson::Value* memberOf(rapidjson::Value& element, std::string_view key)
{
    if (!element.IsObject()) {
        return nullptr;
    }
    // By index: comparing rapidjson's mutable member iterators is ambiguous in C++20.
    auto first = element.MemberBegin();
    for (rapidjson::SizeType i = 0; i < element.MemberCount(); ++i) {
        auto& m = first[i];
        if (std::string_view(m.name.GetString(), m.name.GetStringLength()) == key) {
            return &m.value;
        }
    }
    return nullptr;
}

bool isGoodDocument(const std::optional<std::string>& text)
{
    rapidjson::Document doc;
    return text && !text->empty() && JsonFile::parse(*text, doc) && doc.IsArray();
}

// Reads and parses the saved document; false, logged, when it cannot be used.
bool readDocument(const std::string& path, const char* caller, rapidjson::Document& doc)
{
    auto text = JsonFile::readPath(path);
    if (!text || text->empty()) {
        ENG_LOGE("error");
        ENG_LOGE("%s: %s is missing or empty", caller, path.c_str());
        return false;
    }
    if (!JsonFile::parse(*text, doc)) {
        ENG_LOGE("ParseError");
        ENG_LOGE("%s: %s is not readable JSON", caller, path.c_str());
        return false;
    }
    return true;
}

// Renames a damaged file out of the way, keeping it for a later look; false when it stays.
bool setAside(const std::string& path)
{
    std::error_code ec;
    for (int n = 0; n < kMaxSetAside; ++n) {
        std::string target = path + ".damaged" + (n == 0 ? std::string() : "." + std::to_string(n));
        if (std::filesystem::exists(target, ec)) {
            continue;
        }
        std::filesystem::rename(path, target, ec);
        if (ec) {
            ENG_LOGE("DataSave: %s cannot be set aside: %s", path.c_str(), ec.message().c_str());
            return false;
        }
        ENG_LOGI("DataSave: damaged %s kept as %s", path.c_str(), target.c_str());
        return true;
    }
    ENG_LOGE("DataSave: %s cannot be set aside: too many damaged copies", path.c_str());
    return false;
}

std::vector<std::pair<std::string, int>> buildDefaults()
{
    std::vector<std::pair<std::string, int>> v;
    char key[32];
    auto add = [&v](const std::string& k, int value) { v.emplace_back(k, value); };
    add("Coin", 5000);
    add("Diamond", 5);
    add("HP", 100);
    add("Mode_1_lv", 1);
    add("Mode_2_lv", 0);
    add("Mode_3_lv", 0);
    const int skills[11] = {1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0};
    for (int i = 1; i <= 11; ++i) {
        std::snprintf(key, sizeof key, "Skill_%d", i);
        add(key, skills[i - 1]);
    }
    add("Mode_1", 1);
    add("Mode_2", 0);
    add("Mode_3", 0);
    add("Mode", 1);
    add("isFirstPurchase", 0);
    // Six maps of grades are kept although five are played.
    for (const char* format : {"Esay_%d_%d", "Normal_%d_%d", "Hard_%d_%d"}) {
        for (int m = 1; m <= 6; ++m) {
            for (int l = 1; l <= 6; ++l) {
                std::snprintf(key, sizeof key, format, m, l);
                add(key, 0);
            }
        }
    }
    add("TaskDate", 0);
    for (int i = 1; i <= 3; ++i) {
        std::snprintf(key, sizeof key, "Task%02d", i);
        add(key, 0);
    }
    for (int i = 1; i <= 3; ++i) {
        std::snprintf(key, sizeof key, "Task_IsComplete_%02d", i);
        add(key, 0);
    }
    for (int i = 4001; i <= 4012; ++i) {
        std::snprintf(key, sizeof key, "TaskPecent_%d", i);
        add(key, 0);
    }
    for (int i = 1; i <= 7; ++i) {
        std::snprintf(key, sizeof key, "Sign_%d", i);
        add(key, 0);
    }
    add("Today", 0);
    add("PreDate", 20190117);
    add("guide", 0);
    for (int i = 1; i <= 15; ++i) {
        std::snprintf(key, sizeof key, "guide%02d", i);
        add(key, 0);
    }
    add("guide20", 0);
    add("guide21", 0);
    add("guideTreat", 0);
    return v;
}

}  // namespace

DataSave& DataSave::getInstance()
{
    if (_instance == nullptr) {
        _instance = new DataSave();
        _instance->init();
    }
    return *_instance;
}

bool DataSave::init()
{
    if (!_isFilePathInitialized) {
        _filePath = eng::FileUtils::getInstance().getWritablePath() + kDocumentName;
        _isFilePathInitialized = true;
    }
    return true;
}

const std::vector<std::pair<std::string, int>>& DataSave::defaultValues()
{
    static const std::vector<std::pair<std::string, int>> values = buildDefaults();
    return values;
}

bool DataSave::storeDocument(const std::string& text, const char* caller)
{
    // Written whole to a temporary file and renamed over the old one, so a crash mid-write
    // leaves either the old or the new game, never half of one.
    if (!eng::FileUtils::writeFileAtomically(_filePath, text)) {
        ENG_LOGE("%s: %s not written", caller, _filePath.c_str());
        return false;
    }
    // The backup follows every good write: it is what a damaged document is restored from. It is
    // not flushed: the document just was, and a backup lost in a power cut is rebuilt at launch.
    if (!JsonFile::replaceUnflushed(getBackupPath(), text)) {
        ENG_LOGE("%s: backup %s not written", caller, getBackupPath().c_str());
    }
    return true;
}

void DataSave::saveGameData()
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    writer.StartObject();
    for (const auto& [key, value] : defaultValues()) {
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        writer.Int(value);
    }
    writer.EndObject();
    writer.EndArray();
    storeDocument(std::string(buffer.GetString(), buffer.GetSize()), "saveGameData");
}

int DataSave::loadGameData(std::string_view key, int defaultValue)
{
    // Skill slot 0 means no skill.
    if (key == "Skill_0") {
        return 0;
    }
    rapidjson::Document doc;
    if (!readDocument(_filePath, "loadGameData", doc)) {
        return defaultValue;
    }
    if (!doc.IsArray()) {
        ENG_LOGE("loadGameData: the root of %s is not an array", _filePath.c_str());
        return defaultValue;
    }
    int result = defaultValue;
    size_t lacking = 0;
    for (auto& element : doc.GetArray()) {
        const rapidjson::Value* member = memberOf(element, key);
        if (member != nullptr && member->IsInt()) {
            result = member->GetInt();
        } else {
            ++lacking;
            result = 0;
        }
    }
    // One line per read, however many elements lack the key.
    if (lacking > 0) {
        ENG_LOGE("loadGameData: \"%.*s\" is missing or not an integer in %zu of %zu elements",
                 static_cast<int>(key.size()), key.data(), lacking, static_cast<size_t>(doc.Size()));
    }
    return result;
}

void DataSave::changeGameData(std::string_view key, int value)
{
    rapidjson::Document doc;
    if (!readDocument(_filePath, "changeGameData", doc)) {
        return;
    }
    bool isGameDocument = doc.IsArray();
    if (isGameDocument) {
        size_t lacking = 0;
        for (auto& element : doc.GetArray()) {
            if (rapidjson::Value* member = memberOf(element, key)) {
                member->SetInt(value);
            } else {
                ++lacking;
            }
        }
        if (lacking > 0) {
            ENG_LOGE("changeGameData: \"%.*s\" is missing in %zu of %zu elements, not added",
                     static_cast<int>(key.size()), key.data(), lacking, static_cast<size_t>(doc.Size()));
        }
    } else {
        ENG_LOGE("changeGameData: the root of %s is not an array", _filePath.c_str());
    }
    std::string text = JsonFile::toCompactText(doc);
    if (!isGameDocument) {
        // Rewritten as found, but kept out of the backup: it is not a game to go back to.
        eng::FileUtils::writeFileAtomically(_filePath, text);
        return;
    }
    storeDocument(text, "changeGameData");
}

void DataSave::repairOnStartup()
{
    // A write killed half-way leaves its temporary file; the documents themselves are whole.
    eng::FileUtils::removeLeftoverTemporaries(_filePath);
    eng::FileUtils::removeLeftoverTemporaries(eng::FileUtils::getInstance().getWritablePath() + kOwnListName);
    // Before the first launch has written a game there is nothing to repair.
    if (eng::KeyValueStore::getInstance().getIntegerForKey("frist", 0) == 0) {
        return;
    }
    const std::string backupPath = getBackupPath();
    auto document = JsonFile::readPath(_filePath);
    auto backup = JsonFile::readPath(backupPath);
    if (isGoodDocument(document)) {
        // A game saved before backups were kept gets its first one now.
        if (!isGoodDocument(backup) && !JsonFile::replaceUnflushed(backupPath, *document)) {
            ENG_LOGE("repairOnStartup: backup %s not written", backupPath.c_str());
        }
        return;
    }
    if (isGoodDocument(backup)) {
        if (eng::FileUtils::writeFileAtomically(_filePath, *backup)) {
            ENG_LOGI("repairOnStartup: %s was missing or damaged, restored from %s", _filePath.c_str(), backupPath.c_str());
        } else {
            ENG_LOGE("repairOnStartup: %s could not be restored from %s", _filePath.c_str(), backupPath.c_str());
        }
        return;
    }
    // No good copy anywhere: keep the damaged files for a look and start again from the defaults.
    std::error_code ec;
    if (std::filesystem::exists(_filePath, ec) && !setAside(_filePath)) {
        ENG_LOGE("repairOnStartup: %s left as it is, the game runs on defaults", _filePath.c_str());
        return;
    }
    if (std::filesystem::exists(backupPath, ec) && !setAside(backupPath)) {
        ENG_LOGE("repairOnStartup: %s left as it is, the game runs on defaults", backupPath.c_str());
        return;
    }
    ENG_LOGI("repairOnStartup: %s was missing or damaged with no good backup, starting from the defaults",
             _filePath.c_str());
    saveGameData();
}

int DataSave::ReadSkillJson(int skill, int level, std::string_view key)
{
    if (skill == 0) {
        return 0;
    }
    int id = 0;
    rapidjson::Document doc;
    if (!tableId(1000LL + skill, id) || !TableFile::load("ReadSkillJson", "RoleAttr.json", doc)) {
        return 0;
    }
    const rapidjson::Value* entry = nullptr;
    for (const auto& e : doc.GetArray()) {
        if (e.IsObject() && e.HasMember("ID") && e["ID"].IsInt() && e["ID"].GetInt() == id && e.HasMember("Level") &&
            e["Level"].IsInt() && e["Level"].GetInt() == level) {
            entry = &e;
            break;
        }
    }
    if (entry == nullptr) {
        return 0;
    }
    TableFile::validate("ReadSkillJson", *entry,
                        {{"ID", Kind::Integer},
                         {"Level", Kind::Integer},
                         {"Effect", Kind::Number},
                         {"Coin", Kind::Integer},
                         {"Diamond", Kind::Integer},
                         {"CD", Kind::Integer}});
    if (key == "Effect") {
        return TableFile::truncated("ReadSkillJson", *entry, "Effect");
    }
    for (const char* k : {"Coin", "Diamond", "CD"}) {
        if (key == k) {
            return TableFile::integer(*entry, k);
        }
    }
    logUnknownKey("ReadSkillJson", key);
    return 0;
}

float DataSave::ReadSkillEffect(int skill, int level)
{
    if (skill == 0) {
        return 0.0f;
    }
    int id = 0;
    rapidjson::Document doc;
    if (!tableId(1000LL + skill, id) || !TableFile::load("ReadSkillEffect", "RoleAttr.json", doc)) {
        return 0.0f;
    }
    for (const auto& e : doc.GetArray()) {
        if (e.IsObject() && e.HasMember("ID") && e["ID"].IsInt() && e["ID"].GetInt() == id && e.HasMember("Level") &&
            e["Level"].IsInt() && e["Level"].GetInt() == level) {
            TableFile::validate("ReadSkillEffect", e,
                                {{"ID", Kind::Integer},
                                 {"Level", Kind::Integer},
                                 {"Effect", Kind::Number},
                                 {"Coin", Kind::Integer},
                                 {"Diamond", Kind::Integer},
                                 {"CD", Kind::Integer}});
            return TableFile::asFloat("ReadSkillEffect", e, "Effect");
        }
    }
    return 0.0f;
}

float DataSave::ReadGunJson(int gun, std::string_view key)
{
    if (gun == 0) {
        return 0.0f;
    }
    rapidjson::Document doc;
    if (!TableFile::load("ReadGunJson", "GunAttr.json", doc)) {
        return 0.0f;
    }
    const rapidjson::Value* entry = TableFile::findById(doc, gun);
    if (entry == nullptr) {
        return 0.0f;
    }
    static const char* const kIntegerKeys[] = {"ID",       "Atk",    "BulletNum", "BulletCost", "GunType",
                                               "FlyRate",  "BulletDev", "CritPro", "VerPro",     "PiercePro",
                                               "AddAttr",  "CostType",  "Cost",    "Desc"};
    TableFile::validate("ReadGunJson", *entry,
                        {{"ID", Kind::Integer},
                         {"FireRate", Kind::Number},
                         {"Atk", Kind::Integer},
                         {"BulletNum", Kind::Integer},
                         {"BulletCost", Kind::Integer},
                         {"GunType", Kind::Integer},
                         {"FlyRate", Kind::Integer},
                         {"BulletDev", Kind::Integer},
                         {"CritPro", Kind::Integer},
                         {"VerPro", Kind::Integer},
                         {"PiercePro", Kind::Integer},
                         {"AddAttr", Kind::Integer},
                         {"CostType", Kind::Integer},
                         {"Cost", Kind::Integer},
                         {"Desc", Kind::Integer}});
    if (key == "FireRate") {
        return TableFile::asFloat("ReadGunJson", *entry, "FireRate");
    }
    for (const char* k : kIntegerKeys) {
        if (key == k) {
            return static_cast<float>(TableFile::integer(*entry, k));
        }
    }
    logUnknownKey("ReadGunJson", key);
    return 0.0f;
}

int DataSave::ReadZombeJson(int type, std::string_view key)
{
    if (type == 0) {
        return 0;
    }
    rapidjson::Document doc;
    if (!TableFile::load("ReadZombeJson", "MonsterAttr.json", doc)) {
        return 0;
    }
    const rapidjson::Value* entry = TableFile::findById(doc, type);
    if (entry == nullptr) {
        return 0;
    }
    TableFile::validate("ReadZombeJson", *entry,
                        {{"ID", Kind::Integer},
                         {"Hp", Kind::Number},
                         {"Atk", Kind::Integer},
                         {"AtkSpeed", Kind::Integer},
                         {"Speed", Kind::Integer},
                         {"AtkRange", Kind::Integer},
                         {"Gold", Kind::Integer},
                         {"Type", Kind::Integer}});
    if (key == "Hp") {
        return TableFile::truncated("ReadZombeJson", *entry, "Hp");
    }
    for (const char* k : {"Atk", "AtkSpeed", "Speed", "AtkRange", "Gold", "Type"}) {
        if (key == k) {
            return TableFile::integer(*entry, k);
        }
    }
    logUnknownKey("ReadZombeJson", key);
    return 0;
}

namespace {

// The C library's decimal reading, kept within int: "17)" is 17, text that is no number is 0.
int decimal(const std::string& text)
{
    long v = std::strtol(text.c_str(), nullptr, 10);
    if (v > INT_MAX) {
        return INT_MAX;
    }
    if (v < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(v);
}

// "2001_5;2002_3" into pairs; the first StageInfo::kPairsPerList tokens count, the rest is {0, 0}.
std::array<StagePair, StageInfo::kPairsPerList> spawnList(const std::string& text)
{
    std::array<StagePair, StageInfo::kPairsPerList> pairs{};
    size_t start = 0;
    for (int i = 0; i < StageInfo::kPairsPerList && start <= text.size(); ++i) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string token = text.substr(start, end - start);
        size_t joint = token.find('_');
        pairs[i].type = decimal(token.substr(0, joint));
        pairs[i].count = joint == std::string::npos ? 0 : decimal(token.substr(joint + 1));
        start = end + 1;
    }
    return pairs;
}

}  // namespace

StageInfo DataSave::ReadLevelJson(int n)
{
    StageInfo info;
    if (n == 0) {
        return info;
    }
    int id = 0;
    rapidjson::Document doc;
    if (!tableId(34000LL + n, id) || !TableFile::load("ReadLevelJson", "StageAttr.json", doc)) {
        return info;
    }
    const rapidjson::Value* entry = TableFile::findById(doc, id);
    if (entry == nullptr) {
        return info;
    }
    TableFile::validate("ReadLevelJson", *entry,
                        {{"ID", Kind::Integer},
                         {"NextSatge", Kind::Integer},
                         {"MasterProduce1", Kind::String},
                         {"MasterProduce2", Kind::String},
                         {"MasterProduce3", Kind::String},
                         {"VarPro", Kind::Integer}});
    info.id = TableFile::integer(*entry, "ID");
    info.nextStage = TableFile::integer(*entry, "NextSatge");
    info.varPro = TableFile::integer(*entry, "VarPro");
    info.produce1 = spawnList(TableFile::text(*entry, "MasterProduce1"));
    info.produce2 = spawnList(TableFile::text(*entry, "MasterProduce2"));
    info.produce3 = spawnList(TableFile::text(*entry, "MasterProduce3"));
    return info;
}

std::vector<int> DataSave::ReadEquipedWeapons()
{
    std::vector<int> slots(kEquipmentSlots, -1);
    readOwnList("ReadEquipedWeapons", kOwnListName, nullptr, slots);
    return slots;
}
