#pragma once

#include "collision/Collider.h"
#include "engine/base/Ref.h"
#include "engine/scene/Animation.h"

// The area of a cast battle skill (1 fire, 2 ice, 3 bombardment strip): a point-collider
// trigger that registers itself, plays its animation plan and removes itself with the first end
// action that runs. Zombies and props deal with the hit in their own enter handlers.
class SkillCollider : public Collider {
public:
    SkillCollider() = default;

    static eng::RefPtr<SkillCollider> createWithInfo(int skillNum, float value, bool aimed);
    // Always true. Numbers other than 1 to 3 get no shape and are only registered.
    bool initWithInfo(int skillNum, float value, bool aimed);
    // Registers the area and starts its plan.
    void playanim();

    int getSkillNum() const { return skillNum; }
    float getValue() const { return value; }
    bool isAimed() const { return aimed; }
    // Fire cycles of a skill 1 area: one 1.6 s animation per 0.75 of effect value, truncated.
    static int fireCycles(float value);

protected:
    ~SkillCollider() override = default;

private:
    void playFire();
    void playIce();
    void playBombardment();

    int skillNum = 0;
    float value = 0;
    bool aimed = false;
    eng::RefPtr<eng::Animation> animation;
};
