/*
 * A push button that draws one of three pictures according to its current look, with an optional
 * title on top. Loading fills the picture slots, and the normal picture also decides the button's
 * size. At draw time shownPicture() chooses the slot and says whether to darken it, and the same
 * choice supplies the name reported by describe(). The title is created on first use by a setter;
 * until then the getters answer with defaults.
 */
#include "engine/ui/Button.h"

#include "Picture.h"
#include "engine/render/Renderer.h"

namespace eng::ui {
namespace {

// The values index pictures_, so their order and range must match that array.
enum State { kNormal = 0, kPressed = 1, kDisabled = 2 };
// How much darker the dimmed look is when no distinct disabled picture exists.
constexpr float kDimmed = 0.55f;
// Getters return strings by reference, so the answer for a missing title must be an object that
// outlives the call.
const std::string kNoName;

}  // namespace

Button::Button()
{
    // Every slot gets a Picture up front; the rest of the class dereferences the slots without a
    // null check and asks isLoaded() instead.
    for (auto& p : pictures_) {
        p = std::make_unique<Picture>();
    }
}

// Defined here, where Picture is a complete type, as unique_ptr requires for deleting it.
Button::~Button() = default;

RefPtr<Button> Button::create() { return makeRef<Button>(); }

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                              TextureResType type)
{
    return makeRef<Button>(normal, pressed, disabled, type);
}

bool Button::init()
{
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
    return true;
}

// The result of loadTextures() is not passed on: a picture that fails to load does not make the
// initialisation fail.
bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type)
{
    if (!init()) {
        return false;
    }
    loadTextures(normal, pressed, disabled, type);
    return true;
}

// Only the normal slot sets the content size, and only if it holds a picture afterwards. A larger
// pressed or disabled picture is therefore drawn into the size of the normal one.
bool Button::loadState(int state, const std::string& name, TextureResType type)
{
    bool ok = pictures_[state]->load(name, type);
    if (state == kNormal && pictures_[state]->isLoaded()) {
        setContentSize(pictures_[state]->getSize());
    }
    return ok;
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type)
{
    // Separate variables make all three loads run; chaining the calls with && would skip the later
    // ones after a failure.
    bool a = loadTextureNormal(normal, type);
    bool b = loadTexturePressed(pressed, type);
    bool c = loadTextureDisabled(disabled, type);
    return a && b && c;
}

bool Button::loadTextureNormal(const std::string& name, TextureResType type) { return loadState(kNormal, name, type); }
bool Button::loadTexturePressed(const std::string& name, TextureResType type) { return loadState(kPressed, name, type); }
bool Button::loadTextureDisabled(const std::string& name, TextureResType type)
{
    return loadState(kDisabled, name, type);
}

const std::string& Button::getNormalFile() const { return pictures_[kNormal]->getName(); }
const std::string& Button::getPressedFile() const { return pictures_[kPressed]->getName(); }
const std::string& Button::getDisabledFile() const { return pictures_[kDisabled]->getName(); }

// Picks the picture for the current look and falls back to the normal one when a slot is empty.
// dim is always written. It becomes true only for the disabled look when that slot is empty or has
// the same source as the normal picture, since the two looks would otherwise be identical.
const Picture& Button::shownPicture(bool& dim) const
{
    dim = false;
    const Picture& normal = *pictures_[kNormal];
    switch (currentLook()) {
    case Look::Pressed:
        return pictures_[kPressed]->isLoaded() ? *pictures_[kPressed] : normal;
    case Look::Disabled:
        if (pictures_[kDisabled]->isLoaded() && !pictures_[kDisabled]->sameSourceAs(normal)) {
            return *pictures_[kDisabled];
        }
        // Without a picture of its own the dimmed look is the normal one drawn darker.
        dim = true;
        return pictures_[kDisabled]->isLoaded() ? *pictures_[kDisabled] : normal;
    case Look::Normal:
        break;
    }
    return normal;
}

const std::string& Button::getCurrentPictureName() const
{
    bool dim = false;
    return shownPicture(dim).getName();
}

// Creates the title on the first call. Setting even a font or colour therefore creates it, but
// draw() skips it while its string is empty.
Text* Button::getTitleRenderer()
{
    if (!title_) {
        title_ = Text::create();
        title_->setAnchorPoint({0.5f, 0.5f});
    }
    return title_.get();
}

void Button::setTitleText(const std::string& text) { getTitleRenderer()->setString(text); }
const std::string& Button::getTitleText() const { return title_ ? title_->getString() : kNoName; }
void Button::setTitleFontName(const std::string& font) { getTitleRenderer()->setFontName(font); }
const std::string& Button::getTitleFontName() const { return title_ ? title_->getFontName() : kNoName; }
void Button::setTitleFontSize(float size) { getTitleRenderer()->setFontSize(size); }
float Button::getTitleFontSize() const { return title_ ? title_->getFontSize() : 20.0f; }
void Button::setTitleColor(const Color3B& color) { getTitleRenderer()->setTextColor(color); }
Color3B Button::getTitleColor() const
{
    if (!title_) {
        return Color3B::white();
    }
    const Color4B& c = title_->getTextColor();
    return {c.r, c.g, c.b};
}

void Button::draw(Renderer& renderer, const AffineTransform& world)
{
    const Size& size = getContentSize();
    AffineTransform shown = world;
    if (zoomOnPress_ && isPressed() && isHighlighted()) {
        // Grow about the centre.
        float s = 1 + zoomScale_;
        float cx = size.width / 2;
        float cy = size.height / 2;
        // The offset keeps the centre where it was. With a width of 100 and zoomScale_ 0.1, s is
        // 1.1 and the x offset 50 - 55 = -5, so the edges go to -5 and 105 and the centre stays at
        // 50.
        AffineTransform zoom{s, 0, 0, s, cx - s * cx, cy - s * cy};
        shown = world * zoom;
    }
    bool dim = false;
    const Picture& picture = shownPicture(dim);
    // The dimming factor goes to the picture only; the title below receives the button's opacity
    // but is not darkened.
    picture.draw(renderer, shown, size, drawColorOf(*this, dim ? kDimmed : 1.0f));
    if (title_ && !title_->getString().empty()) {
        // The title is visited by hand with the button's transform, so it grows with the zoom.
        // Centring it on each draw keeps it right after a size change.
        title_->setPosition(size.width / 2, size.height / 2);
        VisitContext ctx;
        ctx.world = shown;
        ctx.opacity = getDrawOpacity();
        title_->visit(renderer, ctx);
    }
}

void Button::describe(NodeDescription& out) const
{
    out.type = "Button";
    out.picture = getCurrentPictureName();
    out.text = getTitleText();
}

RefPtr<Widget> Button::createCloneInstance() const { return makeRef<Button>(); }

// The source must really be a Button, as the cast is unchecked. Pictures are assigned by value
// into the existing slots, so each button keeps its own Picture objects. A source without a title
// leaves the title here untouched.
void Button::copySpecialProperties(const Widget& source)
{
    auto& b = static_cast<const Button&>(source);
    Size size = getContentSize();
    for (int i = 0; i < 3; ++i) {
        *pictures_[i] = *b.pictures_[i];
    }
    setContentSize(size);
    if (b.title_) {
        Text* t = getTitleRenderer();
        t->setString(b.title_->getString());
        t->setFontName(b.title_->getFontName());
        t->setFontSize(b.title_->getFontSize());
        t->setTextColor(b.title_->getTextColor());
    }
    zoomOnPress_ = b.zoomOnPress_;
    zoomScale_ = b.zoomScale_;
}

}  // namespace eng::ui
