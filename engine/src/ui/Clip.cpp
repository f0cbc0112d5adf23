/*
 * Cuts upright quads to the innermost of a stack of world-space windows. push() narrows the window
 * and pop() restores the previous one, so the calls must be paired around the drawing they affect.
 * Both draw functions ask cut() which fractions of the quad remain, then draw it whole, shrunk by
 * part(), or not at all. The stack is one static vector shared by every caller, whichever renderer
 * is passed.
 */
#include "Clip.h"

#include <algorithm>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng::ui::clip {
namespace {

std::vector<Rect>& stack()
{
    static std::vector<Rect> rects;
    return rects;
}

// Rectangles that do not overlap give a size of zero, not a negative one. For 0..10 and 20..30 the
// width is max(0, 10 - 20) = 0, and upright quads are then dropped by cut().
Rect intersect(const Rect& a, const Rect& b)
{
    float x0 = std::max(a.getMinX(), b.getMinX());
    float y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX());
    float y1 = std::min(a.getMaxY(), b.getMaxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

enum class Cut { Whole, Part, None };

// The part of localRect inside the window, as fractions of its width (fx) and height (fy).
Cut cut(const Rect& local, const AffineTransform& world, float fx[2], float fy[2])
{
    // Preset to the full quad, so the fractions are defined on every return path.
    fx[0] = fy[0] = 0;
    fx[1] = fy[1] = 1;
    if (stack().empty()) {
        return Cut::Whole;
    }
    const Rect& window = stack().back();
    // The fractions below divide by the scale and by the quad's size, and they assume axes that
    // stay parallel to the window. Other quads get only an overlap test of their bounding box.
    if (world.b != 0 || world.c != 0 || world.a == 0 || world.d == 0 || local.size.width <= 0 ||
        local.size.height <= 0) {
        return world.applyRect(local).intersectsRect(window) ? Cut::Whole : Cut::None;
    }
    float xa = (window.getMinX() - world.tx) / world.a;
    float xb = (window.getMaxX() - world.tx) / world.a;
    float ya = (window.getMinY() - world.ty) / world.d;
    float yb = (window.getMaxY() - world.ty) / world.d;
    // The window is brought into local coordinates. A negative scale swaps its edges, hence the
    // min and max of xa and xb. With a = 2, tx = 10 and a window of 50..150, a quad 0..100 wide
    // keeps 20..70, so fx is 0.2 and 0.7.
    float x0 = std::max(local.getMinX(), std::min(xa, xb));
    float x1 = std::min(local.getMaxX(), std::max(xa, xb));
    float y0 = std::max(local.getMinY(), std::min(ya, yb));
    float y1 = std::min(local.getMaxY(), std::max(ya, yb));
    if (x1 <= x0 || y1 <= y0) {
        return Cut::None;
    }
    fx[0] = (x0 - local.getMinX()) / local.size.width;
    fx[1] = (x1 - local.getMinX()) / local.size.width;
    fy[0] = (y0 - local.getMinY()) / local.size.height;
    fy[1] = (y1 - local.getMinY()) / local.size.height;
    return Cut::Part;
}

Rect part(const Rect& local, const float fx[2], const float fy[2])
{
    return {local.getMinX() + fx[0] * local.size.width, local.getMinY() + fy[0] * local.size.height,
            (fx[1] - fx[0]) * local.size.width, (fy[1] - fy[0]) * local.size.height};
}

}  // namespace

// A nested window can only shrink the one around it, never reach beyond it.
void push(const Rect& world) { stack().push_back(stack().empty() ? world : intersect(stack().back(), world)); }

void pop()
{
    if (!stack().empty()) {
        stack().pop_back();
    }
}

void drawQuad(Renderer& renderer, Texture* texture, const Rect& textureRect, bool rotated, const Rect& localRect,
              const AffineTransform& world, Color4B color)
{
    float fx[2];
    float fy[2];
    Cut c = cut(localRect, world, fx, fy);
    if (c == Cut::None) {
        return;
    }
    if (c == Cut::Whole) {
        renderer.drawQuad(texture, textureRect, rotated, localRect, world, color);
        return;
    }
    // textureRect's size is the unturned picture's (w, h); texture y runs down.
    float w = textureRect.size.width;
    float h = textureRect.size.height;
    Rect region = textureRect;
    // The texture region loses the same fractions as the quad, so the picture is cut and not
    // squeezed. With w = 200 and fx 0.2..0.7 the region is 100 wide and starts 40 in.
    region.size.width = (fx[1] - fx[0]) * w;
    region.size.height = (fy[1] - fy[0]) * h;
    if (rotated) {
        // Turned clockwise: the picture's x runs down the texture, its y (up) to the right.
        region.origin.y = textureRect.origin.y + fx[0] * w;
        region.origin.x = textureRect.origin.x + fy[0] * h;
    } else {
        region.origin.x = textureRect.origin.x + fx[0] * w;
        // Local y runs up and texture y down, so the offset comes from what is lost at the top.
        // With h = 80 and fy 0.25..1, nothing is lost there: the offset is 0 and the height 60.
        region.origin.y = textureRect.origin.y + (1 - fy[1]) * h;
    }
    renderer.drawQuad(texture, region, rotated, part(localRect, fx, fy), world, color);
}

void drawSolidRect(Renderer& renderer, const Rect& localRect, const AffineTransform& world, Color4B color)
{
    float fx[2];
    float fy[2];
    Cut c = cut(localRect, world, fx, fy);
    if (c == Cut::None) {
        return;
    }
    renderer.drawSolidRect(c == Cut::Whole ? localRect : part(localRect, fx, fy), world, color);
}

}  // namespace eng::ui::clip
