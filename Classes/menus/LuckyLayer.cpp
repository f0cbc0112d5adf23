/*
 * Runs a draw panel of three cards. A press goes through lucky_01 to lucky_03 into showRand, which
 * picks a prize, checks the saved balance and writes cost and prize back in one save. What follows
 * is display: the card plays its turning frames, then settle shows the prize, frees the buttons
 * and refreshes the menu's counters. turningCard links these steps: set once a draw is paid, it
 * turns further presses away until settle or TurnBack clears it. initButton fills the widget
 * arrays, and the other methods skip a widget the layout lacks, so payment does not depend on the
 * pictures.
 */
#include "menus/LuckyLayer.h"

#include <cstdio>

#include "data/DataSave.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Helper.h"
#include "menus/LayoutLookup.h"
#include "panels/PanelHost.h"
#include "services/Audio.h"

namespace {

using TouchType = eng::ui::Widget::TouchEventType;
using eng::ui::TextureResType;

constexpr const char* kLayout = "Menu/LuckyLayer.csb";
// Named in the log line of a widget missing from the layout.
constexpr const char* kScreen = "LuckyLayer::initButton";
constexpr int kDrawSound = 7;

struct Card {
    const char* currency; // the saved balance it costs and pays
    int cost;             // a draw needs a balance of at least the cost
    int range;            // the random number runs from 1 to range
    const char* prizePicture;
};

constexpr Card kCardTable[LuckyLayer::kCards] = {{"Coin", 800, 1000, "Sprite_Win_Money.png"},
                                                 {"Diamond", 4, 1000, "Sprite_Win_Gold.png"},
                                                 {"Diamond", 10, 10000, "Sprite_Win_Gold.png"}};

// A prize table: the first row whose last number is at least n pays its prize.
struct PrizeRow {
    int last;
    int prize;
};

// A row covers the numbers after the previous row's last, so its chance is the difference: 106 to
// 405 pays 900, which is 300 numbers in 1000. The last values must rise, and the final one must
// equal the card's range in kCardTable, or the highest numbers would pay 0.
constexpr PrizeRow kCoinPrizes[] = {{1, 9999}, {5, 3600}, {105, 1800}, {405, 900}, {800, 740}, {1000, 460}};
constexpr PrizeRow kDiamondPrizes[] = {{1, 200}, {50, 10}, {200, 7}, {350, 5}, {450, 4}, {750, 3}, {950, 2}, {1000, 1}};
// The jackpot number of the third card sits inside its second row.
constexpr int kJackpotNumber = 5;
constexpr int kJackpot = 999;
constexpr PrizeRow kBigDiamondPrizes[] = {{40, 120},  {100, 50}, {400, 30}, {900, 16}, {1800, 14}, {2800, 12},
                                          {4300, 10}, {6300, 8}, {7800, 6}, {9000, 4}, {10000, 2}};

template <size_t N> int lookUp(const PrizeRow (&rows)[N], int n)
{
    // With the coin table, n = 406 passes the rows ending at 1, 5, 105 and 405 and stops at 800,
    // paying 740. A number beyond the final row falls through to 0.
    for (const PrizeRow& row : rows) {
        if (n <= row.last) {
            return row.prize;
        }
    }
    return 0;
}

std::string indexed(const char* format, int k)
{
    char name[32];
    // snprintf cuts a longer result to fit and still terminates it. The formats used here stay
    // well below 32 characters, as does any int printed by ToString.
    std::snprintf(name, sizeof name, format, k);
    return name;
}

} // namespace

eng::RefPtr<LuckyLayer> LuckyLayer::create()
{
    return eng::makeRef<LuckyLayer>();
}

