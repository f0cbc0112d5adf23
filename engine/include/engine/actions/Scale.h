#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Scales the node to a scale (uniform, or x and y apart) over a duration (seconds), from its
// scale at the start; negative scales mirror. It ends exactly on the scale.
class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);

    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the node's scale at the start by a factor (uniform, or x and y apart) over a
// duration (seconds).
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float factor);
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);

    bool init(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override;

private:
    float factorX_ = 1, factorY_ = 1;
};

}  // namespace eng
