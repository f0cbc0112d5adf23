#pragma once

// Stand-in for the main menu. What is here so far: a labelled screen with a "levels" button that
// opens the upgrade hub (in the finished menu the level buttons of the level selection do) and a
// "back" button that returns to the logo scene. The layouts, counters, selection pages, panels,
// exit dialog, time request and the menu's own music come with the menu's own work.

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class MenuLayer : public eng::Layer {
public:
    static eng::RefPtr<MenuLayer> create();
    bool init() override;

    // Back at the top level: a new logo scene fades in.
    void TurnBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Stands in for the level buttons: the upgrade hub fades in.
    void openLevel(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    static constexpr float kFade = 0.2f;

protected:
    ~MenuLayer() override = default;
};
