#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace eng::ui {

// Builds a widget tree from a layout file (the JSON format of engine/docs/layout-format.md,
// under the ".csb" names the game uses). Never null: a missing file (counted as missing
// content), a file that does not parse or a root that is not an object gives an empty node;
// a widget of unknown type, a bad field or a missing picture is logged and the rest is built.
class LayoutReader {
public:
    // The file is found through the content search paths.
    static RefPtr<Node> createNodeWithFile(const std::string& file);
    // From the layout text itself; origin names it in log lines.
    static RefPtr<Node> createNodeFromString(std::string_view json, const std::string& origin = "<memory>");

    // Deepest nesting of widgets that is built; deeper ones are left out with a log line.
    static constexpr int kMaxDepth = 64;
};

}  // namespace eng::ui
