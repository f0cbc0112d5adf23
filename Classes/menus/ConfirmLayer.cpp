/*
 * Builds the dialog from its layout file, fills in what it asks or tells, and handles a single
 * answer. init must have run before setPrice or showNotice, since these change the nodes it looks
 * up; a node the layout lacks is skipped. A release on a button leads to touchYes or touchNo,
 * which share answered_, so the first answer wins and later ones do nothing. Both end in close,
 * and only touchYes runs the callback.
 */
#include "menus/ConfirmLayer.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LayoutReader.h"
#include "menus/LayoutLookup.h"

namespace {

constexpr const char* kScreen = "ConfirmLayer";
constexpr const char* kButtonFrame = "Menu_Button_1.png";
constexpr const char* kButtonFont = "Resourse/ZZGF.ttf";
constexpr float kButtonFontSize = 35;

// Accepts null so that callers can pass any looked-up node without testing it first.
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
    // Has to come before makeButton, whose buttons take their picture by frame name from the
    // loaded sheets.
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Resourse/Menu.plist");

    // The layout's own buttons make way for titled ones.
    for (const char* name : {"Button_Yes", "Button_No"}) {
        if (eng::Node* old = eng::ui::seekByName(layout_, name)) {
            old->removeFromParent();
        }
    }
    // The one frame serves all three button states, so a press does not change the picture.
    // Positions are in the layout's coordinates, because the button becomes its child.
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

    yes_->addTouchEventListener([this](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        if (type == eng::ui::Widget::TouchEventType::ENDED) {
            touchYes();
        }
    });
    no_->addTouchEventListener([this](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        if (type == eng::ui::Widget::TouchEventType::ENDED) {
            touchNo();
        }
    });
    // Every touch its buttons do not take stops at the dialog.
    setModal(true);
    return true;
}

void ConfirmLayer::setPrice(int kind, int price, int goods)
{
    auto number = [](int n) { return std::to_string(n); };
    switch (kind) {
    case 0:
    case 1:
        // Both headings are set each time, so a change from kind 0 to kind 1 leaves no old heading
        // behind.
        setShown(diamondPurchase_, kind == 0);
        setShown(goldPurchase_, kind == 1);
        if (price_) {
            // Price and goods treat zero differently: setPrice(1, 0, 500) empties the price text
            // and writes "500" for the goods.
            price_->setString(price != 0 ? number(price) : std::string());
        }
        if (goods_) {
            goods_->setString(number(goods));
        }
        break;
    case 2:
    case 3:
    case 4:
        // Kind 3 picks the gold message, kinds 2 and 4 the diamond one. The price and goods texts
        // are hidden here, and kinds 0 and 1 set their strings without showing them again.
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

void ConfirmLayer::showNotice(const std::string& text)
{
    // Lets touchYes close without an error line when no callback is set, since a notice may have
    // nothing to run.
    notice_ = true;
    for (eng::Node* heading : {diamondPurchase_.get(), goldPurchase_.get(), moreDiamond_.get(), moreGold_.get()}) {
        setShown(heading, false);
    }
    setShown(goods_, false);
    if (price_) {
        price_->setString(text);
        // An earlier setPrice of kind 2, 3 or 4 may have hidden this text.
        price_->setVisible(true);
    }
    if (yes_) {
        yes_->setTitleText("OK");
        // With "No" gone, the remaining button moves from x 216 to the middle of the layout's
        // width; its height stays.
        yes_->setPositionX(layout_->getContentSize().width / 2);
    }
    setShown(no_, false);
    if (no_) {
        no_->setTouchEnabled(false);
    }
}

void ConfirmLayer::touchYes()
{
    if (answered_) {
        return;
    }
    // Removal from the parent, by the callback or by close, may drop the last other reference.
    // This one keeps the members valid until the method returns.
    eng::RefPtr<ConfirmLayer> keep(this);
    // Set before the callback runs, so an answer that arrives from inside it returns at once and
    // the callback cannot run twice.
    answered_ = true;
    if (callback_) {
        callback_();
    } else if (!notice_) {
        ENG_LOGE("ConfirmLayer::touchYes: no callback set; the dialog only closes");
    }
    close();
}

void ConfirmLayer::touchNo()
{
    if (answered_) {
        return;
    }
    // As in touchYes, the dialog must outlive its own removal.
    eng::RefPtr<ConfirmLayer> keep(this);
    answered_ = true;
    close();
}

void ConfirmLayer::close()
{
    setModal(false);
    removeFromParent();
}
