#pragma once

#include "engine/ui/Button.h"
#include "menus/MenuPanel.h"

class MenuPages;

// The mode list over the main menu: easy, normal and hard. A mode is open once the mode before
// it is completed; choosing one turns the map table to the map its progress opens on and
// closes the list. A modal panel (MenuPanel): its close button and a tap outside its frame close
// it, the mode as it was.
class ModeLayer : public MenuPanel {
public:
    static constexpr int kTag = 1135;
    static constexpr int kModes = 3;

    static eng::RefPtr<ModeLayer> create();
    bool init() override;
    // The layout, the handlers and the locks.
    void initButton() override;

    // Modes 2 and 3 are disabled and dimmed while their progress is 0; mode 1 keeps its layout state.
    void unlockmode();

    // Mode n on release: the map table follows the mode and the list closes.
    void Mode_1(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Mode_2(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Mode_3(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    // Button of mode 1 ... 3; null outside.
    eng::ui::Button* getModeButton(int mode) const;
    int getProgress(int mode) const { return mode >= 1 && mode <= kModes ? progress[mode - 1] : 0; }

protected:
    ~ModeLayer() override = default;

private:
    void choose(int mode);
    MenuPages* menu() const;
    void onTapOutside() override;
    // The map table follows the mode chosen, the list closes and the map table is the page.
    void backToMap();

    eng::RefPtr<eng::ui::Button> buttons[kModes];
    int progress[kModes] = {};
};
