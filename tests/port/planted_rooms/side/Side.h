// A fixture for include_order.sh: a room on the bottom floor that includes nothing of the game.
#pragma once
