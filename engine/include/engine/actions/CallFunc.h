#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace eng {

// Calls a function once, at its moment. The function may remove the node (or its parent):
// the node stays alive until the call returns and the rest of a sequence does not run.
class CallFunc : public ActionInstant {
public:
    // An empty function gives null (logged).
    static RefPtr<CallFunc> create(std::function<void()> fn);

    bool init(std::function<void()> fn);
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    std::function<void()> fn_;
};

// Same, with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    // An empty function gives null (logged).
    static RefPtr<CallFuncN> create(std::function<void(Node*)> fn);

    bool init(std::function<void(Node*)> fn);
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    std::function<void(Node*)> fn_;
};

}  // namespace eng
