/*
 * Builds the demo's widget screen from a layout file and brings it to life. Widgets are looked up
 * by name, and those not found are passed over. A finished press on the button raises a counter
 * that lives outside the screen, then the text and bar are redrawn from it; the same redraw runs
 * once at the end of setup, so a rebuilt screen shows the earlier count.
 */
#include "DemoUi.h"

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontRenderer.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/SdlFont.h"
#include "engine/ui/Text.h"

namespace demo {
namespace {

constexpr const char* kLayout = ZERAV_SOURCE_DIR "/desktop/demo/demo_ui.csb";
constexpr int kListItems = 6;
// Each press fills the bar by this much (percent), wrapping at full.
constexpr float kBarStep = 10;

int presses = 0;

void show(eng::Node* root)
{
    if (auto* text = eng::ui::seekByName<eng::ui::Text>(root, "CountText")) {
        text->setString(std::to_string(presses));
    }
    if (auto* bar = eng::ui::seekByName<eng::ui::LoadingBar>(root, "CountBar")) {
        // Counts the empty bar as a step: 100 / 10 + 1 = 11. Press 10 shows 100 percent and press
        // 11 shows 0.
        int steps = static_cast<int>(100 / kBarStep) + 1;
        bar->setPercent(float(presses % steps) * kBarStep);
    }
}

}  // namespace

int demoUiPresses() { return presses; }

void addDemoUi(eng::Node* parent)
{
    if (!parent) {
        return;
    }
    // A renderer that is already set is kept.
    if (!eng::ui::FontRenderer::getDefault()) {
        eng::ui::FontRenderer::setDefault(std::shared_ptr<eng::ui::FontRenderer>(eng::ui::createSdlFontRenderer()));
    }
    eng::RefPtr<eng::Node> root = eng::ui::LayoutReader::createNodeWithFile(kLayout);
    parent->addChild(root.get(), 20);
    eng::Node* screen = root.get();

    if (auto* button = eng::ui::seekByName<eng::ui::Button>(screen, "CountButton")) {
        // The screen is captured as a plain pointer: the button sits inside it, so a counted
        // reference would form a cycle and keep both alive.
        button->addTouchEventListener([screen](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type == eng::ui::Widget::TouchEventType::ENDED) {
                ++presses;
                show(screen);
            }
        });
    } else {
        ENG_LOGW("demo: the layout has no CountButton");
    }

    // The list's one item is the template: cloned per entry.
    if (auto* list = eng::ui::seekByName<eng::ui::ListView>(screen, "Items"); list && list->getItem(0)) {
        // Must come before the list is emptied, since the template is itself item 0.
        eng::RefPtr<eng::ui::Widget> model = list->getItem(0)->clone();
        list->removeAllItems();
        for (int i = 1; i <= kListItems; ++i) {
            eng::RefPtr<eng::ui::Widget> item = model->clone();
            item->setTag(i);
            item->setName("Item_" + std::to_string(i));
            if (auto* text = item->getChildByName<eng::ui::Text>("ItemText")) {
                text->setString("Item " + std::to_string(i));
            }
            list->pushBackCustomItem(item.get());
        }
    }
    show(screen);
}

}  // namespace demo
