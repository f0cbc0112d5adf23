// A fixture for include_order.sh: a folder in no floor of the order.
#pragma once
