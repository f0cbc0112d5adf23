/*
 * Blends a node's colour from the one found at start to the given one, each channel on its own.
 * The last update sets the end colour directly.
 */
#include "engine/actions/Tint.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {
namespace {

uint8_t mix(uint8_t from, uint8_t to, float t)
{
    // The arithmetic is done in float because a channel may fall: 200 to 100 at t = 0.25 gives
    // 175. Halves round up, so 255 to 0 at 0.5 gives 128.
    return static_cast<uint8_t>(std::lround(float(from) + (float(to) - float(from)) * t));
}

}  // namespace

RefPtr<TintTo> TintTo::create(float duration, const Color3B& color) { return makeRef<TintTo>(duration, color); }

bool TintTo::init(float duration, const Color3B& color)
{
    end_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t)
{
    if (!target_) {
        return;
    }
    if (t >= 1.0f) {
        target_->setColor(end_);
        return;
    }
    target_->setColor({mix(start_.r, end_.r, t), mix(start_.g, end_.g, t), mix(start_.b, end_.b, t)});
}

RefPtr<Action> TintTo::clone() const { return create(duration_, end_); }

}  // namespace eng
