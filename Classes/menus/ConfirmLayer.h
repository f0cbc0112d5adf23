#pragma once

#include <functional>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

// The modal confirmation dialog: what is about to be bought (or that coins or diamonds are
// lacking) with "Yes" and "No". While it is on the screen it takes every touch its buttons do
// not, so nothing below it can be pressed; a button acts when a press is released on it. The
// caller adds it to its own panel and sets a callback. As a notice it tells the player one
// thing (a purchase that did not happen) and offers "OK" alone.
class ConfirmLayer : public eng::Layer {
public:
    static eng::RefPtr<ConfirmLayer> create();
    bool init() override;

    // Kind 0: a purchase paid in diamonds, 1: in coins (price and goods shown; a price of 0,
    // as for the shop's packs, leaves the price text empty); 3: not enough coins; 2 and 4: not
    // enough diamonds. Other kinds change nothing (logged).
    void setPrice(int kind, int price, int goods);
    // Turns the dialog into a notice: the headings go, the text shows in the "price" text and
    // "Yes" becomes "OK" in the middle; "No" goes.
    void showNotice(const std::string& text);
    bool isNotice() const { return notice_; }
    // Run by "Yes" before the dialog closes; its result is not used.
    void setCallBack(std::function<bool()> callback) { callback_ = std::move(callback); }
    // Runs the callback, then removes the dialog from its parent.
    void touchYes();
    // Removes the dialog from its parent.
    void touchNo();

    eng::ui::Button* getYesButton() const { return yes_.get(); }
    eng::ui::Button* getNoButton() const { return no_.get(); }
    eng::Node* getLayout() const { return layout_.get(); }

protected:
    ~ConfirmLayer() override = default;

private:
    // Takes the dialog off the screen; a second answer finds it gone and does nothing.
    void close();

    eng::RefPtr<eng::Node> layout_;
    eng::RefPtr<eng::ui::Text> price_;
    eng::RefPtr<eng::ui::Text> goods_;
    eng::RefPtr<eng::Node> diamondPurchase_;
    eng::RefPtr<eng::Node> goldPurchase_;
    eng::RefPtr<eng::Node> moreDiamond_;
    eng::RefPtr<eng::Node> moreGold_;
    eng::RefPtr<eng::ui::Button> yes_;
    eng::RefPtr<eng::ui::Button> no_;
    std::function<bool()> callback_;
    bool notice_ = false;
    bool answered_ = false;
};
