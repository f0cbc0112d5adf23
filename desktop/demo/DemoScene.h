#pragma once

#include "engine/scene/Scene.h"

namespace demo {

// The demo's screen, in two pages that follow each other through a fade every second: a
// tiled floor, a row of blocks, a wheel running its frame animation, spinning stars. A touch
// drops a star where it lands; the back key ends the program. Needs the demo sheet loaded.
class DemoScene : public eng::Scene {
public:
    static eng::RefPtr<DemoScene> create(int page);
    using Scene::init;
    bool init(int page);

    int getPage() const { return page_; }

    // Seconds a page stays before the fade to the next starts, and the fade's length.
    static constexpr float kPageSeconds = 1.0f;
    static constexpr float kFadeSeconds = 0.5f;

protected:
    ~DemoScene() override = default;

private:
    void addStar(eng::Vec2 at, const std::string& name);

    int page_ = 1;
};

}  // namespace demo
