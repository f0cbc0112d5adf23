#pragma once

#include "engine/scene/Scene.h"

namespace eng {

class Renderer;

// A scene change through black: for the first half of the duration the old scene is drawn
// under a black cover that goes from clear to opaque; at the half the old scene leaves
// (onExit, clean-up) and the new scene enters (onEnter); for the second half the new scene is
// drawn under a cover that clears again. At the end the new scene hears
// onEnterTransitionDidFinish, becomes the director's running scene, and the old scene is
// released. Hand it to Director::replaceScene. While it runs, touches and keys reach no
// scene-graph listener.
class TransitionFade : public Scene {
public:
    // duration in seconds; null scene gives null. A duration <= 0 changes at the next frame.
    static RefPtr<TransitionFade> create(float duration, Scene* scene);
    using Scene::init;
    bool init(float duration, Scene* scene);

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    bool isFinished() const { return finished_; }
    // Opacity of the black cover now, 0 to 255.
    uint8_t getCoverOpacity() const;

    // Director's side: start with the scene being left (may be null), advance by dt seconds,
    // draw the scene currently shown and the cover.
    void start(Scene* outgoing);
    void advance(float dt);
    void visit(Renderer& renderer, const VisitContext& parent) override;
    // Ends at once, as if the time had run out (the director ends a run mid-fade).
    void finish();

    void describe(NodeDescription& out) const override;

protected:
    ~TransitionFade() override = default;

private:
    void swapAtHalf();

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0;
    double elapsed_ = 0;
    bool swapped_ = false;
    bool finished_ = false;
};

}  // namespace eng
