#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Turns the node to an angle (degrees, clockwise) over a duration (seconds), the shorter way
// round from where it is at the start; it ends exactly on the angle.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);

    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    float end_ = 0;
    float start_ = 0;
    float diff_ = 0;
};

// Turns the node by an angle (degrees, clockwise; negative turns anticlockwise) over a
// duration (seconds).
class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);

    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    float delta_ = 0;
    float start_ = 0;
};

}  // namespace eng
