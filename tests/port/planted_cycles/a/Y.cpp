#include "a/Y.h"
#include "a/X.h"
