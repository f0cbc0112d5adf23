#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace eng::ui {

// Depth-first search of a subtree (the root included, children in their stored order) for the
// first node with that name; null when there is none. Looks through scroll views' containers.
Node* seekByName(Node* root, const std::string& name);
template <class T>
T* seekByName(Node* root, const std::string& name)
{
    return dynamic_cast<T*>(seekByName(root, name));
}

class Widget;
// The first widget of that name in the subtree; null when there is none.
Widget* findWidgetByName(Node* root, const std::string& name);

}  // namespace eng::ui
