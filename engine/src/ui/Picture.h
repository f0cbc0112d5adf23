#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/render/Texture.h"
#include "engine/ui/Widget.h"

namespace eng {
class Renderer;
}

namespace eng::ui {

// The picture a widget shows: a picture file or a sprite frame, resolved to a texture region.
class Picture {
public:
    // False (logged; the cache counts the miss) when the picture cannot be found; the picture
    // is then empty but remembers the name. An empty name just clears it.
    bool load(const std::string& name, TextureResType type);
    void clear();
    bool isLoaded() const { return texture_ != nullptr; }
    const std::string& getName() const { return name_; }
    TextureResType getType() const { return type_; }
    bool sameSourceAs(const Picture& o) const { return name_ == o.name_ && type_ == o.type_; }
    // The whole picture's size in design units (trimmed transparent borders included).
    Size getSize() const { return size_; }

    // Draws the picture stretched over (0, 0, area), showing only the horizontal band from
    // fraction `from` to `to` of its width (0..1).
    void draw(Renderer& renderer, const AffineTransform& world, const Size& area, Color4B color, float from = 0,
              float to = 1) const;

private:
    std::string name_;
    TextureResType type_ = TextureResType::LOCAL;
    RefPtr<Texture> texture_;
    Rect rect_;            // region in the texture, pixels, y down (as stored: turned when rotated)
    bool rotated_ = false;  // the region holds the picture turned 90 degrees clockwise
    Size size_;            // untrimmed size
    Rect trimmed_;         // where the region sits inside the untrimmed picture, y up
};

// Colour for drawing a node's own picture: its displayed tint and opacity.
Color4B drawColorOf(const Node& node, float dim = 1.0f);

// Loads a sprite sheet (a .plist with its texture) for the frames a layout uses; logged on failure.
void loadSpriteSheet(const std::string& plist);

// A sprite node for the layout reader's "Sprite" type; empty name = an empty sprite.
RefPtr<Node> createSpriteNode(const std::string& name, TextureResType type);

}  // namespace eng::ui
