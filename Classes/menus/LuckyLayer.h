#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "menus/MenuPanel.h"

// The lucky draw: three prize cards paid in currency (card 1: 800 coins for coins, card 2: 4
// diamonds and card 3: 10 diamonds for diamonds). A press checks the balance, draws the prize and
// settles cost and prize in one step; the card then turns for 0.6 s and shows the prize. While a
// card turns the other cards wait (their buttons take no touches), so every draw is paid from a
// balance that held its cost. There is no daily limit. A modal panel (MenuPanel).
class LuckyLayer : public MenuPanel {
public:
    static constexpr int kCards = 3;
    static constexpr float kTurnFrameTime = 0.15f;
    static constexpr int kTurnFrames = 4;

    static eng::RefPtr<LuckyLayer> create();

    // Loads the layout, finds the widgets, attaches the handlers, then luckInit.
    void initButton() override;
    // Hides the three prize pictures and prize texts.
    void luckInit();
    // A prize of kind 1 (coins), 2 or 3 (diamonds) from the kind's table; 0 for another kind.
    static int getRandNum(int kind);
    // The prize of kind's table for the random number n (1 ... 1000, or 1 ... 10000 for kind 3);
    // 0 outside the table.
    static int prizeFor(int kind, int n);
    // One draw on the card of that kind, when the balance allows it and no card turns.
    void showRand(int kind);
    static std::string ToString(int n);

    // The draw buttons draw on the press.
    void lucky_01(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void lucky_02(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void lucky_03(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // "Lucky_Close": lowers MenuLayer::oped on the press and closes the panel on the release,
    // first bringing the menu's counters up to a draw still turning.
    void TurnBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type) override;

    // Card 1 ... 3 (null outside or when the layout lacks them).
    eng::ui::ImageView* getCard(int card) const;
    eng::ui::Button* getDrawButton(int card) const;
    eng::Sprite* getPrizePicture(int card) const;
    eng::ui::Text* getPrizeText(int card) const;
    // The card turning now, 1 ... 3; 0 while none does.
    int getTurningCard() const { return turningCard; }

protected:
    ~LuckyLayer() override = default;

private:
    // What the card's draw reveals when its turning ends.
    void settle(int kind, int prize);
    void setDrawButtonsTouchable(bool on);
    // The opener's counters show the balances now.
    void refreshMenu();

    int turningCard = 0;
    eng::RefPtr<eng::ui::ImageView> cards[kCards];
    eng::RefPtr<eng::ui::Button> drawButtons[kCards];
    eng::RefPtr<eng::Sprite> prizePictures[kCards];
    eng::RefPtr<eng::ui::Text> prizeTexts[kCards];
};
