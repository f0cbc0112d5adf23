/*
 * Reads a plist that describes a texture atlas, loads the atlas picture relative to the plist's
 * folder and draws the frames as a grid of labelled cells in one output picture. The plist is
 * first walked into a list of Entry values, because the output height follows from their number. A
 * cell puts the stored rectangle back at its offset inside the untrimmed box, so the trim data can
 * be judged by eye. Failures print to stderr and return 1.
 */
#include "ContactSheet.h"

#include "ImageWriter.h"

#include <cairo.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace contentgen {
namespace {

struct Entry {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0; // the stored picture in the atlas
    int trimX = 0, trimY = 0;       // its place in the source box (y down)
    int sourceW = 0, sourceH = 0;   // the frame's logical size
};

// Skips braces, commas and spaces, so "{{2,3},{40,50}}" gives 2, 3, 40, 50. Null text gives an
// empty list. A decimal point splits a number in two, which the callers' checks on the count then
// turn away.
std::vector<int> numbersIn(const char* text)
{
    std::vector<int> out;
    const char* p = text;
    while (p != nullptr && *p != '\0') {
        if ((*p >= '0' && *p <= '9') || *p == '-') {
            char* end = nullptr;
            out.push_back(static_cast<int>(std::strtol(p, &end, 10)));
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// The value element that follows a <key> with the given text inside dict.
tinyxml2::XMLElement* valueOf(tinyxml2::XMLElement* dict, const char* key)
{
    // Keys and values are siblings in a plist dict, so the search stays on this level and does not
    // enter nested dicts. A last key with no element after it gives null.
    for (auto* k = dict->FirstChildElement("key"); k != nullptr; k = k->NextSiblingElement("key")) {
        if (k->GetText() != nullptr && std::string(k->GetText()) == key) {
            return k->NextSiblingElement();
        }
    }
    return nullptr;
}

} // namespace

int contactSheet(const std::string& plistPath, const std::string& outPng)
{
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(plistPath.c_str()) != tinyxml2::XML_SUCCESS) {
        std::fprintf(stderr, "contact sheet: cannot read %s\n", plistPath.c_str());
        return 1;
    }
    auto* root = doc.FirstChildElement("plist");
    auto* top = root != nullptr ? root->FirstChildElement("dict") : nullptr;
    auto* frames = top != nullptr ? valueOf(top, "frames") : nullptr;
    auto* meta = top != nullptr ? valueOf(top, "metadata") : nullptr;
    auto* texture = meta != nullptr ? valueOf(meta, "textureFileName") : nullptr;
    if (frames == nullptr || texture == nullptr || texture->GetText() == nullptr) {
        std::fprintf(stderr, "contact sheet: %s is not a sheet description\n", plistPath.c_str());
        return 1;
    }
    // For "out/a.plist" this is "out/". Without a slash find_last_of gives npos, and npos + 1
    // wraps to 0, so dir is empty and the current folder is used.
    std::string dir = plistPath.substr(0, plistPath.find_last_of('/') + 1);
    cairo_surface_t* atlas = cairo_image_surface_create_from_png((dir + texture->GetText()).c_str());
    if (cairo_surface_status(atlas) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contact sheet: cannot read %s%s\n", dir.c_str(), texture->GetText());
        return 1;
    }
    std::vector<Entry> entries;
    for (auto* k = frames->FirstChildElement("key"); k != nullptr; k = k->NextSiblingElement("key")) {
        auto* d = k->NextSiblingElement("dict");
        auto* rect = d != nullptr ? valueOf(d, "frame") : nullptr;
        if (rect == nullptr || rect->GetText() == nullptr) {
            continue;
        }
        std::vector<int> n = numbersIn(rect->GetText());
        if (n.size() != 4) {
            continue;
        }
        // Until trim data is found, the source box equals the stored picture at offset 0,0, which
        // makes the frame count as untrimmed.
        Entry e{k->GetText() != nullptr ? k->GetText() : "", n[0], n[1], n[2], n[3], 0, 0, n[2], n[3]};
        auto* color = valueOf(d, "sourceColorRect");
        std::vector<int> c = color != nullptr ? numbersIn(color->GetText()) : std::vector<int>();
        auto* source = valueOf(d, "sourceSize");
        std::vector<int> z = source != nullptr ? numbersIn(source->GetText()) : std::vector<int>();
        // Offset and source size are taken together or not at all, since one without the other
        // would misplace the picture.
        if (c.size() == 4 && z.size() == 2) {
            e.trimX = c[0];
            e.trimY = c[1];
            e.sourceW = z[0];
            e.sourceH = z[1];
        }
        entries.push_back(e);
    }
    // Cells are scaled down so that a sheet of large frames still fits on one review picture.
    constexpr int kCell = 200, kLabel = 28, kColumns = 8;
    // Rounds up: 17 entries give (17 + 7) / 8 = 3 rows. With no entries the height below still
    // covers one row.
    int rows = static_cast<int>((entries.size() + kColumns - 1) / kColumns);
    int width = kColumns * kCell, height = std::max(1, rows) * (kCell + kLabel);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.28);
    cairo_paint(cr);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        int cx = static_cast<int>(i % kColumns) * kCell, cy = static_cast<int>(i / kColumns) * (kCell + kLabel);
        // Checkerboard shows transparency.
        for (int yy = 0; yy < kCell; yy += 10) {
            for (int xx = 0; xx < kCell; xx += 10) {
                double g = ((xx + yy) / 10) % 2 == 0 ? 0.55 : 0.45;
                cairo_set_source_rgb(cr, g, g, g);
                cairo_rectangle(cr, cx + xx, cy + yy, 10, 10);
                cairo_fill(cr);
            }
        }
        // The whole source box is shown (outlined), with the trimmed picture at its place in it.
        double s = std::min(1.0, (kCell - 8.0) / std::max(e.sourceW, e.sourceH));
        cairo_save(cr);
        // The clip keeps a picture that reaches outside its source box from painting over other
        // cells. It must be lifted again before the label, which lies below this square.
        cairo_rectangle(cr, cx, cy, kCell, kCell);
        cairo_clip(cr);
        cairo_translate(cr, cx + (kCell - e.sourceW * s) / 2.0, cy + (kCell - e.sourceH * s) / 2.0);
        cairo_scale(cr, s, s);
        cairo_save(cr);
        cairo_set_source_rgb(cr, 0.2, 0.6, 1.0);
        // Dividing by s cancels the scale, so the line is one output pixel wide. The half-pixel
        // shift puts it just outside the box, where it hides nothing of the frame.
        cairo_set_line_width(cr, 1.0 / s);
        cairo_rectangle(cr, -0.5 / s, -0.5 / s, e.sourceW + 1.0 / s, e.sourceH + 1.0 / s);
        cairo_stroke(cr);
        cairo_restore(cr);
        // Shifts the atlas so that its pixel (x, y) lands on (trimX, trimY): with x = 100 and
        // trimX = 5 the atlas starts at -95. The rectangle then keeps neighbouring atlas frames
        // out.
        cairo_set_source_surface(cr, atlas, e.trimX - e.x, e.trimY - e.y);
        cairo_rectangle(cr, e.trimX, e.trimY, e.w, e.h);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 11);
        cairo_move_to(cr, cx + 3, cy + kCell + 12);
        cairo_show_text(cr, e.name.c_str());
        char size[64];
        if (e.w == e.sourceW && e.h == e.sourceH) {
            std::snprintf(size, sizeof size, "%dx%d", e.w, e.h);
        } else {
            std::snprintf(size, sizeof size, "%dx%d, trimmed %dx%d", e.sourceW, e.sourceH, e.w, e.h);
        }
        cairo_move_to(cr, cx + 3, cy + kCell + 25);
        cairo_show_text(cr, size);
    }
    cairo_destroy(cr);
    std::string err = writeImage(out, outPng);
    cairo_surface_destroy(out);
    cairo_surface_destroy(atlas);
    if (!err.empty()) {
        std::fprintf(stderr, "contact sheet: %s\n", err.c_str());
        return 1;
    }
    std::printf("contact sheet: %zu frames -> %s\n", entries.size(), outPng.c_str());
    return 0;
}

} // namespace contentgen
