#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/FontRenderer.h"
#include "engine/ui/SdlFont.h"
#include "engine/ui/Widget.h"

namespace eng::ui::testing {

// A folder of small pictures the tests load by name: "red.png", "green.png", "blue.png" (8 x 4).
inline const std::string& pictureDir()
{
    static std::string dir = [] {
        char tmpl[] = "/tmp/zerav-ui-pictures-XXXXXX";
        std::string d = ::mkdtemp(tmpl);
        auto write = [&](const char* name, uint8_t r, uint8_t g, uint8_t b) {
            std::vector<uint8_t> px(8 * 4 * 4);
            for (size_t i = 0; i < px.size(); i += 4) {
                px[i] = r;
                px[i + 1] = g;
                px[i + 2] = b;
                px[i + 3] = 255;
            }
            savePng(d + "/" + name, 8, 4, px);
        };
        write("red.png", 255, 0, 0);
        write("green.png", 0, 255, 0);
        write("blue.png", 0, 0, 255);
        return d;
    }();
    return dir;
}

// A running scene on the headless engine, with the SDL font renderer installed.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FontRenderer::setDefault(std::shared_ptr<FontRenderer>(createSdlFontRenderer()));
        HeadlessOptions options;
        options.searchPaths = {pictureDir() + "/"};
        app = std::make_unique<HeadlessApp>(options);
        scene = Scene::create();
        app->director().runWithScene(scene.get());
        app->step();
    }
    void TearDown() override
    {
        scene = nullptr;
        app.reset();
    }

    // Finger 0 down at a, moved through the points, up at the last; each event in its own frame.
    void drag(Vec2 a, std::vector<Vec2> path)
    {
        app->touchDown(0, a);
        app->step();
        for (Vec2 p : path) {
            app->touchMove(0, p);
            app->step();
        }
        app->touchUp(0, path.empty() ? a : path.back());
        app->step();
    }
    void tap(Vec2 at)
    {
        app->tap(at);
        app->step();
    }

    std::unique_ptr<HeadlessApp> app;
    RefPtr<Scene> scene;
};

// Records the phases a widget reports.
struct PhaseLog {
    std::vector<Widget::TouchEventType> phases;
    int clicks = 0;
    void attach(Widget* w)
    {
        w->addTouchEventListener([this](Ref*, Widget::TouchEventType t) { phases.push_back(t); });
        w->addClickEventListener([this](Ref*) { ++clicks; });
    }
};

}  // namespace eng::ui::testing
