/*
 * Draws sprites on a real device and compares sampled pixels with the expected picture, covering
 * rotated and trimmed frames, flips, missing pictures, picture changes and the texture cache. The
 * tests write small pictures and sheets, load the sheets into the shared frame cache, create
 * sprites by frame or file name, and render them with drawOnScreen. A sheet has to be loaded
 * before a sprite asks for one of its frames, or the sprite stays empty and the request counts as
 * missing.
 */
#include <gtest/gtest.h>

#include "engine/GraphicsFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace eng {
namespace {

using namespace testing_support;

// A 40 x 20 picture with a colour per quadrant, at the atlas origin as it is and again at
// (64, 0) stored turned clockwise (20 wide, 40 high), as the sheet writer packs rotated frames.
constexpr int kPicW = 40;
constexpr int kPicH = 20;
// Here y counts downwards from the top row: (5, 5) is red, (25, 5) blue, (5, 15) green and (25,
// 15) yellow. Four different colours make any turn or mirroring visible.
Color4B quadrant(int x, int y)
{
    return y < kPicH / 2 ? (x < kPicW / 2 ? kRed : kBlue) : (x < kPicW / 2 ? kGreen : kYellow);
}

class SpriteTest : public GraphicsTest {
protected:
    std::vector<uint8_t> drawOnScreen(Node* node)
    {
        renderer->beginFrame(kBlack);
        node->visit(*renderer, VisitContext{});
        renderer->endFrame();
        return screen();
    }

    void writeQuadrantSheet()
    {
        writePng("Q.png", 128, 64, [](int x, int y) {
            if (x < kPicW && y < kPicH) {
                return quadrant(x, y);
            }
            // The turned region swaps the limits: 20 wide and 40 high. At its upper-left pixel,
            // (64, 0), the formula gives picture pixel (0, 19), which is green: the lower-left
            // corner moves to the upper left in a clockwise turn.
            if (x >= 64 && x < 64 + kPicH && y < kPicW) {
                // Turned clockwise: region (rx, ry) holds picture pixel (ry, h - 1 - rx).
                return quadrant(y, kPicH - 1 - (x - 64));
            }
            return Color4B{0, 0, 0, 0};
        });
        // Both entries state the upright 40 x 20; only the rotated flag says that the second
        // region lies turned in the atlas.
        writeFile("Q.plist", sheetText({{"flat.png", 0, 0, kPicW, kPicH}, {"turned.png", 64, 0, kPicW, kPicH, true}},
                                       "Q.png", 128, 64));
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("Q.plist");
    }
};

TEST_F(SpriteTest, RotatedFramesDrawLikeUnrotatedOnesAndFlipsMirror)
{
    writeQuadrantSheet();
    struct Case {
        const char* frame;
        bool flipX, flipY;
        float scaleX;
        Color4B upperLeft, upperRight, lowerLeft, lowerRight;
    };
    // The flat and turned frames must look the same on screen. Flips apply to the picture as seen,
    // not as stored, so flipX on the turned frame swaps left and right just as a negative x scale
    // does on the flat one.
    const Case cases[] = {
        {"flat.png", false, false, 1, kRed, kBlue, kGreen, kYellow},
        {"turned.png", false, false, 1, kRed, kBlue, kGreen, kYellow},
        {"turned.png", true, false, 1, kBlue, kRed, kYellow, kGreen},
        {"turned.png", false, true, 1, kGreen, kYellow, kRed, kBlue},
        {"flat.png", false, false, -1, kBlue, kRed, kYellow, kGreen},  // mirrored by scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + (c.flipX ? " flipX" : "") + (c.flipY ? " flipY" : "") +
                     (c.scaleX < 0 ? " scale -1" : ""));
        RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_EQ(s->getContentSize(), Size(kPicW, kPicH));
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        s->setPosition(400, 300);
        s->setScale(4 * c.scaleX, 4);  // 160 x 80 around the centre
        std::vector<uint8_t> px = drawOnScreen(s);
        // The sprite covers x 320 to 480 and y 260 to 340, so the four points, 40 and 20 away from
        // the centre, fall in the middle of the quadrants.
        EXPECT_EQ(designPixel(px, 360, 320), c.upperLeft);
        EXPECT_EQ(designPixel(px, 440, 320), c.upperRight);
        EXPECT_EQ(designPixel(px, 360, 280), c.lowerLeft);
        EXPECT_EQ(designPixel(px, 440, 280), c.lowerRight);
        // This lies 10 above the top edge. A turned frame drawn without being turned back would be
        // 80 x 160, reach up to y 380 and cover it.
        EXPECT_EQ(designPixel(px, 400, 350), kBlack);
    }
}

