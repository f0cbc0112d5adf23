#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// The menus' tutorial pointer: a small looping animation placed on the control the player must
// use next. Kinds: 1 a tip frame, 2 an arrow, 3 a tapping hand, 4 a hand swiping left, 5 a
// ripple, 6 a hand dragging up and to the right; any other kind is an empty node. The frames
// come from the tutorial sheets the caller has loaded ("btn_Effect.plist", "jt_Effect.plist",
// "shou_Effect.plist", "bowen_Effect.plist"). The caller places the node and adds it where
// the hint belongs; it plays until removed.
class TutorialHand : public eng::Node {
public:
    static eng::RefPtr<TutorialHand> createWithKind(int kind);
    bool initWithKind(int kind);

    int getKind() const { return kind; }
    // The animated picture; null for a kind that shows nothing.
    eng::Sprite* getSprite() const { return sprite.get(); }

protected:
    ~TutorialHand() override = default;

private:
    void playanim();

    int kind = 0;
    eng::RefPtr<eng::Sprite> sprite;
};
