/*
 * Shows a picture cut to a percentage of its width, as a progress bar. The Picture object holds
 * the texture and does the drawing; the bar keeps the percentage and fill direction and turns them
 * into the band of the picture to show. Loading a picture also sets the bar's content size, over
 * which draw stretches the picture.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "Picture.h"

namespace eng::ui {

LoadingBar::LoadingBar() : picture_(std::make_unique<Picture>()) {}
LoadingBar::~LoadingBar() = default;

RefPtr<LoadingBar> LoadingBar::create() { return makeRef<LoadingBar>(); }

RefPtr<LoadingBar> LoadingBar::create(const std::string& name, TextureResType type, float percent)
{
    return makeRef<LoadingBar>(name, type, percent);
}

bool LoadingBar::init()
{
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool LoadingBar::init(const std::string& name, TextureResType type, float percent)
{
    if (!init()) {
        return false;
    }
    loadTexture(name, type);
    setPercent(percent);
    return true;
}

// The bar takes the picture's size only if one was loaded. With an empty name or a missing picture
// it keeps its old size, though the old picture is gone.
bool LoadingBar::loadTexture(const std::string& name, TextureResType type)
{
    bool ok = picture_->load(name, type);
    if (picture_->isLoaded()) {
        setContentSize(picture_->getSize());
    }
    return ok;
}

const std::string& LoadingBar::getRenderFile() const { return picture_->getName(); }

void LoadingBar::setPercent(float percent)
{
    // NaN reads as empty.
    percent_ = percent >= 0 ? std::min(percent, 100.0f) : 0.0f;
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& world)
{
    // At 25 percent the band is 0 to 0.25 when filling from the left and 0.75 to 1 otherwise.
    float f = percent_ / 100.0f;
    float from = direction_ == Direction::LEFT ? 0.0f : 1.0f - f;
    float to = direction_ == Direction::LEFT ? f : 1.0f;
    picture_->draw(renderer, world, getContentSize(), drawColorOf(*this), from, to);
}

void LoadingBar::describe(NodeDescription& out) const
{
    out.type = "LoadingBar";
    out.picture = picture_->getName();
}

RefPtr<Widget> LoadingBar::createCloneInstance() const { return makeRef<LoadingBar>(); }

void LoadingBar::copySpecialProperties(const Widget& source)
{
    auto& b = static_cast<const LoadingBar&>(source);
    *picture_ = *b.picture_;
    percent_ = b.percent_;
    direction_ = b.direction_;
}

}  // namespace eng::ui
