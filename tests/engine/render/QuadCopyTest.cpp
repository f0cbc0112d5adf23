// The software device copies upright quads of one colour as rectangles and fills the rest as
// triangles. Both must draw the same picture: here each quad is drawn both ways on an off-screen
// device and the pixels compared.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr Color4B kBackground{20, 40, 90, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
// The triangle filler may take a texel's neighbour where the copy does not (the gradient below
// changes by 4 a texel), and the two blend with their own rounding.
constexpr int kTolerance = 6;

RefPtr<Texture> makeTexture(GraphicsDevice& device, int w, int h, const std::function<Color4B(int, int)>& colour)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Color4B c = colour(x, y);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return device.createTexture(w, h, rgba.data(), "test");
}

// A quad over x0..x1, y0..y1 of the target (pixels, y down) showing the texture from (u0, v0) at
// the top left to (u1, v1) at the bottom right: swapped ends mirror it. Corners in the device's
// order: lower left, lower right, upper left, upper right of the picture.
struct Quad {
    Vertex v[4];
};

Quad upright(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color4B c = kWhite)
{
    return Quad{{{x0, y1, c, u0, v1}, {x1, y1, c, u1, v1}, {x0, y0, c, u0, v0}, {x1, y0, c, u1, v0}}};
}

Quad wholeTexture(float x0, float y0, float x1, float y1, Color4B c = kWhite)
{
    return upright(x0, y0, x1, y1, 0, 0, 1, 1, c);
}

// The texture's picture turned by degrees about the centre of the target rectangle.
Quad turned(float x0, float y0, float x1, float y1, float degrees, Color4B c = kWhite)
{
    Quad q = wholeTexture(x0, y0, x1, y1, c);
    float cx = (x0 + x1) / 2;
    float cy = (y0 + y1) / 2;
    float r = degrees * 3.14159265f / 180;
    for (Vertex& v : q.v) {
        float dx = v.x - cx;
        float dy = v.y - cy;
        v.x = cx + dx * std::cos(r) - dy * std::sin(r);
        v.y = cy + dx * std::sin(r) + dy * std::cos(r);
    }
    return q;
}

Color4B pixel(const std::vector<uint8_t>& rgba, int width, int x, int y)
{
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

class QuadCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = createSdlHeadlessDevice(kWidth, kHeight);
        ASSERT_TRUE(device);
        // Smooth in both directions, so that a texel's neighbour is close but a mirror or a shift
        // by a few texels is not.
        gradient = makeTexture(*device, 16, 16, [](int x, int y) {
            return Color4B{static_cast<uint8_t>(100 + 4 * x), static_cast<uint8_t>(100 + 4 * y), 150, 255};
        });
        seeThrough = makeTexture(*device, 16, 16, [](int x, int y) {
            return Color4B{static_cast<uint8_t>(100 + 4 * x), 180, static_cast<uint8_t>(100 + 4 * y),
                           static_cast<uint8_t>(200 - 4 * y)};
        });
        target = device->createRenderTarget(kWidth, kHeight);
        ASSERT_TRUE(gradient && seeThrough && target);
    }

    struct Drawn {
        std::vector<uint8_t> pixels;
        DeviceDrawCalls calls;
    };

    Drawn draw(Texture* texture, BlendMode blend, const std::vector<Quad>& quads, bool copies, Texture* into)
    {
        setSdlQuadCopies(*device, copies);
        device->setRenderTarget(into);
        device->clear(kBackground);
        Drawn d;
        d.calls = device->drawQuads(texture, blend, &quads.front().v[0], static_cast<int>(quads.size()));
        d.pixels = device->readPixels();
        device->setRenderTarget(nullptr);
        return d;
    }

    // Where the two pictures differ by more than the tolerance, if anywhere.
    static std::string difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        if (a.size() != b.size() || a.size() != static_cast<size_t>(kWidth) * kHeight * 4) {
            return "sizes differ";
        }
        int count = 0;
        std::string first;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                Color4B p = pixel(a, kWidth, x, y);
                Color4B q = pixel(b, kWidth, x, y);
                int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
                if (d > kTolerance && count++ == 0) {
                    first = "at " + std::to_string(x) + "," + std::to_string(y) + ": copied " + std::to_string(p.r) +
                            " " + std::to_string(p.g) + " " + std::to_string(p.b) + " " + std::to_string(p.a) +
                            ", filled " + std::to_string(q.r) + " " + std::to_string(q.g) + " " +
                            std::to_string(q.b) + " " + std::to_string(q.a);
                }
            }
        }
        return count ? std::to_string(count) + " pixels, first " + first : "";
    }

    std::unique_ptr<GraphicsDevice> device;
    RefPtr<Texture> gradient;
    RefPtr<Texture> seeThrough;
    RefPtr<Texture> target;
};

