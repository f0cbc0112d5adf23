#pragma once

#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace eng::ui {

class Picture;

// A picture. Loading sets the content size to the picture's size; the picture is stretched
// over the content size when that is set afterwards.
class ImageView : public Widget {
public:
    ImageView();
    static RefPtr<ImageView> create();
    static RefPtr<ImageView> create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& name, TextureResType type);

    // False (logged, miss counted) when the picture cannot be found; the old one is then kept.
    bool loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getRenderFile() const;

    void draw(Renderer& renderer, const AffineTransform& world) override;
    void describe(NodeDescription& out) const override;

protected:
    ~ImageView() override;
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& source) override;

private:
    std::unique_ptr<Picture> picture_;
};

}  // namespace eng::ui
