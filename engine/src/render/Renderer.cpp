#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace eng {

namespace {

// Two triangles per quad over corners 0 = lower left, 1 = lower right, 2 = upper left, 3 = upper right.
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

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
    if (targets_.empty() && device_) {
        applyTarget(screen_);
    }
}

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
    vertices_.clear();
    targets_.clear();
    applyTarget(screen_);
    if (device_) {
        device_->clear(clearColor);
    }
    drawCalls_ = 0;
    quads_ = 0;
}

void Renderer::flush()
{
    if (vertices_.empty()) {
        return;
    }
    int quadCount = static_cast<int>(vertices_.size() / 4);
    size_t needed = static_cast<size_t>(quadCount) * 6;
    // The index pattern is the same for every batch, so it is built once and only grows.
    while (indices_.size() < needed) {
        int base = static_cast<int>(indices_.size() / 6) * 4;
        for (int i : kQuadIndices) {
            indices_.push_back(base + i);
        }
    }
    if (device_) {
        device_->drawGeometry(batchTexture_, batchBlend_, vertices_.data(), static_cast<int>(vertices_.size()),
                              indices_.data(), static_cast<int>(needed));
        ++drawCalls_;
    }
    vertices_.clear();
}

void Renderer::endFrame()
{
    flush();
    lastDrawCalls_ = drawCalls_;
    lastQuads_ = quads_;
}

void Renderer::appendQuad(Texture* texture, BlendMode blend, const Vec2 corners[4], const float uv[8], Color4B color,
                          bool uvAcross)
{
    if (texture != batchTexture_ || blend != batchBlend_) {
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
    // Corners come as lower left, lower right, upper left, upper right of the picture. The two
    // triangles share vertices 1 and 2. A software rasteriser may copy an upright rectangle
    // instead of filling two triangles, taking the texture corners from the shared diagonal's
    // ends; that is only right when the diagonal runs from the screen's top left to bottom
    // right and the picture is not turned across the rectangle. Such quads get that diagonal;
    // upright quads that the copy would draw wrong get the other one, which it does not take.
    int order[4] = {0, 1, 2, 3};
    const Vec2* c = corners;
    bool alongX = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[2].x && c[1].x == c[3].x;
    bool alongY = c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[2].y && c[1].y == c[3].y;
    if (alongX || alongY) {
        int topLeft = 0;
        for (int i = 1; i < 4; ++i) {
            if (c[i].x < c[topLeft].x || (c[i].x == c[topLeft].x && c[i].y < c[topLeft].y)) {
                topLeft = i;
            }
        }
        bool copyable = !texture || (alongX != uvAcross);
        // Diagonals pair corners (0, 3) and (1, 2).
        bool topLeftOnFirstDiagonal = topLeft == 0 || topLeft == 3;
        bool shareFirst = copyable == topLeftOnFirstDiagonal;
        if (shareFirst) {
            order[0] = 1;
            order[1] = 0;
            order[2] = 3;
            order[3] = 2;
        }
    }
    for (int k : order) {
        vertices_.push_back(Vertex{corners[k].x, corners[k].y, color, uv[2 * k], uv[2 * k + 1]});
    }
    ++quads_;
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
        const float table[8] = {x0, y1, x1, y1, x0, y0, x1, y0};
        std::copy(table, table + 8, uv);
    } else {
        // Stored turned clockwise: the picture's left edge is the region's top row.
        float x1 = (textureRect.origin.x + textureRect.size.height) * iw;
        float y1 = (textureRect.origin.y + textureRect.size.width) * ih;
        const float table[8] = {x0, y0, x0, y1, x1, y0, x1, y1};
        std::copy(table, table + 8, uv);
    }
    appendQuad(texture, blend, corners, uv, color, rotated);
}

void Renderer::drawSolidRect(const Rect& localRect, const AffineTransform& world, Color4B color, BlendMode blend)
{
    AffineTransform m = toDevice_ * world;
    Vec2 base = m.apply(localRect.origin);
    Vec2 ex{m.a * localRect.size.width, m.b * localRect.size.width};
    Vec2 ey{m.c * localRect.size.height, m.d * localRect.size.height};
    Vec2 corners[4] = {base, base + ex, base + ey, base + ex + ey};
    const float uv[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    appendQuad(nullptr, blend, corners, uv, color, false);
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
        Vec2 b = worldPoints[(i + 1) % n];
        Vec2 d = b - a;
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        if (len <= 0) {
            continue;
        }
        Vec2 nrm{-d.y / len * half, d.x / len * half};
        Vec2 corners[4] = {toDevice_.apply(a - nrm), toDevice_.apply(b - nrm), toDevice_.apply(a + nrm),
                           toDevice_.apply(b + nrm)};
        appendQuad(nullptr, BlendMode::Alpha, corners, uv, color, false);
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
    applyTarget(targets_.empty() ? screen_ : targets_.back());
}

}  // namespace eng
