/*
 * Turns textured quads, solid rectangles and polygon outlines into device-space vertices and sends
 * them to the graphics device in batches. beginFrame() resets the batch, the target stack and the
 * counters; the drawing methods then transform their corners and hand them to appendQuad(), which
 * flushes when the texture or blend mode changes; endFrame() sends the rest and stores the
 * statistics. pushTarget() and popTarget() redirect drawing in between, and flush first because
 * the waiting vertices were computed for the previous target.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace eng {

namespace {

// Scales design units to pixels and, unless the bottom row comes first, flips y. A 480x320 design
// on a 960x640 screen gives a = 2, d = -2 and ty = 640, so (0, 0) lands at (0, 640) and (0, 320)
// at (0, 0). A design side of zero or less counts as 1 to avoid dividing by zero.
AffineTransform designToPixels(const Size& design, int width, int height, bool bottomRowFirst)
{
    AffineTransform t;
    float dw = design.width > 0 ? design.width : 1.0f;
    float dh = design.height > 0 ? design.height : 1.0f;
    t.a = static_cast<float>(width) / dw;
    if (bottomRowFirst) {
        t.d = static_cast<float>(height) / dh;
        t.ty = 0;
    } else {
        t.d = -static_cast<float>(height) / dh;
        t.ty = static_cast<float>(height);
    }
    return t;
}

}  // namespace

Renderer::Renderer(GraphicsDevice* device) : device_(device)
{
    vertices_.reserve(4 * 1024);
}

void Renderer::setDesignSize(const Size& design)
{
    screen_.design = design;
    // While another target is pushed, the new size is just stored; popTarget() applies it on the
    // way back to the screen.
    if (targets_.empty() && device_) {
        applyTarget(screen_);
    }
}

// A null state.target means the screen. The transform is computed anew on each call, so
// beginFrame() picks up a changed device size.
void Renderer::applyTarget(TargetState& state)
{
    if (device_) {
        device_->setRenderTarget(state.target);
    }
    if (state.target) {
        state.toDevice =
            designToPixels(state.design, state.target->getPixelsWide(), state.target->getPixelsHigh(), true);
    } else if (device_) {
        state.toDevice = designToPixels(state.design, device_->getWidth(), device_->getHeight(), false);
    }
    toDevice_ = state.toDevice;
}

void Renderer::beginFrame(Color4B clearColor)
{
    // Vertices left over from a frame that was not ended are dropped, not drawn.
    vertices_.clear();
    targets_.clear();
    applyTarget(screen_);
    if (device_) {
        // Must follow applyTarget(), so that the screen is cleared and not a target still set from
        // before.
        device_->clear(clearColor);
    }
    current_ = RenderStats{};
    drawnTexture_ = nullptr;
    drawnAny_ = false;
}

void Renderer::flush()
{
    if (vertices_.empty()) {
        return;
    }
    if (device_) {
        int quadCount = static_cast<int>(vertices_.size() / 4);
        DeviceDrawCalls calls = device_->drawQuads(batchTexture_, batchBlend_, vertices_.data(), quadCount);
        ++current_.batches;
        current_.copies += calls.copies;
        current_.geometryCalls += calls.geometry;
        // drawnTexture_ is null at the start of a frame, just like the texture of a solid quad;
        // drawnAny_ makes the first batch count in either case. A batch split by the blend mode
        // alone adds no texture switch.
        if (!drawnAny_ || batchTexture_ != drawnTexture_) {
            ++current_.textureSwitches;
        }
        drawnTexture_ = batchTexture_;
        drawnAny_ = true;
    }
    // Also done without a device, so the vertices do not pile up.
    vertices_.clear();
}

void Renderer::endFrame()
{
    flush();
    last_ = current_;
}

void Renderer::appendQuad(Texture* texture, BlendMode blend, const Vec2 corners[4], const float uv[8], Color4B color)
{
    if (texture != batchTexture_ || blend != batchBlend_) {
        // flush() draws with batchTexture_ and batchBlend_, so it has to run before they are
        // replaced.
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
    // Corners in the device's order: lower left, lower right, upper left, upper right of the picture.
    for (int k = 0; k < 4; ++k) {
        vertices_.push_back(Vertex{corners[k].x, corners[k].y, color, uv[2 * k], uv[2 * k + 1]});
    }
    ++current_.quads;
}

void Renderer::drawQuad(Texture* texture, const Rect& textureRect, bool rotated, const Rect& localRect,
                        const AffineTransform& world, Color4B color, BlendMode blend)
{
    if (!texture || !texture->getDeviceHandle() || texture->getPixelsWide() <= 0 ||
        texture->getPixelsHigh() <= 0) {
        return;
    }
    AffineTransform m = toDevice_ * world;
    Vec2 base = m.apply(localRect.origin);
    // ex and ey are the picture's edges as vectors, so they take the linear part of the matrix
    // without its translation; only the origin needs the full transform.
    Vec2 ex{m.a * localRect.size.width, m.b * localRect.size.width};
    Vec2 ey{m.c * localRect.size.height, m.d * localRect.size.height};
    Vec2 corners[4] = {base, base + ex, base + ey, base + ex + ey};

    float iw = 1.0f / static_cast<float>(texture->getPixelsWide());
    float ih = 1.0f / static_cast<float>(texture->getPixelsHigh());
    float x0 = textureRect.origin.x * iw;
    float y0 = textureRect.origin.y * ih;
    float uv[8];
    if (!rotated) {
        float x1 = (textureRect.origin.x + textureRect.size.width) * iw;
        float y1 = (textureRect.origin.y + textureRect.size.height) * ih;
        // Texture rows count downwards, so the two lower corners, which come first, take the
        // larger v.
        const float table[8] = {x0, y1, x1, y1, x0, y0, x1, y0};
        std::copy(table, table + 8, uv);
    } else {
        // Stored turned clockwise: the picture's left edge is the region's top row.
        float x1 = (textureRect.origin.x + textureRect.size.height) * iw;
        float y1 = (textureRect.origin.y + textureRect.size.width) * ih;
        const float table[8] = {x0, y0, x0, y1, x1, y0, x1, y1};
        std::copy(table, table + 8, uv);
    }
    appendQuad(texture, blend, corners, uv, color);
}

void Renderer::drawSolidRect(const Rect& localRect, const AffineTransform& world, Color4B color, BlendMode blend)
{
    AffineTransform m = toDevice_ * world;
    Vec2 base = m.apply(localRect.origin);
    Vec2 ex{m.a * localRect.size.width, m.b * localRect.size.width};
    Vec2 ey{m.c * localRect.size.height, m.d * localRect.size.height};
    Vec2 corners[4] = {base, base + ex, base + ey, base + ex + ey};
    const float uv[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // Solid quads share the null texture, so neighbours with the same blend mode join one batch,
    // while a textured quad between them splits it.
    appendQuad(nullptr, blend, corners, uv, color);
}

void Renderer::drawPolygonOutline(const std::vector<Vec2>& worldPoints, Color4B color, float thickness)
{
    size_t n = worldPoints.size();
    if (n < 2) {
        return;
    }
    const float uv[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    float half = thickness * 0.5f;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = worldPoints[i];
        // The modulo joins the last point to the first and closes the shape. With just two points
        // the same segment is drawn twice, once in each direction.
        Vec2 b = worldPoints[(i + 1) % n];
        Vec2 d = b - a;
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Repeated points give no direction, and dividing by their zero distance would spoil the
        // corners.
        if (len <= 0) {
            continue;
        }
        // The normal, scaled to half the thickness. From (0, 0) to (10, 0) with thickness 2 it is
        // (0, 1), so the quad spans y from -1 to 1. Thickness is in world units and scales with
        // the target.
        Vec2 nrm{-d.y / len * half, d.x / len * half};
        Vec2 corners[4] = {toDevice_.apply(a - nrm), toDevice_.apply(b - nrm), toDevice_.apply(a + nrm),
                           toDevice_.apply(b + nrm)};
        appendQuad(nullptr, BlendMode::Alpha, corners, uv, color);
    }
}

void Renderer::pushTarget(Texture* target, const Size& designSize)
{
    flush();
    TargetState state;
    state.target = target;
    state.design = designSize;
    targets_.push_back(state);
    applyTarget(targets_.back());
}

void Renderer::popTarget()
{
    flush();
    if (!targets_.empty()) {
        targets_.pop_back();
    }
    // An extra popTarget() with nothing pushed just selects the screen again.
    applyTarget(targets_.empty() ? screen_ : targets_.back());
}

}  // namespace eng
