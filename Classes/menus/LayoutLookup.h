#pragma once

#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Helper.h"

// The named node of the wanted kind in a layout's subtree; null, with a log line naming the
// screen, when the layout lacks it (the screen then leaves that part out).
template <class T> T* findInLayout(eng::Node* root, const std::string& name, const char* screen)
{
    eng::Node* node = root ? eng::ui::seekByName(root, name) : nullptr;
    T* found = dynamic_cast<T*>(node);
    if (found == nullptr) {
        ENG_LOGE("%s: the layout has no %s \"%s\"", screen, node ? "usable" : "node", name.c_str());
    }
    return found;
}
