/*
 * Gives each graphics test its own headless 1280 x 720 device, renderer and scratch directory, and
 * puts the shared state back afterwards. SetUp points the texture cache and the file search paths,
 * which are process-wide, at the test's own objects, and TearDown restores what it saved. A test
 * writes pictures and sheet text into the directory, draws, then reads the screen back and
 * compares colours. The pixel helpers take tightly packed rows of four bytes a pixel and do no
 * range checks.
 */
#pragma once

// Shared by the render, sprite and sheet tests: a software device on the texture cache and a
// scratch content directory searched first.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGraphics.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace eng::testing_support {

// One pixel of RGBA rows top to bottom.
inline Color4B rgbaAt(const std::vector<uint8_t>& rgba, int width, int x, int y)
{
    // The cast comes before the multiplication so that the offset is computed in size_t rather
    // than int. At width 1280 the pixel x 2, y 1 starts at byte (1280 + 2) * 4 = 5128.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = createSdlHeadlessDevice(1280, 720);
        ASSERT_TRUE(device);
        previousDevice_ = TextureCache::getInstance().getDevice();
        TextureCache::getInstance().setDevice(device.get());
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for tests within one process. The path ends in a slash because the helpers append
        // file names to it directly.
        static int counter = 0;
        dir = (std::filesystem::temp_directory_path() /
               ("zerav_render_" + std::to_string(getpid()) + "_" + std::to_string(counter++)))
                  .string() +
              "/";
        std::filesystem::create_directories(dir);
        previousPaths_ = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({dir});
        FileUtils::getInstance().resetMissing();
        renderer = std::make_unique<Renderer>(device.get());
    }

    void TearDown() override
    {
        // The order matters: the renderer was built on a raw pointer to the device, so it goes
        // first, and the texture cache gets its old device back before this one is destroyed, or
        // it would be left with a dangling pointer.
        renderer.reset();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        AnimationCache::getInstance().removeAllAnimations();
        TextureCache::getInstance().setDevice(previousDevice_);
        device.reset();
        FileUtils::getInstance().setSearchPaths(previousPaths_);
        FileUtils::getInstance().resetMissing();
        std::error_code ignored;
        // With an error code passed in, a failed removal is ignored instead of throwing out of
        // TearDown.
        std::filesystem::remove_all(dir, ignored);
    }

    // A PNG under the scratch directory, coloured pixel by pixel (x right, y down).
    void writePng(const std::string& name, int w, int h, const std::function<Color4B(int, int)>& colour)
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
        std::filesystem::create_directories(std::filesystem::path(dir + name).parent_path());
        // A failed ASSERT returns from this helper alone; the calling test records the failure but
        // carries on.
        ASSERT_TRUE(savePng(dir + name, w, h, rgba));
    }

    void writePlain(const std::string& name, int w, int h, Color4B c)
    {
        writePng(name, w, h, [c](int, int) { return c; });
    }

    void writeFile(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(dir + name).parent_path());
        // Binary mode keeps line ends as given, and the temporary stream closes at the end of the
        // statement, so the text can be read back right away.
        std::ofstream(dir + name, std::ios::binary) << text;
    }

    // The screen as RGBA rows top to bottom.
    std::vector<uint8_t> screen() { return device->readPixels(); }

    Color4B pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) const
    {
        return rgbaAt(rgba, width, x, y);
    }
    // A screen pixel at design coordinates (y up) on the 1280 x 720 device.
    Color4B designPixel(const std::vector<uint8_t>& rgba, float x, float y) const
    {
        // Flips y, since rows run downwards: design y 0 is row 719 and y 100.5 is row 719 - 100 =
        // 619. Fractions are cut off, and y has to stay below 720.
        return pixelAt(rgba, 1280, static_cast<int>(x), 719 - static_cast<int>(y));
    }

    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<Renderer> renderer;
    std::string dir;

private:
    GraphicsDevice* previousDevice_ = nullptr;
    std::vector<std::string> previousPaths_;
};

// The sheet text our content generator writes, one entry per frame.
struct SheetEntry {
    std::string name;
    int x, y, w, h;
    bool rotated = false;
    float offsetX = 0, offsetY = 0;
    int sourceW = -1, sourceH = -1;  // -1: same as w, h
};

inline std::string sheetText(const std::vector<SheetEntry>& entries, const std::string& texture, int W, int H)
{
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>\n";
    for (const SheetEntry& e : entries) {
        int sw = e.sourceW < 0 ? e.w : e.sourceW;
        int sh = e.sourceH < 0 ? e.h : e.sourceH;
        char buf[512];
        // Width and height go out as given, also for a rotated entry. An entry longer than 511
        // characters would be cut, so names have to stay short.
        snprintf(buf, sizeof buf,
                 "<key>%s</key><dict>\n<key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
                 "<key>offset</key><string>{%g,%g}</string>\n<key>rotated</key>%s\n"
                 "<key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>\n"
                 "<key>sourceSize</key><string>{%d,%d}</string>\n</dict>\n",
                 e.name.c_str(), e.x, e.y, e.w, e.h, e.offsetX, e.offsetY, e.rotated ? "<true/>" : "<false/>", e.w,
                 e.h, sw, sh);
        s += buf;
    }
    s += "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{" +
         std::to_string(W) + "," + std::to_string(H) + "}</string><key>textureFileName</key><string>" + texture +
         "</string></dict>\n</dict></plist>\n";
    return s;
}

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

}  // namespace eng::testing_support

namespace eng {
// Lives in eng, beside Color4B, so that gtest finds it by argument-dependent lookup when a
// comparison fails. The int casts print numbers where a byte would print as a character.
inline std::ostream& operator<<(std::ostream& o, const Color4B& c)
{
    return o << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace eng
