#pragma once

// Stand-in for the upgrade hub. What is here so far: a labelled screen with a "fight" button that
// starts a battle and a "back" button to the menu (only once the tutorial is done). Guns, skills,
// counters, the tutorial pointers and stopping the music before a battle come with the hub's own
// work.

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class UpgradeLayer : public eng::Layer {
public:
    static eng::RefPtr<UpgradeLayer> create();
    bool init() override;

    // Fight: a new battle scene fades in.
    void godie(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Back to a menu without the loading overlay, once "guide" is not 0.
    void TurnBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    static constexpr float kFade = 0.5f;

protected:
    ~UpgradeLayer() override = default;
};
