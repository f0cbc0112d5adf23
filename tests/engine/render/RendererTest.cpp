/*
 * Draws small scenes and checks what a frame cost in draw calls and quads, and which colours ended
 * up at chosen points. Scenes are either sprites visited with a renderer or shapes handed to it
 * directly, in both cases between beginFrame and endFrame. Counters and pixels are read only after
 * endFrame. Points are chosen in design coordinates, y upwards, and turned into device pixels for
 * the lookup. The tests share the fixture's renderer, except where one needs other screen sizes;
 * the PNG check at the end draws nothing.
 */
#include <gtest/gtest.h>

#include "engine/GraphicsFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGraphics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

namespace eng {
namespace {

using namespace testing_support;

class RendererTest : public GraphicsTest {
protected:
    // Wraps the visit in a frame of its own, so the count covers root's tree alone. The frame's
    // quad count and pixels can still be read afterwards, until another frame is drawn.
    int drawCallsFor(Node* root)
    {
        renderer->beginFrame(kBlack);
        root->visit(*renderer, VisitContext{});
        renderer->endFrame();
        return renderer->getLastFrameDrawCalls();
    }
};

TEST_F(RendererTest, QuadsOfOneTextureAndBlendShareOneDeviceCall)
{
    writePlain("a.png", 4, 4, kRed);
    writePlain("b.png", 4, 4, kBlue);
    constexpr int kSprites = 50;
    struct Case {
        const char* what;
        std::function<void(Sprite&, int)> setup;
        // The number of runs of consecutive quads with equal texture and blend mode: 50 sprites
        // alternating between two textures make 50 runs, 25 of one followed by 25 of the other
        // make 2.
        int expectedCalls;
        int expectedQuads = kSprites;
    };
    const Case cases[] = {
        {"one texture", [](Sprite& s, int) { s.setTexture("a.png"); }, 1},
        {"alternating textures", [](Sprite& s, int i) { s.setTexture(i % 2 ? "b.png" : "a.png"); }, kSprites},
        {"alternating blend",
         [](Sprite& s, int i) {
             s.setTexture("a.png");
             s.setBlendMode(i % 2 ? BlendMode::Additive : BlendMode::Alpha);
         },
         kSprites},
        {"two runs of textures", [](Sprite& s, int i) { s.setTexture(i < kSprites / 2 ? "a.png" : "b.png"); }, 2},
        {"hidden ones in between", [](Sprite& s, int i) {
             s.setTexture(i % 2 ? "b.png" : "a.png");
             // Only even sprites stay visible, and those all use a.png. The 25 hidden b.png
             // sprites must neither count as quads nor split the run, hence 1 call and 25 quads.
             s.setVisible(i % 2 == 0);
         }, 1, kSprites / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Node> root = Node::create();
        for (int i = 0; i < kSprites; ++i) {
            RefPtr<Sprite> s = Sprite::create();
            c.setup(*s, i);
            s->setPosition(static_cast<float>(10 * i), 100);
            root->addChild(s);
        }
        EXPECT_EQ(drawCallsFor(root), c.expectedCalls);
        EXPECT_EQ(renderer->getLastFrameQuads(), c.expectedQuads);
    }
}

// A white picture tinted and placed in design space lands on the device pixels exact fit says.
TEST_F(RendererTest, TintedQuadLandsWhereExactFitPutsIt)
{
    writePlain("white.png", 8, 8, kWhite);
    struct Case {
        int width, height;
    };
    for (Case c : {Case{1280, 720}, Case{640, 480}, Case{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto dev = createSdlHeadlessDevice(c.width, c.height);
        ASSERT_TRUE(dev);
        // Sprites find their picture by name through the shared cache, so it has to point at this
        // case's device before the sprite is created.
        TextureCache::getInstance().setDevice(dev.get());
        Renderer r(dev.get());
        RefPtr<Sprite> s = Sprite::create("white.png");
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(100, 100);
        s->setScale(10);  // design 100..180 on both axes
        // White times a tint is the tint itself, so the pixels can be compared exactly.
        s->setColor(Color3B{200, 100, 50});
        r.beginFrame(kBlack);
        s->visit(r, VisitContext{});
        r.endFrame();
        std::vector<uint8_t> px = dev->readPixels();
        // Each axis is scaled on its own: 640x480 gives 0.5 across and 0.667 down, so the square
        // becomes a rectangle 40 pixels wide and about 53 high.
        float sx = c.width / 1280.0f;
        float sy = c.height / 720.0f;
        // Flips y, as pixel rows run downwards: at 640x480 the design point 140, 140 is column 70,
        // row 386 (580 * 0.667, cut to a whole number).
        auto at = [&](float x, float y) {
            return pixelAt(px, c.width, static_cast<int>(x * sx), static_cast<int>((720 - y) * sy));
        };
        EXPECT_EQ(at(140, 140), (Color4B{200, 100, 50, 255}));
        EXPECT_EQ(at(102, 178), (Color4B{200, 100, 50, 255}));
        EXPECT_EQ(at(140, 190), kBlack);  // above: design y grows upwards
        EXPECT_EQ(at(140, 90), kBlack);
        EXPECT_EQ(at(190, 140), kBlack);
        EXPECT_EQ(at(90, 140), kBlack);
        s = nullptr;
        // dev is destroyed at the end of this pass, so the cache goes back to the fixture's device
        // first; the sprite is let go before the switch.
        TextureCache::getInstance().setDevice(device.get());
    }
}

TEST_F(RendererTest, OpacityAndAdditiveBlendMixWithWhatIsBelow)
{
    writePlain("white.png", 8, 8, kWhite);
    RefPtr<Node> root = Node::create();
    RefPtr<Sprite> half = Sprite::create("white.png");
    half->setPosition(100, 100);
    half->setOpacity(128);
    root->addChild(half);
    RefPtr<Sprite> base = Sprite::create("white.png");
    base->setPosition(300, 100);
    base->setColor(Color3B{100, 0, 0});
    root->addChild(base);
    // Has to be drawn after base: the sum is 100, 80, 0, whereas an opaque base on top would leave
    // 100, 0, 0.
    RefPtr<Sprite> glow = Sprite::create("white.png");
    glow->setPosition(300, 100);
    glow->setColor(Color3B{0, 80, 0});
    glow->setBlendMode(BlendMode::Additive);
    root->addChild(glow);
    drawCallsFor(root);
    std::vector<uint8_t> px = screen();
    Color4B h = designPixel(px, 100, 100);
    // White at opacity 128 over black gives about 255 * 128 / 255 = 128; the margin allows for
    // rounding in the blend.
    EXPECT_NEAR(h.r, 128, 2);
    EXPECT_EQ(designPixel(px, 300, 100), (Color4B{100, 80, 0, 255}));
}

TEST_F(RendererTest, SolidRectsAndOutlinesDrawPlainColour)
{
    renderer->beginFrame(kBlack);
    AffineTransform at;
    at.tx = 200;
    at.ty = 300;
    renderer->drawSolidRect(Rect(0, 0, 50, 20), at, kGreen);
    renderer->drawPolygonOutline({{600, 100}, {700, 100}, {700, 200}, {600, 200}}, kRed, 4);
    renderer->endFrame();
    // The rectangle and the outline's edges have no texture and the same blend mode, so they go
    // out together.
    EXPECT_EQ(renderer->getLastFrameDrawCalls(), 1);
    std::vector<uint8_t> px = screen();
    EXPECT_EQ(designPixel(px, 225, 310), kGreen);
    // The rectangle spans y 300 to 320, so this point is just above it.
    EXPECT_EQ(designPixel(px, 225, 325), kBlack);
    EXPECT_EQ(designPixel(px, 650, 100), kRed);
    // The middle of the outlined square stays black: only its edges are drawn.
    EXPECT_EQ(designPixel(px, 650, 150), kBlack);
}

TEST_F(RendererTest, TextureWhoseDeviceIsGoneDrawsNothing)
{
    auto other = createSdlHeadlessDevice(64, 64);
    std::vector<uint8_t> white(16 * 16 * 4, 255);
    RefPtr<Texture> t = other->createTexture(16, 16, white.data(), "gone");
    ASSERT_TRUE(t);
    // The reference t outlives its device; the texture's handle must then read null, and drawing
    // it must add no call.
    other.reset();
    EXPECT_EQ(t->getDeviceHandle(), nullptr);
    renderer->beginFrame(kBlack);
    renderer->drawQuad(t, Rect(0, 0, 16, 16), false, Rect(0, 0, 16, 16), AffineTransform::identity(), kWhite);
    renderer->endFrame();
    EXPECT_EQ(renderer->getLastFrameDrawCalls(), 0);
}

TEST(SavePng, RefusesPixelsThatDoNotFitTheSize)
{
    // 2 x 2 pixels of 4 bytes are exactly these 16, so here it is the missing directory that makes
    // the save fail; the 4 x 4 picture below would need 64.
    EXPECT_FALSE(savePng("/nonexistent-dir/x.png", 2, 2, std::vector<uint8_t>(16, 0)));
    EXPECT_FALSE(savePng("/tmp/zerav-short.png", 4, 4, std::vector<uint8_t>(16, 0)));
}

}  // namespace
}  // namespace eng
