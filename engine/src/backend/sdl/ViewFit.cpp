/*
 * Places a design area inside a window frame and converts points between the two. fitView computes
 * the target rectangle that the pixel and point functions build on: the whole frame, or the
 * largest centred rectangle that keeps the design's proportions. Design y grows upwards and frame
 * y downwards, so each point conversion flips the vertical axis.
 */
#include "engine/backend/ViewFit.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::optional<ViewFit> parseViewFit(const std::string& word)
{
    if (word == "exact") {
        return ViewFit::Exact;
    }
    if (word == "bars") {
        return ViewFit::Bars;
    }
    return std::nullopt;
}

const char* viewFitName(ViewFit fit) { return fit == ViewFit::Bars ? "bars" : "exact"; }

ViewRect fitView(ViewFit fit, const Size& design, const Size& frame)
{
    ViewRect r{0, 0, frame.width, frame.height};
    // Written as !(x > 0) so that NaN sizes also end here, before the divisions below.
    if (fit == ViewFit::Exact || !(design.width > 0) || !(design.height > 0) || !(frame.width > 0) ||
        !(frame.height > 0)) {
        return r;
    }
    // The tighter axis sets the scale. An 800x600 design in a 1920x1080 frame gives min(2.4, 1.8)
    // = 1.8, so a 1440x1080 view at x = 240, y = 0.
    float scale = std::min(frame.width / design.width, frame.height / design.height);
    r.width = design.width * scale;
    r.height = design.height * scale;
    r.x = (frame.width - r.width) * 0.5f;
    r.y = (frame.height - r.height) * 0.5f;
    return r;
}

void fitViewPixels(ViewFit fit, const Size& design, int frameWidth, int frameHeight, int& x, int& y, int& width,
                   int& height)
{
    ViewRect r = fitView(fit, design, Size(static_cast<float>(frameWidth), static_cast<float>(frameHeight)));
    // The max keeps clamp's upper bound from dropping below 0 for a negative frame size.
    width = std::clamp(static_cast<int>(std::lround(r.width)), 0, std::max(frameWidth, 0));
    height = std::clamp(static_cast<int>(std::lround(r.height)), 0, std::max(frameHeight, 0));
    // Centred on whole pixels: the bars on both sides differ by a pixel at most.
    x = (frameWidth - width) / 2;
    y = (frameHeight - height) / 2;
}

namespace {

Vec2 toDesign(const ViewRect& r, const Size& design, Vec2 p)
{
    float u = r.width > 0 ? (p.x - r.x) / r.width : 0;
    float v = r.height > 0 ? (p.y - r.y) / r.height : 0;
    return {u * design.width, design.height - v * design.height};
}

}  // namespace

std::optional<Vec2> frameToDesign(ViewFit fit, const Size& design, const Size& frame, Vec2 framePoint)
{
    ViewRect r = fitView(fit, design, frame);
    // Points on the edge still count as inside. Exact skips this test, so a point beyond the frame
    // yields a design point beyond the design area.
    if (fit == ViewFit::Bars && (framePoint.x < r.x || framePoint.x > r.x + r.width || framePoint.y < r.y ||
                                 framePoint.y > r.y + r.height)) {
        return std::nullopt;
    }
    return toDesign(r, design, framePoint);
}

Vec2 frameToDesignClamped(ViewFit fit, const Size& design, const Size& frame, Vec2 framePoint)
{
    ViewRect r = fitView(fit, design, frame);
    // A point in a bar moves to the nearest edge of the view: with the view starting at x = 240, a
    // point at x = 100 maps to design x = 0.
    if (fit == ViewFit::Bars) {
        framePoint.x = std::clamp(framePoint.x, r.x, r.x + r.width);
        framePoint.y = std::clamp(framePoint.y, r.y, r.y + r.height);
    }
    return toDesign(r, design, framePoint);
}

Vec2 designToFrame(ViewFit fit, const Size& design, const Size& frame, Vec2 designPoint)
{
    ViewRect r = fitView(fit, design, frame);
    float u = design.width > 0 ? designPoint.x / design.width : 0;
    float v = design.height > 0 ? (design.height - designPoint.y) / design.height : 0;
    return {r.x + u * r.width, r.y + v * r.height};
}

}  // namespace eng