TEST_F(QuadCopyTest, CopiedQuadsLookAsTheirTriangles)
{
    struct Case {
        const char* what;
        Texture* texture;
        Quad quad;
        BlendMode blend = BlendMode::Alpha;
    };
    const Case cases[] = {
        {"plain", gradient.get(), wholeTexture(10, 8, 26, 24)},
        {"a region of the texture", gradient.get(), upright(30, 30, 38, 38, 4 / 16.0f, 2 / 16.0f, 0.75f, 10 / 16.0f)},
        {"see-through texture", seeThrough.get(), wholeTexture(10, 8, 26, 24)},
        {"tinted", gradient.get(), wholeTexture(10, 8, 26, 24, {200, 120, 60, 255})},
        {"half transparent", gradient.get(), wholeTexture(10, 8, 26, 24, {255, 255, 255, 128})},
        {"tinted, transparent and see-through", seeThrough.get(), wholeTexture(10, 8, 26, 24, {180, 255, 90, 160})},
        {"additive", gradient.get(), wholeTexture(10, 8, 26, 24, {120, 60, 200, 255}), BlendMode::Additive},
        {"additive see-through", seeThrough.get(), wholeTexture(10, 8, 26, 24), BlendMode::Additive},
        {"mirrored across", gradient.get(), upright(10, 8, 26, 24, 1, 0, 0, 1)},
        {"upside down", gradient.get(), upright(10, 8, 26, 24, 0, 1, 1, 0)},
        {"mirrored both ways", seeThrough.get(), upright(10, 8, 26, 24, 1, 1, 0, 0, {255, 200, 255, 200})},
        {"scaled up unevenly", gradient.get(), wholeTexture(8, 8, 40, 56)},
        {"scaled down", gradient.get(), wholeTexture(8, 8, 16, 16)},
        {"mirrored and scaled", gradient.get(), upright(8, 8, 40, 40, 1, 0, 0, 1)},
        {"off the left and top", gradient.get(), wholeTexture(-6, -5, 10, 11)},
        {"off the right and bottom", gradient.get(), wholeTexture(88, 56, 104, 72)},
        {"scaled and off the edge", gradient.get(), wholeTexture(-16, 40, 48, 72)},
        {"mirrored and off the edge", seeThrough.get(), upright(-8, 40, 24, 72, 1, 1, 0, 0)},
        {"at a fractional place", gradient.get(), wholeTexture(10.6f, 8.3f, 26.6f, 24.3f)},
        {"off the left and top at a fractional place", gradient.get(), wholeTexture(-6.4f, -5.3f, 9.6f, 10.7f)},
        {"plain colour", nullptr, wholeTexture(10, 8, 50, 30, {200, 30, 30, 255})},
        {"plain colour, transparent", nullptr, wholeTexture(10, 8, 50, 30, {30, 200, 30, 100})},
        {"plain colour added", nullptr, wholeTexture(-4, 8, 50, 70, {100, 100, 0, 255}), BlendMode::Additive},
    };
    for (Texture* into : {static_cast<Texture*>(nullptr), target.get()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (into ? " into a render target" : " on the screen"));
            Drawn copied = draw(c.texture, c.blend, {c.quad}, true, into);
            Drawn filled = draw(c.texture, c.blend, {c.quad}, false, into);
            EXPECT_EQ(copied.calls.copies, 1);
            EXPECT_EQ(copied.calls.geometry, 0);
            EXPECT_EQ(filled.calls.copies, 0);
            EXPECT_EQ(filled.calls.geometry, 1);
            EXPECT_EQ(difference(copied.pixels, filled.pixels), "");
        }
    }
}

