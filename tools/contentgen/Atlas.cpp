/*
 * Turns separate frame pictures into one atlas picture and the property list that tells where each
 * frame lies. For each frame, trimFrame comes first if it is to be cropped; packAtlas then places
 * the frames and draws the sheet, and plistText describes the result, so it has to run last. The
 * three share their state through the AtlasFrame records: trimming sets the trim position and
 * size, packing reads the size and sets x and y, and the list reads them all.
 */
#include "Atlas.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <sstream>
#include <string>

namespace contentgen {
namespace {

constexpr int kPadding = 2;      // keeps linear filtering from bleeding neighbours into a frame
constexpr int kMaxHeight = 4096; // the texture size every phone GPU supports

// Works character by character on the input, so an ampersand it has written itself is not escaped
// again.
std::string xmlEscape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A half-integer written exactly: "3", "-12.5".
std::string halves(int twice)
{
    char s[24];
    std::snprintf(s, sizeof s, twice % 2 == 0 ? "%.0f" : "%.1f", twice / 2.0);
    return s;
}

// One row of the atlas. Its height is that of the first frame put on it, which is the tallest as
// long as frames arrive tallest first.
struct Shelf {
    int y = 0;
    int height = 0;
    int next = 0; // where the next frame on it would start
};

// Shelf placement of frames (in the given order) within width; returns the width and height actually used.
// Writes positions only when place is true, so candidate widths can be tried cheaply.
std::pair<int, int> shelve(std::vector<AtlasFrame>& frames, const std::vector<size_t>& order, int width, bool place)
{
    // The order must run from tallest to lowest, as a frame is checked against a shelf's free
    // width but not against its height. The width must be at least that of the widest frame,
    // because a new shelf takes its first frame unchecked.
    std::vector<Shelf> shelves;
    // Starting at 1 keeps the size valid for a surface even when there are no frames.
    int usedWidth = 1, usedHeight = 1;
    for (size_t i : order) {
        AtlasFrame& f = frames[i];
        Shelf* shelf = nullptr;
        for (Shelf& s : shelves) {
            // No padding is asked for at the right edge. With a width of 10 and padding 2, two
            // frames 4 wide fit: the second starts at 6 and ends at 10.
            if (s.next + f.width <= width) {
                shelf = &s;
                break;
            }
        }
        if (shelf == nullptr) {
            int y = shelves.empty() ? 0 : shelves.back().y + shelves.back().height + kPadding;
            shelves.push_back({y, f.height, 0});
            shelf = &shelves.back();
        }
        if (place) {
            f.x = shelf->next;
            f.y = shelf->y;
        }
        usedWidth = std::max(usedWidth, shelf->next + f.width);
        usedHeight = std::max(usedHeight, shelf->y + f.height);
        shelf->next += f.width + kPadding;
    }
    return {usedWidth, usedHeight};
}

} // namespace

// Call it once per frame: a second call would measure from the cropped picture and set trimX and
// trimY back to 0. The source size is left alone, so the offset can still be worked out later.
void trimFrame(AtlasFrame& frame)
{
    cairo_surface_t* full = frame.picture;
    // Finishes any pending drawing before the pixels are read directly.
    cairo_surface_flush(full);
    int w = cairo_image_surface_get_width(full);
    int h = cairo_image_surface_get_height(full);
    int stride = cairo_image_surface_get_stride(full);
    const unsigned char* data = cairo_image_surface_get_data(full);
    if (data == nullptr) { // a surface in an error state: left whole, its failure is reported when it is written
        frame.width = w;
        frame.height = h;
        return;
    }
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            // The picture must be in ARGB32, where each pixel is a native 32-bit value with alpha
            // in the top eight bits. The shift leaves alpha alone, so even the faintest pixel
            // counts.
            if ((row[x] >> 24) != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // No pixel showed, so the box becomes the single top-left pixel; this keeps the width and
    // height below at 1.
    if (maxX < 0) {
        minX = minY = maxX = maxY = 0;
    }
    frame.trimX = minX;
    frame.trimY = minY;
    // The bounds are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    frame.width = maxX - minX + 1;
    frame.height = maxY - minY + 1;
    cairo_surface_t* cropped = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame.width, frame.height);
    cairo_surface_flush(cropped);
    unsigned char* dst = cairo_image_surface_get_data(cropped);
    int dstStride = cairo_image_surface_get_stride(cropped);
    for (int y = 0; y < frame.height; ++y) {
        // Copied row by row because the two surfaces have different strides; each row starts minX
        // pixels in, at 4 bytes a pixel.
        std::memcpy(dst + static_cast<size_t>(y) * dstStride,
                    data + static_cast<size_t>(minY + y) * stride + static_cast<size_t>(minX) * 4,
                    static_cast<size_t>(frame.width) * 4);
    }
    // Tells cairo that the pixels were changed behind its back. The full picture is destroyed
    // after this, since data points into it during the copy.
    cairo_surface_mark_dirty(cropped);
    cairo_surface_destroy(full);
    frame.picture = cropped;
}

// On failure it appends a line to error, returns null and leaves every frame's x and y untouched.
// The pictures are read but not freed, so they still belong to the caller.
cairo_surface_t* packAtlas(std::vector<AtlasFrame>& frames, int maxWidth, std::string& error)
{
    // Indices are sorted instead of the frames, so the caller's list keeps its order and plistText
    // writes it in that order.
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (frames[a].height != frames[b].height) {
            return frames[a].height > frames[b].height;
        }
        return frames[a].name < frames[b].name;
    });
    int widest = 1;
    for (const AtlasFrame& f : frames) {
        widest = std::max(widest, f.width);
    }
    if (widest > maxWidth) {
        error += "a frame is wider than the atlas limit\n";
        return nullptr;
    }
    // A limit of W that only fills U < W columns places everything exactly as a limit of U would, so the next
    // limit worth trying is U - 1: few widths are tried even for big sheets.
    int bestLimit = 0;
    long long bestArea = 0;
    int bestSide = 0;
    // Each pass measures a layout without storing it. The limit falls by at least one each time,
    // so the loop ends; for example, a limit of 100 that fills 90 columns is followed by 89.
    for (int limit = maxWidth; limit >= widest;) {
        auto [w, h] = shelve(frames, order, limit, false);
        long long area = static_cast<long long>(w) * h;
        int side = std::max(w, h);
        // Equal areas are decided by the shorter long side, so 32 x 32 is preferred to 64 x 16.
        // Layouts above kMaxHeight are passed over, but narrower limits are still tried.
        if (h <= kMaxHeight && (bestLimit == 0 || area < bestArea || (area == bestArea && side < bestSide))) {
            bestLimit = limit;
            bestArea = area;
            bestSide = side;
        }
        limit = std::min(limit, w) - 1;
    }
    // Limits tried are at least 1, so 0 can stand for no layout found.
    if (bestLimit == 0) {
        error += "the frames need an atlas taller than " + std::to_string(kMaxHeight) + "; split the sheet\n";
        return nullptr;
    }
    // Repeats the best layout, this time storing the positions; the same order and limit give the
    // same size as when it was measured.
    auto [width, height] = shelve(frames, order, bestLimit, true);
    cairo_surface_t* atlas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(atlas);
    // Copies the pixels with their alpha instead of blending them. The rectangle confines each
    // copy to its frame, so the padding stays transparent.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const AtlasFrame& f : frames) {
        cairo_set_source_surface(cr, f.picture, f.x, f.y);
        cairo_rectangle(cr, f.x, f.y, f.width, f.height);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(atlas);
    return atlas;
}

