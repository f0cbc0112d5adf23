/*
 * Draws the balance chart with cairo and saves it as a PNG: two panels of per-level means side by
 * side and, below them, the coins held after each attempt. writeChart finds the data ranges,
 * builds a Panel from each to map values to pixels, and calls drawFrame before the curves, because
 * the frame fills the panel with white. The helpers share one cairo context, whose colour, line
 * width, dash and font persist from call to call, so a step sets what it needs or relies on what
 * was set just before.
 */
#include "Chart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace balance {
namespace {

// Components run from 0 to 1, as cairo takes them.
struct Colour {
    double r, g, b;
};

Colour modeColour(int mode)
{
    switch (mode) {
    case 1:
        return {0.16, 0.58, 0.22};
    case 2:
        return {0.14, 0.38, 0.80};
    // Covers mode 3 and any other number.
    default:
        return {0.82, 0.20, 0.14};
    }
}

void setColour(cairo_t* cr, Colour c)
{
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// Dash patterns that tell apart several runs of one mode.
void setDash(cairo_t* cr, int ordinal)
{
    // Lengths of dash and gap. The first entry stands for a solid line and is passed with a count
    // of 0, which turns dashing off; cairo treats a pattern of only zeros as an error. A fifth run
    // of a mode starts again with the solid line.
    static const double patterns[][2] = {{0, 0}, {8, 4}, {2, 3}, {12, 3}};
    const double* p = patterns[ordinal % 4];
    cairo_set_dash(cr, p, p[0] > 0 ? 2 : 0, 0);
}

enum class Align { Left, Centre, Right };

// Draws in the current source colour and leaves its font and size set in the context, so code that
// measures text afterwards has to choose its own.
void text(cairo_t* cr, double x, double y, const std::string& s, double size, Align align = Align::Left,
          bool bold = false)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Shifts by the advance, the distance to where the next character would start: a text with an
    // advance of 50 begins 25 left of x when centred and 50 left when right aligned.
    double dx = align == Align::Left ? 0 : align == Align::Centre ? -e.x_advance / 2 : -e.x_advance;
    // y is the middle of the text's line.
    cairo_move_to(cr, x + dx, y + size * 0.36);
    cairo_show_text(cr, s.c_str());
}

// A step of 1, 2 or 5 times a power of ten that cuts range into about `count` pieces.
double niceStep(double range, int count)
{
    // The logarithm below needs a positive range.
    if (range <= 0) {
        return 1;
    }
    double raw = range / count;
    double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double n = raw / magnitude;
    // n lies from 1 up to 10 and is moved to a round value near it. A range of 110 in 6 pieces
    // gives raw 18.3, magnitude 10 and n 1.83, so the step is 20; with attempts, 40 in 12 pieces
    // gives 3.33 and a step of 5.
    return (n < 1.5 ? 1 : n < 3 ? 2 : n < 7 ? 5 : 10) * magnitude;
}

std::string number(double v)
{
    char buf[32];
    if (std::fabs(v) >= 10000) {
        std::snprintf(buf, sizeof buf, "%.0fk", v / 1000);
    } else if (std::fabs(v - std::round(v)) < 1e-9) {
        // The tolerance absorbs the rounding error of ticks reached by repeated addition, so they
        // print as "40", not "40.0". From 10000 on, values are shortened: 12000 becomes "12k".
        std::snprintf(buf, sizeof buf, "%.0f", v);
    } else {
        std::snprintf(buf, sizeof buf, "%.1f", v);
    }
    return buf;
}

// The first four fields are pixels, the rest the data range shown. Each range must have some
// width, since x and y divide by it. The panels are filled by position in braces, so the order of
// the fields matters.
struct Panel {
    double left, top, width, height;
    double xMin, xMax, yMin, yMax;

