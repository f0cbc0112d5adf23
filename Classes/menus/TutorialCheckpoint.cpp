/*
 * Brings the saved flags of an unfinished tutorial back to a checkpoint chosen by mode 1's
 * progress. Its state is the integers kept by DataSave: a few are read to choose the branch, then
 * runs of guide flags are overwritten in place. A finished tutorial, or one past the missions
 * step, leaves before any rewind.
 */
#include "menus/TutorialCheckpoint.h"

#include <cstdio>

#include "data/DataSave.h"
#include "engine/base/Log.h"

namespace {

constexpr int kStartingCoins = 5000;
constexpr int kStartingDiamonds = 5;
// The tutorial's three levels are won once mode 1's progress passes this.
constexpr int kPastTutorialLevels = 4;

int saved(const char* key)
{
    return DataSave::getInstance().loadGameData(key);
}

void setGuideFlags(int first, int last, int value)
{
    // "guide", two digits and the terminator take 8 bytes; %02d writes 1 as "guide01", matching
    // the saved keys.
    char key[16];
    for (int i = first; i <= last; ++i) {
        std::snprintf(key, sizeof key, "guide%02d", i);
        DataSave::getInstance().changeGameData(key, value);
    }
}

} // namespace

void repairTutorialCheckpoint(bool restoreStartingPurse)
{
    DataSave& save = DataSave::getInstance();
    if (saved("guide") != 0) {
        return;
    }
    // Once the missions step is done only the sign-in was left: nothing is rewound.
    if (saved("guide21") == 1) {
        ENG_LOGI("tutorial: the missions step is done; the tutorial is over and the sign-in opens by itself");
        save.changeGameData("guide", 1);
        return;
    }
    // Level 3 matches no branch below, so its flags stay as they are.
    const int level = saved("Mode_1_lv");
    if (level == 1) {
        setGuideFlags(1, 14, 0);
        if (restoreStartingPurse) {
            save.changeGameData("Diamond", kStartingDiamonds);
            save.changeGameData("Coin", kStartingCoins);
        }
    } else if (level == 2) {
        // The later step is tested first. With "guide10" 0 and "guide08" 1, flags 6 and 7 drop to
        // 0, so the hub points at the weapon tab again and then skips the purchase.
        if (saved("guide10") == 1) {
            setGuideFlags(1, 10, 1);
            setGuideFlags(11, 14, 0);
        } else if (saved("guide08") == 1) {
            setGuideFlags(1, 5, 1);
            setGuideFlags(6, 7, 0);
            setGuideFlags(8, 8, 1);
            setGuideFlags(9, 14, 0);
        } else {
            setGuideFlags(1, 5, 1);
            setGuideFlags(6, 14, 0);
        }
    } else if (level >= kPastTutorialLevels && saved("guide20") == 0) {
        ENG_LOGI("tutorial: its levels are won but the missions step was never reached; it is due now");
        save.changeGameData("guide13", 1);
        save.changeGameData("guide14", 1);
        save.changeGameData("guide20", 1);
    }
}
