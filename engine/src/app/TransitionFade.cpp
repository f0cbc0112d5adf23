/*
 * Fades through black from one scene to the next. start() takes the outgoing scene and resets the
 * clock, so it comes before a run's advance() calls. Those add up time, swap the scenes once at
 * half the duration and finish at the end. visit() draws the current scene under a black rectangle
 * whose opacity follows the same clock.
 */
#include "engine/app/TransitionFade.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

// Frame steps are floats; a fade of whole frames ends on its last frame.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

RefPtr<TransitionFade> TransitionFade::create(float duration, Scene* scene) { return makeRef<TransitionFade>(duration, scene); }

bool TransitionFade::init(float duration, Scene* scene)
{
    if (!scene || !Scene::init()) {
        return false;
    }
    in_ = scene;
    duration_ = std::max(0.0f, duration);
    return true;
}

void TransitionFade::start(Scene* outgoing)
{
    out_ = outgoing;
    elapsed_ = 0;
    swapped_ = false;
    finished_ = false;
}

void TransitionFade::swapAtHalf()
{
    swapped_ = true;
    if (out_) {
        // The local handle keeps the scene alive through onExit() and cleanup(), even if one of
        // them leads to out_ being reset.
        RefPtr<Scene> keep = out_;
        if (keep->isRunning()) {
            keep->onExit();
        }
        keep->cleanup();
    }
    if (in_ && !in_->isRunning()) {
        in_->onEnter();
    }
}

void TransitionFade::advance(float dt)
{
    if (finished_) {
        return;
    }
    elapsed_ += dt;
    // One long step can pass both marks; the swap then still runs before the finish.
    if (!swapped_ && elapsed_ + kTimeEpsilon >= duration_ * 0.5) {
        swapAtHalf();
    }
    if (elapsed_ + kTimeEpsilon >= duration_) {
        finish();
    }
}

void TransitionFade::finish()
{
    if (!swapped_) {
        swapAtHalf();
    }
    finished_ = true;
    out_ = nullptr;
}

uint8_t TransitionFade::getCoverOpacity() const
{
    if (finished_ || duration_ <= 0) {
        return 0;
    }
    double half = duration_ * 0.5;
    // With a duration of 1, both 0.25 (rising) and 0.75 (falling, after the swap) give t = 0.5 and
    // an opacity of 128.
    double t = swapped_ ? std::max(0.0, duration_ - elapsed_) / half : elapsed_ / half;
    return static_cast<uint8_t>(std::clamp(t, 0.0, 1.0) * 255.0 + 0.5);
}

void TransitionFade::visit(Renderer& renderer, const VisitContext& parent)
{
    Scene* shown = swapped_ ? in_.get() : out_.get();
    if (shown) {
        shown->visit(renderer, parent);
    }
    uint8_t cover = getCoverOpacity();
    if (cover > 0) {
        const Size& size = Director::getInstance().getWinSize();
        renderer.drawSolidRect(Rect(0, 0, size.width, size.height), AffineTransform::identity(), Color4B{0, 0, 0, cover});
    }
}

void TransitionFade::describe(NodeDescription& out) const { out.type = "TransitionFade"; }

}  // namespace eng
