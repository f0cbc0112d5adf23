// Feeds arbitrary bytes to the layout reader as a layout file, then clones every widget of the
// tree it built and presses each one, as a list template and a player would. Any crash, hang
// or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/FontRenderer.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/SdlFont.h"
#include "engine/ui/Widget.h"

namespace {

bool setUp()
{
    eng::log::setStderrEnabled(false);
    eng::ui::FontRenderer::setDefault(std::shared_ptr<eng::ui::FontRenderer>(eng::ui::createSdlFontRenderer()));
    return true;
}

void collect(eng::Node* node, std::vector<eng::ui::Widget*>& out)
{
    if (auto* w = dynamic_cast<eng::ui::Widget*>(node)) {
        out.push_back(w);
    }
    for (const auto& child : node->eng::Node::getChildren()) {
        collect(child.get(), out);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = setUp();
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::RefPtr<eng::Node> root = eng::ui::LayoutReader::createNodeFromString(text, "fuzz");
    std::vector<eng::ui::Widget*> widgets;
    collect(root.get(), widgets);
    for (eng::ui::Widget* w : widgets) {
        eng::RefPtr<eng::ui::Widget> copy = w->clone();
        eng::Vec2 centre = w->convertToWorldSpace({w->getContentSize().width / 2, w->getContentSize().height / 2});
        if (w->onTouchBegan(centre)) {
            w->onTouchMoved(centre + eng::Vec2(20, -20));
            w->onTouchEnded(centre);
        }
        eng::NodeDescription d;
        copy->describe(d);
    }
    eng::log::takeCaptured();
    return 0;
}
