#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

// What the gift packs panel asks of the shop it opens in (its parent), and the look they share.
// The shop implements it.
class PackShop {
public:
    // Where a pack's dialog sits in the shop, and its drawing order.
    static constexpr float kDialogX = 300;
    static constexpr float kDialogY = 100;
    static constexpr int kDialogZ = 100;
    // The lights over the diamond packs turn this far every kLightStep seconds.
    static constexpr float kLightTurn = 30;
    static constexpr float kLightStep = 0.2f;

    // Credits amount coins (inCoins) or diamonds to the saved document and shows the balances.
    virtual void Buy(bool inCoins, int amount) = 0;
    // Opened from the upgrade hub, whose weapon panel then shows a gift gun.
    virtual bool openedFromHub() const = 0;

protected:
    virtual ~PackShop() = default;
};

// The first-purchase gift packs, opened from the shop (its parent): four diamond packs, the
// first one taken also grants gun 3010. Modal until closed; a pack's "Yes" asks the host's
// store, and the pack is credited once the store has sold it (RealMoneyStore.h).
class RewardLayer : public eng::Layer {
public:
    static eng::RefPtr<RewardLayer> create();
    bool init() override;

    // Credits amount coins (inCoins) or diamonds through the parent shop; the first gift pack
    // ever taken also adds gun 3010 to the owned guns.
    void Buy(bool inCoins, int amount);

    // Packs of 10, 50, 120 and 260 diamonds (act on release: a confirmation dialog).
    void Reward_01(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Reward_02(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Reward_03(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Reward_04(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Offers nothing.
    void Reward_05(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Close: clears the menu's panel flag on press, removes the screen's content on release.
    void TurnBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // The cover only takes touches.
    void DoNothing(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    eng::Node* getLayout() const { return layout_.get(); }

    static constexpr int kGiftGun = 3010;

protected:
    ~RewardLayer() override = default;

private:
    void offerPack(int goods);

    eng::RefPtr<eng::Node> layout_;
    eng::RefPtr<eng::ui::Button> close_;
    eng::RefPtr<eng::ui::Button> buy_[5];
    eng::RefPtr<eng::Node> lights_[4];
};
