/*
 * Turns a JSON list of drawing operations into cairo calls, carried out in list order so later
 * shapes cover earlier ones. For most shapes a path is built on the context and handed to one
 * shared step that fills and outlines it; text, gradients and speckles do their own painting. The
 * context is the shared state: its transform carries over between operations, while the path is
 * left empty after each shape so the next one starts afresh. Missing or wrongly typed settings
 * mostly fall back to defaults instead of failing.
 */
#include "Painter.h"

#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

namespace contentgen {
namespace {

using Value = rapidjson::Value;

// A value of the wrong type counts as missing, so "12" in quotes yields the fallback. v must be a
// JSON object, which paint checks before it dispatches.
double num(const Value& v, const char* key, double fallback = 0.0)
{
    auto it = v.FindMember(key);
    if (it == v.MemberEnd() || !it->value.IsNumber()) {
        return fallback;
    }
    return it->value.GetDouble();
}

std::string str(const Value& v, const char* key, const char* fallback = "")
{
    auto it = v.FindMember(key);
    if (it == v.MemberEnd() || !it->value.IsString()) {
        return fallback;
    }
    return it->value.GetString();
}

bool flag(const Value& v, const char* key, bool fallback)
{
    auto it = v.FindMember(key);
    if (it == v.MemberEnd() || !it->value.IsBool()) {
        return fallback;
    }
    return it->value.GetBool();
}

// Returns false when the key is absent (nothing to paint with).
bool colour(const Value& v, const char* key, double rgba[4])
{
    auto it = v.FindMember(key);
    // A wrong type or fewer than three entries counts as absent too. rgba is then left untouched,
    // so a default the caller stored there survives.
    if (it == v.MemberEnd() || !it->value.IsArray() || it->value.Size() < 3) {
        return false;
    }
    const Value& a = it->value;
    for (unsigned i = 0; i < 4; ++i) {
        // Scales 0-255 to cairo's 0-1; a missing alpha becomes opaque. [255, 51, 0] gives 1.0,
        // 0.2, 0.0, 1.0.
        rgba[i] = i < a.Size() && a[i].IsNumber() ? a[i].GetDouble() / 255.0 : 1.0;
    }
    return true;
}

// Consumes the current path. The fill goes first and keeps the path when an outline follows, so
// the inner half of the outline lies on top of the fill.
void fillAndStroke(cairo_t* cr, const Value& op)
{
    double c[4];
    bool hasStroke = colour(op, "stroke", c);
    double fc[4];
    if (colour(op, "fill", fc)) {
        cairo_set_source_rgba(cr, fc[0], fc[1], fc[2], fc[3]);
        if (hasStroke) {
            cairo_fill_preserve(cr);
        } else {
            cairo_fill(cr);
        }
    }
    if (hasStroke) {
        cairo_set_source_rgba(cr, c[0], c[1], c[2], c[3]);
        cairo_set_line_width(cr, num(op, "lw", 2.0));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // With neither colour given nothing above has consumed the path, and it would otherwise join
    // the next shape.
    cairo_new_path(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Limits the radius to half the shorter side so that opposite corners cannot overlap: a 100 by
    // 40 box with r 30 gets 20. A zero or negative result means a plain rectangle.
    r = std::min(r, std::min(w, h) / 2.0);
    if (r <= 0.0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Without a new sub-path cairo would draw a line from any current point to the first arc. The
    // straight sides come from cairo joining each arc to the previous one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Malformed entries are dropped one by one; the result is true only if at least two usable points
// remain, the least that makes a line.
bool points(const Value& op, std::vector<std::pair<double, double>>& out)
{
    auto it = op.FindMember("pts");
    if (it == op.MemberEnd() || !it->value.IsArray()) {
        return false;
    }
    for (const Value& p : it->value.GetArray()) {
        if (p.IsArray() && p.Size() >= 2 && p[0].IsNumber() && p[1].IsNumber()) {
            out.emplace_back(p[0].GetDouble(), p[1].GetDouble());
        }
    }
    return out.size() >= 2;
}

// Gradient stops: [[t, r, g, b, a], ...].
void addStops(cairo_pattern_t* pat, const Value& op)
{
    auto it = op.FindMember("stops");
    if (it == op.MemberEnd() || !it->value.IsArray()) {
        return;
    }
    for (const Value& s : it->value.GetArray()) {
        if (!s.IsArray() || s.Size() < 4) {
            continue;
        }
        double a = s.Size() > 4 ? s[4].GetDouble() / 255.0 : 1.0;
        cairo_pattern_add_color_stop_rgba(pat, s[0].GetDouble(), s[1].GetDouble() / 255.0, s[2].GetDouble() / 255.0,
                                          s[3].GetDouble() / 255.0, a);
    }
}

// Measures with the font currently set on cr, so face and size must be chosen first. A width of
// zero or less splits at newlines only and keeps the spacing; otherwise runs of blanks collapse to
// one space. Empty text gives no lines.
std::vector<std::string> wrapLines(cairo_t* cr, const std::string& text, double width)
{
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph, '\n')) {
        if (width <= 0.0) {
            lines.push_back(paragraph);
            continue;
        }
        std::istringstream words(paragraph);
        std::string word;
        std::string line;
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            cairo_text_extents_t ext;
            cairo_text_extents(cr, candidate.c_str(), &ext);
            // A word wider than the limit still goes on a line of its own, because an empty line
            // accepts any word.
            if (ext.x_advance > width && !line.empty()) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // Also runs for an empty paragraph, so blank lines in the text keep their height.
        lines.push_back(line);
    }
    return lines;
}

void text(cairo_t* cr, const Value& op)
{
    std::string s = str(op, "text");
    double size = num(op, "size", 20.0);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           flag(op, "bold", true) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    std::vector<std::string> lines = wrapLines(cr, s, num(op, "wrap", 0.0));
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    double lineHeight = size * num(op, "leading", 1.2);
    double blockHeight = lineHeight * static_cast<double>(lines.size());
    std::string align = str(op, "align", "center");
    std::string valign = str(op, "valign", "middle");
    double x = num(op, "x");
    double top = num(op, "y");
    // y names the top, middle or bottom of the whole block. Three lines at size 20 and leading 1.2
    // are 24 each, 72 in all, so "middle" starts 36 above y. Any other value leaves y as the top.
    if (valign == "middle") {
        top -= blockHeight / 2.0;
    } else if (valign == "bottom") {
        top -= blockHeight;
    }
    double fc[4] = {1, 1, 1, 1};
    bool hasFill = colour(op, "fill", fc);
    double sc[4];
    bool hasStroke = colour(op, "stroke", sc);
    for (size_t i = 0; i < lines.size(); ++i) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, lines[i].c_str(), &ext);
        double lx = x;
        if (align == "center") {
            lx = x - ext.x_advance / 2.0;
        } else if (align == "right") {
            lx = x - ext.x_advance;
        }
        // Centre the glyphs' ascent and descent in the line box.
        double baseline = top + lineHeight * static_cast<double>(i) + (lineHeight + fe.ascent - fe.descent) / 2.0;
        cairo_move_to(cr, lx, baseline);
        cairo_text_path(cr, lines[i].c_str());
        // The outline goes under the fill, the reverse of fillAndStroke, so a thick outline does
        // not eat into the letters.
        if (hasStroke) {
            cairo_set_source_rgba(cr, sc[0], sc[1], sc[2], sc[3]);
            cairo_set_line_width(cr, num(op, "lw", 3.0));
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        if (hasFill) {
            cairo_set_source_rgba(cr, fc[0], fc[1], fc[2], fc[3]);
            cairo_fill(cr);
        }
        // Drops the path that the stroke preserved when there is no fill; otherwise it would run
        // into the next line's glyphs.
        cairo_new_path(cr);
    }
}

// Small deterministic generator for speckle textures: the same seed gives the same picture on every run.
struct Lcg {
    uint64_t state;
    double next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Keeps the top 53 bits, as many as a double holds exactly, so the result is at least 0
        // and below 1.
        return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53);
    }
};

// Scatters count small squares whose top-left corners fall inside the box; their far edges may
// pass its right and bottom sides.
void speckle(cairo_t* cr, const Value& op)
{
    Lcg rng{static_cast<uint64_t>(num(op, "seed", 1.0)) * 2654435761ULL + 1};
    double x = num(op, "x"), y = num(op, "y"), w = num(op, "w"), h = num(op, "h");
    int count = static_cast<int>(num(op, "count", 100));
    double size = num(op, "size", 2.0);
    double c[4] = {0, 0, 0, 0.2};
    // The result is ignored on purpose: without a fill colour, c stays black at 0.2 alpha.
    colour(op, "fill", c);
    for (int i = 0; i < count; ++i) {
        // Each square takes four numbers in a fixed order: x, y, size, alpha. Adding, removing or
        // swapping a draw changes the picture for every existing seed.
        double px = x + rng.next() * w;
        double py = y + rng.next() * h;
        // Ranges from half to one and a half times size, so 2 gives squares from 1 to just under 3
        // pixels.
        double s = size * (0.5 + rng.next());
        double a = c[3] * (0.4 + 0.6 * rng.next());
        cairo_set_source_rgba(cr, c[0], c[1], c[2], a);
        cairo_rectangle(cr, px, py, s, s);
        cairo_fill(cr);
    }
}

} // namespace

