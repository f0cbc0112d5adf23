/*
 * Sells coins and diamonds and leads to the gift packs. Releasing a pack button opens a
 * confirmation dialog; its callback asks the store, and the store's callback in turn calls Buy,
 * which adds to the saved balance and has the opener redraw it. The layer's tag decides both which
 * ancestor is refreshed and whether closing resumes the game, so it has to match the place where
 * the shop was added. Closing empties and hides the layer but leaves it attached to its parent.
 */
#include "menus/ShopLayer.h"

#include <string>

#include "data/DataSave.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "menus/ConfirmLayer.h"
#include "menus/LayoutLookup.h"
#include "menus/RealMoneyStore.h"
#include "menus/RewardLayer.h"
#include "panels/PanelHost.h"

namespace {

constexpr const char* kScreen = "ShopLayer";
constexpr int kGiftPacksZ = 5;
// The gift packs button wobbles when pressed.
constexpr float kWobble = 30;
constexpr float kWobbleStep = 0.05f;

using Touch = eng::ui::Widget::TouchEventType;

} // namespace

eng::RefPtr<ShopLayer> ShopLayer::create()
{
    return eng::makeRef<ShopLayer>();
}

bool ShopLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    // The shop covers its opener: nothing beneath hears a touch until it closes.
    layout_ = coverWithLayout(*this, "Menu/ShopLayer.csb");

    eng::Node* band = findInLayout<eng::Node>(layout_, "Shop_Band", kScreen);
    close_ = findInLayout<eng::ui::Button>(band, "Shop_Close", kScreen);
    bindTouch(this, close_, &ShopLayer::TurnBack);
    for (int i = 0; i < 6; ++i) {
        buy_[i] = findInLayout<eng::ui::Widget>(band, "Buy_0" + std::to_string(i + 1), kScreen);
    }
    // "Buy_02" is the gift picture; its button is "Button_Click".
    bindTouch(this, buy_[0], &ShopLayer::Buy_01);
    bindTouch(this, buy_[2], &ShopLayer::Buy_03);
    bindTouch(this, buy_[3], &ShopLayer::Buy_04);
    bindTouch(this, buy_[4], &ShopLayer::Buy_05);
    bindTouch(this, buy_[5], &ShopLayer::Buy_06);
    giftButton_ = findInLayout<eng::ui::Button>(layout_, "Button_Click", kScreen);
    bindTouch(this, giftButton_, &ShopLayer::Buy_02);

    for (int i = 0; i < 4; ++i) {
        // The lights sit on the four diamond packs: i = 0 looks for "light_01" inside buy_[2],
        // which is "Buy_03", and i = 3 for "light_04" inside "Buy_06".
        lights_[i] = findInLayout<eng::Node>(buy_[i + 2], "light_0" + std::to_string(i + 1), kScreen);
        if (lights_[i]) {
            lights_[i]->runAction(eng::RepeatForever::create(eng::RotateBy::create(kLightStep, kLightTurn)));
        }
    }
    return true;
}

// Tries just the one host that the tag names. If the cast fails, because the shop is detached or
// hangs at another depth, the call only logs; the saved balance is not affected.
void ShopLayer::updateMoney()
{
    eng::Node* parent = getParent();
    switch (getTag()) {
    case kFromMenu:
        if (auto* menu = dynamic_cast<MenuHost*>(parent)) {
            menu->updatemoney();
            return;
        }
        break;
    case kFromHub:
        if (auto* hub = dynamic_cast<UpgradeHost*>(parent ? parent->getParent() : nullptr)) {
            hub->updatemoney();
            return;
        }
        break;
    default:
        if (auto* battle = dynamic_cast<BattleHost*>(parent)) {
            battle->ReFreshTextNumber();
            return;
        }
        break;
    }
    ENG_LOGI("ShopLayer::updateMoney: no opener of tag %d to refresh", getTag());
}

