#pragma once

#include "engine/actions/Action.h"
#include "engine/scene/Animation.h"

namespace eng {

class Sprite;
class SpriteFrame;

// Plays a frame animation on a sprite. Lasts frames x delay x loops seconds; at progress t the
// sprite shows frame floor(t x frames x loops) mod frames, the last frame at the end. With the
// animation's restore flag, the sprite gets back its earlier picture when the action stops.
// On a node that is not a sprite it only keeps time.
class Animate : public ActionInterval {
public:
    static RefPtr<Animate> create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }
    // Index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return currentIndex_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    Sprite* sprite_ = nullptr;  // the target when it is a sprite; not owned
    int currentIndex_ = -1;
};

}  // namespace eng
