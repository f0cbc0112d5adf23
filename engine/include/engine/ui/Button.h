#pragma once

#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Picture;

// A push button with three pictures: normal, pressed (the highlighted look) and disabled (shown
// when not enabled or not bright; drawn grey when it is missing or the same as the normal one).
// Touch enabled from the start. The content size follows the normal picture unless set
// afterwards; the pictures are stretched over the content size. An optional title is drawn
// centred on top.
class Button : public Widget {
public:
    Button();
    static RefPtr<Button> create();
    // Pictures by file or sprite frame name; empty names leave a state without a picture.
    static RefPtr<Button> create(const std::string& normal, const std::string& pressed = "",
                                 const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type);

    // Each returns false (logged, miss counted) when the picture cannot be found.
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    bool loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalFile() const;
    const std::string& getPressedFile() const;
    const std::string& getDisabledFile() const;
    // The picture name of the look shown now.
    const std::string& getCurrentPictureName() const;

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontName(const std::string& font);
    const std::string& getTitleFontName() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    // The text drawn as the title (created on first use; not a child).
    Text* getTitleRenderer();

    // When on, the pictures grow by the zoom scale while a touch holds the button.
    void setPressedActionEnabled(bool enabled) { zoomOnPress_ = enabled; }
    bool isPressedActionEnabled() const { return zoomOnPress_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    void describe(NodeDescription& out) const override;

protected:
    ~Button() override;
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& source) override;

private:
    bool loadState(int state, const std::string& name, TextureResType type);
    const Picture& shownPicture(bool& dim) const;

    std::unique_ptr<Picture> pictures_[3];
    RefPtr<Text> title_;
    bool zoomOnPress_ = false;
    float zoomScale_ = 0.1f;
};

}  // namespace eng::ui
