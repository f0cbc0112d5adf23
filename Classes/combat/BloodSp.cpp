#include "combat/BloodSp.h"

#include "engine/actions/Actions.h"

namespace {
constexpr float kLifetime = 5.0f;
constexpr float kFadeTime = 1.0f;
}  // namespace

eng::RefPtr<BloodSp> BloodSp::createBlood(const std::string& name, const std::string& /*text*/)
{
    eng::RefPtr<BloodSp> blood(new BloodSp());
    if (!blood->initBlood(name)) {
        return nullptr;
    }
    return blood;
}

bool BloodSp::initBlood(const std::string& name)
{
    // A missing frame leaves an empty splash, not a failure: only the sprite itself can fail.
    if (!initWithSpriteFrameName(name) && !init()) {
        return false;
    }
    lifetime = kLifetime;
    elapsed = 0;
    fading = false;
    scheduleUpdate();
    return true;
}

void BloodSp::update(float dt)
{
    if (elapsed <= lifetime) {
        elapsed += dt;
    } else if (!fading) {
        fading = true;
        runAction(eng::Sequence::create(eng::FadeOut::create(kFadeTime), eng::RemoveSelf::create()).get());
    }
}
