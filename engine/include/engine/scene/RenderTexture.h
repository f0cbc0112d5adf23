#pragma once

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace eng {

// A node that owns an off-screen texture of a given size and can draw other nodes into it.
//
// Which way up: the texture holds the picture bottom row first, like a GL framebuffer, so a
// plain sprite made from getTexture() shows it upside down and must be flipped vertically
// (setFlippedY(true) or a y scale of -1) to look upright. getSprite() is already flipped, so the
// render texture itself, placed in a scene, shows the picture upright.
//
// The texture is made on the texture cache's device; without a device create() fails.
class RenderTexture : public Node {
public:
    // Width and height in pixels (and design units: the texture maps one for one).
    static RefPtr<RenderTexture> create(int width, int height);
    bool init(int width, int height);

    Texture* getTexture() const { return texture_.get(); }
    // The sprite that shows the texture upright; drawn by this node.
    Sprite* getSprite() const { return sprite_.get(); }

    // Drawing into the texture: begin(), then visit nodes through getRenderer(), then end().
    // Meant for use between frames (an update or a touch), not while the scene is being drawn.
    void begin();
    void beginWithClear(Color4B color);
    void end();
    Renderer& getRenderer() { return *renderer_; }
    // Draws a node and its subtree into the texture where it stands in the world (so a layer's
    // snapshot matches the screen), then ends. Calls begin/end itself.
    void drawNode(Node* node);
    void clear(Color4B color);

    // The texture's pixels, RGBA8, rows as stored (bottom row of the picture first).
    std::vector<uint8_t> readPixels();

    void draw(Renderer& renderer, const AffineTransform& world) override;
    void describe(NodeDescription& out) const override;

protected:
    ~RenderTexture() override = default;

private:
    RefPtr<Texture> texture_;
    RefPtr<Sprite> sprite_;
    std::unique_ptr<Renderer> renderer_;
    bool drawing_ = false;
};

}  // namespace eng
