/*
 * A widget that shows one picture stretched over its content size. Loading a picture sets that
 * size, which can be changed afterwards without touching the picture.
 */
#include "engine/ui/ImageView.h"

#include "Picture.h"

namespace eng::ui {

// The picture exists from construction on, so the other methods use it without a null check.
ImageView::ImageView() : picture_(std::make_unique<Picture>()) {}
ImageView::~ImageView() = default;

RefPtr<ImageView> ImageView::create() { return makeRef<ImageView>(); }

RefPtr<ImageView> ImageView::create(const std::string& name, TextureResType type)
{
    return makeRef<ImageView>(name, type);
}

bool ImageView::init()
{
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

// A picture that cannot be loaded does not make this fail; the view simply starts without it.
bool ImageView::init(const std::string& name, TextureResType type)
{
    if (!init()) {
        return false;
    }
    loadTexture(name, type);
    return true;
}

bool ImageView::loadTexture(const std::string& name, TextureResType type)
{
    // Loaded into a local Picture first and copied over only on success, so a failed load leaves
    // the current picture and size as they were.
    Picture next;
    if (!next.load(name, type)) {
        return false;
    }
    *picture_ = next;
    if (picture_->isLoaded()) {
        setContentSize(picture_->getSize());
    }
    return true;
}

const std::string& ImageView::getRenderFile() const { return picture_->getName(); }

void ImageView::draw(Renderer& renderer, const AffineTransform& world)
{
    picture_->draw(renderer, world, getContentSize(), drawColorOf(*this));
}

void ImageView::describe(NodeDescription& out) const
{
    out.type = "ImageView";
    out.picture = picture_->getName();
}

RefPtr<Widget> ImageView::createCloneInstance() const { return makeRef<ImageView>(); }

// The source must be an ImageView, as the cast is unchecked. The picture is copied by value and
// the content size is not set here.
void ImageView::copySpecialProperties(const Widget& source)
{
    *picture_ = *static_cast<const ImageView&>(source).picture_;
}

}  // namespace eng::ui
