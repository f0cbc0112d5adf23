/*
 * Draws a small sprite sheet in memory and writes it as a picture plus a property list that says
 * where each frame lies. Frames are placed one after another into a grid of square cells, left to
 * right and then down; one running cell index drives both the painting and the text entry, so
 * pixels and coordinates stay in step. The painters know only their cell's top left corner and
 * share the canvas. The picture is saved before the list, and the list's path is returned only
 * when both writes succeed.
 */
#include "DemoSheet.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/base/Log.h"
#include "engine/math/Vec2.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GraphicsDevice.h"

namespace demo {
namespace {

// Cell side in pixels. The painters' centres and radii are written as plain numbers for 64, so
// changing this alone would leave the shapes off centre.
constexpr int kCell = 64;
constexpr int kColumns = 4;
// Four by three gives 12 cells for 11 frames (8 runner, star, block, tile); the last cell stays
// transparent.
constexpr int kRows = 3;

struct Canvas {
    int width, height;
    std::vector<uint8_t> rgba;

    // Zero fill makes every pixel transparent black, so painters may skip what lies outside their
    // shape.
    Canvas(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w * h * 4), 0) {}

    void put(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
    {
        // Pixels outside the canvas are dropped, which keeps the index below within the buffer.
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return;
        }
        // Rows run from the top, four bytes a pixel: on the 256 wide canvas, (1, 2) starts at byte
        // (2 * 256 + 1) * 4 = 2052. The pixel is overwritten, not blended.
        uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = a;
    }
};

// The runner: a wheel whose spoke turns by 45 degrees from frame to frame.
void paintRunner(Canvas& c, int ox, int oy, int frame)
{
    float angle = static_cast<float>(frame) * eng::kPi / 4;
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            // Pixels 0 to 63 have their middle at 31.5, so the wheel is symmetric in its cell.
            float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
            float r = std::sqrt(dx * dx + dy * dy);
            // Distance from the spoke's line through the centre.
            float along = dx * std::cos(angle) + dy * std::sin(angle);
            float across = std::fabs(-dx * std::sin(angle) + dy * std::cos(angle));
            // Rim first, then spoke, then the translucent disc. The limit on along keeps the spoke
            // to one side of the hub; a full diameter would look the same after 180 degrees and
            // leave only four distinct frames.
            if (r < 30 && r > 26) {
                c.put(ox + x, oy + y, 250, 140, 40);
            } else if (r < 26 && across < 3 && along > -4) {
                c.put(ox + x, oy + y, 255, 230, 120);
            } else if (r < 26) {
                c.put(ox + x, oy + y, 120, 50, 20, 200);
            }
        }
    }
}

void paintStar(Canvas& c, int ox, int oy)
{
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            // Sum of the axis distances, so the limit below gives a diamond.
            int d = std::abs(x - 32) + std::abs(y - 32);
            if (d < 30) {
                // Runs from 255 at the centre to 255 - 29 * 4 = 139 at the rim. A radius above 64
                // would take it below zero and wrap.
                auto shade = static_cast<uint8_t>(255 - d * 4);
                c.put(ox + x, oy + y, 255, shade, 60);
            }
        }
    }
}

void paintBlock(Canvas& c, int ox, int oy)
{
    // Leaves a transparent margin of 2 pixels, inside which the lighter border is 4 pixels wide (2
    // to 5 and 58 to 61).
    for (int y = 2; y < kCell - 2; ++y) {
        for (int x = 2; x < kCell - 2; ++x) {
            bool edge = x < 6 || y < 6 || x >= kCell - 6 || y >= kCell - 6;
            c.put(ox + x, oy + y, edge ? 200 : 60, edge ? 220 : 90, 255);
        }
    }
}

void paintTile(Canvas& c, int ox, int oy)
{
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            // Squares of 16 pixels, four to a side; the even count lets the pattern continue
            // across neighbouring tiles.
            bool check = ((x / 16) + (y / 16)) % 2 == 0;
            c.put(ox + x, oy + y, check ? 30 : 38, check ? 34 : 44, check ? 48 : 60);
        }
    }
}

std::string frameEntry(const std::string& name, int column, int row)
{
    char buf[512];
    // Output beyond 511 characters is cut, so names must stay short. They go in unescaped, so they
    // must not hold markup characters. Cell column 0, row 2 gives the frame {{0,128},{64,64}}.
    std::snprintf(buf, sizeof buf,
                  "    <key>%s</key>\n"
                  "    <dict>\n"
                  "      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
                  "      <key>offset</key><string>{0,0}</string>\n"
                  "      <key>rotated</key><false/>\n"
                  "      <key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>\n"
                  "      <key>sourceSize</key><string>{%d,%d}</string>\n"
                  "    </dict>\n",
                  name.c_str(), column * kCell, row * kCell, kCell, kCell, kCell, kCell, kCell, kCell);
    return buf;
}

}  // namespace

std::string writeDemoSheet(const std::string& dir)
{
    if (!eng::FileUtils::createDirectories(dir)) {
        ENG_LOGE("demo: cannot make %s", dir.c_str());
        return {};
    }
    Canvas canvas(kColumns * kCell, kRows * kCell);
    std::string frames;
    int cell = 0;
    // Takes the next free cell. Past the twelfth the pixels would be dropped by put, yet an entry
    // would still be written, so kRows must grow with the frames.
    auto place = [&](const std::string& name, auto paint) {
        int column = cell % kColumns, row = cell / kColumns;
        paint(column * kCell, row * kCell);
        frames += frameEntry(name, column, row);
        ++cell;
    };
    for (int i = 1; i <= kRunnerFrames; ++i) {
        // Names count from 1, angles from 0: demo_runner1.png shows the spoke unturned.
        place("demo_runner" + std::to_string(i) + ".png", [&](int x, int y) { paintRunner(canvas, x, y, i - 1); });
    }
    place(kStarFrame, [&](int x, int y) { paintStar(canvas, x, y); });
    place(kBlockFrame, [&](int x, int y) { paintBlock(canvas, x, y); });
    place(kTileFrame, [&](int x, int y) { paintTile(canvas, x, y); });

    std::string png = dir + "/demo_sheet.png";
    std::string plist = dir + "/demo_sheet.plist";
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<plist version=\"1.0\">\n"
                       "<dict>\n"
                       "  <key>frames</key>\n"
                       "  <dict>\n" +
                       frames +
                       "  </dict>\n"
                       "  <key>metadata</key>\n"
                       "  <dict>\n"
                       "    <key>format</key><integer>2</integer>\n"
                       "    <key>textureFileName</key><string>demo_sheet.png</string>\n"
                       "    <key>size</key><string>{" +
                       std::to_string(canvas.width) + "," + std::to_string(canvas.height) +
                       "}</string>\n"
                       "  </dict>\n"
                       "</dict>\n"
                       "</plist>\n";
    // A failed picture skips the list; a failed list leaves the new picture in place.
    if (!eng::savePng(png, canvas.width, canvas.height, canvas.rgba) ||
        !eng::FileUtils::writeFileAtomically(plist, text)) {
        ENG_LOGE("demo: cannot write the sheet into %s", dir.c_str());
        return {};
    }
    return plist;
}

}  // namespace demo