// The balance is read at the moment of crediting, so anything spent or earned while the store was
// busy is kept. The save comes before updateMoney because the opener is told to refresh without
// being handed the new amount.
void ShopLayer::Buy(bool inCoins, int amount)
{
    auto& data = DataSave::getInstance();
    const char* key = inCoins ? "Coin" : "Diamond";
    data.changeGameData(key, data.loadGameData(key) + amount);
    updateMoney();
}

void ShopLayer::offerPack(int kind, int goods)
{
    auto dialog = ConfirmLayer::create();
    if (!dialog) {
        return;
    }
    // The packs are bought with real money: only the goods are shown, and they are credited
    // once the host's store has sold the pack.
    dialog->setPrice(kind, 0, goods);
    dialog->setCallBack([this, kind, goods] {
        // The store's callback holds this reference, so the shop object outlives a purchase that
        // is answered after the shop was closed or removed.
        eng::RefPtr<ShopLayer> shop(this);
        // Kind 1 with 50000 goods asks for "coins_50000", kind 0 with 10 goods for "diamonds_10".
        const std::string product = (kind == 1 ? "coins_" : "diamonds_") + std::to_string(goods);
        RealMoneyStore::buy(this, product, [shop, kind, goods] { shop->Buy(kind == 1, goods); });
        return true;
    });
    dialog->setPosition(kDialogX, kDialogY);
    addChild(dialog, kDialogZ);
}

void ShopLayer::Buy_01(eng::Ref*, Touch type)
{
    if (type == Touch::ENDED) {
        offerPack(1, 50000);
    }
}

// The diamond packs differ only in their amount. That number is shown, credited and built into the
// product name, so changing it also asks the store for a different product.
void ShopLayer::Buy_03(eng::Ref*, Touch type)
{
    if (type == Touch::ENDED) {
        offerPack(0, 10);
    }
}

void ShopLayer::Buy_04(eng::Ref*, Touch type)
{
    if (type == Touch::ENDED) {
        offerPack(0, 50);
    }
}

void ShopLayer::Buy_05(eng::Ref*, Touch type)
{
    if (type == Touch::ENDED) {
        offerPack(0, 120);
    }
}

void ShopLayer::Buy_06(eng::Ref*, Touch type)
{
    if (type == Touch::ENDED) {
        offerPack(0, 260);
    }
}

// The saved flag is checked on every phase, so once it is set the button neither wobbles nor opens
// anything.
void ShopLayer::Buy_02(eng::Ref* sender, Touch type)
{
    if (DataSave::getInstance().loadGameData("isFirstPurchase") != 0) {
        return;
    }
    if (type == Touch::BEGAN) {
        if (auto* button = dynamic_cast<eng::Node*>(sender)) {
            // The turns are relative and add up to zero (-30, +60, -30 over 0.2 seconds), so the
            // button ends at the angle it started from, even if presses overlap.
            button->runAction(eng::Sequence::create(eng::RotateBy::create(kWobbleStep, -kWobble),
                                                    eng::RotateBy::create(2 * kWobbleStep, 2 * kWobble),
                                                    eng::RotateBy::create(kWobbleStep, -kWobble)));
        }
    } else if (type == Touch::ENDED) {
        if (auto packs = RewardLayer::create()) {
            addChild(packs, kGiftPacksZ);
        }
    }
}

void ShopLayer::TurnBack(eng::Ref*, Touch type)
{
    if (type == Touch::BEGAN) {
        MenuHost::settingoped = false;
        UpgradeHost::oped = false;
    } else if (type == Touch::ENDED) {
        // Holds the layer until the function returns, whatever removing the children releases.
        eng::RefPtr<ShopLayer> keep(this);
        removeAllChildren();
        // The empty layer stays behind, hidden; it covers nothing any more.
        setModal(false);
        setVisible(false);
        if (getTag() == kFromBattle) {
            // The battle paused the game with this shop as the owner; other pauses stay.
            eng::Director::getInstance().resume(this);
        }
    }
}
