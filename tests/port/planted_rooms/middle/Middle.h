// A fixture for include_order.sh: every include marked "flagged" must be reported and no other.
#pragma once
#include "low/Low.h"
#include "../side/Side.h"
#include "Middle2.h"
