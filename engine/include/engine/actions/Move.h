#pragma once

#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"

namespace eng {

// Moves the node by an offset over a duration (seconds). Moves add up: other changes to the
// position made while it runs (another move, the node's own update) are kept.
class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, const Vec2& delta);

    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;  // the position this action set last
};

// Moves the node to a position over a duration (seconds), from wherever it is at the start;
// it ends exactly on the position.
class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, const Vec2& position);

    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    Vec2 end_;
    Vec2 start_;
};

}  // namespace eng
