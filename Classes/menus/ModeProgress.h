#pragma once

#include <string>

// What the selection pages read of the chosen mode and its progress.

// The mode held in DataManager ("Mod"); a value other than 1, 2 or 3 is set back to 1 first.
int currentMode();
// The mode's saved progress ("Mode_<n>_lv"): the highest open level counted 1 to 30 over the
// maps, 31 once all are cleared, 0 while the mode is locked. Modes other than 2 and 3 read mode 1.
int modeProgress(int mode);
// The map index (0 to 4) that progress opens on: (P - 1) / 6 truncated toward zero, at most 4.
int mapIndexFor(int progress);
// The saved key of a level's best grade in a mode: "Esay_m_l", "Normal_m_l" or "Hard_m_l"
// (modes other than 2 and 3 use the first).
std::string gradeKey(int mode, int map, int level);
