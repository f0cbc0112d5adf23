#pragma once

// The first-time tutorial's checkpoints. An unfinished tutorial ("guide" 0) whose flags stand
// half way through a step is brought back to the last checkpoint its progress reached, so that
// every screen finds its step whole: the logo scene does it at start-up, the main menu and the
// upgrade hub whenever they are entered.
//
// The checkpoints, by mode 1's progress ("Mode_1_lv"): on the first level every step flag
// ("guide01" ... "guide14") goes back to 0; on the second the steps up to the last one finished
// in the hub ("guide10" equipped, else "guide08" bought, else none) stay and the later ones go
// back. Beyond the third level the missions step is due ("guide13", "guide14" and "guide20", as
// the third level's victory leaves them), and once its reward was taken ("guide21") the tutorial
// is over ("guide" 1): the daily sign-in, its last step, opens by itself from then on.
//
// With restoreStartingPurse the first level's checkpoint also puts the starting coins and
// diamonds back (the logo scene's start-up repair); the menus never change the player's purse.
void repairTutorialCheckpoint(bool restoreStartingPurse);
