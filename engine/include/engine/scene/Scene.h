#pragma once

#include "engine/scene/Node.h"

namespace eng {

// The root of a screen: a plain node of the design size (the director's visible size) with
// its anchor at the lower-left corner. The director runs one scene at a time.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;

    void describe(NodeDescription& out) const override;

protected:
    ~Scene() override = default;
};

}  // namespace eng
