#pragma once

#include "engine/actions/Action.h"
#include "engine/math/Color.h"

namespace eng {

// Changes the node's tint to a colour over a duration (seconds), from its colour at the start;
// it ends exactly on the colour.
class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, const Color3B& color);
    static RefPtr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b) { return create(duration, {r, g, b}); }

    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    Color3B end_;
    Color3B start_;
};

}  // namespace eng
