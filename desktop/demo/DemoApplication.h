#pragma once

#include "engine/app/Application.h"

namespace demo {

// Stands in for the game's application until the game provides its own: writes and loads
// its own sprite sheet, then runs the demo scene.
class DemoApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
};

}  // namespace demo
