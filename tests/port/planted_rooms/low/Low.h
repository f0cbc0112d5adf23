// A fixture for include_order.sh: every include marked "flagged" must be reported and no other.
#pragma once
#include "top/Top.h"  // flagged: the room above, two floors up
#include "../middle/Middle.h"  // flagged: the room above, by a relative path (a cycle)
#  include "side/Side.h"  // flagged: a room on the same floor
#include "analytics/Tracker.h"
// #include "top/Top.h" in a comment
