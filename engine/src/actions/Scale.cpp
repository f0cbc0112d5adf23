/*
 * Scales a node on both axes, to given values or by factors. ScaleBy only works out the end values
 * when it starts; the interpolation and the exact landing at the end come from ScaleTo::update().
 */
#include "engine/actions/Scale.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) { return makeRef<ScaleTo>(duration, scale, scale); }

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return makeRef<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (!target_) {
        return;
    }
    if (t >= 1.0f) {
        // Set directly, so rounding cannot leave the node slightly off its final size.
        target_->setScale(endX_, endY_);
    } else {
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }
}

RefPtr<Action> ScaleTo::clone() const { return create(duration_, endX_, endY_); }

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) { return makeRef<ScaleBy>(duration, factor, factor); }

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY)
{
    return makeRef<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY)
{
    factorX_ = factorX;
    factorY_ = factorY;
    return initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target)
{
    // The base start must come first, as it reads the start scales used below.
    ScaleTo::startWithTarget(target);
    // A scale of 2 with factor 1.5 ends at 3. A second run starts from 3 and ends at 4.5, since
    // the end is worked out per start.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// The factors are copied, not the end values, which belong to one particular run.
RefPtr<Action> ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

}  // namespace eng