// Expects frames already placed by packAtlas and the size of the atlas it returned.
std::string plistText(const std::vector<AtlasFrame>& frames, int atlasWidth, int atlasHeight,
                      const std::string& textureFile)
{
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    o << "<plist version=\"1.0\"><dict>\n";
    o << "  <key>frames</key><dict>\n";
    for (const AtlasFrame& f : frames) {
        // The offset is the trimmed picture's centre relative to the source box's centre, y up.
        std::string offsetX = halves(2 * f.trimX + f.width - f.sourceWidth);
        // The signs are turned round because trimY counts downwards: in a box 50 high, a picture
        // 20 high at trimY 5 gives 50 - 10 - 20 = 20, written "10", above the centre.
        std::string offsetY = halves(f.sourceHeight - 2 * f.trimY - f.height);
        o << "    <key>" << xmlEscape(f.name) << "</key><dict>\n";
        o << "      <key>frame</key><string>{{" << f.x << "," << f.y << "},{" << f.width << "," << f.height
          << "}}</string>\n";
        o << "      <key>offset</key><string>{" << offsetX << "," << offsetY << "}</string>\n";
        // Fixed, because packAtlas places frames without turning them.
        o << "      <key>rotated</key><false/>\n";
        o << "      <key>sourceColorRect</key><string>{{" << f.trimX << "," << f.trimY << "},{" << f.width << ","
          << f.height << "}}</string>\n";
        o << "      <key>sourceSize</key><string>{" << f.sourceWidth << "," << f.sourceHeight << "}</string>\n";
        o << "    </dict>\n";
    }
    o << "  </dict>\n";
    o << "  <key>metadata</key><dict>\n";
    o << "    <key>format</key><integer>2</integer>\n";
    o << "    <key>size</key><string>{" << atlasWidth << "," << atlasHeight << "}</string>\n";
    o << "    <key>textureFileName</key><string>" << xmlEscape(textureFile) << "</string>\n";
    o << "  </dict>\n";
    o << "</dict></plist>\n";
    return o.str();
}

} // namespace contentgen