// An ops value that is not an array draws nothing and adds no error, and entries that are not
// objects are passed over silently.
void paint(cairo_t* cr, const Value& ops, std::string& error)
{
    if (!ops.IsArray()) {
        return;
    }
    for (const Value& op : ops.GetArray()) {
        if (!op.IsObject()) {
            continue;
        }
        std::string kind = str(op, "op");
        if (kind == "rect") {
            roundedRect(cr, num(op, "x"), num(op, "y"), num(op, "w"), num(op, "h"), num(op, "r"));
            fillAndStroke(cr, op);
        } else if (kind == "ellipse") {
            double rx = num(op, "rx", 1.0), ry = num(op, "ry", rx);
            // A zero scale has no inverse and would put the cairo context into an error state,
            // which stops all later drawing.
            if (rx <= 0.0 || ry <= 0.0) {
                continue;
            }
            cairo_save(cr);
            cairo_translate(cr, num(op, "cx"), num(op, "cy"));
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            // Restoring before painting keeps the ellipse, since the path is not part of the saved
            // state, but undoes the scale, so the outline has even width.
            cairo_restore(cr);
            fillAndStroke(cr, op);
        } else if (kind == "arc") {
            // Angles are in degrees from the positive x axis and, with y pointing down, run
            // clockwise on screen. The defaults give a full circle.
            double a0 = num(op, "a0") * M_PI / 180.0, a1 = num(op, "a1", 360.0) * M_PI / 180.0;
            cairo_new_sub_path(cr);
            cairo_arc(cr, num(op, "cx"), num(op, "cy"), num(op, "r", 1.0), a0, a1);
            if (flag(op, "pie", false)) {
                cairo_line_to(cr, num(op, "cx"), num(op, "cy"));
                cairo_close_path(cr);
            }
            fillAndStroke(cr, op);
        } else if (kind == "poly" || kind == "line") {
            std::vector<std::pair<double, double>> pts;
            if (!points(op, pts)) {
                continue;
            }
            cairo_move_to(cr, pts[0].first, pts[0].second);
            for (size_t i = 1; i < pts.size(); ++i) {
                cairo_line_to(cr, pts[i].first, pts[i].second);
            }
            // Closing matters for the outline only: cairo closes open paths by itself when
            // filling, so a "line" with a fill colour is filled as well.
            if (kind == "poly") {
                cairo_close_path(cr);
            }
            fillAndStroke(cr, op);
        } else if (kind == "text") {
            text(cr, op);
        } else if (kind == "lgrad" || kind == "rgrad") {
            cairo_pattern_t* pat = kind == "lgrad"
                ? cairo_pattern_create_linear(num(op, "x0"), num(op, "y0"), num(op, "x1"), num(op, "y1"))
                : cairo_pattern_create_radial(num(op, "cx"), num(op, "cy"), 0, num(op, "cx"), num(op, "cy"),
                                              num(op, "r", 1.0));
            addStops(pat, op);
            cairo_set_source(cr, pat);
            auto area = op.FindMember("area");
            // With a four-element area the gradient fills that box, rounded by r_corner since r is
            // the radial gradient's radius. Otherwise it covers the whole clip region.
            if (area != op.MemberEnd() && area->value.IsArray() && area->value.Size() == 4) {
                const Value& a = area->value;
                roundedRect(cr, a[0].GetDouble(), a[1].GetDouble(), a[2].GetDouble(), a[3].GetDouble(),
                            num(op, "r_corner"));
                cairo_fill(cr);
            } else {
                cairo_paint(cr);
            }
            // The context holds its own reference to the source, so this gives up only the one
            // from creation.
            cairo_pattern_destroy(pat);
        } else if (kind == "speckle") {
            speckle(cr, op);
        } else if (kind == "save") {
            // Stays in force until a "restore" operation, so the two must pair up in the list.
            // Points are scaled first, then rotated, then moved: with sx 2, rotate 90 and tx 10,
            // (1, 0) ends at (10, 2).
            cairo_save(cr);
            cairo_translate(cr, num(op, "tx"), num(op, "ty"));
            cairo_rotate(cr, num(op, "rotate") * M_PI / 180.0);
            cairo_scale(cr, num(op, "sx", 1.0), num(op, "sy", 1.0));
        } else if (kind == "restore") {
            cairo_restore(cr);
        } else if (kind == "clear") {
            // Makes the whole clip region transparent; the save and restore keep the clearing
            // operator from leaking into later operations.
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            // An entry without a usable "op" string also lands here, with an empty name, and the
            // loop carries on.
            error += "unknown draw operation '" + kind + "'\n";
        }
    }
}

} // namespace contentgen
