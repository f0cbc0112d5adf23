#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// A button among the children of a screen's button bar: null, logged under screen, when the bar
// lacks it; its touches go to onTouch when one is given.
eng::ui::Button* barButton(eng::Node* bar, const char* name, const char* screen,
                           eng::ui::Widget::TouchCallback onTouch = nullptr);

// The coin and diamond counters of a screen (the main menu, the upgrade hub), each on its own
// button of the screen's layout; a tap on either button opens the screen's shop. The screen's
// updatemoney() is show().
class CurrencyBar {
public:
    // The layout's names of the two buttons and of the counter on each.
    struct Names {
        const char* coinButton;
        const char* coinText;
        const char* diamondButton;
        const char* diamondText;
    };

    // Finds the buttons among layout's children and the counters on them (a missing one is
    // logged under screen and left out) and sends the buttons' touches to openShop.
    void attach(eng::Node* layout, const Names& names, const char* screen,
                const eng::ui::Widget::TouchCallback& openShop);
    // The saved "Coin" into the coin counter, "Diamond" into the diamond counter.
    void show() const;

    eng::ui::Button* getCoinButton() const { return coinButton.get(); }
    eng::ui::Button* getDiamondButton() const { return diamondButton.get(); }

private:
    eng::RefPtr<eng::ui::Button> coinButton, diamondButton;
    eng::RefPtr<eng::ui::Text> coinText, diamondText;
};
