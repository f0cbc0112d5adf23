#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "menus/RewardLayer.h"

// The currency shop: one coin pack, four diamond packs and the way to the first-purchase gift
// packs. Its tag names the opener: 0 the main menu (the shop's parent), 1 the upgrade hub (the
// shop's grandparent), 2 the battle (the parent; the battle pauses the game while the shop shows,
// with the shop as the pause's owner). The shop is modal until it is closed.
class ShopLayer : public eng::Layer, public PackShop {
public:
    enum Opener { kFromMenu = 0, kFromHub = 1, kFromBattle = 2 };

    static eng::RefPtr<ShopLayer> create();
    bool init() override;

    // Tells the opener to show the new balances.
    void updateMoney();
    // Credits amount coins (inCoins) or diamonds to the saved document, then updateMoney.
    void Buy(bool inCoins, int amount) override;
    bool openedFromHub() const override { return getTag() == kFromHub; }

    // Pack buttons (act on release: a confirmation dialog for the pack; its "Yes" asks the
    // host's store, and the pack is credited once the store has sold it, RealMoneyStore.h).
    void Buy_01(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // The gift packs button ("Button_Click"), while no gift pack has been taken.
    void Buy_02(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Buy_03(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Buy_04(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Buy_05(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Buy_06(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Close: clears the panel flags on press, removes the shop's content on release.
    void TurnBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    eng::Node* getLayout() const { return layout_.get(); }


protected:
    ~ShopLayer() override = default;

private:
    // The dialog of a pack: kind 0 diamonds or 1 coins, goods = what confirming credits.
    void offerPack(int kind, int goods);

    eng::RefPtr<eng::Node> layout_;
    eng::RefPtr<eng::ui::Button> close_;
    eng::RefPtr<eng::ui::Widget> buy_[6];
    eng::RefPtr<eng::ui::Button> giftButton_;
    eng::RefPtr<eng::Node> lights_[4];
};
