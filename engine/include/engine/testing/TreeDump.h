#pragma once

#include <string>

namespace eng {

class Node;

// The tree under root as JSON, one node an object: type, name, tag, position [x, y], z,
// visible, opacity, picture, text, children (in drawing order). Floats have three decimals
// and the layout is fixed, so equal trees give equal bytes. A fade shows the scene it draws
// as its only child. Null root gives "null".
std::string dumpTreeJson(const Node* root);

}  // namespace eng
