#pragma once

#include "engine/scene/Scene.h"

// The pre-battle upgrade hub's scene: the upgrade layer alone.
class UpgradeScene : public eng::Scene {
public:
    // Null when the upgrade layer cannot be built.
    static eng::RefPtr<UpgradeScene> create();
    // The upgrade layer at z 0.
    bool init() override;

protected:
    ~UpgradeScene() override = default;
};
