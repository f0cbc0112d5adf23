/*
 * Turns a node to an angle or by an amount. RotateTo takes the shorter way round, worked out at
 * each start from the node's current angle; RotateBy keeps the sign and full size of its amount,
 * so 720 makes two turns.
 */
#include "engine/actions/Rotate.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) { return makeRef<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees)
{
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // From 350 to 10 the difference is -340, which becomes 20, so the node turns forward through
    // 360. The remainder drops whole turns first, so one correction is enough. Exactly 180 either
    // way keeps its sign.
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180.0f) {
        diff -= 360.0f;
    } else if (diff < -180.0f) {
        diff += 360.0f;
    }
    diff_ = diff;
}

void RotateTo::update(float t)
{
    if (!target_) {
        return;
    }
    // At the end land on the angle as given (not start + diff, which may differ by 360).
    target_->setRotation(t >= 1.0f ? end_ : start_ + diff_ * t);
}

RefPtr<Action> RotateTo::clone() const { return create(duration_, end_); }

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) { return makeRef<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees)
{
    delta_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t)
{
    if (target_) {
        target_->setRotation(start_ + delta_ * t);
    }
}

RefPtr<Action> RotateBy::clone() const { return create(duration_, delta_); }

}  // namespace eng
