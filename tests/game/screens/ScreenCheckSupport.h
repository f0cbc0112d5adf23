#pragma once

// Two checks over a screen's node tree, as the player sees it:
//
// Fit: every text is inside its box at the size it is drawn, measured with the engine's font
// renderer and the game font. Texts are the strings of text widgets (inside the picture of the
// nearest ancestor that shows one, clear of the texts drawn in that picture, or else on the
// screen) and the texts the content pipeline draws into pictures (read from the inventory:
// inside the innermost shape of the picture that holds them, or the picture itself; not covered
// by a widget of the same screen drawn above them; clear of the drawn texts of the pictures
// beside them).
//
// Cover: no two widgets that take touches lie within kTouchGap of each other, and while a
// modal screen is open, no widget of a screen beneath it is drawn above it.
//
// Only the active screen is looked at: the topmost modal node's subtree (or the whole tree when
// none is open); the screens beneath it are covered and checked when they are on top.

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/math/Rect.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontRenderer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace screens {

// Widgets that take touches keep at least this far apart (design units).
constexpr float kTouchGap = 4;
// A drawn text keeps this far inside the shape it sits on.
constexpr float kShapeInset = 3;
// Rounding of the measures.
constexpr float kSlack = 0.5f;

// A picture-space box, y down from the top left.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    bool contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

struct DrawnText {
    std::string text;
    float x = 0, y = 0, size = 20, leading = 1.2f, wrap = 0, stroke = 0;
    std::string align = "center", valign = "middle";
};

struct Drawing {
    float w = 0, h = 0;
    bool blank = false;  // draws nothing
    std::vector<Box> shapes;  // filled or outlined rectangles and gradient areas drawn before a text
    std::vector<std::pair<DrawnText, std::vector<Box>>> texts;  // each with the shapes drawn before it
};

inline std::string fontPath() { return eng::ui::resolveFontPath("Resourse/ZZGF.ttf"); }

inline bool measure(const std::string& s, float size, int& w, int& h)
{
    eng::ui::FontRenderer* fonts = eng::ui::FontRenderer::getDefault();
    w = h = 0;
    return fonts && fonts->measure(fontPath(), static_cast<int>(std::lround(size)), s, w, h);
}

// The lines a text is drawn in: the pipeline breaks at spaces where a line would pass the wrap width.
inline std::vector<std::string> wrapped(const DrawnText& t)
{
    std::vector<std::string> lines;
    std::istringstream paragraphs(t.text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph, '\n')) {
        if (t.wrap <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            int w = 0, h = 0;
            measure(candidate, t.size, w, h);
            if (w > t.wrap && !line.empty()) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// Where a drawn text's glyphs land in its picture, its outline included.
inline Box drawnBox(const DrawnText& t)
{
    std::vector<std::string> lines = wrapped(t);
    int widest = 0, lineHeight = 0;
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        measure(line, t.size, w, h);
        widest = std::max(widest, w);
        lineHeight = std::max(lineHeight, h);
    }
    const float step = t.size * t.leading;
    const float block = step * static_cast<float>(lines.size());
    float top = t.y;
    if (t.valign == "middle") {
        top -= block / 2;
    } else if (t.valign == "bottom") {
        top -= block;
    }
    Box b;
    b.x0 = t.align == "center" ? t.x - widest / 2.0f : t.align == "right" ? t.x - widest : t.x;
    b.x1 = b.x0 + widest;
    b.y0 = top + step / 2 - lineHeight / 2.0f;
    b.y1 = top + block - step / 2 + lineHeight / 2.0f;
    const float pad = t.stroke / 2;
    return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
}

// The inventory's drawings by frame name and picture file.
class Inventory {
public:
    explicit Inventory(const std::filesystem::path& dir)
    {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() == ".json") {
                read(entry.path());
            }
        }
    }
    const Drawing* find(const std::string& name) const
    {
        auto it = drawings.find(name);
        return it == drawings.end() ? nullptr : &it->second;
    }
    const std::map<std::string, Drawing>& all() const { return drawings; }

private:
    static float num(const rapidjson::Value& v, const char* key, float fallback = 0)
    {
        auto it = v.FindMember(key);
        return it != v.MemberEnd() && it->value.IsNumber() ? static_cast<float>(it->value.GetDouble()) : fallback;
    }
    static std::string str(const rapidjson::Value& v, const char* key, const char* fallback = "")
    {
        auto it = v.FindMember(key);
        return it != v.MemberEnd() && it->value.IsString() ? it->value.GetString() : fallback;
    }

    void drawing(const std::string& name, const rapidjson::Value& v)
    {
        Drawing d;
        d.w = v["size"][0].GetFloat();
        d.h = v["size"][1].GetFloat();
        d.blank = v["draw"].Empty();
        // Shapes drawn under a moved or turned origin are not followed.
        int moved = 0;
        for (const auto& op : v["draw"].GetArray()) {
            std::string kind = str(op, "op");
            if (kind == "save") {
                ++moved;
            } else if (kind == "restore") {
                moved = std::max(0, moved - 1);
            } else if (moved > 0) {
                continue;
            } else if (kind == "rect") {
                // A translucent gloss without an outline holds nothing.
                auto fill = op.FindMember("fill");
                bool gloss = !op.HasMember("stroke") && fill != op.MemberEnd() && fill->value.IsArray() &&
                             fill->value.Size() > 3 && fill->value[3].GetFloat() < 128;
                float x = num(op, "x"), y = num(op, "y");
                if (!gloss) {
                    d.shapes.push_back({x, y, x + num(op, "w"), y + num(op, "h")});
                }
            } else if (kind == "lgrad" && op.HasMember("area")) {
                const auto& a = op["area"];
                float x = a[0].GetFloat(), y = a[1].GetFloat();
                d.shapes.push_back({x, y, x + a[2].GetFloat(), y + a[3].GetFloat()});
            } else if (kind == "text") {
                DrawnText t;
                t.text = str(op, "text");
                t.x = num(op, "x");
                t.y = num(op, "y");
                t.size = num(op, "size", 20);
                t.leading = num(op, "leading", 1.2f);
                t.wrap = num(op, "wrap");
                t.align = str(op, "align", "center");
                t.valign = str(op, "valign", "middle");
                t.stroke = op.HasMember("stroke") ? num(op, "lw", 3) : 0;
                d.texts.emplace_back(t, d.shapes);
            }
        }
        drawings[name] = std::move(d);
    }

    void read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse(s.str().c_str());
        if (doc.HasParseError() || !doc.IsObject()) {
            return;
        }
        if (doc.HasMember("sheets")) {
            for (const auto& sheet : doc["sheets"].GetArray()) {
                for (const auto& frame : sheet["frames"].GetArray()) {
                    drawing(frame["name"].GetString(), frame);
                }
            }
        }
        if (doc.HasMember("pictures")) {
            for (const auto& picture : doc["pictures"].GetArray()) {
                drawing(picture["file"].GetString(), picture);
            }
        }
    }

    std::map<std::string, Drawing> drawings;
};

