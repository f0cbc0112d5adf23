/*
 * Carries the chosen mode, map and level from the menus to the battle and applies the progress,
 * skill, coin and daily-mission rules to the saved game. The fields live in memory only; what must
 * outlast the run goes through DataSave under text keys, many of them built here with snprintf.
 * Rank and UnlockLevel work on the current mode, map and level, so those have to be set first.
 * checkTime likewise needs a day from setDate or setDeviceDate; it compares that day with the
 * saved "TaskDate" and leaves its answer in missionsReset.
 */
#include "data/DataManager.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/DailyRule.h"
#include "data/DataSave.h"
#include "data/Date.h"
#include "data/DeviceClock.h"
#include "engine/base/Log.h"

namespace {

// InitStoryShowedArray uses each entry unchecked as an index into storyPending, so they must stay
// within 1 to kLevelCount.
constexpr int kStoryLevels[] = {1, 7, 8, 12, 13, 14, 16, 19, 25, 30};
// Each mode has 30 levels; the stored counter passes them when the last one is won.
constexpr int kModeDone = DataManager::kLevelCount + 1;
// What "TaskDate" is taken to be when the document cannot tell.
constexpr int kNoTaskDate = 10000000;
// A time reply further from the device's date is a broken or faked server (or a device clock far
// off): neither can be told from the other, and the device's clock is the one the player sees.
constexpr int kReplyWindowDays = 1;

int readDecimal(const std::string& part)
{
    // Text without a leading number reads as 0 and anything after the number is ignored. Where
    // long is wider than int, the clamp keeps the cast from wrapping: 4294967297 becomes INT_MAX
    // and not 1.
    long v = std::strtol(part.c_str(), nullptr, 10);
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

} // namespace

DataManager& DataManager::getInstance()
{
    static DataManager* instance = new DataManager();
    return *instance;
}

void DataManager::SetIntValue(std::string_view name, int value)
{
    if (name == "Mod") {
        mode = value;
        DataSave::getInstance().changeGameData("Mode", value);
    } else if (name == "Map") {
        map = value;
    } else if (name == "Level") {
        level = value;
    }
}

int DataManager::GetIntValue(std::string_view name) const
{
    if (name == "Mod") {
        return mode;
    }
    if (name == "Map") {
        return map;
    }
    if (name == "Level") {
        return level;
    }
    return 0;
}

void DataManager::NextLevel()
{
    if (level >= kLevelsPerMap) {
        map += 1;
        level = 1;
    } else {
        level += 1;
    }
}

int DataManager::NowLevel()
{
    // Map 3, level 2 gives (3 - 1) * 6 + 2 = 14, the numbering the saved "Mode_%d_lv" counters
    // use.
    nowLevel = (map - 1) * kLevelsPerMap + level;
    return nowLevel;
}

void DataManager::Rank(int grade)
{
    // The formats must match the keys in DataSave's defaults letter for letter, "Esay" included,
    // because changeGameData does not add a key it cannot find.
    const char* format = nullptr;
    switch (mode) {
    case 1:
        format = "Esay_%d_%d";
        break;
    case 2:
        format = "Normal_%d_%d";
        break;
    case 3:
        format = "Hard_%d_%d";
        break;
    default:
        return;
    }
    char key[48];
    std::snprintf(key, sizeof key, format, map, level);
    DataSave& save = DataSave::getInstance();
    // An equal grade passes too, but changeGameData sees no difference then and queues no write.
    if (grade >= save.loadGameData(key, 0)) {
        save.changeGameData(key, grade);
    }
}

void DataManager::UnlockLevel()
{
    DataSave& save = DataSave::getInstance();
    if (mode >= 1 && mode <= 3) {
        char key[16];
        std::snprintf(key, sizeof key, "Mode_%d_lv", mode);
        // The counter holds the highest open level. Winning level 30 while it stands at 30 stores
        // 31, which is kModeDone.
        int unlocked = save.loadGameData(key, 0);
        // Only winning the highest open level opens another; replaying older ones changes nothing.
        if (unlocked == NowLevel()) {
            save.changeGameData(key, unlocked + 1);
        }
    }
    // The next mode is opened only from 0, so winning again in a finished mode does not set
    // progress in the following one back to 1.
    if (save.loadGameData("Mode_1_lv", 0) == kModeDone && save.loadGameData("Mode_2_lv", 0) == 0) {
        save.changeGameData("Mode_2_lv", 1);
    }
    if (save.loadGameData("Mode_2_lv", 0) == kModeDone && save.loadGameData("Mode_3_lv", 0) == 0) {
        save.changeGameData("Mode_3_lv", 1);
    }
}

double DataManager::GetSkillEffect(int skill)
{
    if (skill < 1 || skill > kSkillCount) {
        return 0.0;
    }
    char key[16];
    std::snprintf(key, sizeof key, "Skill_%d", skill);
    // Read from the save on each call and not from skillLevel, so a level bought in between counts
    // at once.
    int owned = DataSave::getInstance().loadGameData(key, 0);
    skillLevel[skill] = owned;
    if (owned == 0) {
        return 0.0;
    }
    skillEffect[skill] = DataSave::getInstance().ReadSkillEffect(skill, owned);
    return skillEffect[skill];
}

int DataManager::GetSkillCD(int slot)
{
    if (slot < 1 || slot > kCastSkills) {
        return 0;
    }
    char key[16];
    std::snprintf(key, sizeof key, "Skill_%d", slot);
    int owned = DataSave::getInstance().loadGameData(key, 0);
    skillLevel[slot] = owned;
    skillCD[slot] = DataSave::getInstance().ReadSkillJson(slot, owned, "CD");
    return skillCD[slot];
}

void DataManager::setNowCoinNumber(int n)
{
    if (n <= 0) {
        nowCoinNumber = 0;
        ammoCoins = 0;
        return;
    }
    // A tally that would pass the int range stays at its top.
    nowCoinNumber = nowCoinNumber > INT_MAX - n ? INT_MAX : nowCoinNumber + n;
}

void DataManager::addAmmoCoins(int n)
{
    if (n > 0) {
        // Comparing with INT_MAX - n, which cannot overflow for n > 0, avoids forming a sum that
        // could.
        ammoCoins = ammoCoins > INT_MAX - n ? INT_MAX : ammoCoins + n;
    }
}

int DataManager::parseDate(std::string_view text)
{
    int parts[3] = {0, 0, 0};
    size_t start = 0;
    // "2024,5,17,22" gives 2024, 5 and 17, and the rest is not looked at. Parts the text lacks
    // stay 0. After the last part start is one past the size, which ends the loop.
    for (int i = 0; i < 3 && start <= text.size(); ++i) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        parts[i] = readDecimal(std::string(text.substr(start, end - start)));
        start = end + 1;
    }
    return Date(parts[0], parts[1], parts[2]).toYyyymmdd();
}