void LuckyLayer::initButton()
{
    // The flag MenuLayer raises when it opens this panel; the base class gets its address here, so
    // closing the panel can lower it again.
    openFlag = &MenuHost::oped;
    eng::Node* root = addLayout(kLayout, 1);
    eng::Node* band = findInLayout<eng::Node>(root, "Lucky_Band", kScreen);
    attachCloseButton(band, "Lucky_Close", kScreen);
    using Handler = void (LuckyLayer::*)(eng::Ref*, TouchType);
    static constexpr Handler kHandlers[kCards] = {&LuckyLayer::lucky_01, &LuckyLayer::lucky_02, &LuckyLayer::lucky_03};
    for (int k = 1; k <= kCards; ++k) {
        cards[k - 1] = findInLayout<eng::ui::ImageView>(band, indexed("Lucky_T_%02d", k), kScreen);
        drawButtons[k - 1] = findInLayout<eng::ui::Button>(cards[k - 1], indexed("Lucky_btn_%02d", k), kScreen);
        prizePictures[k - 1] = findInLayout<eng::Sprite>(cards[k - 1], indexed("Lucky_Win_%02d", k), kScreen);
        prizeTexts[k - 1] = findInLayout<eng::ui::Text>(cards[k - 1], indexed("Lucky_Num_%d", k), kScreen);
        if (drawButtons[k - 1]) {
            // Copied into the listener by value, since both the loop variable and this local are
            // gone when a touch arrives.
            Handler handler = kHandlers[k - 1];
            drawButtons[k - 1]->addTouchEventListener(
                [this, handler](eng::Ref* s, TouchType t) { (this->*handler)(s, t); });
        }
    }
    luckInit();
}

void LuckyLayer::luckInit()
{
    for (int k = 0; k < kCards; ++k) {
        if (prizeTexts[k]) {
            prizeTexts[k]->setVisible(false);
        }
        if (prizePictures[k]) {
            prizePictures[k]->setVisible(false);
        }
    }
}

int LuckyLayer::prizeFor(int kind, int n)
{
    switch (kind) {
    case 1:
        // Without the lower bound, 0 or a negative number would match the first row and pay its
        // top prize, 9999.
        return n >= 1 ? lookUp(kCoinPrizes, n) : 0;
    case 2:
        return n >= 1 ? lookUp(kDiamondPrizes, n) : 0;
    case 3:
        // Tested before the table, where 5 lies in the first row (1 to 40) and would pay 120. The
        // jackpot is thus one number in 10000.
        if (n == kJackpotNumber) {
            return kJackpot;
        }
        return n >= 1 ? lookUp(kBigDiamondPrizes, n) : 0;
    default:
        return 0;
    }
}

int LuckyLayer::getRandNum(int kind)
{
    if (kind < 1 || kind > kCards) {
        ENG_LOGE("LuckyLayer::getRandNum: no draw of kind %d", kind);
        return 0;
    }
    return prizeFor(kind, eng::Random::intBetween(1, kCardTable[kind - 1].range));
}

