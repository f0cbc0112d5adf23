// The lucky draw: the prize tables, the balance each card needs, the turning card that takes no
// touches, the settling of cost and prize, and the close button.

#include <map>
#include <string>
#include <vector>

#include "DailyPanelFixture.h"
#include "ScreenPixelsSupport.h"
#include "engine/base/Random.h"
#include "menus/LuckyLayer.h"

namespace {

constexpr double kTurnSeconds = LuckyLayer::kTurnFrames * LuckyLayer::kTurnFrameTime;

// Opens the panel above the recording menu and predicts its prizes. The forecast works because the
// panel draws through the same global generator: seed it, call getRandNum, seed it again, and the
// next draw gives the same prize.
class LuckyTest : public DailyPanelTest {
protected:
    // Sets the open flag itself, since the panel is created directly here and the close test needs
    // to see the flag fall. The sounds of opening are drained so that later checks hear only what
    // their own touches cause. The null check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    eng::RefPtr<LuckyLayer> open()
    {
        auto panel = LuckyLayer::create();
        EXPECT_NE(panel, nullptr);
        MenuHost::oped = true;
        menu->addChild(panel, 15);
        app().step();
        sounds();
        return panel;
    }
    // The prize the next draw of that kind will give, the generator left as it was found.
    static int nextPrize(int kind, uint32_t seed)
    {
        eng::Random::seed(seed);
        int prize = LuckyLayer::getRandNum(kind);
        // Rewinds to the start of this seed's sequence, so the panel's next draw repeats the prize
        // just computed. Nothing else may draw between this call and the press, and the state the
        // generator had before the call is gone.
        eng::Random::seed(seed);
        return prize;
    }
};

// Checks both ends of the prize bands, where an off-by-one would show. In kind 3 the single number
// 5 pays 999 and splits the 120 band, so 4 and 6 are both tested. Numbers outside the range and
// unknown kinds pay 0.
TEST(LuckyPrizeTable, EveryRowAndItsEdges)
{
    struct Case {
        int kind;
        int n;
        int prize;
    };
    const Case cases[] = {
        {1, 1, 9999},  {1, 2, 3600},  {1, 5, 3600},  {1, 6, 1800},   {1, 105, 1800}, {1, 106, 900}, {1, 405, 900},
        {1, 406, 740}, {1, 800, 740}, {1, 801, 460}, {1, 1000, 460}, {2, 1, 200},    {2, 2, 10},    {2, 50, 10},
        {2, 51, 7},    {2, 200, 7},   {2, 201, 5},   {2, 350, 5},    {2, 351, 4},    {2, 450, 4},   {2, 451, 3},
        {2, 750, 3},   {2, 751, 2},   {2, 950, 2},   {2, 951, 1},    {2, 1000, 1},   {3, 5, 999},   {3, 4, 120},
        {3, 6, 120},   {3, 1, 120},   {3, 40, 120},  {3, 41, 50},    {3, 100, 50},   {3, 101, 30},  {3, 400, 30},
        {3, 401, 16},  {3, 900, 16},  {3, 901, 14},  {3, 1800, 14},  {3, 1801, 12},  {3, 2800, 12}, {3, 2801, 10},
        {3, 4300, 10}, {3, 4301, 8},  {3, 6300, 8},  {3, 6301, 6},   {3, 7800, 6},   {3, 7801, 4},  {3, 9000, 4},
        {3, 9001, 2},  {3, 10000, 2}, {1, 0, 0},     {1, 1001, 0},   {3, 10001, 0},  {0, 1, 0},     {4, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LuckyLayer::prizeFor(c.kind, c.n), c.prize) << "kind " << c.kind << " n " << c.n;
    }
}

TEST(LuckyPrizeTable, ExpectedPayoutPerDraw)
{
    struct Case {
        int kind;
        int range;
        double expected;
    };
    // Card 1 pays about 859 coins for 800, card 2 about 4.24 and card 3 about 9.71 diamonds.
    for (const Case& c : {Case{1, 1000, 859.0}, Case{2, 1000, 4.24}, Case{3, 10000, 9.71}}) {
        // Walks every number once instead of sampling, so the average is exact. For card 1 it is
        // 858699 / 1000 = 858.699, within the 0.2 percent allowed around the rounded 859.
        long long sum = 0;
        for (int n = 1; n <= c.range; ++n) {
            sum += LuckyLayer::prizeFor(c.kind, n);
        }
        EXPECT_NEAR(static_cast<double>(sum) / c.range, c.expected, c.expected * 0.002) << c.kind;
    }
}

// The seed is fixed, so the counts are the same on every run and the test cannot fail by chance.
TEST(LuckyPrizeTable, DrawsFollowTheChancesWithAFixedSeed)
{
    eng::Random::seed(20261230);
    const int draws = 200000;
    std::map<int, int> coins;
    for (int i = 0; i < draws; ++i) {
        ++coins[LuckyLayer::getRandNum(1)];
    }
    const std::map<int, double> chance = {{9999, 0.001}, {3600, 0.004}, {1800, 0.100},
                                          {900, 0.300},  {740, 0.395},  {460, 0.200}};
    // Catches a prize that is not in the table as well as one that never came up; either would
    // also make the lookups below meaningless.
    ASSERT_EQ(coins.size(), chance.size());
    for (const auto& [prize, p] : chance) {
        double expected = p * draws;
        // Five standard deviations of a binomial count.
        EXPECT_NEAR(coins[prize], expected, 5 * std::sqrt(expected * (1 - p))) << prize;
    }
    std::map<int, int> jackpots;
    for (int i = 0; i < draws; ++i) {
        ++jackpots[LuckyLayer::getRandNum(3)];
    }
    // With 20 jackpots expected the margin is about 22, so this mainly bounds the count from
    // above, at 42. The exact winning number is pinned by the table test. The factor 1 - p is left
    // out because it is nearly 1 for chances this small.
    EXPECT_NEAR(jackpots[999], 0.0001 * draws, 5 * std::sqrt(0.0001 * draws));
    EXPECT_NEAR(jackpots[120], 0.0039 * draws, 5 * std::sqrt(0.0039 * draws));
}

TEST_F(LuckyTest, EachCardNeedsItsCostAndEveryPressSounds)
{
    struct Case {
        int card;
        const char* currency;
        int balance;
        bool draws;
    };
    // Each card is tried at exactly its cost and one below it, which fixes the comparison as "at
    // least the cost".
    const Case cases[] = {
        {1, "Coin", 800, true},   {1, "Coin", 799, false},  {1, "Coin", 0, false},    {2, "Diamond", 4, true},
        {2, "Diamond", 3, false}, {3, "Diamond", 10, true}, {3, "Diamond", 9, false}, {3, "Diamond", 25, true},
    };
    const char* const prizePictures[] = {"Sprite_Win_Money.png", "Sprite_Win_Gold.png", "Sprite_Win_Gold.png"};
    const int costs[] = {800, 4, 10};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "card " << c.card << " balance " << c.balance);
        setSaved(c.currency, c.balance);
        auto panel = open();
        // The menu outlives the panels of all the cases and its count keeps growing, so only the
        // difference is checked.
        int updates = menu->moneyUpdates;
        // Taken after open(), so nothing the opening does can shift the sequence before the press.
        int prize = nextPrize(c.card, 7 + c.balance);
        const std::string cardFace = panel->getCard(c.card)->getRenderFile();
        press(panel->getDrawButton(c.card));
        // The sound belongs to the press, not to a successful draw: it is expected before the
        // balance is looked at, and for the refused cases too.
        EXPECT_EQ(sounds(), std::vector<std::string>{"effect Sounds/luckysound.mp3"});
        release(panel->getDrawButton(c.card));
        app().advance(kTurnSeconds + 0.1);
        if (c.draws) {
            // Cost and prize are both applied: 25 diamonds on card 3 end as 25 - 10 + prize.
            EXPECT_EQ(saved(c.currency), c.balance + prize - costs[c.card - 1]);
            EXPECT_EQ(panel->getCard(c.card)->getRenderFile(), "Sprite_Lucky_BG.png");
            EXPECT_TRUE(panel->getPrizePicture(c.card)->isVisible());
            EXPECT_EQ(panel->getPrizePicture(c.card)->getPictureName(), prizePictures[c.card - 1]);
            EXPECT_TRUE(panel->getPrizeText(c.card)->isVisible());
            EXPECT_EQ(panel->getPrizeText(c.card)->getString(), std::to_string(prize));
            EXPECT_EQ(menu->moneyUpdates, updates + 1);
            EXPECT_EQ(menu->shownCoins, saved("Coin"));
            EXPECT_EQ(menu->shownDiamonds, saved("Diamond"));
        } else {
            EXPECT_EQ(saved(c.currency), c.balance);
            EXPECT_EQ(panel->getCard(c.card)->getRenderFile(), cardFace);
            EXPECT_FALSE(panel->getPrizePicture(c.card)->isVisible());
            EXPECT_FALSE(panel->getPrizeText(c.card)->isVisible());
            EXPECT_EQ(menu->moneyUpdates, updates);
        }
        // Holds after a finished turn and after a refusal alike: neither may leave the button
        // deaf.
        EXPECT_TRUE(panel->getDrawButton(c.card)->isTouchEnabled());
        panel->removeFromParent();
    }
    EXPECT_EQ(missingContent(), 0);
}