inline std::string describeRect(const eng::Rect& r)
{
    char s[96];
    std::snprintf(s, sizeof s, "(%.0f, %.0f) %.0f x %.0f", r.getMinX(), r.getMinY(), r.size.width, r.size.height);
    return s;
}

inline std::string nameOf(const eng::Node* n)
{
    eng::NodeDescription d;
    n->describe(d);
    std::string name = n->getName().empty() ? d.type : n->getName();
    if (!d.picture.empty()) {
        name += " [" + d.picture + "]";
    }
    return name;
}

inline eng::Rect worldRect(const eng::Node* n)
{
    const eng::Size& s = n->getContentSize();
    return n->getNodeToWorldTransform().applyRect(eng::Rect(0, 0, s.width, s.height));
}

inline bool inside(const eng::Rect& inner, const eng::Rect& outer, float inset = 0)
{
    return inner.getMinX() >= outer.getMinX() + inset - kSlack && inner.getMaxX() <= outer.getMaxX() - inset + kSlack &&
           inner.getMinY() >= outer.getMinY() + inset - kSlack && inner.getMaxY() <= outer.getMaxY() - inset + kSlack;
}

// Overlap of two rectangles grown by grow on every side (0 when apart).
inline float overlapArea(const eng::Rect& a, const eng::Rect& b, float grow = 0)
{
    float w = std::min(a.getMaxX() + grow, b.getMaxX() + grow) - std::max(a.getMinX() - grow, b.getMinX() - grow);
    float h = std::min(a.getMaxY() + grow, b.getMaxY() + grow) - std::max(a.getMinY() - grow, b.getMinY() - grow);
    return w > 0 && h > 0 ? w * h : 0;
}

