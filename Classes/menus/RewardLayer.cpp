/*
 * Shows the gift packs over the shop and leads a tap through three steps: a confirmation dialog,
 * the store's purchase, and Buy once the store has sold the pack. Buy credits through the parent
 * shop and grants the gift gun with the first pack, guarded by the saved "isFirstPurchase".
 * Closing empties and hides the layer but leaves it under the shop, so a late answer can still
 * find its parent.
 */
#include "menus/RewardLayer.h"

#include <string>

#include "data/DataSave.h"
#include "data/WeaponList.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "menus/ConfirmLayer.h"
#include "menus/LayoutLookup.h"
#include "menus/RealMoneyStore.h"
#include "menus/WeaponLayer.h"
#include "panels/PanelHost.h"

namespace {

constexpr const char* kScreen = "RewardLayer";

using Touch = eng::ui::Widget::TouchEventType;

} // namespace

eng::RefPtr<RewardLayer> RewardLayer::create()
{
    return eng::makeRef<RewardLayer>();
}

bool RewardLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    // The gift packs cover the shop until they are closed.
    layout_ = coverWithLayout(*this, "Menu/RewardLayer.csb");

    bindTouch(this, findInLayout<eng::ui::Widget>(layout_, "Button_Cover", kScreen), &RewardLayer::DoNothing);
    eng::Node* band = findInLayout<eng::Node>(layout_, "Reward_Band", kScreen);
    close_ = findInLayout<eng::ui::Button>(band, "Reward_Close", kScreen);
    bindTouch(this, close_, &RewardLayer::TurnBack);
    // The order matters: entry i is bound to the button "Reward_Buy_0" followed by i + 1, and so
    // decides which pack that button offers.
    void (RewardLayer::*handlers[5])(eng::Ref*, Touch) = {&RewardLayer::Reward_01, &RewardLayer::Reward_02,
                                                          &RewardLayer::Reward_03, &RewardLayer::Reward_04,
                                                          &RewardLayer::Reward_05};
    for (int i = 0; i < 5; ++i) {
        buy_[i] = findInLayout<eng::ui::Button>(band, "Reward_Buy_0" + std::to_string(i + 1), kScreen);
        bindTouch(this, buy_[i], handlers[i]);
    }
    for (int i = 0; i < 4; ++i) {
        lights_[i] = findInLayout<eng::Node>(buy_[i], "Reward_light_0" + std::to_string(i + 1), kScreen);
        if (lights_[i]) {
            // RotateBy is relative, so the repeats add up: 30 degrees every 0.2 seconds make a
            // full turn in 12 steps, or 2.4 seconds.
            lights_[i]->runAction(
                eng::RepeatForever::create(eng::RotateBy::create(PackShop::kLightStep, PackShop::kLightTurn)));
        }
    }
    return true;
}

void RewardLayer::Buy(bool inCoins, int amount)
{
    auto& data = DataSave::getInstance();
    // PackShop is not a node type, so the parent is cross-cast to it. The result is null for
    // another kind of parent or for none, and the balance is then changed directly.
    auto* shop = dynamic_cast<PackShop*>(getParent());
    if (shop != nullptr) {
        shop->Buy(inCoins, amount);
    } else {
        ENG_LOGE("RewardLayer::Buy: not inside a shop; the pack is credited directly");
        const char* key = inCoins ? "Coin" : "Diamond";
        data.changeGameData(key, data.loadGameData(key) + amount);
    }
    if (data.loadGameData("isFirstPurchase") != 0) {
        return;
    }
    // The flag below is set after the gun was added. When adding fails it stays 0, and the next
    // pack bought tries again.
    if (!addGunToOwnList(kGiftGun, kOwnListName)) {
        return;
    }
    data.changeGameData("isFirstPurchase", 1);
    // The shop test comes first: a non-null shop also proves that getParent() is not null for the
    // last test.
    if (shop == nullptr || !shop->openedFromHub() || getParent()->getParent() == nullptr) {
        return;
    }
    // The hub's weapon panel sits beside the shop in the hub's layout root.
    for (const auto& sibling : getParent()->getParent()->getChildren()) {
        if (auto* weapons = dynamic_cast<WeaponLayer*>(sibling.get())) {
            weapons->initWeaponList();
        }
    }
}

void RewardLayer::offerPack(int goods)
{
    auto dialog = ConfirmLayer::create();
    if (!dialog) {
        return;
    }
    dialog->setPrice(0, 0, goods);
    // Paid with real money: credited once the host's store has sold the pack.
    dialog->setCallBack([this, goods] {
        // This reference goes into the credit function and keeps the layer alive until the store
        // answers. For 50 diamonds the product asked for is "gift_diamonds_50".
        eng::RefPtr<RewardLayer> packs(this);
        RealMoneyStore::buy(this, "gift_diamonds_" + std::to_string(goods),
                            [packs, goods] { packs->Buy(false, goods); });
        return true;
    });
    dialog->setPosition(PackShop::kDialogX, PackShop::kDialogY);
    addChild(dialog, PackShop::kDialogZ);
}

void RewardLayer::Reward_01(eng::Ref*, Touch type)
{
    if (type == Touch::ENDED) {
        offerPack(10);
    }
}

void RewardLayer::Reward_02(eng::Ref*, Touch type)
{
    if (type == Touch::ENDED) {
        offerPack(50);
    }
}

void RewardLayer::Reward_03(eng::Ref*, Touch type)
{
    if (type == Touch::ENDED) {
        offerPack(120);
    }
}

void RewardLayer::Reward_04(eng::Ref*, Touch type)
{
    if (type == Touch::ENDED) {
        offerPack(260);
    }
}

void RewardLayer::Reward_05(eng::Ref*, Touch) {}

void RewardLayer::DoNothing(eng::Ref*, Touch) {}

void RewardLayer::TurnBack(eng::Ref*, Touch type)
{
    if (type == Touch::BEGAN) {
        MenuHost::oped = false;
    } else if (type == Touch::ENDED) {
        // Keeps the layer alive to the end of the handler, which still uses it after its children
        // are gone. An open pack dialog goes with them, being a child of this layer too.
        eng::RefPtr<RewardLayer> keep(this);
        removeAllChildren();
        // The empty layer stays behind, hidden; it covers nothing any more.
        setModal(false);
        setVisible(false);
    }
}
