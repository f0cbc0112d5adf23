#pragma once

#include "data/DataSave.h"

// A saved game past the tutorial with every level of mode 1 up to `openLevel` open: what the
// battle benchmarks start from.
inline void markTutorialDone(int openLevel)
{
    auto& save = DataSave::getInstance();
    for (const char* key :
         {"guide", "guideTreat", "guide01", "guide02", "guide03", "guide04", "guide05", "guide06", "guide07", "guide08",
          "guide09", "guide10", "guide11", "guide12", "guide13", "guide14", "guide20", "guide21"}) {
        save.changeGameData(key, 1);
    }
    save.changeGameData("Mode_1_lv", openLevel);
}
