#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// A tutorial pointer: a small looping animation (tip frame, arrow, tapping hand, swipes, ripple)
// that the caller places on the control the player must use next. Frames come from the sheets
// the caller has loaded. It plays until its parent removes it.
class NewPlayerGuide : public eng::Node {
public:
    // Kinds 1 tip frame, 2 arrow, 3 tapping hand, 4 swipe left, 5 ripple, 6 drag up-right; any
    // other kind makes an empty node. Null only when the node cannot be initialised.
    static eng::RefPtr<NewPlayerGuide> createWithInfo(int kind);
    bool initwithInfo(int kind);
    // Builds and starts the kind's animation on a new child sprite.
    void playanim();

    int getKind() const { return kind; }
    eng::Sprite* getSprite() const { return sprite.get(); }
    eng::Animation* getAnimation() const { return animation.get(); }

    // The transparent carrier picture of the frame animations.
    static constexpr const char* kCarrier = "Resourse/touming.png";

protected:
    ~NewPlayerGuide() override = default;

private:
    // A looping frame animation over "<prefix>00%d.png" for 1..count.
    void playFrames(const char* prefix, int count, float delay);
    // The hand frame moved to target in 2 s, put back at the origin, forever.
    void playSwipe(float toX, float toY);

    int kind = 0;
    eng::RefPtr<eng::Animation> animation;
    eng::RefPtr<eng::Sprite> sprite;
};