    double x(double v) const { return left + (v - xMin) / (xMax - xMin) * width; }
    // Pixels count downwards, so the value is taken from the bottom edge. With top 100, height 300
    // and a range of 0 to 110, the value 55 lands at 250.
    double y(double v) const { return top + height - (v - yMin) / (yMax - yMin) * height; }
};

// Frame, grid, y ticks, title and axis labels. The x ticks are the caller's.
void drawFrame(cairo_t* cr, const Panel& p, const std::string& title, const std::string& xLabel,
               const std::string& yLabel, const std::string& ySuffix)
{
    // Covers whatever was in the panel's area, so curves and ticks have to come later. No dash is
    // set in here, so the caller must have dashing turned off.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, p.left, p.top, p.width, p.height);
    cairo_fill(cr);
    double step = niceStep(p.yMax - p.yMin, 6);
    cairo_set_line_width(cr, 1);
    // Starts at the first multiple of the step inside the range, so the grid passes through round
    // numbers even with a negative minimum: from -30 in steps of 20 it begins at -20. The small
    // allowance keeps a tick that falls right on the top edge.
    for (double v = std::ceil(p.yMin / step) * step; v <= p.yMax + 1e-9; v += step) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        // Half a pixel more puts the line in the middle of a pixel row; on a whole coordinate a
        // line of width 1 would be smeared over two rows.
        cairo_move_to(cr, p.left, std::round(p.y(v)) + 0.5);
        cairo_line_to(cr, p.left + p.width, std::round(p.y(v)) + 0.5);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        text(cr, p.left - 8, p.y(v), number(v) + ySuffix, 12, Align::Right);
    }
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_rectangle(cr, p.left + 0.5, p.top + 0.5, p.width - 1, p.height - 1);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    text(cr, p.left + p.width / 2, p.top - 16, title, 16, Align::Centre, true);
    text(cr, p.left + p.width / 2, p.top + p.height + 40, xLabel, 13, Align::Centre);
    // Moves the origin to the label's centre and turns it to read upwards. Restoring takes back
    // the turn, which would otherwise tilt everything drawn later.
    cairo_save(cr);
    cairo_translate(cr, p.left - 58, p.top + p.height / 2);
    cairo_rotate(cr, -M_PI / 2);
    text(cr, 0, 0, yLabel, 13, Align::Centre);
    cairo_restore(cr);
}

void xTick(cairo_t* cr, const Panel& p, double v, const std::string& label)
{
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, std::round(p.x(v)) + 0.5, p.top + p.height);
    cairo_line_to(cr, std::round(p.x(v)) + 0.5, p.top + p.height + 5);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    text(cr, p.x(v), p.top + p.height + 16, label, 12, Align::Centre);
}

// Filled by position in braces, like Panel. dash is the ordinal given to setDash and is ignored
// for a cross.
struct LegendEntry {
    Colour colour;
    int dash = 0;
    std::string label;
    bool cross = false; // a marker in place of a line
};

// Entries one under the other in a box whose top left corner is (x, y).
void drawLegend(cairo_t* cr, double x, double y, const std::vector<LegendEntry>& entries)
{
    if (entries.empty()) {
        return;
    }
    double width = 0;
    // The box is painted before the labels, so their widths are measured first, in the same font
    // and size that text uses for them below.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    for (const auto& e : entries) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, e.label.c_str(), &ext);
        width = std::max(width, ext.x_advance);
    }
    // The label starts 46 pixels in, which leaves 6 to its right. Three entries make a box 64
    // high.
    double boxW = width + 52, boxH = 18.0 * static_cast<double>(entries.size()) + 10;
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_rectangle(cr, x, y, boxW, boxH);
    // Keeps the rectangle as the current path so that the stroke below can outline it.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        double cy = y + 14 + 18.0 * static_cast<double>(i);
        setColour(cr, e.colour);
        cairo_set_line_width(cr, 2.5);
        if (e.cross) {
            cairo_set_dash(cr, nullptr, 0, 0);
            cairo_move_to(cr, x + 20, cy - 4);
            cairo_line_to(cr, x + 28, cy + 4);
            cairo_move_to(cr, x + 28, cy - 4);
            cairo_line_to(cr, x + 20, cy + 4);
        } else {
            setDash(cr, e.dash);
            cairo_move_to(cr, x + 8, cy);
            cairo_line_to(cr, x + 40, cy);
        }
        cairo_stroke(cr);
        // Stops this entry's pattern from carrying over to whatever is drawn next.
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        text(cr, x + 46, cy, e.label, 12);
    }
}

// Strokes with the current colour, width and dash, and uses up the current path, so a line still
// being built must be stroked before this is called.
void cross(cairo_t* cr, double x, double y)
{
    cairo_move_to(cr, x - 5, y - 5);
    cairo_line_to(cr, x + 5, y + 5);
    cairo_move_to(cr, x + 5, y - 5);
    cairo_line_to(cr, x - 5, y + 5);
    cairo_stroke(cr);
}

