/*
 * Turns a skill cast into a timed, animated trigger area that removes itself. Initialising stores
 * the settings, gives the collider its rectangle, registers the area and starts the plan for its
 * skill number. A plan is an action sequence run by the area or by a child sprite. All plans close
 * with the same end action, so the one that finishes first decides how long the whole area lasts.
 */
#include "combat/SkillCollider.h"

#include <cstdio>
#include <string>

#include "collision/ColliderManager.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Random.h"
#include "engine/scene/SpriteFrameCache.h"
#include "services/Audio.h"

namespace {

constexpr const char* kPicture = "Resourse/touming.png";
constexpr float kFireValuePerCycle = 0.75f;

struct AreaShape {
    float halfWidth;
    float halfHeight;
};
// Skills 1 to 3: 160 x 80, 200 x 200, 1200 x 120 around the anchor.
constexpr AreaShape kShapes[3] = {{80, 40}, {100, 100}, {600, 60}};

}  // namespace

eng::RefPtr<SkillCollider> SkillCollider::createWithInfo(int skillNum, float value, bool aimed)
{
    eng::RefPtr<SkillCollider> area(new SkillCollider());
    area->initWithInfo(skillNum, value, aimed);
    return area;
}

bool SkillCollider::initWithInfo(int skillNum_, float value_, bool aimed_)
{
    skillNum = skillNum_;
    value = value_;
    aimed = aimed_;
    if (skillNum >= 1 && skillNum <= 3) {
        const AreaShape& s = kShapes[skillNum - 1];
        // Corners go round from bottom left through top left and top right to bottom right: skill
        // 3 spans x -600 to 600 and y -60 to 60. The shape is set before playanim() registers the
        // area as a trigger.
        initWithPoint(kPicture, {-s.halfWidth, -s.halfHeight}, {-s.halfWidth, s.halfHeight},
                      {s.halfWidth, s.halfHeight}, {s.halfWidth, -s.halfHeight}, tagSkill, false);
    }
    playanim();
    return true;
}

int SkillCollider::fireCycles(float value)
{
    // The cast drops the fraction: a value of 4 gives 5.33, so 5 cycles, and anything from 0 up to
    // just under 0.75 gives none.
    return static_cast<int>(value / kFireValuePerCycle);
}

void SkillCollider::playanim()
{
    ColliderManager::getInstance()->addTrigger(this);
    // Clears plans still running on the area itself, so that an old end action there cannot cut
    // the new plan short.
    stopAllActions();
    switch (skillNum) {
    case 1:
        playFire();
        break;
    case 2:
        playIce();
        break;
    case 3:
        playBombardment();
        break;
    default:
        break;
    }
}

namespace {

// Deregisters the area and removes it; whichever plan gets here first ends them all.
eng::RefPtr<eng::CallFunc> endAction(SkillCollider* area)
{
    return eng::CallFunc::create([area]() {
        // The call may come from a child's plan: keep the area alive through its own removal.
        eng::RefPtr<SkillCollider> keep(area);
        ColliderManager::getInstance()->delTrigger(area);
        area->removeFromParentAndCleanup(true);
    });
}

eng::RefPtr<eng::CallFunc> soundAction()
{
    return eng::CallFunc::create([]() { Audio::getInstance()->playSingleAttack(0); });
}

eng::RefPtr<eng::Sprite> addCarrier(SkillCollider* area, eng::Vec2 position)
{
    eng::RefPtr<eng::Sprite> child = eng::Sprite::create(kPicture);
    // Callers run a plan on the returned sprite without a null check, so a picture that fails to
    // load is replaced by an empty sprite.
    if (!child) {
        child = eng::Sprite::create();
    }
    child->setPosition(position);
    area->addChild(child.get());
    return child;
}

}  // namespace

