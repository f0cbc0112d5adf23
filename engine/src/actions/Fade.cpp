/*
 * Moves a node's opacity in a straight line from the value found at start to the one given at
 * creation. The start value is read again on every start, so a repeated run sets out from the
 * current opacity.
 */
#include "engine/actions/Fade.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return makeRef<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity)
{
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!target_) {
        return;
    }
    if (t >= 1.0f) {
        target_->setOpacity(end_);
        return;
    }
    // Fading from 255 to 0 at t = 0.25 gives 191.25, which is rounded to 191.
    float value = float(start_) + (float(end_) - float(start_)) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

RefPtr<Action> FadeTo::clone() const { return create(duration_, end_); }

RefPtr<FadeIn> FadeIn::create(float duration) { return makeRef<FadeIn>(duration); }
RefPtr<Action> FadeIn::clone() const { return create(duration_); }

RefPtr<FadeOut> FadeOut::create(float duration) { return makeRef<FadeOut>(duration); }
RefPtr<Action> FadeOut::clone() const { return create(duration_); }

}  // namespace eng
