/*
 * Moves a node by an offset or to a fixed position. MoveBy adds its path to whatever else moves
 * the node, while MoveTo sets positions on its own line and overwrites such changes.
 */
#include "engine/actions/Move.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<MoveBy> MoveBy::create(float duration, const Vec2& delta) { return makeRef<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta)
{
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t)
{
    if (!target_) {
        return;
    }
    // Carry over what others moved since our last step.
    const Vec2& now = target_->getPosition();
    // With delta 10 from 0, the node is at 5 at t = 0.5. If other code then puts it at 8, start_
    // becomes 3 and the move ends at 13.
    start_ += now - previous_;
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

RefPtr<Action> MoveBy::clone() const { return create(duration_, delta_); }

RefPtr<MoveTo> MoveTo::create(float duration, const Vec2& position) { return makeRef<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position)
{
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t)
{
    if (!target_) {
        return;
    }
    // The end is set as given, free of rounding from the interpolation.
    target_->setPosition(t >= 1.0f ? end_ : start_ + (end_ - start_) * t);
}

RefPtr<Action> MoveTo::clone() const { return create(duration_, end_); }

}  // namespace eng
