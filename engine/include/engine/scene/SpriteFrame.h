#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace eng {

// A picture within a texture: the region that holds it and how it sits in its untrimmed box.
// Sizes are in pixels, which are design units one for one.
class SpriteFrame : public Ref {
public:
    // rect: the region in the texture (origin top left, y down); when rotated (stored turned
    // 90 degrees clockwise) its size is still the unrotated size. offset: the trimmed picture's
    // centre relative to the centre of the original box (y up). originalSize: the untrimmed size.
    static RefPtr<SpriteFrame> create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                      const Size& originalSize);
    // The whole texture, untrimmed.
    static RefPtr<SpriteFrame> createWithTexture(Texture* texture);

    bool init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    // Where the trimmed picture lies inside the original box (lower-left origin, y up).
    Rect getPictureRectInBox() const;

    // The name it is known by (sheet frame name or picture file); empty when made directly.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace eng
