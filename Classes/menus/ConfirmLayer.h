#pragma once

#include <functional>

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

// The modal confirmation dialog: what is about to be bought (or that coins or diamonds are
// lacking) with "Yes" and "No". While it is on the screen it takes every touch, so nothing
// below it can be pressed. The caller adds it to its own panel and sets a callback.
class ConfirmLayer : public eng::Layer {
public:
    static eng::RefPtr<ConfirmLayer> create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Kind 0: a purchase paid in diamonds, 1: in coins (price and goods shown; a price of 0,
    // as for the shop's packs, leaves the price text empty); 3: not enough coins; 2 and 4: not
    // enough diamonds. Other kinds change nothing (logged).
    void setPrice(int kind, int price, int goods);
    // Run by "Yes" before the dialog closes; its result is not used.
    void setCallBack(std::function<bool()> callback) { callback_ = std::move(callback); }
    // Runs the callback, then removes the dialog from its parent.
    void touchYes();
    // Removes the dialog from its parent.
    void touchNo();

    eng::ui::Button* getYesButton() const { return yes_.get(); }
    eng::ui::Button* getNoButton() const { return no_.get(); }
    eng::Node* getLayout() const { return layout_.get(); }

    // Fixed priority of the dialog's touch listener: ahead of every widget.
    static constexpr int kTouchPriority = -129;

protected:
    ~ConfirmLayer() override = default;

private:
    void onTouchEnded(eng::Touch* touch);

    eng::RefPtr<eng::Node> layout_;
    eng::RefPtr<eng::ui::Text> price_;
    eng::RefPtr<eng::ui::Text> goods_;
    eng::RefPtr<eng::Node> diamondPurchase_;
    eng::RefPtr<eng::Node> goldPurchase_;
    eng::RefPtr<eng::Node> moreDiamond_;
    eng::RefPtr<eng::Node> moreGold_;
    eng::RefPtr<eng::ui::Button> yes_;
    eng::RefPtr<eng::ui::Button> no_;
    eng::RefPtr<eng::EventListenerTouchOneByOne> listener_;
    std::function<bool()> callback_;
};
