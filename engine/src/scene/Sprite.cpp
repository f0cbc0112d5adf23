/*
 * Shows one picture, held as a SpriteFrame, as a single quad. Setting the picture by file,
 * texture, frame or frame name ends in showFrame, which swaps the frame and resizes the node; draw
 * later works from that frame, the flips, the drawing colour and the blending. A null frame is
 * allowed: the sprite then has size zero.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace eng {

RefPtr<Sprite> Sprite::create() { return makeRef<Sprite>(); }

RefPtr<Sprite> Sprite::create(const std::string& file)
{
    RefPtr<Sprite> s = create();
    // The result is not looked at, because initWithFile returns true even when the picture is
    // missing: the caller gets an empty sprite, not null.
    s->initWithFile(file);
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture)
{
    RefPtr<Sprite> s = create();
    s->initWithTexture(texture);
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name)
{
    RefPtr<Sprite> s = create();
    s->initWithSpriteFrameName(name);
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    RefPtr<Sprite> s = create();
    s->initWithSpriteFrame(frame);
    return s;
}

Sprite::Sprite() { Node::setAnchorPoint(Vec2(0.5f, 0.5f)); }

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& file)
{
    setTexture(file);
    return true;
}

bool Sprite::initWithTexture(Texture* texture)
{
    setTexture(texture);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    setSpriteFrame(name);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(const std::string& file)
{
    RefPtr<Texture> texture = TextureCache::getInstance().addImage(file);
    RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(texture);
    if (frame) {
        frame->setName(file);
    }
    showFrame(frame);
    // showFrame clears missingName_, so the name can only be recorded after that call.
    if (!frame) {
        missingName_ = file;
    }
}

void Sprite::setTexture(Texture* texture)
{
    RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(texture);
    if (frame) {
        frame->setName(texture->getPath());
    }
    showFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) { showFrame(frame); }

void Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    showFrame(frame);
    if (!frame) {
        missingName_ = name;
    }
}

void Sprite::showFrame(SpriteFrame* frame)
{
    frame_ = frame;
    missingName_.clear();
    // The untrimmed size is used, so frames trimmed differently from equal boxes leave the node's
    // size unchanged.
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world)
{
    Texture* texture = getTexture();
    uint8_t opacity = getDrawOpacity();
    if (!texture || opacity == 0) {
        return;
    }
    Rect box = frame_->getPictureRectInBox();
    const Size& full = frame_->getOriginalSize();
    // A flip mirrors the picture inside its untrimmed box: a negative extent from the far side.
    if (flippedX_) {
        // In a box 100 wide, a picture 40 wide starting at 10 gets origin 90 and width -40. It
        // covers 50 to 90, so the margin of 10 has moved to the other side.
        box.origin.x = full.width - box.origin.x;
        box.size.width = -box.size.width;
    }
    if (flippedY_) {
        box.origin.y = full.height - box.origin.y;
        box.size.height = -box.size.height;
    }
    const Color3B& c = getDrawColor();
    renderer.drawQuad(texture, frame_->getRect(), frame_->isRotated(), box, world, Color4B{c.r, c.g, c.b, opacity},
                      blend_);
}

void Sprite::describe(NodeDescription& out) const
{
    out.type = "Sprite";
    out.picture = getPictureName();
}

}  // namespace eng
