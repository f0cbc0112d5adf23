#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace eng {
class Renderer;
class Texture;
}  // namespace eng

// Scroll views keep their content inside their window: while one is drawn, the widgets' own
// quads are cut to its rectangle. Cutting works on quads that stay upright on screen; a turned
// quad is drawn whole when it touches the window and left out when it does not. Nodes other
// than widgets (sprites) are not cut.
namespace eng::ui::clip {

// World-space rectangle, intersected with the one in force.
void push(const Rect& world);
void pop();

// As Renderer::drawQuad / drawSolidRect, cut to the rectangle in force.
void drawQuad(Renderer& renderer, Texture* texture, const Rect& textureRect, bool rotated, const Rect& localRect,
              const AffineTransform& world, Color4B color);
void drawSolidRect(Renderer& renderer, const Rect& localRect, const AffineTransform& world, Color4B color);

}  // namespace eng::ui::clip
