// The design area in frames of other shapes: under both fits, at the phone's and the desktop's
// sizes, a tap at a button's centre (where the button is drawn in the frame) presses it; under
// bars the bars are black and a touch on one reaches nothing.

#include <stdlib.h>

#include "engine/app/Director.h"
#include "engine/backend/ViewFit.h"
#include "engine/base/Log.h"
#include "engine/render/SdlGraphics.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Button.h"

namespace {

const std::string& pictureDir()
{
    static std::string dir = [] {
        char tmpl[] = "/tmp/zerav-fit-pictures-XXXXXX";
        std::string d = ::mkdtemp(tmpl);
        std::vector<uint8_t> red(8 * 4 * 4);
        for (size_t i = 0; i < red.size(); i += 4) {
            red[i] = 255;
            red[i + 3] = 255;
        }
        eng::savePng(d + "/red.png", 8, 4, red);
        return d;
    }();
    return dir;
}

struct Shape {
    int width;
    int height;
    eng::ViewFit fit;
};

std::string nameOf(const ::testing::TestParamInfo<Shape>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
           eng::viewFitName(info.param.fit);
}

class ViewFitTap : public ::testing::TestWithParam<Shape> {};

TEST_P(ViewFitTap, TapAtTheDrawnCentrePressesTheButton)
{
    const Shape& s = GetParam();
    eng::HeadlessOptions options;
    options.searchPaths = {pictureDir() + "/"};
    options.width = s.width;
    options.height = s.height;
    eng::HeadlessApp app(options);
    eng::Director& director = app.director();
    const eng::Size design = director.getDesignResolutionSize();
    ASSERT_TRUE(eng::setSdlViewFit(*director.getGraphicsDevice(), s.fit, design));

    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    // Near a corner, where a wrong fit misses it by the most.
    eng::RefPtr<eng::ui::Button> button = eng::ui::Button::create("red.png", "red.png", "red.png");
    ASSERT_TRUE(button);
    button->setScale(20);  // 160 x 80
    button->setPosition({140, 640});
    int pressed = 0;
    button->addTouchEventListener([&](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        pressed += type == eng::ui::Widget::TouchEventType::ENDED;
    });
    scene->addChild(button.get());
    director.runWithScene(scene.get());
    app.step(1);

    const eng::Size frame(static_cast<float>(s.width), static_cast<float>(s.height));
    eng::Vec2 centre = button->convertToWorldSpace({4, 2});
    eng::Vec2 at = eng::designToFrame(s.fit, design, frame, centre);

    // The button is drawn there...
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = eng::readSdlFramePixels(*director.getGraphicsDevice(), w, h);
    ASSERT_EQ(w, s.width);
    ASSERT_EQ(h, s.height);
    size_t i = (static_cast<size_t>(at.y) * w + static_cast<size_t>(at.x)) * 4;
    EXPECT_GT(pixels[i], 200) << "no red at the button's centre (" << at.x << ", " << at.y << ")";

    // ...and a finger there lands on it.
    auto touched = eng::frameToDesign(s.fit, design, frame, at);
    ASSERT_TRUE(touched);
    app.tap(*touched);
    app.step(1);
    EXPECT_EQ(pressed, 1);

    // Under bars the corners of a frame of another shape are bars: black, and out of reach.
    eng::ViewRect view = eng::fitView(s.fit, design, frame);
    if (s.fit == eng::ViewFit::Bars && (view.x >= 2 || view.y >= 2)) {
        EXPECT_EQ(pixels[0] + pixels[1] + pixels[2], 0);
        EXPECT_FALSE(eng::frameToDesign(s.fit, design, frame, {1, 1}));
    } else {
        EXPECT_TRUE(eng::frameToDesign(s.fit, design, frame, {1, 1}));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ViewFitTap,
                         ::testing::Values(Shape{2400, 1080, eng::ViewFit::Exact}, Shape{2400, 1080, eng::ViewFit::Bars},
                                           Shape{1600, 1200, eng::ViewFit::Exact}, Shape{1600, 1200, eng::ViewFit::Bars},
                                           Shape{1280, 720, eng::ViewFit::Exact}, Shape{1280, 720, eng::ViewFit::Bars},
                                           Shape{854, 480, eng::ViewFit::Exact}, Shape{854, 480, eng::ViewFit::Bars}),
                         nameOf);

TEST(ViewFit, BarsKeepTheShapeAndCentre)
{
    const eng::Size design(1280, 720);
    eng::ViewRect wide = eng::fitView(eng::ViewFit::Bars, design, {2400, 1080});
    EXPECT_FLOAT_EQ(wide.width, 1920);
    EXPECT_FLOAT_EQ(wide.height, 1080);
    EXPECT_FLOAT_EQ(wide.x, 240);
    eng::ViewRect tall = eng::fitView(eng::ViewFit::Bars, design, {1600, 1200});
    EXPECT_FLOAT_EQ(tall.width, 1600);
    EXPECT_FLOAT_EQ(tall.height, 900);
    EXPECT_FLOAT_EQ(tall.y, 150);
    // A slide off the picture while held stays on its edge.
    eng::Vec2 edge = eng::frameToDesignClamped(eng::ViewFit::Bars, design, {2400, 1080}, {10, 540});
    EXPECT_FLOAT_EQ(edge.x, 0);
    EXPECT_FLOAT_EQ(edge.y, 360);
    EXPECT_EQ(eng::parseViewFit("bars"), eng::ViewFit::Bars);
    EXPECT_EQ(eng::parseViewFit("stretch"), std::nullopt);
}

} // namespace
