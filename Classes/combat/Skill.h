#pragma once

#include "engine/scene/Layer.h"

// The purchase rule of the skill upgrades. The layer carries no state of its own.
class Skill : public eng::Layer {
public:
    // Buys level `level` of skill `skill` with coins (else diamonds) when the saved balance
    // covers the table price: pays, stores "Skill_<n>" and reports the purchase. Nothing
    // happens for skill 0 or a balance below the price.
    static void CheckCanBuy(int skill, int level, bool payWithCoins);

protected:
    ~Skill() override = default;
};
