#pragma once

#include "engine/scene/Node.h"

namespace eng {

// A full-screen group inside a scene: a plain node of the design size, anchor (0, 0).
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    bool init() override;

    void describe(NodeDescription& out) const override;

protected:
    ~Layer() override = default;
};

}  // namespace eng
