#include "menus/ConfirmLayer.h"

#include <string>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LayoutReader.h"
#include "menus/LayoutLookup.h"

namespace {

constexpr const char* kScreen = "ConfirmLayer";
constexpr const char* kButtonFrame = "Menu_Button_1.png";
constexpr const char* kButtonFont = "Resourse/ZZGF.ttf";
constexpr float kButtonFontSize = 35;

// The button's rectangle in world coordinates: its lower-left corner and its content size.
bool insideButton(const eng::ui::Button* button, const eng::Vec2& world)
{
    if (button == nullptr) {
        return false;
    }
    eng::Vec2 origin = button->convertToWorldSpace(eng::Vec2(0, 0));
    const eng::Size& size = button->getContentSize();
    return eng::Rect(origin.x, origin.y, size.width, size.height).containsPoint(world);
}

void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

} // namespace

eng::RefPtr<ConfirmLayer> ConfirmLayer::create()
{
    return eng::makeRef<ConfirmLayer>();
}

bool ConfirmLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    layout_ = eng::ui::LayoutReader::createNodeWithFile("Menu/ConfirmLayer.csb");
    addChild(layout_, 0);
    price_ = findInLayout<eng::ui::Text>(layout_, "price", kScreen);
    goods_ = findInLayout<eng::ui::Text>(layout_, "goods", kScreen);
    diamondPurchase_ = findInLayout<eng::Node>(layout_, "DiamondPurchase", kScreen);
    goldPurchase_ = findInLayout<eng::Node>(layout_, "GoldPurchase", kScreen);
    moreDiamond_ = findInLayout<eng::Node>(layout_, "MoreDiamond", kScreen);
    moreGold_ = findInLayout<eng::Node>(layout_, "MoreGold", kScreen);
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Resourse/Menu.plist");

    // The layout's own buttons make way for titled ones.
    for (const char* name : {"Button_Yes", "Button_No"}) {
        if (eng::Node* old = eng::ui::seekByName(layout_, name)) {
            old->removeFromParent();
        }
    }
    auto makeButton = [this](const char* title, float x, float y) {
        auto button = eng::ui::Button::create(kButtonFrame, kButtonFrame, kButtonFrame, eng::ui::TextureResType::PLIST);
        button->setTitleFontName(kButtonFont);
        button->setTitleFontSize(kButtonFontSize);
        button->setTitleText(title);
        button->setPosition(x, y);
        layout_->addChild(button);
        return button;
    };
    yes_ = makeButton("Yes", 216, 139);
    no_ = makeButton("No", 431, 139);

    listener_ = eng::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    listener_->onTouchEnded = [this](eng::Touch* touch, eng::Event*) { onTouchEnded(touch); };
    return true;
}

// The listener is registered while the dialog is on the screen only: a dialog that was made
// but never shown must not take the touches of the screen.
void ConfirmLayer::onEnter()
{
    eng::Layer::onEnter();
    if (listener_) {
        eng::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener_, kTouchPriority);
    }
}

void ConfirmLayer::onExit()
{
    if (listener_) {
        eng::Director::getInstance().getEventDispatcher().removeEventListener(listener_);
    }
    eng::Layer::onExit();
}

void ConfirmLayer::onTouchEnded(eng::Touch* touch)
{
    eng::Vec2 at = touch->getLocation();
    // Both tests are made before either button acts: "Yes" takes the dialog off the screen.
    bool onYes = insideButton(yes_, at);
    bool onNo = insideButton(no_, at);
    eng::RefPtr<ConfirmLayer> keep(this);
    if (onYes) {
        touchYes();
    }
    if (onNo) {
        touchNo();
    }
}

void ConfirmLayer::setPrice(int kind, int price, int goods)
{
    auto number = [](int n) { return std::to_string(n); };
    switch (kind) {
    case 0:
    case 1:
        setShown(diamondPurchase_, kind == 0);
        setShown(goldPurchase_, kind == 1);
        if (price_) {
            price_->setString(price != 0 ? number(price) : std::string());
        }
        if (goods_) {
            goods_->setString(number(goods));
        }
        break;
    case 2:
    case 3:
    case 4:
        setShown(kind == 3 ? moreGold_ : moreDiamond_, true);
        setShown(price_, false);
        setShown(goods_, false);
        // The layout shows a purchase heading from the start; a lack of currency is no purchase.
        setShown(diamondPurchase_, false);
        setShown(goldPurchase_, false);
        break;
    default:
        ENG_LOGE("ConfirmLayer::setPrice: no message of kind %d", kind);
        break;
    }
}

void ConfirmLayer::touchYes()
{
    eng::RefPtr<ConfirmLayer> keep(this);
    if (callback_) {
        callback_();
    } else {
        ENG_LOGE("ConfirmLayer::touchYes: no callback set; the dialog only closes");
    }
    removeFromParent();
}

void ConfirmLayer::touchNo()
{
    eng::RefPtr<ConfirmLayer> keep(this);
    removeFromParent();
}