TEST_F(LuckyTest, TheJackpotNumbersPayTheirPrizes)
{
    // The seeds whose first draw is the number wanted.
    auto seedFor = [](int range, int n) {
        // Tries seeds until one fits, on average about as many as the range is long. The loop has
        // no other end, so n must lie within 1 to range. It also relies on getRandNum making this
        // same call as its first draw.
        for (uint32_t seed = 1;; ++seed) {
            eng::Random::seed(seed);
            if (eng::Random::intBetween(1, range) == n) {
                return seed;
            }
        }
    };
    struct Case {
        int card;
        const char* currency;
        int range;
        int n;
        int prize;
    };
    const Case cases[] = {{1, "Coin", 1000, 1, 9999}, {3, "Diamond", 10000, 5, 999}, {3, "Diamond", 10000, 4, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Exactly the cost, so the balance afterwards is the prize alone: 800 - 800 + 9999 = 9999.
        setSaved(c.currency, c.card == 1 ? 800 : 10);
        auto panel = open();
        uint32_t seed = seedFor(c.range, c.n);
        // The search has already used up this seed's first number, so the generator must be
        // rewound before the tap.
        eng::Random::seed(seed);
        tap(panel->getDrawButton(c.card));
        app().advance(kTurnSeconds + 0.1);
        EXPECT_EQ(saved(c.currency), c.prize);
        panel->removeFromParent();
    }
}

// A press pays and wins in one step; while its card turns the other cards wait, so no draw is
// paid from a balance another draw has spent.
TEST_F(LuckyTest, WhileACardTurnsTheOthersWait)
{
    // Enough for two draws of card 1, and the diamonds below pay for card 2, so a refused draw can
    // only come from the turning card and not from a short balance.
    setSaved("Coin", 1600);
    setSaved("Diamond", 4);
    auto panel = open();
    eng::Random::seed(5);
    int coinPrize = LuckyLayer::getRandNum(1);
    eng::Random::seed(5);

    tap(panel->getDrawButton(1));
    EXPECT_EQ(saved("Coin"), 1600 - 800 + coinPrize) << "paid and won at the press";
    EXPECT_EQ(panel->getTurningCard(), 1);
    for (int card = 1; card <= 3; ++card) {
        EXPECT_FALSE(panel->getDrawButton(card)->isTouchEnabled()) << card;
    }
    EXPECT_TRUE(panel->getPrizePicture(1)->isVisible());
    EXPECT_FALSE(panel->getPrizeText(1)->isVisible()) << "the prize shows when the card has turned";
    // The saved balance has already changed, but the menu is told only when the turn ends, so its
    // counters do not give the prize away early.
    EXPECT_EQ(menu->moneyUpdates, 0);
    app().advance(0.2);
    sounds();
    tap(panel->getDrawButton(1));
    tap(panel->getDrawButton(2));
    EXPECT_TRUE(sounds().empty()) << "a waiting card's button heard a press";
    // Calls the draw directly, past the disabled button, to show that the method itself refuses
    // while a card turns.
    panel->showRand(2);
    EXPECT_EQ(saved("Diamond"), 4) << "no second draw while one turns";

    // 0.2 seconds of the turn have already passed, so a full turn length is enough to end it.
    app().advance(kTurnSeconds);
    EXPECT_EQ(panel->getTurningCard(), 0);
    EXPECT_EQ(panel->getPrizeText(1)->getString(), std::to_string(coinPrize));
    EXPECT_EQ(menu->moneyUpdates, 1);
    EXPECT_EQ(menu->shownCoins, 1600 - 800 + coinPrize);
    for (int card = 1; card <= 3; ++card) {
        EXPECT_TRUE(panel->getDrawButton(card)->isTouchEnabled()) << card;
    }
    eng::Random::seed(6);
    int diamondPrize = LuckyLayer::getRandNum(2);
    eng::Random::seed(6);
    tap(panel->getDrawButton(2));
    EXPECT_EQ(saved("Diamond"), 4 - 4 + diamondPrize);
}

// With 10 diamonds a 10-diamond and a 4-diamond draw cannot both be paid: pressed together,
// the second waits for the first, and the balance never goes below zero.
TEST_F(LuckyTest, TwoDrawsCannotShareOneBalance)
{
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        setSaved("Diamond", 10);
        auto panel = open();
        eng::Random::seed(seed);
        const int prize = LuckyLayer::getRandNum(3);
        eng::Random::seed(seed);
        // Both fingers go down before a single step, so the two presses reach the panel in the
        // same frame, card 3 first. Only its draw may count: 10 - 10 + prize. Card 2 must stay
        // unpaid even when that prize would cover its 4 diamonds.
        app().touchDown(0, centre(panel->getDrawButton(3)));
        app().touchDown(1, centre(panel->getDrawButton(2)));
        app().step();
        app().touchUp(0, centre(panel->getDrawButton(3)));
        app().touchUp(1, centre(panel->getDrawButton(2)));
        app().advance(kTurnSeconds + 0.1);
        EXPECT_EQ(saved("Diamond"), prize);
        EXPECT_GE(saved("Diamond"), 0);
        panel->removeFromParent();
    }
}