// One panel of a value per level: a line per mode, a dot per level, a cross where not every run won.
void levelPanel(cairo_t* cr, const Panel& p, const std::vector<ModeTable>& tables, double (*value)(const Row&),
                int lastIndex)
{
    cairo_set_line_width(cr, 1);
    static const double dotted[] = {2, 3};
    // The line stands halfway between two maps, the first at 6.5. The test is strict, so a chart
    // ending exactly at a map's last level gets no line after it.
    for (int boundary = kLevelsPerMap; boundary < lastIndex; boundary += kLevelsPerMap) {
        cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
        cairo_set_dash(cr, dotted, 2, 0);
        cairo_move_to(cr, std::round(p.x(boundary + 0.5)) + 0.5, p.top);
        cairo_line_to(cr, std::round(p.x(boundary + 0.5)) + 0.5, p.top + p.height);
        cairo_stroke(cr);
    }
    // The curves below and the next drawFrame set no dash of their own, so the dotted pattern has
    // to end here.
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int map = 0; map * kLevelsPerMap < lastIndex; ++map) {
        // The middle of the levels shown, not of the full map: with lastIndex 9 the second map
        // shows levels 7 to 9 and its name goes at 6 + (3 + 1) / 2 = 8.
        double mid = map * kLevelsPerMap + (std::min(lastIndex - map * kLevelsPerMap, kLevelsPerMap) + 1) / 2.0;
        cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
        text(cr, p.x(mid), p.top + 10, "map " + std::to_string(map + 1), 11, Align::Centre);
    }
    for (int i = 1; i <= lastIndex; ++i) {
        if (i == 1 || i % 3 == 0) {
            xTick(cr, p, i, std::to_string(i));
        }
    }
    for (const ModeTable& t : tables) {
        Colour c = modeColour(t.mode);
        setColour(cr, c);
        cairo_set_line_width(cr, 2.5);
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            double x = p.x(t.rows[i].index), y = p.y(value(t.rows[i]));
            // Only consecutive levels are joined, which relies on the rows being in ascending
            // order. With rows 4, 5 and 7 the line runs from 4 to 5, and 7 shows as a marker
            // alone.
            bool joined = i > 0 && t.rows[i - 1].index == t.rows[i].index - 1;
            if (joined) {
                cairo_line_to(cr, x, y);
            } else {
                cairo_move_to(cr, x, y);
            }
        }
        // The line is stroked before any marker is drawn, which puts the markers on top and leaves
        // an empty path for them.
        cairo_stroke(cr);
        for (const Row& r : t.rows) {
            double x = p.x(r.index), y = p.y(value(r));
            // One run without a win is enough for a cross, even if the others won. It stands at
            // the mean over all of them.
            if (r.runsWon < r.runs) {
                cairo_set_line_width(cr, 2.5);
                cross(cr, x, y);
            } else {
                cairo_arc(cr, x, y, 3.5, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        }
    }
}

// The modes' colours in one row under the chart's title.
void modeLegend(cairo_t* cr, const std::vector<ModeTable>& tables, double y)
{
    std::vector<std::pair<LegendEntry, double>> items;
    // Must match the font and size of the labels drawn below, as the widths measured here place
    // the items.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    double total = 0;
    auto add = [&](LegendEntry e) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, e.label.c_str(), &ext);
        // 40 pixels for the sample before the label and 28 as the gap to the next item.
        double w = 40 + ext.x_advance + 28;
        items.emplace_back(std::move(e), w);
        total += w;
    };
    for (const ModeTable& t : tables) {
        add({modeColour(t.mode), 0, std::string("mode ") + std::to_string(t.mode) + " " + modeName(t.mode), false});
    }
    // Grey stands for every mode here; in the panels a cross has the colour of its mode.
    add({{0.3, 0.3, 0.3}, 0, "level not won (in every run)", true});
    // Centring needs the total width, which is why items are collected first and drawn afterwards.
    double x = (kChartWidth - total) / 2;
    for (const auto& [e, w] : items) {
        setColour(cr, e.colour);
        cairo_set_line_width(cr, 2.5);
        if (e.cross) {
            cross(cr, x + 18, y);
        } else {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 34, y);
            cairo_stroke(cr);
            cairo_arc(cr, x + 17, y, 3.5, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        text(cr, x + 40, y, e.label, 13);
        x += w;
    }
}

// The health axis is in percent, while the row holds a fraction.
double hpPercent(const Row& r)
{
    return r.hpLeft * 100.0;
}
double gameTime(const Row& r)
{
    return r.gameSeconds;
}

} // namespace

