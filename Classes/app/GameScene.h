#pragma once

#include "engine/scene/Scene.h"

// The battle's scene: a plain scene holding the battle layer. The name "game" tells a loading
// overlay in the same scene to start the battle music.
class GameScene {
public:
    GameScene() = delete;
    // A plain scene with GameLayer at z 0 named "game"; null when the layer cannot be built.
    static eng::RefPtr<eng::Scene> createScene();
};