int DataManager::serverDateOf(std::string_view text, int deviceDate)
{
    const int day = parseDate(text);
    if (day == 0) {
        return 0;
    }
    // The yyyymmdd numbers cannot be subtracted directly: 20240301 - 20240229 is 72, although the
    // days are neighbours.
    const int apart = Date::fromInt(day) - Date::fromInt(deviceDate);
    return apart >= -kReplyWindowDays && apart <= kReplyWindowDays ? day : 0;
}

void DataManager::setDate(std::string_view text)
{
    const int device = DeviceClock::today();
    const int taken = serverDateOf(text, device);
    if (taken != 0) {
        date = taken;
        return;
    }
    // serverDateOf answers 0 for an unreadable text and for a day too far off, so the text is
    // parsed once more to log which of the two it was.
    const int named = parseDate(text);
    if (named == 0) {
        ENG_LOGE("setDate: \"%.*s\" is not a date; the device's date %d is used", static_cast<int>(text.size()),
                 text.data(), device);
    } else {
        ENG_LOGE("setDate: %d is more than %d day from the device's date %d, which is used", named, kReplyWindowDays,
                 device);
    }
    date = device;
}

void DataManager::setDeviceDate(std::string_view why)
{
    date = DeviceClock::today();
    ENG_LOGW("%.*s; the device's date %d is used", static_cast<int>(why.size()), why.data(), date);
}

void DataManager::checkTime()
{
    // Without a known day there is no new day to begin: the missions stay as they are.
    if (date == 0) {
        return;
    }
    // Returning before anything is stored keeps a wrong clock's day out of "TaskDate".
    if (!isCountingDay(date)) {
        ENG_LOGW("checkTime: %d is no day the daily missions count; they stay as they are", date);
        return;
    }
    DataSave& save = DataSave::getInstance();
    // kNoTaskDate comes back when no document is loaded. Like the 0 of a new game it lies below
    // kFirstDay, so it is judged Earlier.
    const int taskDate = save.loadGameData("TaskDate", kNoTaskDate);
    switch (judgeStoredDay(taskDate, date)) {
    case StoredDay::Earlier:
        // The missions are cleared before the day is stored: should the run end in between, the
        // old "TaskDate" makes the next check clear them again.
        ClearMissionData();
        save.changeGameData("TaskDate", date);
        missionsReset = 1;
        return;
    case StoredDay::Ahead:
        // The clock was set back: the saved day's missions stay until today passes it.
        missionsReset = 0;
        return;
    case StoredDay::Damaged:
        // Today counts as that day: its missions and rewards stay as they are.
        ENG_LOGW("checkTime: the saved \"TaskDate\" %d lies beyond every clock; it becomes %d", taskDate, date);
        save.changeGameData("TaskDate", date);
        break;
    case StoredDay::Same:
        break;
    }
    // Only Same and Damaged get here. If one of the three task keys is still 0, the completion
    // flags are cleared again, but the "TaskPecent" counters keep their values, unlike in
    // ClearMissionData.
    if (save.loadGameData("Task01", 0) != 0 && save.loadGameData("Task02", 0) != 0 &&
        save.loadGameData("Task03", 0) != 0) {
        missionsReset = 0;
        return;
    }
    for (const char* key : {"Task_IsComplete_01", "Task_IsComplete_02", "Task_IsComplete_03"}) {
        save.changeGameData(key, 0);
    }
    missionsReset = 1;
}

void DataManager::ClearMissionData()
{
    DataSave& save = DataSave::getInstance();
    for (const char* key : {"Task_IsComplete_01", "Task_IsComplete_02", "Task_IsComplete_03"}) {
        save.changeGameData(key, 0);
    }
    char key[24];
    for (int kind = 4001; kind <= 4012; ++kind) {
        std::snprintf(key, sizeof key, "TaskPecent_%d", kind);
        save.changeGameData(key, 0);
    }
}

// Until this has run the table is all zero and each story counts as shown. Running it again makes
// all the listed stories wait once more.
void DataManager::InitStoryShowedArray()
{
    for (auto& pending : storyPending) {
        pending = 0;
    }
    for (int n : kStoryLevels) {
        storyPending[n] = 1;
    }
}

int DataManager::GetStoryShowedState(int n) const
{
    if (n < 1 || n > kLevelCount) {
        return 1;
    }
    // The table marks stories still waiting while the answer means shown, hence the inversion.
    return storyPending[n] != 0 ? 0 : 1;
}

void DataManager::SetStoryShowedState(int n)
{
    if (n >= 1 && n <= kLevelCount) {
        storyPending[n] = 0;
    }
}
