#pragma once

#include <optional>
#include <string>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace eng {

// How the design area fills a frame (a window, a screen) of another shape.
//   Exact: stretched over the whole frame, x and y apart (a circle becomes an ellipse).
//   Bars:  scaled alike in x and y, as large as the frame allows, centred; the rest of the frame
//          is bars (black) beside or above it, where nothing is drawn and no touch lands.
enum class ViewFit { Exact, Bars };

// "exact" or "bars"; nullopt for anything else.
std::optional<ViewFit> parseViewFit(const std::string& word);
const char* viewFitName(ViewFit fit);

// The part of the frame the design area fills, in the frame's units, y down from its top left.
struct ViewRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// The design area's place in a frame of frame.width x frame.height. A design or frame without
// area gives the whole frame.
ViewRect fitView(ViewFit fit, const Size& design, const Size& frame);
// The same in whole pixels (what a device draws into): rounded, never outside the frame.
void fitViewPixels(ViewFit fit, const Size& design, int frameWidth, int frameHeight, int& x, int& y, int& width,
                   int& height);

// A frame point (y down) in design coordinates (y up); nullopt when it lies on a bar.
std::optional<Vec2> frameToDesign(ViewFit fit, const Size& design, const Size& frame, Vec2 framePoint);
// The same, but a point on a bar is taken to the nearest edge of the design area (a finger that
// slides off the picture while held).
Vec2 frameToDesignClamped(ViewFit fit, const Size& design, const Size& frame, Vec2 framePoint);
// A design point (y up) in frame coordinates (y down).
Vec2 designToFrame(ViewFit fit, const Size& design, const Size& frame, Vec2 designPoint);

}  // namespace eng
