#pragma once

// What a player sees of the frame drawn last, for the panels' shot tests: its pixels at design
// places (1280 x 720, y up, one pixel a design unit on the headless view), and whether a widget
// can be seen where it stands.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/math/Rect.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/Node.h"
#include "engine/testing/HeadlessApp.h"

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    static Frame of(eng::HeadlessApp& app)
    {
        Frame f;
        if (eng::GraphicsDevice* device = app.director().getGraphicsDevice()) {
            f.width = device->getWidth();
            f.height = device->getHeight();
            f.rgba = app.pixels();
        }
        return f;
    }
    bool empty() const { return rgba.size() != static_cast<size_t>(width) * height * 4 || rgba.empty(); }

    // The pixel at a design point, as 0xRRGGBB.
    uint32_t at(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return static_cast<uint32_t>(rgba[i]) << 16 | static_cast<uint32_t>(rgba[i + 1]) << 8 | rgba[i + 2];
    }
    template <class F> void forEachIn(const eng::Rect& r, F&& f) const
    {
        const int x0 = std::max(0, static_cast<int>(r.getMinX()));
        const int x1 = std::min(width, static_cast<int>(r.getMaxX()));
        const int y0 = std::max(0, static_cast<int>(r.getMinY()));
        const int y1 = std::min(height, static_cast<int>(r.getMaxY()));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                f(x, y);
            }
        }
    }
    // How many colours the rectangle shows: a blank area shows one.
    size_t coloursIn(const eng::Rect& r) const
    {
        std::set<uint32_t> seen;
        forEachIn(r, [&](int x, int y) { seen.insert(at(x, y)); });
        return seen.size();
    }
    size_t pixelsIn(const eng::Rect& r) const
    {
        size_t n = 0;
        forEachIn(r, [&](int, int) { ++n; });
        return n;
    }
    // Pixels of the rectangle that differ from the other frame's.
    size_t differing(const Frame& other, const eng::Rect& r) const
    {
        size_t n = 0;
        forEachIn(r, [&](int x, int y) { n += at(x, y) != other.at(x, y) ? 1 : 0; });
        return n;
    }
};

// The node's content box on the screen, in design coordinates.
inline eng::Rect screenBox(const eng::Node* node)
{
    const eng::Size& size = node->getContentSize();
    const eng::Vec2 a = node->convertToWorldSpace({0, 0});
    const eng::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The frame is a picture, not an empty screen: many colours over the whole of it.
inline testing::AssertionResult notBlank(eng::HeadlessApp& app)
{
    const Frame f = Frame::of(app);
    if (f.empty()) {
        return testing::AssertionFailure() << "no frame was drawn";
    }
    const size_t colours = f.coloursIn(eng::Rect(0, 0, static_cast<float>(f.width), static_cast<float>(f.height)));
    if (colours < 64) {
        return testing::AssertionFailure() << "the frame shows " << colours << " colours only";
    }
    return testing::AssertionSuccess();
}

// The node is seen where it stands: hiding it changes at least that share of its box's pixels
// (it is drawn, on the screen, and nothing opaque covers it).
inline testing::AssertionResult seenAt(eng::HeadlessApp& app, eng::Node* node, double share = 0.05)
{
    if (node == nullptr) {
        return testing::AssertionFailure() << "no such node";
    }
    const eng::Rect box = screenBox(node);
    app.step(1);
    const Frame shown = Frame::of(app);
    const bool wasVisible = node->isVisible();
    node->setVisible(false);
    app.step(1);
    const Frame hidden = Frame::of(app);
    node->setVisible(wasVisible);
    app.step(1);
    if (shown.empty() || hidden.empty()) {
        return testing::AssertionFailure() << "no frame was drawn";
    }
    const size_t all = shown.pixelsIn(box);
    const size_t changed = shown.differing(hidden, box);
    if (all == 0 || static_cast<double>(changed) < share * static_cast<double>(all)) {
        return testing::AssertionFailure() << "\"" << node->getName() << "\" at (" << box.getMinX() << ", "
                                           << box.getMinY() << ") " << box.size.width << " x " << box.size.height
                                           << ": " << changed << " of " << all << " pixels are its own";
    }
    return testing::AssertionSuccess();
}
