#pragma once

#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace eng::ui {

class Picture;

// A plain container (panel) with an optional background: a solid colour and/or a picture
// stretched over the content size. Takes no touches unless touch is enabled.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    Layout();
    static RefPtr<Layout> create();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color) { bgColor_ = color; }
    const Color3B& getBackGroundColor() const { return bgColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { bgOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }
    // False (logged, miss counted) when the picture cannot be found.
    bool setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage();
    const std::string& getBackGroundImageFile() const;
    // Accepted for layouts that ask for it; children are not clipped when drawn.
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    void describe(NodeDescription& out) const override;

protected:
    ~Layout() override;
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& source) override;

private:
    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B bgColor_ = Color3B::white();
    uint8_t bgOpacity_ = 255;
    bool clipping_ = false;
    std::unique_ptr<Picture> background_;
};

using Panel = Layout;

}  // namespace eng::ui
