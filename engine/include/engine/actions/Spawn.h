#pragma once

#include <initializer_list>

#include "engine/actions/CompositeAction.h"

namespace eng {

// Runs its parts together, all starting at once; it lasts as long as its longest part. Each
// part ends on its own time; instant parts fire on the first frame.
class Spawn : public CompositeAction {
public:
    // Null parts are skipped with a warning.
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> parts);
    static RefPtr<Spawn> create(const RefVector<FiniteTimeAction>& parts);
    template <class... Parts>
    static RefPtr<Spawn> create(const Parts&... parts)
    {
        return create(RefVector<FiniteTimeAction>{RefPtr<FiniteTimeAction>(parts)...});
    }

    bool init(const RefVector<FiniteTimeAction>& parts);
    void startWithTarget(Node* target) override;
    void stop() override;
    RefPtr<Action> clone() const override;

protected:
    void advanceParts(double elapsed) override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        CompositeAction* composite = nullptr;
        double duration = 0;
        bool running = false;
    };
    std::vector<Part> parts_;
};

}  // namespace eng
