/*
 * Fills the mode list from its layout, locks the modes whose saved progress is 0 and turns a
 * release into a mode change. A choice writes "Mod" in DataManager and then goes through
 * backToMap, which refreshes the map table, closes the list and makes the map the page; the close
 * button and an outside tap take the same path without the write. The map table is reached through
 * the parent, so under a parent that is no MenuPages the list just closes.
 */
#include "menus/ModeLayer.h"

#include <string>

#include "data/DataManager.h"
#include "data/DataSave.h"
#include "engine/ui/LayoutReader.h"
#include "menus/LayoutLookup.h"
#include "menus/MenuPages.h"
#include "panels/PanelHost.h"
#include "menus/ModeProgress.h"
#include "services/Audio.h"

namespace {

using TouchType = eng::ui::Widget::TouchEventType;

constexpr const char* kScreen = "ModeLayer";
constexpr int kClickSound = 2;

} // namespace

eng::RefPtr<ModeLayer> ModeLayer::create()
{
    return eng::makeRef<ModeLayer>();
}

bool ModeLayer::init()
{
    setTag(kTag);
    return MenuPanel::init();
}

void ModeLayer::initButton()
{
    eng::RefPtr<eng::Node> root = eng::ui::LayoutReader::createNodeWithFile("Menu/ModeLayer.csb");
    addChild(root, 1);
    for (int i = 0; i < kModes; ++i) {
        buttons[i] = findInLayout<eng::ui::Button>(root, "Mode_btn_" + std::to_string(i + 1), kScreen);
    }
    if (buttons[0]) {
        buttons[0]->addTouchEventListener([this](eng::Ref* s, TouchType t) { Mode_1(s, t); });
    }
    if (buttons[1]) {
        buttons[1]->addTouchEventListener([this](eng::Ref* s, TouchType t) { Mode_2(s, t); });
    }
    if (buttons[2]) {
        buttons[2]->addTouchEventListener([this](eng::Ref* s, TouchType t) { Mode_3(s, t); });
    }
    // Runs after the lookups above: it reaches the buttons through getModeButton, which gives null
    // until they are filled.
    unlockmode();
    eng::Node* frame = findInLayout<eng::Node>(root, "ModeBG", kScreen);
    // The close button and a tap beside the frame leave the mode as it was.
    if (auto* close = findInLayout<eng::ui::Button>(frame, "Mode_Close", kScreen)) {
        close->addTouchEventListener([this](eng::Ref*, TouchType t) {
            // The isClosed() test keeps a release that arrives after closing from running the
            // whole path again.
            if (t == TouchType::ENDED && !isClosed()) {
                onTapOutside();
            }
        });
    }
    closeOnTapOutside(frame);
}

void ModeLayer::onTapOutside()
{
    Audio::getInstance()->playUIsound(kClickSound);
    // The table settles again on the mode it shows, as after a choice.
    backToMap();
}

void ModeLayer::backToMap()
{
    // Taken once, before closePanel(), so that setPageState below does not depend on whether
    // closing has detached this layer from its parent.
    MenuPages* m = menu();
    if (m) {
        m->FlashMap();
    }
    closePanel();
    MenuHost::oped = false;
    if (m) {
        m->setPageState(MenuPages::kMapPage);
    }
}

MenuPages* ModeLayer::menu() const
{
    return dynamic_cast<MenuPages*>(getParent());
}

eng::ui::Button* ModeLayer::getModeButton(int mode) const
{
    return mode >= 1 && mode <= kModes ? buttons[mode - 1].get() : nullptr;
}

void ModeLayer::unlockmode()
{
    for (int mode = 1; mode <= kModes; ++mode) {
        progress[mode - 1] = modeProgress(mode);
    }
    for (int mode = 2; mode <= kModes; ++mode) {
        if (eng::ui::Button* button = getModeButton(mode)) {
            // Progress 0 locks the button and 1 or more opens it. Both setters run either way, so
            // calling unlockmode() again also reopens a button that was locked before.
            bool open = progress[mode - 1] > 0;
            button->setEnabled(open);
            button->setBright(open);
        }
    }
}

void ModeLayer::choose(int mode)
{
    Audio::getInstance()->playUIsound(kClickSound);
    // Written before backToMap(), whose FlashMap() call has to find the new mode.
    DataManager::getInstance().SetIntValue("Mod", mode);
    backToMap();
}

void ModeLayer::Mode_1(eng::Ref* /*sender*/, TouchType type)
{
    if (type != TouchType::ENDED) {
        return;
    }
    DataSave& save = DataSave::getInstance();
    // With "guide" at 0 and "guide11" at 1 the release ends here: the flag is lowered, but "Mod"
    // is not written and the list is not closed.
    if (save.loadGameData("guide") == 0 && save.loadGameData("guide11") == 1) {
        MenuHost::oped = false;
        return;
    }
    choose(1);
}

void ModeLayer::Mode_2(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::ENDED) {
        choose(2);
    }
}

void ModeLayer::Mode_3(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::ENDED) {
        choose(3);
    }
}