TEST_F(SpriteTest, TrimmedFrameKeepsItsUntrimmedSizeAndSitsAtItsOffset)
{
    // The whole texture is white, so a frame stretched over its untrimmed box would show white at
    // the two points expected to be black.
    writePlain("T.png", 16, 16, kWhite);
    // A 4 x 4 picture trimmed out of a 20 x 10 box, centre 3 right and 2 up of the box centre.
    writeFile("T.plist", sheetText({{"trim.png", 0, 0, 4, 4, false, 3, 2, 20, 10}}, "T.png", 16, 16));
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("T.plist");
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName("trim.png");
    EXPECT_EQ(s->getContentSize(), Size(20, 10));
    // The box centre (10, 5) plus the offset (3, 2) gives (13, 7); taking off half of 4 x 4 leaves
    // the corner at (11, 5).
    EXPECT_EQ(s->getSpriteFrame()->getPictureRectInBox(), Rect(11, 5, 4, 4));
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(100, 100);
    s->setScale(10);  // picture over design x 210..250, y 150..190
    std::vector<uint8_t> px = drawOnScreen(s);
    EXPECT_EQ(designPixel(px, 230, 170), kWhite);
    EXPECT_EQ(designPixel(px, 200, 170), kBlack);
    EXPECT_EQ(designPixel(px, 230, 140), kBlack);
}

TEST_F(SpriteTest, MissingPicturesLeaveAnEmptySpriteAndAreCountedEveryTime)
{
    log::startCapture();
    RefPtr<Sprite> a = Sprite::createWithSpriteFrameName("nothere.png");
    RefPtr<Sprite> b = Sprite::createWithSpriteFrameName("nothere.png");
    RefPtr<Sprite> c = Sprite::create("Missing/file.png");
    std::string logged = log::takeCaptured();
    for (Sprite* s : {a.get(), b.get(), c.get()}) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getContentSize(), Size(0, 0));
        EXPECT_EQ(s->getSpriteFrame(), nullptr);
    }
    // Counted per request, not per name: two for the same frame and one for the file.
    EXPECT_EQ(FileUtils::getInstance().getMissingCount(), 3);
    // Logged once per name.
    size_t first = logged.find("nothere.png");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(logged.find("nothere.png", first + 1), std::string::npos);

    RefPtr<Node> root = Node::create();
    root->addChild(a);
    root->addChild(c);
    drawOnScreen(root);
    // Sprites without a picture are visited but must not send any quads.
    EXPECT_EQ(renderer->getLastFrameQuads(), 0);

    NodeDescription d;
    a->describe(d);
    EXPECT_EQ(d.type, "Sprite");
    // The description keeps the name that was asked for, so a missing picture can still be
    // identified.
    EXPECT_EQ(d.picture, "nothere.png");
}

TEST_F(SpriteTest, ChangingThePictureChangesSizeAndDescription)
{
    writeQuadrantSheet();
    writePlain("Blank.png", 10, 6, Color4B{0, 0, 0, 0});
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName("flat.png");
    // One description is reused throughout, so each describe call has to replace the previous
    // picture name.
    NodeDescription d;
    s->describe(d);
    EXPECT_EQ(d.picture, "flat.png");
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));

    s->setTexture("Blank.png");
    EXPECT_EQ(s->getContentSize(), Size(10, 6));
    s->describe(d);
    EXPECT_EQ(d.picture, "Blank.png");

    s->setSpriteFrame("turned.png");
    EXPECT_EQ(s->getContentSize(), Size(kPicW, kPicH));
    EXPECT_TRUE(s->isFrameDisplayed(SpriteFrameCache::getInstance().getSpriteFrameByName("turned.png")));

    s->setSpriteFrame("gone.png");
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    s->describe(d);
    EXPECT_EQ(d.picture, "gone.png");
    // Only the last change failed; a higher count would mean that one of the earlier pictures was
    // not found either.
    EXPECT_EQ(FileUtils::getInstance().getMissingCount(), 1);
}

TEST_F(SpriteTest, TextureCacheLoadsOnceAndSwitchingDeviceEmptiesTheCaches)
{
    writePlain("once.png", 4, 4, kRed);
    TextureCache& cache = TextureCache::getInstance();
    RefPtr<Texture> t1 = cache.addImage("once.png");
    RefPtr<Texture> t2 = cache.addImage("once.png");
    ASSERT_TRUE(t1);
    EXPECT_EQ(t1, t2);
    EXPECT_EQ(cache.getTextureForKey("once.png"), t1.get());
    // Puts frames into the second cache, so that the device switch below has something to empty in
    // both.
    writeQuadrantSheet();
    ASSERT_TRUE(SpriteFrameCache::getInstance().hasSpriteFrame("flat.png"));

    auto other = createSdlHeadlessDevice(64, 64);
    cache.setDevice(other.get());
    // Counts cache entries, not living textures: t1 and t2 still hold their references here.
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_FALSE(SpriteFrameCache::getInstance().hasSpriteFrame("flat.png"));
    // The second device is destroyed when this body ends, so the cache must point at the fixture's
    // device again before then.
    cache.setDevice(device.get());
}

}  // namespace
}  // namespace eng
