#pragma once

#include <initializer_list>

#include "engine/actions/CompositeAction.h"

namespace eng {

// Runs its parts one after the other. A part starts (reads its node) at the moment the part
// before it ends, and gets the time left over from it in the same frame; instant parts fire on
// the frame their moment falls in. If a part removes the node, the rest does not run.
class Sequence : public CompositeAction {
public:
    // Null parts are skipped with a warning; an empty sequence ends at once.
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> parts);
    static RefPtr<Sequence> create(const RefVector<FiniteTimeAction>& parts);
    // Sequence::create(a, b, c) with raw pointers or RefPtrs.
    template <class... Parts>
    static RefPtr<Sequence> create(const Parts&... parts)
    {
        return create(RefVector<FiniteTimeAction>{RefPtr<FiniteTimeAction>(parts)...});
    }

    bool init(const RefVector<FiniteTimeAction>& parts);
    void startWithTarget(Node* target) override;
    void stop() override;
    RefPtr<Action> clone() const override;

    size_t getPartCount() const { return parts_.size(); }

protected:
    void advanceParts(double elapsed) override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        CompositeAction* composite = nullptr;
        double start = 0;
        double duration = 0;
    };
    std::vector<Part> parts_;
    size_t current_ = 0;        // the part running or next to start
    bool currentStarted_ = false;
};

}  // namespace eng