// Closing has two stages. The press clears the flag and sounds while the content is still there;
// the release removes the children. The emptied panel itself stays attached to the menu.
TEST_F(LuckyTest, TheCloseButtonClearsTheFlagOnPressAndEmptiesOnRelease)
{
    auto panel = open();
    press(panel->getCloseButton());
    EXPECT_FALSE(MenuHost::oped);
    EXPECT_EQ(sounds(), std::vector<std::string>{"effect Sounds/btn_2.mp3"});
    EXPECT_GT(panel->getChildrenCount(), 0u);
    release(panel->getCloseButton());
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    EXPECT_EQ(panel->getParent(), menu.get());
}

// The draw was settled at its press: closing the panel while the card turns keeps it, and the
// menu's counters show it.
TEST_F(LuckyTest, ClosingWhileACardTurnsKeepsWhatThePressSettled)
{
    setSaved("Coin", 800);
    auto panel = open();
    eng::Random::seed(11);
    const int prize = LuckyLayer::getRandNum(1);
    eng::Random::seed(11);
    tap(panel->getDrawButton(1));
    tap(panel->getCloseButton());
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    EXPECT_EQ(saved("Coin"), prize);
    // Closing brings the one counter update forward. After the rest of the turn time has run the
    // count must still be 1, so the abandoned turn may neither update the menu again nor pay
    // twice.
    EXPECT_EQ(menu->moneyUpdates, 1);
    EXPECT_EQ(menu->shownCoins, prize);
    app().advance(kTurnSeconds + 0.1);
    EXPECT_EQ(saved("Coin"), prize);
    EXPECT_EQ(menu->moneyUpdates, 1);
}