inline bool isAncestor(const eng::Node* a, const eng::Node* b)
{
    for (const eng::Node* p = b->getParent(); p != nullptr; p = p->getParent()) {
        if (p == a) {
            return true;
        }
    }
    return false;
}

// The visible nodes under root in drawing order.
inline void drawOrder(eng::Node* node, std::vector<eng::Node*>& out)
{
    if (!node->isVisible()) {
        return;
    }
    std::vector<eng::Node*> kids;
    for (const auto& c : node->getChildren()) {
        kids.push_back(c.get());
    }
    std::stable_sort(kids.begin(), kids.end(), [](const eng::Node* a, const eng::Node* b) {
        return a->getLocalZOrder() != b->getLocalZOrder() ? a->getLocalZOrder() < b->getLocalZOrder()
                                                          : a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) {
        drawOrder(kids[i], out);
    }
    out.push_back(node);
    for (; i < kids.size(); ++i) {
        drawOrder(kids[i], out);
    }
}

inline std::string pictureOf(const eng::Node* n)
{
    eng::NodeDescription d;
    n->describe(d);
    return d.picture;
}

// A picture-space box of a node's picture in world coordinates.
inline eng::Rect worldBox(const eng::Node* n, const Drawing& d, const Box& b)
{
    const eng::Size& s = n->getContentSize();
    const float kx = d.w > 0 ? s.width / d.w : 1;
    const float ky = d.h > 0 ? s.height / d.h : 1;
    eng::Rect local(b.x0 * kx, s.height - b.y1 * ky, b.w() * kx, b.h() * ky);
    return n->getNodeToWorldTransform().applyRect(local);
}

inline bool takesTouches(const eng::Node* n)
{
    auto* w = dynamic_cast<const eng::ui::Widget*>(n);
    return w != nullptr && w->canTakeTouches() && w->getDisplayedOpacity() > 0;
}

inline bool onScreen(const eng::Rect& r)
{
    return overlapArea(r, eng::Rect(0, 0, 1280, 720)) > 0;
}

// The node the screen's input goes to: the topmost modal one, else the root.
inline eng::Node* activeScreen(eng::Node* root)
{
    eng::Node* modal = eng::Director::getInstance().getEventDispatcher().getTopModal();
    return modal != nullptr && (modal == root || isAncestor(root, modal)) ? modal : root;
}

class Checker {
public:
    explicit Checker(const Inventory& inventory) : inv(inventory) {}

    // Texts that do not fit, on the screen named where.
    std::vector<std::string> fit(eng::Node* root, const std::string& where) const
    {
        std::vector<std::string> out;
        std::vector<eng::Node*> order;
        drawOrder(activeScreen(root), order);
        for (size_t i = 0; i < order.size(); ++i) {
            eng::Node* n = order[i];
            if (n->getDisplayedOpacity() == 0) {
                continue;
            }
            if (auto* text = dynamic_cast<eng::ui::Text*>(n); text && !text->getString().empty()) {
                fitWidgetText(text, text->getString(), worldRect(text), where, out);
            }
            if (auto* button = dynamic_cast<eng::ui::Button*>(n); button && !button->getTitleText().empty()) {
                eng::ui::Text* title = button->getTitleRenderer();
                eng::Rect r = worldRect(button);
                const eng::Size& s = title->getContentSize();
                fitWidgetText(button, button->getTitleText(),
                              eng::Rect(r.getMidX() - s.width / 2, r.getMidY() - s.height / 2, s.width, s.height),
                              where, out, button);
            }
            const Drawing* d = inv.find(pictureOf(n));
            if (d == nullptr || d->texts.empty()) {
                continue;
            }
            for (const auto& [t, shapes] : d->texts) {
                fitDrawnText(n, *d, t, shapes, where, out);
                coveredText(n, *d, t, order, i, where, out);
            }
            besideTexts(n, *d, where, out);
        }
        return out;
    }

    // Widgets too close together or beneath-screen widgets drawn above an open panel.
    std::vector<std::string> cover(eng::Node* root, const std::string& where) const
    {
        std::vector<std::string> out;
        eng::Node* screen = activeScreen(root);
        std::vector<eng::Node*> mine;
        drawOrder(screen, mine);
        std::vector<eng::Node*> touchable;
        for (eng::Node* n : mine) {
            if (takesTouches(n) && onScreen(worldRect(n))) {
                touchable.push_back(n);
            }
        }
        for (size_t a = 0; a < touchable.size(); ++a) {
            for (size_t b = a + 1; b < touchable.size(); ++b) {
                if (isAncestor(touchable[a], touchable[b]) || isAncestor(touchable[b], touchable[a])) {
                    continue;
                }
                eng::Rect ra = worldRect(touchable[a]), rb = worldRect(touchable[b]);
                // A backdrop that takes the taps beside the buttons drawn on it (a cover, a scroll
                // area, a popup's background) is not in their way.
                if (inside(rb, ra)) {
                    continue;
                }
                if (overlapArea(ra, rb, kTouchGap / 2) > 0) {
                    out.push_back(where + ": " + nameOf(touchable[a]) + " " + describeRect(ra) + " and " +
                                  nameOf(touchable[b]) + " " + describeRect(rb) + " are less than " +
                                  std::to_string(static_cast<int>(kTouchGap)) + " apart");
                }
            }
        }
        if (screen == root) {
            return out;
        }
        // The open panel's drawn area: the union of its visible contents.
        std::vector<eng::Rect> panel;
        for (eng::Node* n : mine) {
            if (n != screen && n->getContentSize().width > 0 && n->getDisplayedOpacity() > 0) {
                panel.push_back(worldRect(n));
            }
        }
        std::vector<eng::Node*> all;
        drawOrder(root, all);
        auto at = std::find(all.begin(), all.end(), screen);
        for (auto it = at + (at != all.end() ? 1 : 0); it < all.end(); ++it) {
            eng::Node* n = *it;
            if (n == screen || isAncestor(screen, n) || dynamic_cast<eng::ui::Widget*>(n) == nullptr ||
                n->getDisplayedOpacity() == 0) {
                continue;
            }
            eng::Rect r = worldRect(n);
            for (const eng::Rect& p : panel) {
                if (overlapArea(r, p) > 0) {
                    out.push_back(where + ": " + nameOf(n) + " " + describeRect(r) + " of the screen beneath is drawn over the open panel " +
                                  nameOf(screen));
                    break;
                }
            }
        }
        return out;
    }

private:
    // The nearest ancestor showing a picture (the text's background), or null.
    static eng::Node* background(eng::Node* n)
    {
        for (eng::Node* p = n->getParent(); p != nullptr; p = p->getParent()) {
            if (!pictureOf(p).empty() && p->getContentSize().width > 0) {
                return p;
            }
        }
        return nullptr;
    }

    void fitWidgetText(eng::Node* n, const std::string& s, const eng::Rect& r, const std::string& where,
                       std::vector<std::string>& out, eng::Node* own = nullptr) const
    {
        eng::Node* bg = own ? own : background(n);
        const std::string what = where + ": text \"" + s + "\" of " + nameOf(n) + " " + describeRect(r);
        if (bg == nullptr) {
            if (!inside(r, eng::Rect(0, 0, 1280, 720))) {
                out.push_back(what + " leaves the screen");
            }
            return;
        }
        eng::Rect box = worldRect(bg);
        if (!inside(r, box, 2)) {
            out.push_back(what + " passes the edge of " + nameOf(bg) + " " + describeRect(box));
        }
        if (const Drawing* d = inv.find(pictureOf(bg))) {
            for (const auto& [t, shapes] : d->texts) {
                eng::Rect drawn = worldBox(bg, *d, drawnBox(t));
                if (overlapArea(r, drawn, 1) > 0) {
                    out.push_back(what + " runs into \"" + t.text + "\" drawn in " + nameOf(bg));
                }
            }
        }
    }

    void fitDrawnText(eng::Node* n, const Drawing& d, const DrawnText& t, const std::vector<Box>& shapes,
                      const std::string& where, std::vector<std::string>& out) const
    {
        // Each picture is judged once, wherever it shows.
        std::string key = pictureOf(n) + "|" + t.text + "|" + std::to_string(t.x) + "," + std::to_string(t.y);
        if (!judged.insert(key).second) {
            return;
        }
        Box b = drawnBox(t);
        Box holder{0, 0, d.w, d.h};
        float inset = 0;
        for (const Box& s : shapes) {
            if (s.contains(t.x, t.y) && s.w() * s.h() < holder.w() * holder.h() && s.w() > 0 && s.h() > 0) {
                holder = s;
                inset = kShapeInset;
            }
        }
        if (b.x0 < holder.x0 + inset - kSlack || b.x1 > holder.x1 - inset + kSlack || b.y0 < holder.y0 + inset - kSlack ||
            b.y1 > holder.y1 - inset + kSlack) {
            char s[256];
            std::snprintf(s, sizeof s, "%.0f x %.0f at size %.1f does not fit its %s %.0f x %.0f (inside %.0f)", b.w(),
                          b.h(), t.size, inset > 0 ? "shape" : "picture", holder.w(), holder.h(), inset);
            out.push_back(where + ": \"" + t.text + "\" drawn in " + pictureOf(n) + " " + s);
        }
    }

    // A drawn text under a widget of the same screen drawn above it. The cards of a scroll
    // view pass under what stands beside it.
    void coveredText(eng::Node* n, const Drawing& d, const DrawnText& t, const std::vector<eng::Node*>& order,
                     size_t index, const std::string& where, std::vector<std::string>& out) const
    {
        for (const eng::Node* p = n->getParent(); p != nullptr; p = p->getParent()) {
            if (dynamic_cast<const eng::ui::ScrollView*>(p) != nullptr) {
                return;
            }
        }
        eng::Rect drawn = worldBox(n, d, drawnBox(t));
        for (size_t j = index + 1; j < order.size(); ++j) {
            eng::Node* w = order[j];
            const Drawing* wd = inv.find(pictureOf(w));
            if (dynamic_cast<eng::ui::Widget*>(w) == nullptr || pictureOf(w).empty() || (wd && wd->blank) ||
                w->getDisplayedOpacity() == 0 ||
                isAncestor(n, w) || isAncestor(w, n)) {
                continue;
            }
            if (overlapArea(drawn, worldRect(w)) > 0) {
                out.push_back(where + ": \"" + t.text + "\" drawn in " + pictureOf(n) + " " + describeRect(drawn) +
                              " is covered by " + nameOf(w) + " " + describeRect(worldRect(w)));
                return;
            }
        }
    }

    // The drawn texts of a picture against those of the pictures beside it (same parent) and
    // inside it.
    void besideTexts(eng::Node* n, const Drawing& d, const std::string& where, std::vector<std::string>& out) const
    {
        eng::Node* parent = n->getParent();
        if (parent == nullptr) {
            return;
        }
        for (const auto& sib : parent->getChildren()) {
            eng::Node* o = sib.get();
            if (o <= n || !o->isVisible() || o->getDisplayedOpacity() == 0) {
                continue;
            }
            const Drawing* od = inv.find(pictureOf(o));
            if (od == nullptr) {
                continue;
            }
            for (const auto& [t, s1] : d.texts) {
                eng::Rect a = worldBox(n, d, drawnBox(t));
                for (const auto& [u, s2] : od->texts) {
                    eng::Rect b = worldBox(o, *od, drawnBox(u));
                    if (overlapArea(a, b) > 0) {
                        out.push_back(where + ": \"" + t.text + "\" drawn in " + nameOf(n) + " " + describeRect(a) +
                                      " and \"" + u.text + "\" drawn in " + nameOf(o) + " " + describeRect(b) +
                                      " overlap");
                    }
                }
            }
        }
    }

    const Inventory& inv;
    mutable std::set<std::string> judged;
};

inline std::string listed(const std::vector<std::string>& findings)
{
    std::string s;
    for (const std::string& f : findings) {
        s += "  " + f + "\n";
    }
    return std::to_string(findings.size()) + " findings:\n" + s;
}

}  // namespace screens
