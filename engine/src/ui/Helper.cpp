/*
 * Finds nodes by name with a depth-first search that tests a node before its children and visits
 * siblings in child order. The first match wins when names repeat, and null means no match or a
 * null root.
 */
#include "engine/ui/Helper.h"

#include "engine/ui/Widget.h"

namespace eng::ui {

Node* seekByName(Node* root, const std::string& name)
{
    if (!root) {
        return nullptr;
    }
    if (root->getName() == name) {
        return root;
    }
    // Node::getChildren: the real children, so scroll views are searched through their container.
    for (const auto& child : root->Node::getChildren()) {
        if (Node* found = seekByName(child.get(), name)) {
            return found;
        }
    }
    return nullptr;
}

// A node that has the name but is not a Widget does not end the search; its children and later
// siblings are still examined. seekByName() would stop at that node.
Widget* findWidgetByName(Node* root, const std::string& name)
{
    if (!root) {
        return nullptr;
    }
    if (auto* w = dynamic_cast<Widget*>(root); w && root->getName() == name) {
        return w;
    }
    for (const auto& child : root->Node::getChildren()) {
        if (Widget* found = findWidgetByName(child.get(), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace eng::ui
