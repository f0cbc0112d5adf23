/*
 * Shows a string as one textured quad, measured early and rasterised late. The setters and init()
 * pass through changed(), which measures the string for the content size and drops the old
 * texture; the next draw() renders a new one and tints it. dirty_ carries the request from one to
 * the other. A colour change needs no new picture, because the text colour is multiplied in at
 * each draw.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "Clip.h"
#include "Picture.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FontRenderer.h"

namespace eng::ui {
namespace {

// Beyond any text on a 1280 x 720 screen; keeps a bad value from asking for a giant picture.
constexpr float kMaxFontSize = 512;

// Measuring, rendering and the comparison in setFontSize() all round here, so they agree on the
// size: 23.5 gives 24.
int pointSizeOf(float size) { return static_cast<int>(std::lround(size)); }

}  // namespace

Text::Text() = default;
Text::~Text() = default;

RefPtr<Text> Text::create() { return makeRef<Text>(); }

RefPtr<Text> Text::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return makeRef<Text>(text, fontName, fontSize);
}

bool Text::init()
{
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    changed();
    return true;
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize)
{
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    fontName_ = fontName;
    fontSize_ = std::clamp(fontSize, 1.0f, kMaxFontSize);
    changed();
    return true;
}

void Text::setString(const std::string& text)
{
    if (text == text_) {
        return;
    }
    text_ = text;
    changed();
}

void Text::setFontName(const std::string& fontName)
{
    if (fontName == fontName_) {
        return;
    }
    fontName_ = fontName;
    changed();
}

void Text::setFontSize(float size)
{
    // Negated so that NaN, which fails every comparison, also becomes 1.
    if (!(size >= 1)) {
        size = 1;
    }
    size = std::min(size, kMaxFontSize);
    // 24.2 and 24.4 both round to 24, so the present texture still fits and only the exact value
    // is stored.
    if (pointSizeOf(size) == pointSizeOf(fontSize_)) {
        fontSize_ = size;
        return;
    }
    fontSize_ = size;
    changed();
}

void Text::changed()
{
    // The size is known at once (layouts and hit tests need it); the picture waits for drawing.
    dirty_ = true;
    texture_ = nullptr;
    int w = 0;
    int h = 0;
    if (FontRenderer* fonts = FontRenderer::getDefault()) {
        std::string path = resolveFontPath(fontName_);
        if (!fonts->measure(path, pointSizeOf(fontSize_), text_, w, h)) {
            std::string fallback = defaultFontPath();
            if (fallback != path) {
                ENG_LOGW("text: font %s cannot be opened, using the default font", path.c_str());
                fonts->measure(fallback, pointSizeOf(fontSize_), text_, w, h);
            }
        }
    } else if (!text_.empty()) {
        // Shared by all texts, so the warning appears once per process and not for each label.
        static bool told = false;
        if (!told) {
            told = true;
            ENG_LOGW("text: no font renderer installed; texts stay empty");
        }
    }
    setContentSize(Size(float(w), float(h)));
}

void Text::draw(Renderer& renderer, const AffineTransform& world)
{
    if (dirty_) {
        // Cleared before the attempt: a render that fails is not tried again on every frame, only
        // after the next change.
        dirty_ = false;
        FontRenderer* fonts = FontRenderer::getDefault();
        if (fonts && !text_.empty()) {
            ++renderCount_;
            TextBitmap bitmap;
            std::string path = resolveFontPath(fontName_);
            if (!fonts->render(path, pointSizeOf(fontSize_), text_, bitmap)) {
                fonts->render(defaultFontPath(), pointSizeOf(fontSize_), text_, bitmap);
            }
            if (bitmap.width > 0 && bitmap.height > 0 && renderer.getDevice()) {
                texture_ = renderer.getDevice()->createTexture(bitmap.width, bitmap.height, bitmap.rgba.data(),
                                                               "text:" + text_.substr(0, 32));
            }
        }
    }
    if (!texture_) {
        return;
    }
    Color4B tint = drawColorOf(*this);
    // Each channel is a product scaled back to 0..255: 200 tinted by 128 gives 25600 / 255 = 100.
    // The operands are promoted to int, so the product does not overflow a byte.
    Color4B color{static_cast<uint8_t>(tint.r * textColor_.r / 255), static_cast<uint8_t>(tint.g * textColor_.g / 255),
                  static_cast<uint8_t>(tint.b * textColor_.b / 255),
                  static_cast<uint8_t>(tint.a * textColor_.a / 255)};
    float w = float(texture_->getPixelsWide());
    float h = float(texture_->getPixelsHigh());
    // Drawn at its own pixel size from the top edge, should the measured lines differ slightly.
    const Size& size = getContentSize();
    // With a measured height of 30 and a picture 28 high, y starts at 2, so both top edges meet at
    // 30.
    clip::drawQuad(renderer, texture_.get(), Rect(0, 0, w, h), false, Rect(0, size.height - h, w, h), world, color);
}

void Text::describe(NodeDescription& out) const
{
    out.type = "Text";
    out.text = text_;
}

RefPtr<Widget> Text::createCloneInstance() const { return makeRef<Text>(); }

void Text::copySpecialProperties(const Widget& source)
{
    // The cast holds because clone() makes the copy with the source's own createCloneInstance().
    auto& t = static_cast<const Text&>(source);
    Size size = getContentSize();
    text_ = t.text_;
    fontName_ = t.fontName_;
    fontSize_ = t.fontSize_;
    textColor_ = t.textColor_;
    // Same picture as the source: share it rather than rasterising again.
    texture_ = t.texture_;
    // A source not drawn since its last change has no texture yet; the copied flag makes the clone
    // render its own.
    dirty_ = t.dirty_;
    setContentSize(size);
}

}  // namespace eng::ui
