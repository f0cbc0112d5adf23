/*
 * Turns the chosen mode and its saved progress into what the selection pages need: a valid mode
 * number, a map index and the keys of the saved values.
 */
#include "menus/ModeProgress.h"

#include <algorithm>
#include <cstdio>

#include "data/DataManager.h"
#include "data/DataSave.h"

namespace {
constexpr int kLastMapIndex = 4;
}

int currentMode()
{
    DataManager& data = DataManager::getInstance();
    int mode = data.GetIntValue("Mod");
    if (mode < 1 || mode > 3) {
        mode = 1;
        data.SetIntValue("Mod", mode);
    }
    return mode;
}

int modeProgress(int mode)
{
    const char* key = mode == 2 ? "Mode_2_lv" : mode == 3 ? "Mode_3_lv" : "Mode_1_lv";
    return DataSave::getInstance().loadGameData(key);
}

// With 6 levels per map, progress 6 gives 5 / 6 = 0, 7 gives 1, and 31 gives 5, which the cap
// lowers to 4.
int mapIndexFor(int progress)
{
    // Integer division truncates toward zero, so progress 0 opens on the first map too.
    return std::min((progress - 1) / DataManager::kLevelsPerMap, kLastMapIndex);
}

std::string gradeKey(int mode, int map, int level)
{
    const char* format = mode == 2 ? "Normal_%d_%d" : mode == 3 ? "Hard_%d_%d" : "Esay_%d_%d";
    // The longest prefix and two ints of up to 11 characters each fit with room to spare.
    char key[48];
    std::snprintf(key, sizeof key, format, map, level);
    return key;
}
