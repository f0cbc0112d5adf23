// A fixture for game_includes.sh: a header of the game's that has a desktop header's name.
#pragma once
