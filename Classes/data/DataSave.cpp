/*
 * Keeps the saved game as one JSON document in memory, reads and changes its integers by key, and
 * answers questions about skills, guns, zombies and stages from the content tables. The first read
 * or change loads the document; a change alters the copy in memory and queues the whole text for
 * the background writer, with a backup when the game is good. repairOnStartup belongs before other
 * reads, since it settles whether the document, the backup or the defaults become the game. good_
 * describes doc_ and has to be updated whenever doc_ is replaced.
 */
#include "data/DataSave.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <type_traits>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "data/JsonFile.h"
#include "data/OwnedGunList.h"
#include "data/SavedFile.h"
#include "data/TableFile.h"
#include "data/WeaponList.h"
#include "engine/base/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/FileUtils.h"

DataSave* DataSave::_instance = nullptr;
std::string DataSave::_filePath;
bool DataSave::_isFilePathInitialized = false;

namespace {

constexpr const char* kDocumentName = "Zombe.json";

using Kind = TableFile::Kind;

// Table ids are the asked number plus a fixed base; a sum outside int matches no entry.
bool tableId(int64_t sum, int& id)
{
    // The sum arrives as int64_t so that it can be checked before it is narrowed; id is left alone
    // on failure.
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
    // Loading only requires the root to be an array, so an element can be a number or a text, on
    // which MemberBegin must not be called.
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

// Besides the starting values this is the list of keys a good document must have. changeGameData
// does not add keys, so a new saved value needs an entry here. A document and backup saved without
// that key then count as not good, and repairOnStartup rebuilds the game from the document's own
// integers, with the default for the new key.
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
    // Skills 1, 4 and 7 start at level 1; 0 means not owned.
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
    // 0 lies before each counting day, so the first checkTime of a new game opens a day.
    add("TaskDate", 0);
    for (int i = 1; i <= 3; ++i) {
        std::snprintf(key, sizeof key, "Task%02d", i);
        add(key, 0);
    }
    for (int i = 1; i <= 3; ++i) {
        std::snprintf(key, sizeof key, "Task_IsComplete_%02d", i);
        add(key, 0);
    }
    // The same range of mission kinds as in DataManager::ClearMissionData; a new kind has to be
    // added in both places.
    for (int i = 4001; i <= 4012; ++i) {
        std::snprintf(key, sizeof key, "TaskPecent_%d", i);
        add(key, 0);
    }
    for (int i = 1; i <= 7; ++i) {
        std::snprintf(key, sizeof key, "Sign_%d", i);
        add(key, 0);
    }
    add("Today", 0);
    // The same day as kFirstDay in DailyRule.h, written out here.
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

} // namespace

DataSave& DataSave::getInstance()
{
    if (_instance == nullptr) {
        _instance = new DataSave();
    }
    // After a reload the path follows the writable directory of that moment.
    _instance->init();
    return *_instance;
}

bool DataSave::init()
{
    // Only the path is settled here. The document is read later, by ensureLoaded or
    // repairOnStartup.
    if (!_isFilePathInitialized) {
        _filePath = eng::FileUtils::getInstance().getWritablePath() + kDocumentName;
        _isFilePathInitialized = true;
    }
    return true;
}

// Built once, on first use. Its order is also the order of members in the documents saveGameData
// and salvagedDocument write.
const std::vector<std::pair<std::string, int>>& DataSave::defaultValues()
{
    static const std::vector<std::pair<std::string, int>> values = buildDefaults();
    return values;
}

// Good means exactly one object holding each default key as an int. Members beyond the defaults do
// not matter, and values are not checked for range.
bool DataSave::isGoodDocument(const rapidjson::Value& root)
{
    if (!root.IsArray() || root.Size() != 1 || !root[0].IsObject()) {
        return false;
    }
    // The cast only satisfies memberOf, which takes a mutable value; nothing is changed through
    // it.
    rapidjson::Value& game = const_cast<rapidjson::Value&>(root[0]);
    for (const auto& [key, value] : defaultValues()) {
        const rapidjson::Value* member = memberOf(game, key);
        if (member == nullptr || !member->IsInt()) {
            return false;
        }
    }
    return true;
}

// Builds a text that passes isGoodDocument whatever the input: each default key gets the integer
// found or else its default, and unknown members follow unchanged. kept counts the default keys
// taken from the input, so 0 means that none was usable.
std::string DataSave::salvagedDocument(const std::string& text, int& kept)
{
    kept = 0;
    rapidjson::Document found;
    rapidjson::Value* game = nullptr;
    if (JsonFile::parse(text, found) && found.IsArray()) {
        // Reads are answered from the last element, so that is the game to save.
        for (auto& element : found.GetArray()) {
            if (element.IsObject()) {
                game = &element;
            }
        }
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    writer.StartObject();
    for (const auto& [key, value] : defaultValues()) {
        const rapidjson::Value* member = game != nullptr ? memberOf(*game, key) : nullptr;
        const bool usable = member != nullptr && member->IsInt();
        kept += usable ? 1 : 0;
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        writer.Int(usable ? member->GetInt() : value);
    }
    if (game != nullptr) {
        const auto& known = defaultValues();
        auto first = game->MemberBegin();
        for (rapidjson::SizeType i = 0; i < game->MemberCount(); ++i) {
            auto& m = first[i];
            std::string_view name(m.name.GetString(), m.name.GetStringLength());
            // The default keys are already written, so they are skipped here. A "Coin" holding a
            // text is thus dropped in favour of its default and does not appear twice.
            if (std::none_of(known.begin(), known.end(), [name](const auto& k) { return k.first == name; })) {
                writer.Key(m.name.GetString(), m.name.GetStringLength());
                m.value.Accept(writer);
            }
        }
    }
    writer.EndObject();
    writer.EndArray();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Makes the text the game in memory without touching the disk; callers queue the write themselves
// where one is needed. A text that is no JSON array leaves no document at all.
void DataSave::adopt(const std::string& text)
{
    loaded_ = true;
    dropLogged_ = false;
    auto doc = std::make_unique<rapidjson::Document>();
    if (!JsonFile::parse(text, *doc) || !doc->IsArray()) {
        doc_.reset();
        good_ = false;
        return;
    }
    // Judged before the move, after which doc is null.
    good_ = isGoodDocument(*doc);
    doc_ = std::move(doc);
}

void DataSave::ensureLoaded()
{
    if (loaded_) {
        return;
    }
    // Set before the file is read, so that a failed load is not tried and logged again on each
    // access. reload clears it.
    loaded_ = true;
    dropLogged_ = false;
    // Cleared up front, so that each early return below leaves no document: reads then answer
    // their default and changes are dropped.
    doc_.reset();
    good_ = false;
    auto text = JsonFile::readPath(_filePath);
    if (!text || text->empty()) {
        ENG_LOGE("error");
        ENG_LOGE("DataSave: %s is missing, empty or too large", _filePath.c_str());
        return;
    }
    auto doc = std::make_unique<rapidjson::Document>();
    if (!JsonFile::parse(*text, *doc)) {
        ENG_LOGE("ParseError");
        ENG_LOGE("DataSave: %s is not readable JSON", _filePath.c_str());
        return;
    }
    if (!doc->IsArray()) {
        ENG_LOGE("DataSave: the root of %s is not an array", _filePath.c_str());
        return;
    }
    // A document with an array root is kept even when it is not good. It can be read and changed,
    // but queueWrite leaves the backup alone until it becomes good.
    good_ = isGoodDocument(*doc);
    doc_ = std::move(doc);
}

// Needs a loaded document, since doc_ is dereferenced: changeGameData returns early without one,
// and the other callers adopt a text they have just built or checked.
void DataSave::queueWrite()
{
    // The backup is what a damaged document is restored from, so only a good game goes there.
    eng::BackgroundWriter::getInstance().write(_filePath, JsonFile::toCompactText(*doc_),
                                               good_ ? getBackupPath() : std::string());
}

bool DataSave::flush()
{
    return eng::BackgroundWriter::getInstance().flush();
}

void DataSave::reload()
{
    // Queued changes must reach the disk before the copy in memory is dropped, because the next
    // access reads the file again.
    eng::BackgroundWriter::getInstance().flush();
    loaded_ = false;
    doc_.reset();
    good_ = false;
    _isFilePathInitialized = false;
    // The owned guns and the content tables are held in memory as well, so they are dropped
    // together with the game.
    OwnedGunList::reloadAll();
    TableFile::forgetCached();
}

// Writes the defaults, not the current values: calling it replaces the game in memory and on disk
// with a new one.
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
    // Has to come before queueWrite, which takes its text from doc_ and decides about the backup
    // by good_. The defaults are good, so the backup is replaced too.
    adopt(std::string(buffer.GetString(), buffer.GetSize()));
    queueWrite();
}

int DataSave::loadGameData(std::string_view key, int defaultValue)
{
    // Skill slot 0 means no skill.
    if (key == "Skill_0") {
        return 0;
    }
    ensureLoaded();
    if (!doc_) {
        // defaultValue answers when there is no document. In a loaded game a key that is missing
        // or not an integer reads as 0 instead.
        return defaultValue;
    }
    int result = defaultValue;
    size_t lacking = 0;
    // Each element overwrites the result, so the last one decides: "Coin" 10 and then 20 reads as
    // 20, and 10 followed by an element without the key reads as 0. An empty array leaves
    // defaultValue.
    for (auto& element : doc_->GetArray()) {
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
                 static_cast<int>(key.size()), key.data(), lacking, static_cast<size_t>(doc_->Size()));
    }
    return result;
}

void DataSave::changeGameData(std::string_view key, int value)
{
    ensureLoaded();
    if (!doc_) {
        // Once per load: a game running on defaults changes its values often.
        if (!dropLogged_) {
            dropLogged_ = true;
            ENG_LOGE("changeGameData: %s is missing or damaged; changes are not stored", _filePath.c_str());
        }
        return;
    }
    size_t lacking = 0;
    bool changed = false;
    for (auto& element : doc_->GetArray()) {
        if (rapidjson::Value* member = memberOf(element, key)) {
            // Compared before SetInt overwrites the old value. Storing the value already there
            // leaves changed false, so no text is built and no write queued. A member of another
            // type counts as changed and becomes an integer.
            changed = changed || !member->IsInt() || member->GetInt() != value;
            member->SetInt(value);
        } else {
            ++lacking;
        }
    }
    if (lacking > 0) {
        ENG_LOGE("changeGameData: \"%.*s\" is missing in %zu of %zu elements, not added", static_cast<int>(key.size()),
                 key.data(), lacking, static_cast<size_t>(doc_->Size()));
    }
    // Setting a member to an integer keeps a good game good; one that was not good may now be.
    if (changed && !good_) {
        good_ = isGoodDocument(*doc_);
    }
    if (changed) {
        queueWrite();
    }
}

int DataSave::addGameData(std::string_view key, int64_t amount)
{
    // The stored value is an int: an amount beyond twice its range saturates the same way.
    constexpr int64_t kReach = int64_t{1} << 33;
    // With the amount held within 2^33 either way, adding an int cannot overflow int64_t. The sum
    // is then cut to the int range: 2147483000 stored plus 1000 is 2147484000, which becomes
    // 2147483647.
    const int64_t sum = loadGameData(key) + std::clamp(amount, -kReach, kReach);
    int value = static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
    if (sum > INT_MAX) {
        ENG_LOGW("addGameData: \"%.*s\" stops at the largest value %d (%lld more asked)", static_cast<int>(key.size()),
                 key.data(), INT_MAX, static_cast<long long>(amount));
    } else if (sum < INT_MIN) {
        ENG_LOGW("addGameData: \"%.*s\" stops at the smallest value %d (%lld asked)", static_cast<int>(key.size()),
                 key.data(), INT_MIN, static_cast<long long>(amount));
    }
    changeGameData(key, value);
    // This is the computed sum, returned even when there is no document to store it in.
    return value;
}

// Picks the game for this run in a fixed order: a good document, a good backup, a new game when
// neither file exists, and otherwise a rebuild from whatever can be read. The result tells the
// caller which of these it was.
DataSave::Found DataSave::repairOnStartup()
{
    // Run again within a run (a new logo scene), the disk is read only once it holds memory's game.
    if (!eng::BackgroundWriter::getInstance().flush() && loaded_ && good_) {
        // If writing failed, the files may be older than the good game in memory, and reading them
        // would undo its latest changes.
        ENG_LOGE("repairOnStartup: %s could not be written; the game in memory is kept", _filePath.c_str());
        return Found::Game;
    }
    // A write killed half-way leaves its temporary file; the documents themselves are whole.
    eng::FileUtils::removeLeftoverTemporaries(_filePath);
    SavedFile::removeLeftoverPart(getBackupPath());
    const std::string backupPath = getBackupPath();
    auto document = JsonFile::readPath(_filePath);
    auto backup = JsonFile::readPath(backupPath);
    // Parses into a document of its own that is thrown away, so the test does not touch the game
    // in memory. A file that could not be read is not good.
    auto isGood = [](const std::optional<std::string>& text) {
        rapidjson::Document doc;
        return text && JsonFile::parse(*text, doc) && isGoodDocument(doc);
    };
    Found found = Found::Game;
    if (isGood(document)) {
        adopt(*document);
        // A game saved before backups were kept gets its first one now.
        if (!isGood(backup) || *backup != *document) {
            // adopt has just set good_, so this writes the backup along with the document. It also
            // runs when the backup is good but differs from the document.
            queueWrite();
        }
    } else {
        // Both are asked before setAside touches the files, because the choice of a new game below
        // depends on whether either was there.
        const bool hadDocument = SavedFile::exists(_filePath);
        const bool hadBackup = SavedFile::exists(backupPath);
        if (hadDocument) {
            SavedFile::setAside(_filePath);
        }
        if (isGood(backup)) {
            ENG_LOGI("repairOnStartup: %s was missing or damaged, restored from %s", _filePath.c_str(),
                     backupPath.c_str());
            adopt(*backup);
            // No backup path is given, as the backup already holds this very text.
            eng::BackgroundWriter::getInstance().write(_filePath, *backup);
            found = Found::Restored;
        } else if (!hadDocument && !hadBackup) {
            // Taken only when neither file was there. A damaged document or backup leads to the
            // rebuild instead, so that its usable members are kept.
            saveGameData();
            found = Found::Nothing;
        } else {
            if (hadBackup) {
                SavedFile::setAside(backupPath);
            }
            int kept = 0;
            // An unreadable document counts as an empty text, which yields the plain defaults and
            // kept 0. The backup gets its turn only then, and the second call starts the count
            // again.
            std::string rebuilt = salvagedDocument(document.value_or(""), kept);
            if (kept == 0 && backup) {
                rebuilt = salvagedDocument(*backup, kept);
            }
            ENG_LOGI("repairOnStartup: %s was missing or damaged with no good backup, starting from the defaults "
                     "with %d of its members",
                     _filePath.c_str(), kept);
            adopt(rebuilt);
            // A rebuilt text is good by construction, so this writes a fresh backup as well.
            queueWrite();
            found = Found::Rebuilt;
        }
    }
    // The owned guns are repaired whichever branch was taken, and found speaks of the game
    // document alone.
    OwnedGunList::forFile(kOwnListName).repairOnStartup();
    return found;
}

namespace {

// The content tables the readers answer from, and the columns each entry must hold.
const std::initializer_list<TableFile::Column> kSkillColumns = {{"ID", Kind::Integer},      {"Level", Kind::Integer},
                                                                {"Effect", Kind::Number},   {"Coin", Kind::Integer},
                                                                {"Diamond", Kind::Integer}, {"CD", Kind::Integer}};
// A key that ReadGunJson accepts needs its column here too, since this list is what an entry is
// checked against. The arrays behind these lists live as long as the program because they stand at
// namespace scope.
const std::initializer_list<TableFile::Column> kGunColumns = {
    {"ID", Kind::Integer},        {"FireRate", Kind::Number},    {"Atk", Kind::Integer},
    {"BulletNum", Kind::Integer}, {"BulletCost", Kind::Integer}, {"GunType", Kind::Integer},
    {"FlyRate", Kind::Integer},   {"BulletDev", Kind::Integer},  {"CritPro", Kind::Integer},
    {"VerPro", Kind::Integer},    {"PiercePro", Kind::Integer},  {"AddAttr", Kind::Integer},
    {"CostType", Kind::Integer},  {"Cost", Kind::Integer},       {"Desc", Kind::Integer}};
const std::initializer_list<TableFile::Column> kZombieColumns = {
    {"ID", Kind::Integer},    {"Hp", Kind::Number},        {"Atk", Kind::Integer},  {"AtkSpeed", Kind::Integer},
    {"Speed", Kind::Integer}, {"AtkRange", Kind::Integer}, {"Gold", Kind::Integer}, {"Type", Kind::Integer}};
// The names are those ReadLevelJson looks up, so "NextSatge" has to be spelled the same way in
// both places.
const std::initializer_list<TableFile::Column> kStageColumns = {{"ID", Kind::Integer},
                                                                {"NextSatge", Kind::Integer},
                                                                {"MasterProduce1", Kind::String},
                                                                {"MasterProduce2", Kind::String},
                                                                {"MasterProduce3", Kind::String},
                                                                {"VarPro", Kind::Integer}};

// The entry a reader asks for by number: "ID" base + number (and "Level" level when given).
// None, and nothing read, for the number 0 or an id beyond int.
const rapidjson::Value* entryFor(const char* reader, const char* fileName, int64_t base, int number,
                                 std::initializer_list<TableFile::Column> columns,
                                 std::optional<int> level = std::nullopt)
{
    int id = 0;
    // base is int64_t, so the sum cannot overflow before tableId checks it. Skill 3 asks for id
    // 1003 and stage 5 for 34005, while guns and zombies, with base 0, use their number as it is.
    if (number == 0 || !tableId(base + number, id)) {
        return nullptr;
    }
    return TableFile::row(reader, fileName, id, columns, level);
}

// The value under key as the reader answers it (int or float): the entry's one number column
// numberKey converted to that type (0, logged, outside its range), one of integerKeys as it
// stands; 0, logged, for any other key.
template <typename T>
T valueOf(const char* reader, const rapidjson::Value& entry, std::string_view key, const char* numberKey,
          std::initializer_list<const char*> integerKeys)
{
    if (key == numberKey) {
        // The number column keeps its fraction only for a float reader; an int reader gets it
        // truncated.
        if constexpr (std::is_same_v<T, float>) {
            return TableFile::asFloat(reader, entry, numberKey);
        } else {
            return TableFile::truncated(reader, entry, numberKey);
        }
    }
    for (const char* k : integerKeys) {
        if (key == k) {
            // For a float reader, whole numbers beyond 16777216 may be rounded: 16777217 comes
            // back as 16777216.
            return static_cast<T>(TableFile::integer(entry, k));
        }
    }
    logUnknownKey(reader, key);
    return T{};
}

} // namespace

// "Effect" is cut to a whole number here, so 0.75 reads as 0. ReadSkillEffect gives the fraction.
int DataSave::ReadSkillJson(int skill, int level, std::string_view key)
{
    const rapidjson::Value* entry = entryFor("ReadSkillJson", "RoleAttr.json", 1000, skill, kSkillColumns, level);
    return entry == nullptr ? 0 : valueOf<int>("ReadSkillJson", *entry, key, "Effect", {"Coin", "Diamond", "CD"});
}

float DataSave::ReadSkillEffect(int skill, int level)
{
    const rapidjson::Value* entry = entryFor("ReadSkillEffect", "RoleAttr.json", 1000, skill, kSkillColumns, level);
    return entry == nullptr ? 0.0f : TableFile::asFloat("ReadSkillEffect", *entry, "Effect");
}

float DataSave::ReadGunJson(int gun, std::string_view key)
{
    const rapidjson::Value* entry = entryFor("ReadGunJson", "GunAttr.json", 0, gun, kGunColumns);
    return entry == nullptr ? 0.0f
                            : valueOf<float>("ReadGunJson", *entry, key, "FireRate",
                                             {"ID", "Atk", "BulletNum", "BulletCost", "GunType", "FlyRate", "BulletDev",
                                              "CritPro", "VerPro", "PiercePro", "AddAttr", "CostType", "Cost", "Desc"});
}

// "Hp" may hold a fraction in the table and is truncated. "ID" is not among the accepted keys,
// unlike for guns, and gives a logged 0.
int DataSave::ReadZombeJson(int type, std::string_view key)
{
    const rapidjson::Value* entry = entryFor("ReadZombeJson", "MonsterAttr.json", 0, type, kZombieColumns);
    return entry == nullptr ? 0
                            : valueOf<int>("ReadZombeJson", *entry, key, "Hp",
                                           {"Atk", "AtkSpeed", "Speed", "AtkRange", "Gold", "Type"});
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
    // For "2001_5;2002_3" the first token ends at 6 and gives {2001, 5}. The second runs to the
    // end of the text at 13 and gives {2002, 3}; start is then 14, past the size, and the loop
    // ends.
    for (int i = 0; i < StageInfo::kPairsPerList && start <= text.size(); ++i) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string token = text.substr(start, end - start);
        size_t joint = token.find('_');
        // Without a '_' joint is npos and substr takes the whole token, so "2001" gives type 2001
        // and count 0.
        pairs[i].type = decimal(token.substr(0, joint));
        pairs[i].count = joint == std::string::npos ? 0 : decimal(token.substr(joint + 1));
        start = end + 1;
    }
    return pairs;
}

} // namespace

StageInfo DataSave::ReadLevelJson(int n)
{
    StageInfo info;
    const rapidjson::Value* entry = entryFor("ReadLevelJson", "StageAttr.json", 34000, n, kStageColumns);
    if (entry == nullptr) {
        // An unknown stage, or number 0, yields the StageInfo just as it is constructed, so the
        // caller gets no error to test for.
        return info;
    }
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
    // The slots come from the owned-gun list, which has a file of its own, and not from the game
    // document.
    return OwnedGunList::forFile(kOwnListName).equippedSlots();
}
