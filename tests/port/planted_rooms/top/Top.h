// A fixture for include_order.sh: every include marked "flagged" must be reported and no other.
#pragma once
#include "middle/Middle.h"
#include "low/Low.h"
#include "side/Side.h"
#include "top/Other.h"
#include "engine/scene/Node.h"
