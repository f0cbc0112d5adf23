/*
 * Shows an animation's frames on a sprite by turning progress into a frame index. The duration set
 * at init covers every loop, so update() splits the range 0 to 1 over all loops at once. Starting
 * finds the sprite and keeps the frame it shows; stopping can put that frame back. A target that
 * is not a Sprite leaves the action running without effect.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace eng {

namespace {
// Progress arrives as a float: a frame boundary reached exactly must not fall just short of it.
constexpr double kFrameEpsilon = 1e-4;
}  // namespace

RefPtr<Animate> Animate::create(Animation* animation) { return makeRef<Animate>(animation); }

bool Animate::init(Animation* animation)
{
    if (!animation) {
        // An empty animation keeps no time rather than failing the caller.
        ENG_LOGW("animate: no animation");
    }
    animation_ = animation;
    float duration = 0;
    if (animation) {
        duration = animation->getDuration() * static_cast<float>(std::max(1u, animation->getLoops()));
    }
    return initWithDuration(duration);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // No index equals -1, so the first update of a run sets a frame even if it is frame 0.
    currentIndex_ = -1;
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
}

void Animate::update(float t)
{
    if (!animation_ || !sprite_) {
        return;
    }
    const RefVector<SpriteFrame>& frames = animation_->getFrames();
    if (frames.empty()) {
        return;
    }
    auto count = static_cast<long long>(frames.size());
    long long units = count * std::max(1u, animation_->getLoops());
    auto position = static_cast<long long>(std::floor(static_cast<double>(t) * static_cast<double>(units) + kFrameEpsilon));
    // With 4 frames and 2 loops there are 8 units: t = 0.625 gives position 5, which is frame 1 of
    // the second loop. At t = 1 the floor gives 8, which would wrap to frame 0; the clamp to 7
    // ends on frame 3.
    position = std::clamp(position, 0LL, units - 1);
    int index = static_cast<int>(position % count);
    if (index == currentIndex_) {
        return;
    }
    currentIndex_ = index;
    SpriteFrame* frame = frames[static_cast<size_t>(index)].get();
    if (frame && sprite_) {
        sprite_->setSpriteFrame(frame);
    }
}

void Animate::stop()
{
    if (animation_ && animation_->getRestoreOriginalFrame()) {
        if (sprite_ && target_) {
            sprite_->setSpriteFrame(originalFrame_.get());
        }
    }
    originalFrame_ = nullptr;
    sprite_ = nullptr;
    ActionInterval::stop();
}

RefPtr<Action> Animate::clone() const { return create(animation_.get()); }

}  // namespace eng