// Creates and releases both the surface and the context. Returns false, with a message on stderr,
// if the PNG cannot be written; missing data is no failure and gives a chart with empty panels.
bool writeChart(const std::vector<Run>& runs, const std::vector<ModeTable>& tables, const std::string& path)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kChartWidth, kChartHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.96, 0.96, 0.95);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    text(cr, kChartWidth / 2.0, 22, "Campaign balance", 20, Align::Centre, true);
    modeLegend(cr, tables, 52);

    // Starts at one full map, so the axis has a usable width even without any rows.
    int lastIndex = kLevelsPerMap;
    double longest = 0;
    for (const ModeTable& t : tables) {
        for (const Row& r : t.rows) {
            lastIndex = std::max(lastIndex, r.index);
            longest = std::max(longest, r.gameSeconds);
        }
    }
    // Half a level of room on each side keeps the first and last markers off the frame. The scale
    // goes up to 110 so that the map names have space above a line at 100%.
    Panel hp{90, 100, 480, 300, 0.5, lastIndex + 0.5, 0, 110};
    drawFrame(cr, hp, "Health left at the end of each level", "level (map boundaries dotted)", "health left", "%");
    levelPanel(cr, hp, tables, hpPercent, lastIndex);

    // Leaves 15% above the longest level, so 200 s gives an axis to 230. Without times, 60 stands
    // in, since a range of zero cannot be scaled.
    double timeTop = longest > 0 ? longest * 1.15 : 60;
    Panel time{690, 100, 480, 300, 0.5, lastIndex + 0.5, 0, timeTop};
    drawFrame(cr, time, "Game time of each level", "level (map boundaries dotted)", "game time (s)", "");
    levelPanel(cr, time, tables, gameTime, lastIndex);

    // Starting at 1 keeps the x range and the tick step valid when there are no attempts.
    std::size_t attempts = 1;
    // Both limits start at 0, so the axis includes zero and reaches below it only for negative
    // coins. They are equal only if no value differs from 0, and then the top is moved to 100.
    double coinsLow = 0, coinsHigh = 0;
    for (const Run& run : runs) {
        attempts = std::max(attempts, run.attempts.size());
        for (const Attempt& a : run.attempts) {
            coinsLow = std::min(coinsLow, static_cast<double>(a.coinsAfter));
            coinsHigh = std::max(coinsHigh, static_cast<double>(a.coinsAfter));
        }
    }
    if (coinsHigh <= coinsLow) {
        coinsHigh = coinsLow + 100;
    }
    Panel coins{90, 510, 830, 320, 0.5, attempts + 0.5, coinsLow, coinsHigh * 1.08};
    drawFrame(cr, coins, "Coins held after each attempt", "attempt of the campaign (in the order played)", "coins", "");
    // Attempts are whole, so the step is never under 1: five attempts would otherwise get ticks at
    // every half.
    double step = std::max(1.0, niceStep(static_cast<double>(attempts), 12));
    // From a step of 5 on, the ticks leave out the first attempt, so it is marked separately. With
    // a step of 1 the loop draws it already, and with 2 the labels would stand close together.
    if (step >= 5) {
        xTick(cr, coins, 1, "1");
    }
    for (double v = step; v <= static_cast<double>(attempts) + 1e-9; v += step) {
        xTick(cr, coins, v, number(v));
    }
    std::vector<LegendEntry> entries;
    // Counts the runs drawn so far for each mode and is indexed by the mode itself, so run.mode
    // must lie between 0 and kModes.
    int perMode[kModes + 1] = {};
    bool anyNoCoins = false;
    for (const Run& run : runs) {
        // Skipped before the count, so an empty run takes neither a dash pattern nor a legend
        // entry.
        if (run.attempts.empty()) {
            continue;
        }
        Colour c = modeColour(run.mode);
        int ordinal = perMode[run.mode]++;
        setColour(cr, c);
        setDash(cr, ordinal);
        cairo_set_line_width(cr, 2);
        for (std::size_t i = 0; i < run.attempts.size(); ++i) {
            // The x value is the position in the run counted from 1, so repeated tries at a level
            // each take a place of their own.
            double x = coins.x(static_cast<double>(i + 1));
            double y = coins.y(static_cast<double>(run.attempts[i].coinsAfter));
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        // A second pass, because drawing a cross in the middle of the line would stroke the part
        // built so far and change its colour. Dashing is off by now, which keeps the crosses
        // solid.
        for (std::size_t i = 0; i < run.attempts.size(); ++i) {
            if (run.attempts[i].noCoinsToFire) {
                anyNoCoins = true;
                cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
                cairo_set_line_width(cr, 2.5);
                cross(cr, coins.x(static_cast<double>(i + 1)),
                      coins.y(static_cast<double>(run.attempts[i].coinsAfter)));
            }
        }
        entries.push_back({c, ordinal, run.label, false});
    }
    if (anyNoCoins) {
        entries.push_back({{0.1, 0.1, 0.1}, 0, "no coins to fire", true});
    }
    // The legend goes in the space to the right of the panel, from x = 90 + 830 + 12 = 932.
    drawLegend(cr, coins.left + coins.width + 12, coins.top, entries);

    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // The status has to be kept, as the surface is released before the result is examined; that
    // way it is freed on failure as well.
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "balance_report: cannot write %s (%s)\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

} // namespace balance
