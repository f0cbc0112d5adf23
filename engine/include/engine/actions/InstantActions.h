#pragma once

#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"

namespace eng {

// Makes the node visible, at once.
class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    bool init() { return true; }
    void update(float t) override;
    RefPtr<Action> clone() const override;
};

// Hides the node, at once.
class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    bool init() { return true; }
    void update(float t) override;
    RefPtr<Action> clone() const override;
};

// Flips the node's visibility, at once.
class ToggleVisibility : public ActionInstant {
public:
    static RefPtr<ToggleVisibility> create();
    bool init() { return true; }
    void update(float t) override;
    RefPtr<Action> clone() const override;
};

// Puts the node at a position, at once (a jump, not a move).
class Place : public ActionInstant {
public:
    static RefPtr<Place> create(const Vec2& position);
    bool init(const Vec2& position)
    {
        position_ = position;
        return true;
    }
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    Vec2 position_;
};

// Removes the node from its parent, at once; with cleanup (the default) its actions, timers and
// listeners stop for good. Whatever follows it in a sequence does not run.
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    bool init(bool cleanup)
    {
        cleanup_ = cleanup;
        return true;
    }
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    bool cleanup_ = true;
};

}  // namespace eng
