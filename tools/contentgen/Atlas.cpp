#include "Atlas.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>
#include <string>

namespace contentgen {
namespace {

constexpr int kPadding = 2;      // keeps linear filtering from bleeding neighbours into a frame
constexpr int kMaxHeight = 4096; // the texture size every phone GPU supports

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

} // namespace

cairo_surface_t* packAtlas(std::vector<AtlasFrame>& frames, int maxWidth, std::string& error)
{
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (frames[a].height != frames[b].height) {
            return frames[a].height > frames[b].height;
        }
        return frames[a].name < frames[b].name;
    });
    double area = 0.0;
    int widest = 1;
    for (const AtlasFrame& f : frames) {
        area += static_cast<double>(f.width + kPadding) * (f.height + kPadding);
        widest = std::max(widest, f.width + kPadding);
    }
    int width = 64;
    while (width < maxWidth && static_cast<double>(width) * width < area * 1.15) {
        width *= 2;
    }
    width = std::max(std::min(width, maxWidth), widest);
    if (widest > maxWidth) {
        error += "a frame is wider than the atlas limit\n";
        return nullptr;
    }
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        AtlasFrame& f = frames[i];
        if (x + f.width + kPadding > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        f.x = x;
        f.y = y;
        x += f.width + kPadding;
        shelf = std::max(shelf, f.height + kPadding);
    }
    int height = std::max(1, y + shelf);
    if (height > kMaxHeight) {
        error += "the frames need an atlas taller than " + std::to_string(kMaxHeight) + "; split the sheet\n";
        return nullptr;
    }
    cairo_surface_t* atlas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(atlas);
    for (const AtlasFrame& f : frames) {
        cairo_set_source_surface(cr, f.picture, f.x, f.y);
        cairo_rectangle(cr, f.x, f.y, f.width, f.height);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(atlas);
    return atlas;
}

std::string plistText(const std::vector<AtlasFrame>& frames, int atlasWidth, int atlasHeight,
                      const std::string& textureFile)
{
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    o << "<plist version=\"1.0\"><dict>\n";
    o << "  <key>frames</key><dict>\n";
    for (const AtlasFrame& f : frames) {
        o << "    <key>" << xmlEscape(f.name) << "</key><dict>\n";
        o << "      <key>frame</key><string>{{" << f.x << "," << f.y << "},{" << f.width << "," << f.height
          << "}}</string>\n";
        o << "      <key>offset</key><string>{0,0}</string>\n";
        o << "      <key>rotated</key><false/>\n";
        o << "      <key>sourceColorRect</key><string>{{0,0},{" << f.width << "," << f.height << "}}</string>\n";
        o << "      <key>sourceSize</key><string>{" << f.width << "," << f.height << "}</string>\n";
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
