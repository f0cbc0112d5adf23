/*
 * Draws a red and green layer into an off-screen texture and checks how the pixels are stored, how
 * they look when drawn again, and that the source node is left as it was. The fixture builds the
 * layer after the base set-up; the tests pass it to drawNode, then sample either the texture's own
 * pixels or a screen frame from drawOnScreen. Both kinds of sample count y upwards: the texture's
 * because its bottom row comes first, the screen's because designPixel takes design coordinates.
 */
#include <gtest/gtest.h>

#include "engine/GraphicsFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace eng {
namespace {

using namespace testing_support;

// A layer whose upper half is red and lower half green, as a snapshot subject.
class RenderTextureTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        writePlain("red.png", 4, 4, kRed);
        writePlain("green.png", 4, 4, kGreen);
        layer = Node::create();
        RefPtr<Sprite> top = Sprite::create("red.png");
        top->setAnchorPoint(Vec2(0, 0));
        // A 4 x 4 picture scaled by 320 and 90 covers 1280 x 360, half the screen. With lower-left
        // anchors, red fills y 360 to 720 and green y 0 to 360.
        top->setScale(320, 90);
        top->setPosition(0, 360);
        layer->addChild(top);
        RefPtr<Sprite> bottom = Sprite::create("green.png");
        bottom->setAnchorPoint(Vec2(0, 0));
        bottom->setScale(320, 90);
        layer->addChild(bottom);
    }

    std::vector<uint8_t> drawOnScreen(Node* node)
    {
        renderer->beginFrame(kBlack);
        node->visit(*renderer, VisitContext{});
        renderer->endFrame();
        return screen();
    }

    RefPtr<Node> layer;
};

TEST_F(RenderTextureTest, SnapshotShowsUprightThroughItsSpriteAndThroughAFlippedCopy)
{
    RefPtr<RenderTexture> rt = RenderTexture::create(1280, 720);
    ASSERT_TRUE(rt);
    rt->drawNode(layer);

    // The texture is stored bottom row first.
    std::vector<uint8_t> stored = rt->readPixels();
    ASSERT_EQ(stored.size(), 1280u * 720u * 4u);
    EXPECT_EQ(pixelAt(stored, 1280, 640, 100), kGreen);
    EXPECT_EQ(pixelAt(stored, 1280, 640, 620), kRed);

    struct Case {
        const char* what;
        std::function<RefPtr<Node>()> make;
        Color4B top, bottom;
    };
    // A plain sprite reads the bottom-first rows as if they were top-first, so the unflipped copy
    // shows green above red. Either kind of flip cancels that, and the render texture node must
    // come out upright by itself.
    const Case cases[] = {
        {"the render texture node", [&] { return RefPtr<Node>(rt.get()); }, kRed, kGreen},
        {"a copy flipped with setFlippedY",
         [&] {
             RefPtr<Sprite> s = Sprite::createWithTexture(rt->getTexture());
             s->setPosition(640, 360);
             s->setFlippedY(true);
             return RefPtr<Node>(s.get());
         },
         kRed, kGreen},
        {"a copy flipped with a negative y scale",
         [&] {
             RefPtr<Sprite> s = Sprite::createWithTexture(rt->getTexture());
             s->setPosition(640, 360);
             s->setScaleY(-1);
             return RefPtr<Node>(s.get());
         },
         kRed, kGreen},
        {"an unflipped copy",
         [&] {
             RefPtr<Sprite> s = Sprite::createWithTexture(rt->getTexture());
             s->setPosition(640, 360);
             return RefPtr<Node>(s.get());
         },
         kGreen, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> px = drawOnScreen(c.make());
        EXPECT_EQ(designPixel(px, 640, 600), c.top);
        EXPECT_EQ(designPixel(px, 640, 100), c.bottom);
    }
}

TEST_F(RenderTextureTest, SnapshotTakesTheNodeWhereItStandsAndKeepsItsTransformsRight)
{
    RefPtr<Node> scene = Node::create();
    RefPtr<Node> holder = Node::create();
    holder->setPosition(0, -360);  // only the red half is on screen
    scene->addChild(holder);
    holder->addChild(layer);
    std::vector<uint8_t> before = drawOnScreen(scene);

    RefPtr<RenderTexture> rt = RenderTexture::create(1280, 720);
    rt->drawNode(layer);
    std::vector<uint8_t> shot = rt->readPixels();
    EXPECT_EQ(pixelAt(shot, 1280, 640, 100), kRed);  // bottom row first: design y 100 is red
    // The shifted layer ends at y 360, so this point was not drawn and keeps the transparent clear
    // colour.
    EXPECT_EQ(pixelAt(shot, 1280, 640, 600), (Color4B{0, 0, 0, 0}));

    // Matches the frame taken before drawNode, so a transform left changed by the snapshot would
    // show up here.
    EXPECT_EQ(drawOnScreen(scene), before);
}

TEST_F(RenderTextureTest, WithoutADeviceThereIsNoRenderTexture)
{
    TextureCache::getInstance().setDevice(nullptr);
    EXPECT_FALSE(RenderTexture::create(16, 16));
    // The device goes back first, so that only the zero width can make the next create fail.
    TextureCache::getInstance().setDevice(device.get());
    EXPECT_FALSE(RenderTexture::create(0, 16));
}

}  // namespace
}  // namespace eng
