#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace eng {

// Changes the node's opacity (0 transparent to 255 opaque) to a value over a duration
// (seconds), from its opacity at the start; it ends exactly on the value.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);

    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    uint8_t end_ = 255;
    uint8_t start_ = 255;
};

// Fades to fully opaque (255) from the opacity at the start.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
    RefPtr<Action> clone() const override;
};

// Fades to fully transparent (0) from the opacity at the start.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
    RefPtr<Action> clone() const override;
};

}  // namespace eng
