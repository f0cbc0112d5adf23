#pragma once

// What the upgrade panels, the shop and the gift packs screen ask of the screens that hold
// them. The screens derive from these (besides the engine's layer); a panel finds its host by a
// cast on its parent or grandparent and, when there is none, logs the skipped call and goes on,
// so that every panel also works on its own.

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

// The main menu, the opener of a shop with tag 0 (the shop's parent).
class MenuHost {
public:
    virtual void updatemoney() = 0;

    // The menu's panel flags; they live here so that the shop and the gift packs can clear them.
    // A menu deriving from this reaches them as MenuLayer::oped and MenuLayer::settingoped.
    inline static bool oped = false;
    inline static bool settingoped = false;

protected:
    virtual ~MenuHost() = default;
};

// The upgrade hub: the grandparent of the skill and weapon panels (they sit in its layout root)
// and of a shop it opened with tag 1.
class UpgradeHost {
public:
    // Writes the saved coins and diamonds into the hub's counters.
    virtual void updatemoney() = 0;
    // The tutorial: take away the current pointing hand, then run the next step.
    virtual void removeguide() = 0;
    virtual void showguide() = 0;
    // The hub's shop button handler (the weapon panel's not-enough dialog calls it as a release).
    virtual void showshop(eng::Ref* sender, eng::ui::Widget::TouchEventType type) = 0;

    // True while a shop opened from the hub shows; reached as UpgradeLayer::oped.
    inline static bool oped = false;

protected:
    virtual ~UpgradeHost() = default;
};

// The battle layer, the opener of a shop with tag 2 (the shop's parent).
class BattleHost {
public:
    // Writes the saved diamonds and coins into the battle's counters.
    virtual void ReFreshTextNumber() = 0;

protected:
    virtual ~BattleHost() = default;
};
