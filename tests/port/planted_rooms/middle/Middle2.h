// A fixture for include_order.sh: a plain include of the own room.
#pragma once
#include <string>
