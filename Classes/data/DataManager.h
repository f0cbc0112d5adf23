#pragma once

#include <cstdint>
#include <string_view>

// What the menus hand to the battle and back (mode, map, level, today's date, the battle's
// coins, the stories shown in this run) and the progress rules over the saved game.
// A plain singleton record, created on first use, never destroyed, never saved; main thread only.
class DataManager {
public:
    static constexpr int kSkillCount = 11;
    static constexpr int kCastSkills = 3;
    static constexpr int kLevelsPerMap = 6;
    static constexpr int kLevelCount = 30;

    static DataManager& getInstance();

    // "Mod" (also saved as "Mode"), "Map" or "Level"; other names do nothing.
    void SetIntValue(std::string_view name, int value);
    // mode, map or level for "Mod", "Map", "Level"; 0 for other names.
    int GetIntValue(std::string_view name) const;

    // The next level: after level 6 the first level of the next map (maps are not bounded).
    void NextLevel();
    // Level index (map - 1) * 6 + level, also kept in nowLevel.
    int NowLevel();
    // Keeps grade (1 F ... 7 S) as the current level's best unless the stored best is higher.
    void Rank(int grade);
    // After a win: opens the next level when the highest one was won, and the next mode once a
    // mode's 30 levels are done.
    void UnlockLevel();

    // Strength of skill 1-11 at its saved level; 0 when the skill is not owned.
    double GetSkillEffect(int skill);
    // Cooldown of cast skill 1-3 at its saved level; 0 for other slots.
    int GetSkillCD(int slot);

    // n <= 0 resets the battle's coin counts (earned and spent on bullets), n > 0 adds to the
    // coins earned.
    void setNowCoinNumber(int n);
    int getNowCoinNumber() const { return nowCoinNumber; }
    // Coins the battle's guns have spent on bullets since the last reset.
    void addAmmoCoins(int n);
    int getAmmoCoins() const { return ammoCoins; }

    // Today from the time server's "yyyy,m,d..." text when it names a real day no more than a day
    // from the device's date; otherwise the device's date answers, with one log line.
    void setDate(std::string_view text);
    // Today from the device's date alone, when no time reply can be used (why: for the log line).
    void setDeviceDate(std::string_view why);
    // Today as yyyymmdd; 0 while unknown.
    int getDate() const { return date; }
    // The daily reset of the missions against the saved "TaskDate"; run after setDate.
    void checkTime();

    // The first three comma-separated numbers of the text as yyyymmdd when they are a real day;
    // 0 otherwise.
    static int parseDate(std::string_view text);
    // The time server's date text as yyyymmdd when it names a real day no more than a day from
    // deviceDate (yyyymmdd); 0 when the reply cannot be taken.
    static int serverDateOf(std::string_view text, int deviceDate);
    // Zeroes the three completion flags and the twelve mission counters.
    void ClearMissionData();

    // Stories of levels 1, 7, 8, 12, 13, 14, 16, 19, 25 and 30 play once per run.
    void InitStoryShowedArray();
    // 1 when level n has no story waiting (shown, or none); 0 while it waits; 1 outside 1-30.
    int GetStoryShowedState(int n) const;
    void SetStoryShowedState(int n);

    // The record. The skill and level tables have a spare slot 0 so that the number is the index.
    uint8_t missionsReset = 0;
    int mode = 0;
    int map = 0;
    int level = 0;
    int nowLevel = 0;
    double skillEffect[kSkillCount + 1] = {};
    int skillCD[kCastSkills + 1] = {};
    int skillLevel[kSkillCount + 1] = {};
    int nowCoinNumber = 0;
    int ammoCoins = 0;
    int date = 0;
    uint8_t storyPending[kLevelCount + 1] = {};

private:
    DataManager() = default;
};
