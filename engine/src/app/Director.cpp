#include "engine/app/Director.h"

namespace eng {

Director& Director::getInstance()
{
    // Never destroyed: nodes released during exit still reach it.
    static Director* instance = new Director();
    return *instance;
}

}  // namespace eng