TEST_F(LuckyTest, Shot)
{
    setSaved("Coin", 800);
    setSaved("Diamond", 4);
    auto panel = open();
    tap(panel->getDrawButton(1));
    // The first card has to finish before the second tap, because the other buttons are deaf while
    // it turns. No seed is set, as nothing checked here depends on which prizes come up.
    app().advance(kTurnSeconds + 0.1);
    tap(panel->getDrawButton(2));
    app().advance(kTurnSeconds + 0.1);
    shot("lucky.png");
    EXPECT_TRUE(notBlank(app()));
    // The two cards drawn show their prize, its amount and their draw buttons; the third its
    // button; the close button its cross.
    for (int card = 1; card <= 2; ++card) {
        SCOPED_TRACE(card);
        EXPECT_TRUE(seenAt(app(), panel->getPrizePicture(card)));
        EXPECT_TRUE(seenAt(app(), panel->getPrizeText(card)));
        EXPECT_TRUE(seenAt(app(), panel->getDrawButton(card)));
    }
    EXPECT_TRUE(seenAt(app(), panel->getDrawButton(3)));
    EXPECT_FALSE(panel->getPrizeText(3)->isVisible());
    EXPECT_TRUE(seenAt(app(), panel->getCloseButton()));
    EXPECT_EQ(missingContent(), 0);
}

} // namespace
