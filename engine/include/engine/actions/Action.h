#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Base of every action. The action manager calls startWithTarget once, then step(dt) every
// frame until isDone(), then stop(). Interval actions turn the time into a progress t in
// [0, 1] and call update(t); composite actions drive their parts through update(t) too, so
// that no time is lost between steps.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return true; }
    virtual void step(float dt) {}
    // Progress in [0, 1].
    virtual void update(float t) {}
    // A fresh copy that has not started.
    virtual RefPtr<Action> clone() const = 0;

    // The node the action runs on, not owned; null once stopped.
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0;
};

// An action that runs over its duration. Elapsed time is kept in double so that a duration
// made of frames ends on the frame it should (36 frames of 1/60 s are 0.6 s).
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration)
    {
        duration_ = duration;
        elapsed_ = 0;
        return true;
    }
    void startWithTarget(Node* target) override
    {
        FiniteTimeAction::startWithTarget(target);
        elapsed_ = 0;
    }
    void step(float dt) override
    {
        elapsed_ += dt;
        update(progressFor(elapsed_, duration_));
    }
    bool isDone() const override { return elapsed_ + kTimeEpsilon >= duration_; }
    double getElapsed() const { return elapsed_; }

    // Progress for an elapsed time, clamped to [0, 1]; a zero duration is complete at once.
    static float progressFor(double elapsed, float duration)
    {
        if (duration <= 0 || elapsed + kTimeEpsilon >= duration) {
            return 1.0f;
        }
        return elapsed <= 0 ? 0.0f : static_cast<float>(elapsed / duration);
    }
    // Float frame steps add up to slightly less than the exact sum; this absorbs that.
    static constexpr double kTimeEpsilon = 1e-6;

protected:
    double elapsed_ = 0;
};

// An action that happens at once (duration 0).
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override { update(1.0f); }
};

}  // namespace eng
