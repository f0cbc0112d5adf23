#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/GraphicsFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGraphics.h"

namespace eng {
namespace {

using namespace testing_support;

// The window device on SDL's dummy video driver (no display needed): the same exact-fit
// mapping onto the window's pixels, and the handles the event pump needs.
TEST(WindowDevice, MapsTheDesignAreaOntoTheWindowAndExposesItsHandles)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SdlWindowOptions options;
    options.width = 640;
    options.height = 360;
    options.vsync = false;
    options.driver = "software";
    std::unique_ptr<GraphicsDevice> device = createSdlWindowDevice(options);
    if (!device) {
        GTEST_SKIP() << "no video driver for a window here";
    }
    ASSERT_NE(getSdlWindow(*device), nullptr);
    ASSERT_NE(getSdlRenderer(*device), nullptr);
    int ww = 0, wh = 0, pw = 0, ph = 0;
    ASSERT_TRUE(getSdlWindowSizes(*device, ww, wh, pw, ph));
    EXPECT_EQ(ww, 640);
    EXPECT_EQ(pw, device->getWidth());
    EXPECT_EQ(ph, device->getHeight());

    Renderer r(device.get());
    r.beginFrame(kBlack);
    AffineTransform at;
    at.tx = 640;
    at.ty = 360;
    r.drawSolidRect(Rect(0, 0, 640, 360), at, kBlue);  // the design area's upper right quarter
    r.endFrame();
    std::vector<uint8_t> px = device->readPixels();
    ASSERT_EQ(px.size(), static_cast<size_t>(pw) * ph * 4);
    EXPECT_EQ(rgbaAt(px, pw, pw * 3 / 4, ph / 4), kBlue);
    EXPECT_EQ(rgbaAt(px, pw, pw / 4, ph / 4), kBlack);
    EXPECT_EQ(rgbaAt(px, pw, pw * 3 / 4, ph * 3 / 4), kBlack);

    // A headless device is not a window.
    auto headless = createSdlHeadlessDevice(64, 64);
    EXPECT_EQ(getSdlWindow(*headless), nullptr);
    EXPECT_FALSE(getSdlWindowSizes(*headless, ww, wh, pw, ph));
}

}  // namespace
}  // namespace eng
