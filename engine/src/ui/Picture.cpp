/*
 * Resolves a picture name to a texture region and draws that region, or a slice of its width,
 * stretched over a given area. Picture::load fills the fields from a sprite frame, whether the
 * source is a sheet or a plain image file, and draw works from those fields alone. The free
 * functions beside it give a node's drawing colour, load sheets, and make or copy sprite nodes.
 */
#include "Picture.h"

#include "Clip.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace eng::ui {

void Picture::clear()
{
    name_.clear();
    type_ = TextureResType::LOCAL;
    texture_ = nullptr;
    rect_ = {};
    rotated_ = false;
    size_ = {};
    trimmed_ = {};
}

bool Picture::load(const std::string& name, TextureResType type)
{
    // Clearing first means a failed load cannot leave the former picture showing.
    clear();
    if (name.empty()) {
        return true;
    }
    name_ = name;
    type_ = type;
    RefPtr<SpriteFrame> frame;
    if (type == TextureResType::PLIST) {
        // The cache counts and logs a missing frame.
        frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    } else if (RefPtr<Texture> texture = TextureCache::getInstance().addImage(name)) {
        frame = SpriteFrame::createWithTexture(texture.get());
    }
    if (!frame || !frame->getTexture()) {
        return false;
    }
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    size_ = frame->getOriginalSize();
    trimmed_ = frame->getPictureRectInBox();
    return true;
}

void Picture::draw(Renderer& renderer, const AffineTransform& world, const Size& area, Color4B color, float from,
                   float to) const
{
    if (!texture_ || size_.width <= 0 || size_.height <= 0 || color.a == 0) {
        return;
    }
    from = std::clamp(from, 0.0f, 1.0f);
    to = std::clamp(to, 0.0f, 1.0f);
    // The band is measured on the untrimmed picture, then cut to the part the region covers. For a
    // picture 100 wide whose region spans 10 to 90, a band of 0 to 0.5 becomes 10 to 50, so f0 is
    // 0 and f1 is 0.5: the left half of the region. Over an area 200 wide it is drawn from 20 to
    // 100.
    float bandMin = std::max(from * size_.width, trimmed_.getMinX());
    float bandMax = std::min(to * size_.width, trimmed_.getMaxX());
    if (bandMax <= bandMin || trimmed_.size.width <= 0) {
        return;
    }
    float f0 = (bandMin - trimmed_.getMinX()) / trimmed_.size.width;
    float f1 = (bandMax - trimmed_.getMinX()) / trimmed_.size.width;
    // The region's size is the unturned picture's; a turned one runs its x axis down the texture.
    Rect region = rect_;
    if (rotated_) {
        region.origin.y = rect_.origin.y + f0 * rect_.size.width;
    } else {
        region.origin.x = rect_.origin.x + f0 * rect_.size.width;
    }
    region.size.width = (f1 - f0) * rect_.size.width;
    float sx = area.width / size_.width;
    float sy = area.height / size_.height;
    Rect local(bandMin * sx, trimmed_.getMinY() * sy, (bandMax - bandMin) * sx, trimmed_.size.height * sy);
    clip::drawQuad(renderer, texture_.get(), region, rotated_, local, world, color);
}

// Only the colour is dimmed, not the opacity: red 200 at dim 0.5 gives 100. The product is cast to
// a byte, so dim has to stay within 0 to 1.
Color4B drawColorOf(const Node& node, float dim)
{
    const Color3B& c = node.getDrawColor();
    return {static_cast<uint8_t>(c.r * dim), static_cast<uint8_t>(c.g * dim), static_cast<uint8_t>(c.b * dim),
            node.getDrawOpacity()};
}

void loadSpriteSheet(const std::string& plist) { SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist); }

RefPtr<Node> createSpriteNode(const std::string& name, TextureResType type)
{
    RefPtr<Sprite> sprite;
    if (name.empty()) {
        sprite = Sprite::create();
    } else if (type == TextureResType::PLIST) {
        sprite = Sprite::createWithSpriteFrameName(name);
    } else {
        sprite = Sprite::create(name);
    }
    // A missing picture still gives a (blank) sprite, so that the names below it survive.
    return sprite ? RefPtr<Node>(sprite) : RefPtr<Node>(Sprite::create());
}

// Gives null for a node that is not a sprite. The copy takes over the frame, the flips and the
// blend mode; position, tint and other node state are not set here.
RefPtr<Node> clonePictureNode(const Node& node)
{
    auto* sprite = dynamic_cast<const Sprite*>(&node);
    if (!sprite) {
        return nullptr;
    }
    RefPtr<Sprite> copy = sprite->getSpriteFrame() ? Sprite::createWithSpriteFrame(sprite->getSpriteFrame())
                                                   : Sprite::create();
    if (!copy) {
        return nullptr;
    }
    copy->setFlippedX(sprite->isFlippedX());
    copy->setFlippedY(sprite->isFlippedY());
    copy->setBlendMode(sprite->getBlendMode());
    return copy;
}

}  // namespace eng::ui
