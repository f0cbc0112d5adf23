/*
 * A panel that paints an optional solid colour and then a background picture over it, both filling
 * its content size. The picture never decides the size, unlike in an ImageView.
 */
#include "engine/ui/Layout.h"

#include "Clip.h"
#include "Picture.h"
#include "engine/render/Renderer.h"

namespace eng::ui {

Layout::Layout() : background_(std::make_unique<Picture>()) {}
Layout::~Layout() = default;

RefPtr<Layout> Layout::create() { return makeRef<Layout>(); }

bool Layout::init() { return Widget::init(); }

bool Layout::setBackGroundImage(const std::string& name, TextureResType type)
{
    return background_->load(name, type);
}

void Layout::removeBackGroundImage() { background_->clear(); }

const std::string& Layout::getBackGroundImageFile() const { return background_->getName(); }

void Layout::draw(Renderer& renderer, const AffineTransform& world)
{
    const Size& size = getContentSize();
    if (colorType_ == BackGroundColorType::SOLID) {
        Color4B tint = drawColorOf(*this);
        // Each channel is scaled by the widget's own tint, with 255 meaning unchanged: 200 under a
        // tint of 128 gives 25600 / 255 = 100. The products are computed as int, so they do not
        // overflow a byte. bgOpacity_ affects this colour only, not the picture drawn after it.
        Color4B c{static_cast<uint8_t>(bgColor_.r * tint.r / 255), static_cast<uint8_t>(bgColor_.g * tint.g / 255),
                  static_cast<uint8_t>(bgColor_.b * tint.b / 255), static_cast<uint8_t>(bgOpacity_ * tint.a / 255)};
        clip::drawSolidRect(renderer, Rect(0, 0, size.width, size.height), world, c);
    }
    background_->draw(renderer, world, size, drawColorOf(*this));
}

void Layout::describe(NodeDescription& out) const
{
    out.type = "Panel";
    out.picture = background_->getName();
}

RefPtr<Widget> Layout::createCloneInstance() const { return makeRef<Layout>(); }

// The source must be a Layout, as the cast is unchecked. The picture is assigned by value, so the
// two panels do not share one.
void Layout::copySpecialProperties(const Widget& source)
{
    auto& l = static_cast<const Layout&>(source);
    colorType_ = l.colorType_;
    bgColor_ = l.bgColor_;
    bgOpacity_ = l.bgOpacity_;
    clipping_ = l.clipping_;
    *background_ = *l.background_;
}

}  // namespace eng::ui
