#pragma once

#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

// A line (or lines, split at '\n') of TrueType text. The content size is the text's size in
// pixels (1 pixel = 1 design unit). The picture is rasterised again only when the string, the
// font or the size changes (the colour is a tint, not a new picture); getRenderCount() counts
// the rasterisations. A font that cannot be found falls back to the default font (logged).
class Text : public Widget {
public:
    Text();
    static RefPtr<Text> create();
    static RefPtr<Text> create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // A font file name (through the content search paths); empty = the default font.
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    // Point size, at least 1.
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    void setTextColor(const Color3B& color) { textColor_ = {color.r, color.g, color.b, 255}; }
    const Color4B& getTextColor() const { return textColor_; }

    // How many times the text has been rasterised.
    int getRenderCount() const { return renderCount_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    void describe(NodeDescription& out) const override;

protected:
    ~Text() override;
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& source) override;

private:
    void changed();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 20;
    Color4B textColor_{255, 255, 255, 255};
    RefPtr<Texture> texture_;
    bool dirty_ = true;
    int renderCount_ = 0;
};

}  // namespace eng::ui
