#pragma once

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "menus/MenuPanel.h"

class MenuPages;

// The six levels of the chosen map in the chosen mode: each button with the best grade won
// there (F to S), the open ones bright, the locked ones dimmed, and a pulsing marker on the
// newest open level. A level button opens the upgrade hub for that level; no level beyond the
// newest open one can be chosen. A modal panel (MenuPanel): its close button and a tap outside
// its frame go back to the map table, as the menu's back button does.
class LevelLayer : public MenuPanel {
public:
    static constexpr int kLevels = 6;
    static constexpr float kFade = 0.2f;
    // The marker's brightness changes this much every frame, between 0 and 255.
    static constexpr int kPulseStep = 5;

    static eng::RefPtr<LevelLayer> create();
    bool init() override;
    // The layout, the handlers, the tutorial pointer and the locks.
    void initButton() override;
    // The menu's way back from the level list: the pulse stops and the list empties.
    void close();

    // Grades and locks from the saved progress of the current mode and map.
    void unlocklevel();
    // The marker pulse.
    void update(float dt) override;

    // Level k on release: the upgrade hub fades in for that level.
    void Level_1(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Level_2(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Level_3(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Level_4(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Level_5(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Level_6(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    // Button, grade picture and marker of level 1 ... 6; null outside.
    eng::ui::Button* getLevelButton(int level) const;
    eng::Sprite* getGradeSprite(int level) const;
    eng::Sprite* getMarker(int level) const;
    // Levels of this map open in this mode (may be below 1 or above 6).
    int getOpenCount() const { return openCount; }
    int getBrightness() const { return brightness; }

    // The pulse runs while this is set; the main menu's back button clears it.
    bool animationOn = true;

protected:
    ~LevelLayer() override = default;

private:
    void choose(int level, eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    MenuPages* menu() const;
    void onTapOutside() override;

    eng::RefPtr<eng::ui::Button> buttons[kLevels];
    eng::RefPtr<eng::Sprite> grades[kLevels];
    eng::RefPtr<eng::Sprite> marks[kLevels];
    int mode = 1;
    int map = 1;
    int openCount = 0;
    int brightness = 255;
    bool fading = true;
};