void LuckyLayer::showRand(int kind)
{
    if (kind < 1 || kind > kCards) {
        ENG_LOGE("LuckyLayer::showRand: no card of kind %d", kind);
        return;
    }
    // The sound comes with every press, also when the balance is too low.
    Audio::getInstance()->playUIsound(kDrawSound);
    // Disabled buttons already hold presses back while a card turns; this check also covers a
    // direct call, so two draws never overlap.
    if (turningCard != 0) {
        return;
    }
    auto& frames = eng::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("Resourse/Lucky.plist", "Resourse/Lucky.png");
    int prize = getRandNum(kind);

    eng::RefVector<eng::SpriteFrame> turn;
    for (int i = 0; i < kTurnFrames; ++i) {
        turn.push_back(frames.getSpriteFrameByName(indexed("Sprite_Turn_%d.png", i)));
    }
    eng::RefPtr<eng::Animation> turning = eng::Animation::createWithSpriteFrames(turn, kTurnFrameTime, 1);

    const Card& card = kCardTable[kind - 1];
    DataSave& save = DataSave::getInstance();
    const int balance = save.loadGameData(card.currency, 0);
    // Nothing has been saved yet, so a refused draw leaves the balance and the card as they were.
    // Exactly the cost is enough: 800 coins with a prize of 460 leave 460.
    if (balance < card.cost) {
        return;
    }
    // Paid and won in the same step as the balance was checked: the turning only shows it.
    save.changeGameData(card.currency, balance - card.cost + prize);
    turningCard = kind;
    setDrawButtonsTouchable(false);
    if (eng::ui::ImageView* face = cards[kind - 1]) {
        face->loadTexture("Sprite_Lucky_BG.png", TextureResType::PLIST);
    }
    // The prize sprite dies with the panel and its actions with it, so the steps may use this.
    auto start = eng::CallFunc::create([this, kind] {
        if (prizePictures[kind - 1]) {
            prizePictures[kind - 1]->setVisible(true);
        }
        // Hides the number of the card's previous draw, which would otherwise stand beside the
        // turning picture.
        if (prizeTexts[kind - 1]) {
            prizeTexts[kind - 1]->setVisible(false);
        }
    });
    // The prize is captured here, so settle shows the amount already saved and does not draw
    // again.
    auto end = eng::CallFunc::create([this, kind, prize] { settle(kind, prize); });
    // Without its prize sprite a card still keeps the turning time on the panel itself.
    eng::Node* target = prizePictures[kind - 1] ? static_cast<eng::Node*>(prizePictures[kind - 1].get()) : this;
    target->runAction(eng::Sequence::create(start, eng::Animate::create(turning), end).get());
}

void LuckyLayer::setDrawButtonsTouchable(bool on)
{
    for (auto& button : drawButtons) {
        if (button) {
            button->setTouchEnabled(on);
        }
    }
}

void LuckyLayer::settle(int kind, int prize)
{
    const Card& card = kCardTable[kind - 1];
    if (eng::Sprite* picture = prizePictures[kind - 1]) {
        // This same sprite played the turning frames, so the prize picture can be set only after
        // they end.
        picture->setSpriteFrame(std::string(card.prizePicture));
    }
    if (eng::ui::Text* text = prizeTexts[kind - 1]) {
        text->setString(ToString(prize));
        text->setVisible(true);
    }
    turningCard = 0;
    setDrawButtonsTouchable(true);
    refreshMenu();
}

void LuckyLayer::refreshMenu()
{
    // The counters belong to the direct parent, so the panel must be added straight to a MenuHost
    // to reach them.
    if (auto* host = dynamic_cast<MenuHost*>(getParent())) {
        host->updatemoney();
    } else {
        ENG_LOGI("LuckyLayer: no main menu above the panel, counters not updated");
    }
}

std::string LuckyLayer::ToString(int n)
{
    return indexed("%d", n);
}

eng::ui::ImageView* LuckyLayer::getCard(int card) const
{
    return nth(cards, card);
}

eng::ui::Button* LuckyLayer::getDrawButton(int card) const
{
    return nth(drawButtons, card);
}

eng::Sprite* LuckyLayer::getPrizePicture(int card) const
{
    return nth(prizePictures, card);
}

eng::ui::Text* LuckyLayer::getPrizeText(int card) const
{
    return nth(prizeTexts, card);
}

void LuckyLayer::lucky_01(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::BEGAN) {
        showRand(1);
    }
}

void LuckyLayer::lucky_02(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::BEGAN) {
        showRand(2);
    }
}

void LuckyLayer::lucky_03(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::BEGAN) {
        showRand(3);
    }
}

void LuckyLayer::TurnBack(eng::Ref* sender, TouchType type)
{
    // A draw still turning was settled at its press; the counters show it now.
    if (type == TouchType::ENDED && turningCard != 0) {
        turningCard = 0;
        refreshMenu();
    }
    // Called after the refresh: on the release it closes the panel, and refreshMenu needs the
    // parent.
    MenuPanel::TurnBack(sender, type);
}
