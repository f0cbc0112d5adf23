#pragma once

// Stand-in for the battle layer. What is here so far: a labelled screen with a "back to menu"
// button that returns to the menu with its loading overlay (the way the result overlay's back
// button goes). The shooter, map, waves, heads-up display, overlays and the battle music come
// with the battle's own work.

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class GameLayer : public eng::Layer {
public:
    static eng::RefPtr<GameLayer> create();
    bool init() override;

    // Back to the menu scene with the loading overlay.
    void backToMenu(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    static constexpr float kFade = 0.5f;

protected:
    ~GameLayer() override = default;
};
