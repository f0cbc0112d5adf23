/*
 * Describes one picture inside a texture: its rectangle, its rotation and its place in the
 * untrimmed box. init overwrites all of these, so running it again on a live frame gives its
 * holders a new texture without replacing the frame.
 */
#include "engine/scene/SpriteFrame.h"

namespace eng {

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                        const Size& originalSize)
{
    return makeRef<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(Texture* texture)
{
    if (!texture) {
        return nullptr;
    }
    auto w = static_cast<float>(texture->getPixelsWide());
    auto h = static_cast<float>(texture->getPixelsHigh());
    return create(texture, Rect(0, 0, w, h), false, Vec2(), Size(w, h));
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize)
{
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

Rect SpriteFrame::getPictureRectInBox() const
{
    float w = rect_.size.width;
    float h = rect_.size.height;
    // The offset is measured from the centred position: a rect 40 wide in a box 100 wide with
    // offset 5 starts at 30 + 5 = 35.
    return {(originalSize_.width - w) * 0.5f + offset_.x, (originalSize_.height - h) * 0.5f + offset_.y, w, h};
}

}  // namespace eng
