#pragma once

#include <string>

#include "engine/render/GraphicsDevice.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

// A node that shows one picture: a sprite frame, or a whole picture file. Anchored at its
// centre; its content size is the picture's untrimmed size. A picture or frame that cannot be
// found leaves the sprite empty (zero size, draws nothing); the miss is counted by the caches.
class Sprite : public Node {
public:
    static RefPtr<Sprite> create();
    // A picture file, through the texture cache.
    static RefPtr<Sprite> create(const std::string& file);
    static RefPtr<Sprite> createWithTexture(Texture* texture);
    // A frame of a loaded sprite sheet.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);

    Sprite();
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows the whole picture file; the content size becomes the picture's size.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    // Shows a frame; null empties the sprite.
    void setSpriteFrame(SpriteFrame* frame);
    // Shows a frame of a loaded sheet; a missing one empties the sprite.
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }
    // The frame name or picture file last asked for (also when it was missing).
    const std::string& getPictureName() const { return frame_ ? frame_->getName() : missingName_; }

    // Mirrors the picture within the sprite's box (scale and anchor stay as they are).
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    void describe(NodeDescription& out) const override;

protected:
    ~Sprite() override = default;

private:
    void showFrame(SpriteFrame* frame);

    RefPtr<SpriteFrame> frame_;
    std::string missingName_;  // what was asked for when it could not be found
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace eng
