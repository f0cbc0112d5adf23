#pragma once

#include "engine/actions/CompositeAction.h"

namespace eng {

// Runs an action a number of times back to back. The time left over when one run ends starts
// the next run in the same frame, so n runs last exactly n times the action's duration.
class Repeat : public CompositeAction {
public:
    // times below 1 is taken as 1 (logged); null action gives null (logged).
    static RefPtr<Repeat> create(FiniteTimeAction* action, int times);

    bool init(FiniteTimeAction* action, int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    RefPtr<Action> clone() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    int getTimes() const { return times_; }

protected:
    void advanceParts(double elapsed) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    CompositeAction* innerComposite_ = nullptr;
    int times_ = 1;
    int run_ = 0;             // runs completed
    bool innerStarted_ = false;
};

// Runs an action again and again, never done. The clock of each run starts where the last run
// ended, surplus included, so the cycle never drifts whatever the frame rate.
class RepeatForever : public Action {
public:
    // Null action gives null (logged).
    static RefPtr<RepeatForever> create(FiniteTimeAction* action);

    bool init(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    RefPtr<Action> clone() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    CompositeAction* innerComposite_ = nullptr;
    double elapsed_ = 0;  // time into the current run
    unsigned runId_ = 0;
    bool innerStarted_ = false;
};

}  // namespace eng
