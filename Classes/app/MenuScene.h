#pragma once

#include "engine/scene/Scene.h"

// The main menu's scene. createScene() is the way in from the logo scene and the result
// overlay: the menu covered for its first seconds by the loading overlay, which then starts the
// menu music. A MenuScene made by create() holds the menu alone (the ways back from the hub and
// the pause overlay) and starts the menu music unless music plays already.
class MenuScene : public eng::Scene {
public:
    // A plain scene: LoadingLayer (z 1, "loading"), then MenuLayer (z 0, "menu"). Null when either
    // layer cannot be built.
    static eng::RefPtr<eng::Scene> createScene();
    static eng::RefPtr<MenuScene> create();
    // The menu layer at z 0, unnamed; the menu music when no music plays.
    bool init() override;

protected:
    ~MenuScene() override = default;
};
