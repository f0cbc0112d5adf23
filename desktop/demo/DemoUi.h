#pragma once

#include "engine/scene/Node.h"

namespace demo {

// Adds the widget screen built from "desktop/demo/demo_ui.csb" to the parent: a button that
// counts its presses into a text and a bar, a scroll view of three pages and a list view of
// items cloned from a template. The count is kept across the demo's pages. Needs the demo
// sheet loaded.
void addDemoUi(eng::Node* parent);

// Presses counted so far (for tests).
int demoUiPresses();

}  // namespace demo