void SkillCollider::playFire()
{
    animation = eng::Animation::createWithFrameNames("JN0100%d.png", 1, 32, 0.05f);
    int n = fireCycles(value);
    // lead: what runs before the cycles (a wait, for the children); then the sound, n times
    // (sound, burning), and the end.
    auto plan = [&](eng::RefPtr<eng::FiniteTimeAction> lead) {
        eng::RefVector<eng::FiniteTimeAction> parts;
        if (lead) {
            parts.push_back(lead);
        }
        parts.emplace_back(soundAction());
        // With n at 0 the loop adds nothing: the plan plays the opening sound and goes straight to
        // the end action.
        for (int i = 0; i < n; ++i) {
            parts.emplace_back(soundAction());
            parts.emplace_back(eng::Animate::create(animation.get()));
        }
        parts.emplace_back(endAction(this));
        return eng::Sequence::create(parts);
    };
    runAction(plan(nullptr).get());

    const eng::Vec2 childPositions[2] = {{225, 170}, {165, 165}};
    const float childScales[2][2] = {{0.6f, 0.85f}, {0.55f, 0.85f}};
    // The area's own plan has no wait and all three run the same n cycles, so the area ends first
    // and cuts the children off about 0.2 and 0.4 seconds before their last frame.
    const float childWaits[2] = {0.2f, 0.4f};
    for (int k = 0; k < 2; ++k) {
        auto child = addCarrier(this, childPositions[k]);
        child->setScale(eng::Random::realBetween(childScales[k][0], childScales[k][1]));
        child->runAction(plan(eng::DelayTime::create(childWaits[k])).get());
    }
    setAnchorPoint({0.55f, 0.2f});
    setScale(eng::Random::realBetween(0.7f, 0.9f));
}

void SkillCollider::playIce()
{
    animation = eng::Animation::createWithFrameNames("bing300%d.png", 1, 17, 0.04f);
    // One pass of the frames and no children: the stored value does not change how long the ice
    // lasts.
    runAction(eng::Sequence::create(soundAction(), eng::Animate::create(animation.get()), endAction(this)).get());
}

void SkillCollider::playBombardment()
{
    animation = eng::Animation::createWithFrameNames("hongzhafx00%d.png", 1, 50, 0.025f);
    setAnchorPoint({0.55f, 0.4f});

    struct Plan {
        int minX, maxX;  // child position range; the area itself has none
        float minWait, maxWait;
        bool sound;
    };
    // Entry 0 runs on the area itself, the others on carrier children at y 110 to 120.
    static constexpr Plan kPlans[9] = {
        {0, 0, 0.0f, 0.2f, true},         {-20, 20, 0.1f, 0.3f, false},  {-170, -120, 0.0f, 0.2f, false},
        {-320, -280, 0.1f, 0.3f, true},   {330, 370, 0.0f, 0.2f, false}, {530, 570, 0.1f, 0.3f, false},
        {680, 720, 0.0f, 0.2f, false},    {-520, -480, 0.0f, 0.2f, false}, {-370, -330, 0.1f, 0.3f, true},
    };
    for (int k = 0; k < 9; ++k) {
        const Plan& p = kPlans[k];
        eng::Node* runner = this;
        eng::RefPtr<eng::Sprite> child;
        if (k > 0) {
            int x = eng::Random::intBetween(p.minX, p.maxX);
            int y = eng::Random::intBetween(110, 120);
            child = addCarrier(this, {static_cast<float>(x), static_cast<float>(y)});
            runner = child.get();
        }
        // Each plan plays the frames once, so the shortest wait drawn ends the bombardment. If a
        // child draws 0.05 and the area 0.15, the area is removed with 0.1 seconds of its own
        // frames still to play.
        float wait = eng::Random::realBetween(p.minWait, p.maxWait);
        eng::RefVector<eng::FiniteTimeAction> parts;
        parts.emplace_back(eng::DelayTime::create(wait));
        if (p.sound) {
            parts.emplace_back(soundAction());
        }
        parts.emplace_back(eng::Animate::create(animation.get()));
        parts.emplace_back(endAction(this));
        runner->runAction(eng::Sequence::create(parts).get());
    }
}
