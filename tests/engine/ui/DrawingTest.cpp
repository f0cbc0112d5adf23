#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"

namespace eng::ui::testing {
namespace {

// The drawn colour at a design point (the headless view is 1280 x 720, one pixel a unit).
Color4B pixelAt(Vec2 p)
{
    GraphicsDevice* device = Director::getInstance().getGraphicsDevice();
    std::vector<uint8_t> px = device->readPixels();
    int x = static_cast<int>(p.x);
    int y = device->getHeight() - 1 - static_cast<int>(p.y);
    size_t i = (size_t(y) * device->getWidth() + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

struct BarCase {
    LoadingBar::Direction direction;
    float percent;
    std::vector<std::pair<float, bool>> samples;  // x within the bar (0..400), shown?
};

class BarDrawing : public UiTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarDrawing, ShowsOnlyItsPercentFromItsEdge)
{
    const BarCase& c = GetParam();
    // red.png (8 x 4) stretched to 400 x 200, lower-left corner at (100, 100).
    RefPtr<LoadingBar> bar = LoadingBar::create("red.png");
    bar->setContentSize({400, 200});
    bar->setAnchorPoint({0, 0});
    bar->setPosition(100, 100);
    bar->setDirection(c.direction);
    bar->setPercent(c.percent);
    scene->addChild(bar.get());
    app->step();
    for (auto [x, shown] : c.samples) {
        Color4B px = pixelAt({100 + x, 200});
        EXPECT_EQ(px.r == 255 && px.g == 0, shown) << "x " << x << " percent " << c.percent;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BarDrawing,
    ::testing::Values(BarCase{LoadingBar::Direction::LEFT, 50, {{10, true}, {190, true}, {210, false}, {390, false}}},
                      BarCase{LoadingBar::Direction::RIGHT, 25, {{10, false}, {290, false}, {310, true}, {390, true}}},
                      BarCase{LoadingBar::Direction::LEFT, 0, {{2, false}, {200, false}}},
                      BarCase{LoadingBar::Direction::LEFT, 100, {{2, true}, {398, true}}}));

TEST_F(UiTest, DimmedButtonWithoutItsOwnPictureIsDrawnDarker)
{
    RefPtr<Button> b = Button::create("red.png");
    b->setContentSize({100, 100});
    b->setPosition(640, 360);
    scene->addChild(b.get());
    app->step();
    EXPECT_EQ(pixelAt({640, 360}).r, 255);
    b->setBright(false);
    app->step();
    Color4B dim = pixelAt({640, 360});
    EXPECT_GT(dim.r, 60);
    EXPECT_LT(dim.r, 200);
}

}  // namespace
}  // namespace eng::ui::testing

namespace eng::ui::testing {
namespace {

TEST_F(UiTest, ScrollViewCutsItsContentToItsWindow)
{
    // A 200 x 100 window at (100, 100) over a 600 x 300 red strip scrolled 100 to the left.
    RefPtr<ScrollView> view = ScrollView::create();
    view->setContentSize({200, 100});
    view->setPosition(100, 100);
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setInnerContainerSize({600, 100});
    scene->addChild(view.get());
    RefPtr<ImageView> strip = ImageView::create("red.png");
    strip->setAnchorPoint({0, 0});
    strip->setContentSize({600, 300});  // taller than the window too
    view->addChild(strip.get());
    view->jumpToPercentHorizontal(25);
    app->step();
    EXPECT_EQ(pixelAt({105, 150}).r, 255);
    EXPECT_EQ(pixelAt({295, 150}).r, 255);
    EXPECT_NE(pixelAt({305, 150}).r, 255);  // right of the window
    EXPECT_NE(pixelAt({95, 150}).r, 255);   // left of it, where the strip's start lies
    EXPECT_NE(pixelAt({200, 205}).r, 255);  // above it
}

}  // namespace
}  // namespace eng::ui::testing
