/*
 * Draws nodes into an offscreen texture and shows that texture in the scene through a sprite. init
 * builds the render target, a renderer of its own and the sprite; begin and end bracket drawing by
 * pushing and popping the target on that renderer. drawNode, clear and readPixels open the bracket
 * when it is not open and close it only if they opened it, so they work alone or between begin and
 * end.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"

namespace eng {

RefPtr<RenderTexture> RenderTexture::create(int width, int height) { return makeRef<RenderTexture>(width, height); }

bool RenderTexture::init(int width, int height)
{
    if (!Node::init()) {
        return false;
    }
    GraphicsDevice* device = TextureCache::getInstance().getDevice();
    if (!device) {
        ENG_LOGE("render texture: no graphics device");
        return false;
    }
    texture_ = device->createRenderTarget(width, height);
    if (!texture_) {
        return false;
    }
    renderer_ = std::make_unique<Renderer>(device);
    auto w = static_cast<float>(width);
    auto h = static_cast<float>(height);
    RefPtr<SpriteFrame> frame = SpriteFrame::create(texture_, Rect(0, 0, w, h), false, Vec2(), Size(w, h));
    frame->setName("render texture");
    sprite_ = Sprite::createWithSpriteFrame(frame);
    // The texture holds the picture bottom row first; the flip shows it upright.
    sprite_->setFlippedY(true);
    sprite_->setAnchorPoint(Vec2(0, 0));
    sprite_->setPosition(0, 0);
    setContentSize(Size(w, h));
    return true;
}

void RenderTexture::begin()
{
    // A repeated begin is ignored rather than nested, so a single end closes the target.
    if (drawing_ || !renderer_) {
        return;
    }
    drawing_ = true;
    renderer_->pushTarget(texture_, getContentSize());
}

void RenderTexture::beginWithClear(Color4B color)
{
    begin();
    clear(color);
}

void RenderTexture::end()
{
    if (!drawing_) {
        return;
    }
    drawing_ = false;
    renderer_->popTarget();
}

void RenderTexture::drawNode(Node* node)
{
    if (!node || !renderer_) {
        return;
    }
    bool wasDrawing = drawing_;
    begin();
    VisitContext context;
    Node* parent = node->getParent();
    // The visit starts at this node, so the placement given by its ancestors has to be supplied
    // here; without a parent it starts from identity.
    context.world = parent ? parent->getNodeToWorldTransform() : AffineTransform::identity();
    context.dirty = true;
    node->visit(*renderer_, context);
    if (!wasDrawing) {
        end();
    } else {
        renderer_->flush();
    }
}

void RenderTexture::clear(Color4B color)
{
    if (!renderer_) {
        return;
    }
    bool wasDrawing = drawing_;
    begin();
    // Drawing queued before the clear has to go out first, or it would land on top of the cleared
    // target.
    renderer_->flush();
    renderer_->getDevice()->clear(color);
    if (!wasDrawing) {
        end();
    }
}

std::vector<uint8_t> RenderTexture::readPixels()
{
    if (!renderer_) {
        return {};
    }
    bool wasDrawing = drawing_;
    begin();
    renderer_->flush();
    std::vector<uint8_t> pixels = renderer_->getDevice()->readPixels();
    if (!wasDrawing) {
        end();
    }
    return pixels;
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& world)
{
    if (!sprite_) {
        return;
    }
    VisitContext context;
    context.world = world;
    context.dirty = true;
    // The sprite is not added as a child, so this node's opacity and colour are handed to it
    // through the context.
    context.opacity = getDrawOpacity();
    context.color = getDrawColor();
    sprite_->visit(renderer, context);
}

void RenderTexture::describe(NodeDescription& out) const { out.type = "RenderTexture"; }

}  // namespace eng