TEST_F(QuadCopyTest, QuadsTheCopyCannotDrawAreFilled)
{
    Quad shaded = wholeTexture(10, 8, 26, 24);
    shaded.v[3].color = Color4B{255, 0, 0, 255};
    // Stored turned: the texture's u runs down the rectangle.
    Quad across = wholeTexture(10, 8, 26, 24);
    for (Vertex& v : across.v) {
        std::swap(v.u, v.v);
    }
    struct Case {
        const char* what;
        Quad quad;
    };
    const Case cases[] = {
        {"turned", turned(10, 8, 26, 24, 30)},
        {"shaded corner by corner", shaded},
        {"texture across the rectangle", across},
        {"between texels", upright(10, 8, 26, 24, 0.5f / 16, 0, 1, 1)},
        {"beyond the texture", upright(10, 8, 26, 24, 0, 0, 1.5f, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawn d = draw(gradient.get(), BlendMode::Alpha, {c.quad}, true, nullptr);
        EXPECT_EQ(d.calls.copies, 0);
        EXPECT_EQ(d.calls.geometry, 1);
    }
}

// A sheet holds pictures side by side, and the float texture coordinates of a picture's edge
// need not come back to a whole texel: here 10 / 25 times 25 is just under 10. The picture
// shows its own texels, not a column of its neighbour.
TEST_F(QuadCopyTest, PictureCutFromASheetShowsNoneOfItsNeighbour)
{
    constexpr Color4B kLeft{255, 0, 255, 255};
    constexpr Color4B kOwn{0, 255, 0, 255};
    constexpr Color4B kRight{255, 255, 0, 255};
    RefPtr<Texture> sheet =
        makeTexture(*device, 25, 4, [&](int x, int) { return x < 10 ? kLeft : x < 20 ? kOwn : kRight; });
    ASSERT_TRUE(sheet);
    Renderer renderer(device.get());
    renderer.setDesignSize(Size(kWidth, kHeight));
    renderer.beginFrame(kBackground);
    AffineTransform at;
    at.tx = 20;
    at.ty = 20;
    renderer.drawQuad(sheet.get(), Rect(10, 0, 10, 4), false, Rect(0, 0, 10, 4), at, kWhite);
    renderer.endFrame();
    std::vector<uint8_t> px = device->readPixels();
    ASSERT_EQ(px.size(), static_cast<size_t>(kWidth) * kHeight * 4);
    // Design y up: rows 40..43 of the target.
    for (int x = 20; x < 30; ++x) {
        SCOPED_TRACE("column " + std::to_string(x));
        EXPECT_EQ(pixel(px, kWidth, x, 42), kOwn);
    }
    EXPECT_EQ(pixel(px, kWidth, 19, 42), kBackground);
    EXPECT_EQ(pixel(px, kWidth, 30, 42), kBackground);
}

// A picture moving by fractions of a pixel keeps its size: 16 texels cover 16 pixels wherever
// it stands, each texel once.
TEST_F(QuadCopyTest, PictureKeepsItsSizeBetweenPixels)
{
    Renderer renderer(device.get());
    renderer.setDesignSize(Size(kWidth, kHeight));
    const Rect picture(0, 0, 16, 16);
    for (int step = 0; step < 20; ++step) {
        AffineTransform at;
        at.tx = 20 + 0.05f * static_cast<float>(step);
        at.ty = 8 + 0.05f * static_cast<float>(step);
        SCOPED_TRACE("at " + std::to_string(at.tx) + ", " + std::to_string(at.ty));
        renderer.beginFrame(kBackground);
        renderer.drawQuad(gradient.get(), picture, false, picture, at, kWhite);
        renderer.endFrame();
        std::vector<uint8_t> px = device->readPixels();
        ASSERT_EQ(px.size(), static_cast<size_t>(kWidth) * kHeight * 4);
        std::vector<int> columns;
        std::vector<int> rows;
        for (int x = 0; x < kWidth; ++x) {
            Color4B p = pixel(px, kWidth, x, 40);
            if (!(p == kBackground)) {
                columns.push_back((p.r - 100) / 4);
            }
        }
        for (int y = 0; y < kHeight; ++y) {
            Color4B p = pixel(px, kWidth, 28, y);
            if (!(p == kBackground)) {
                rows.push_back((p.g - 100) / 4);
            }
        }
        const std::vector<int> texels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        EXPECT_EQ(columns, texels);
        EXPECT_EQ(rows, texels);
    }
}

// A plain colour rectangle in additive blend adds its light to what is below, half of it at half
// alpha, whether it is copied or filled.
TEST_F(QuadCopyTest, AdditivePlainColourAddsToWhatIsBelow)
{
    Renderer renderer(device.get());
    renderer.setDesignSize(Size(kWidth, kHeight));
    for (bool copies : {true, false}) {
        SCOPED_TRACE(copies ? "copied" : "filled");
        setSdlQuadCopies(*device, copies);
        renderer.beginFrame(kBackground);
        renderer.drawSolidRect(Rect(10, 10, 20, 20), AffineTransform{}, Color4B{100, 100, 0, 255}, BlendMode::Additive);
        renderer.drawSolidRect(Rect(40, 10, 20, 20), AffineTransform{}, Color4B{100, 100, 0, 128}, BlendMode::Additive);
        renderer.endFrame();
        std::vector<uint8_t> px = device->readPixels();
        ASSERT_EQ(px.size(), static_cast<size_t>(kWidth) * kHeight * 4);
        EXPECT_EQ(pixel(px, kWidth, 20, 44), (Color4B{120, 140, 90, 255}));
        Color4B half = pixel(px, kWidth, 50, 44);
        EXPECT_NEAR(half.r, 70, 2);
        EXPECT_NEAR(half.g, 90, 2);
        EXPECT_EQ(half.b, 90);
    }
}

// Copies and triangles of one batch are drawn in the batch's order: a turned quad between two
// upright ones covers the first and lies under the last.
TEST_F(QuadCopyTest, BatchKeepsItsOrderAcrossCopiesAndTriangles)
{
    RefPtr<Texture> sheet = makeTexture(*device, 3, 1, [](int x, int) {
        const Color4B colours[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
        return colours[x];
    });
    ASSERT_TRUE(sheet);
    auto cell = [](int i, Quad q) {
        for (Vertex& v : q.v) {
            v.u = (static_cast<float>(i) + (v.u > 0.5f ? 1.0f : 0.0f)) / 3;
        }
        return q;
    };
    std::vector<Quad> quads = {cell(0, wholeTexture(10, 10, 40, 40)), cell(1, turned(26, 26, 54, 54, 45)),
                               cell(2, wholeTexture(40, 40, 70, 62))};
    Drawn d = draw(sheet.get(), BlendMode::Alpha, quads, true, nullptr);
    EXPECT_EQ(d.calls.copies, 2);
    EXPECT_EQ(d.calls.geometry, 1);
    EXPECT_EQ(pixel(d.pixels, kWidth, 15, 15), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixel(d.pixels, kWidth, 36, 36), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixel(d.pixels, kWidth, 44, 44), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(pixel(d.pixels, kWidth, 65, 58), (Color4B{0, 0, 255, 255}));
}

TEST_F(QuadCopyTest, RendererCountsTheFramesDrawCallsAndTextureSwitches)
{
    RefPtr<Texture> a = makeTexture(*device, 8, 8, [](int, int) { return kWhite; });
    RefPtr<Texture> b = makeTexture(*device, 8, 8, [](int, int) { return kWhite; });
    ASSERT_TRUE(a && b);
    Renderer renderer(device.get());
    renderer.setDesignSize(Size(kWidth, kHeight));
    const Rect picture(0, 0, 8, 8);
    auto at = [](float x, float y, float degrees = 0) {
        float r = degrees * 3.14159265f / 180;
        AffineTransform t;
        t.a = std::cos(r);
        t.b = -std::sin(r);
        t.c = std::sin(r);
        t.d = std::cos(r);
        t.tx = x;
        t.ty = y;
        return t;
    };
    renderer.beginFrame(kBackground);
    renderer.drawQuad(a.get(), picture, false, picture, at(2, 2), kWhite);
    renderer.drawQuad(a.get(), picture, false, picture, at(12, 2), kWhite);
    renderer.drawQuad(b.get(), picture, false, picture, at(30, 20, 30), kWhite);
    renderer.drawQuad(a.get(), picture, false, picture, at(50, 2), kWhite);
    renderer.drawSolidRect(picture, at(60, 30), Color4B{0, 0, 0, 128});
    renderer.drawQuad(a.get(), picture, false, picture, at(70, 2), kWhite, BlendMode::Additive);
    renderer.drawQuad(a.get(), picture, false, picture, at(80, 2), kWhite);
    renderer.endFrame();
    RenderStats s = renderer.getLastFrameStats();
    EXPECT_EQ(s.quads, 7);
    EXPECT_EQ(s.batches, 6);
    EXPECT_EQ(s.copies, 6);
    EXPECT_EQ(s.geometryCalls, 1);
    EXPECT_EQ(s.drawCalls(), 7);
    // a, b, a, plain colour, a; the change of blend mode alone is none.
    EXPECT_EQ(s.textureSwitches, 5);

    // The figures are the frame's own, and the last frame's stay until the next one ends.
    renderer.beginFrame(kBackground);
    renderer.drawQuad(b.get(), picture, false, picture, at(2, 2), kWhite);
    EXPECT_EQ(renderer.getLastFrameStats().quads, 7);
    renderer.endFrame();
    s = renderer.getLastFrameStats();
    EXPECT_EQ(s.quads, 1);
    EXPECT_EQ(s.batches, 1);
    EXPECT_EQ(s.drawCalls(), 1);
    EXPECT_EQ(s.textureSwitches, 1);
}

}  // namespace
}  // namespace eng
