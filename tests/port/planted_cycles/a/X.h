#pragma once
// Planted: X includes Y, and Y (its source) includes X.
#include "a/Y.h"
