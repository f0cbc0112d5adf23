/*
 * Checks three autoplay decisions: what to buy, which guns to carry and which carried gun to hold.
 * The tests share the catalogue from shop(), and player() builds the state that choosePurchase and
 * chooseLoadout judge against it, while chooseSlot takes a loadout, a Crowd and the coins in hand.
 * The expected answers are worked out from the shop's prices and damage, so a changed number there
 * can change several tests.
 */
#include "AutoplayPolicy.h"

#include <gtest/gtest.h>

namespace zerav::autoplay {
namespace {

using Kind = Purchase::Kind;

// A small shop: four coin guns, a spread gun, one diamond gun and the tap-only launcher; skills 1 (cast
// damage), 4 (health), 8 (burst speed) and 10 (attack) with three levels each.
Catalogue shop()
{
    // The rifle figures follow atk x bullets / (2 x rate): 3003 gives 20 x 5 / 1.6 = 62.5. The
    // launcher would come to 150 by that sum for 100 coins, so a policy that forgot to leave it
    // out would fail the purchase and loadout tests.
    Catalogue c;
    //        id    cost  diamonds atk  rate  bullets ammo
    c.guns = {{3001, 0, false, 8, 0.5f, 3, 3},     // 24 a second
              {3002, 3000, false, 6, 0.4f, 5, 4},  // 37.5
              {3003, 8000, false, 20, 0.8f, 5, 5}, // 62.5
              {3004, 15000, false, 7, 0.3f, 5, 4}, // 58: no better than 3003
              {3005, 40, true, 30, 0.8f, 1, 6},    // 19
              {3012, 200, true, 30, 0.9f, 8, 10},  // 133
              // A volley of 20 a zombie: 57 a second on two, less than 3003 but of another type.
              {3011, 130000, false, 20, 0.7f, 7, 10, kSpreadType},
              {kTapOnlyGun, 100, false, 300, 1, 1, 15}};
    // The index is the skill number less one, and entry n of a skill takes it from level n to n +
    // 1, cost first: skills[3][1] is health level 2 for 210.
    c.skills[0] = {{400, 1, 1.5f}, {500, 1, 1.65f}, {620, 2, 1.8f}};
    c.skills[3] = {{150, 1, 100}, {210, 1, 110}, {270, 1, 120}};
    c.skills[7] = {{400, 1, 0.01f}, {500, 1, 0.02f}, {620, 1, 0.03f}};
    c.skills[9] = {{500, 1, 0.02f}, {630, 1, 0.04f}, {770, 1, 0.06f}};
    return c;
}

// Position i of skills is the level of skill i + 1, so by default skills 1, 4 and 7 are at level
// 1.
State player(int coins, std::vector<int> owned, std::array<int, kSkills> skills = {1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0},
             int diamonds = 5)
{
    State s;
    s.coins = coins;
    s.diamonds = diamonds;
    s.owned = std::move(owned);
    s.skillLevels = skills;
    return s;
}

TEST(AutoplayPolicy, BuysTheNextGunWhenAffordableElseTheBestUpgradePerCoin)
{
    const Catalogue c = shop();
    Rules rules;
    // A purchase has to leave more than the reserve: 3002 at 3000 needs 4001 coins, and 3012 at
    // 200 diamonds needs 211. With 1100 coins even the 210 upgrade is out of reach.
    rules.ammoReserve = 1000;
    rules.diamondReserve = 10;
    struct Case {
        const char* what;
        State state;
        Purchase expected;
    };
    const Case cases[] = {
        {"a new install cannot spare 3000 for a gun: the upgrade with most gain a coin (health, level 2)",
         player(3500, {3001}),
         {Kind::Skill, 4, 210, false}},
        {"enough for the first better gun, keeping the reserve", player(4001, {3001}), {Kind::Gun, 3002, 3000, false}},
        {"the price and the reserve exactly is not enough (the hub sells only above the price)",
         player(4000, {3001}),
         {Kind::Skill, 4, 210, false}},
        {"the cheapest gun that beats the best owned, not the strongest affordable",
         player(100000, {3001}),
         {Kind::Gun, 3002, 3000, false}},
        {"a gun no better than the best owned is never bought",
         player(100000, {3001, 3002, 3003}),
         {Kind::Skill, 4, 210, false}},
        {"diamond guns with diamonds to spare above the heal reserve",
         player(500, {3001, 3002, 3003}, {}, 211),
         {Kind::Gun, 3012, 200, true}},
        {"a locked skill (level 0) and a maxed one are not for sale; level 1 to 2 of the attack skill",
         player(5000, {3001, 3002, 3003, 3012}, {0, 0, 0, 100, 0, 0, 0, 0, 0, 1, 0}),
         {Kind::Skill, 10, 630, false}},
        {"the next level is missing from the table: not for sale",
         player(5000, {3012}, {3, 0, 0, 3, 0, 0, 0, 3, 0, 3, 0}),
         {}},
        {"below the reserve nothing is bought", player(1100, {3001}), {}},
        {"the first gun of a type not owned, though a rifle owned deals more",
         player(140000, {3001, 3002, 3003}),
         {Kind::Gun, 3011, 130000, false}},
    };
    for (const Case& k : cases) {
        Purchase got = choosePurchase(k.state, c, rules);
        EXPECT_EQ(got, k.expected) << k.what << ": got " << describe(got) << ", wanted " << describe(k.expected);
    }
}

TEST(AutoplayPolicy, CarriesTheFiveThatDealMostPerSecond)
{
    const Catalogue c = shop();
    EXPECT_EQ(chooseLoadout(player(0, {3001}), c), (std::array<int, kSlots>{3001, -1, -1, -1, -1}));
    // Best first, the launcher left at home, unknown guns ignored, the rest empty.
    EXPECT_EQ(chooseLoadout(player(0, {3001, kTapOnlyGun, 3003, 9999, 3002}), c),
              (std::array<int, kSlots>{3003, 3002, 3001, -1, -1}));
    EXPECT_EQ(chooseLoadout(player(0, {3005, 3001, 3002, 3003, 3004, 3012}), c),
              (std::array<int, kSlots>{3012, 3003, 3004, 3002, 3001}));
}

TEST(AutoplayPolicy, HoldsTheGunThatSuitsTheCrowdAndThePurse)
{
    const Catalogue c = shop();
    // 3003: 62 a second from 20-damage bullets; 3005: one 30-damage bullet; 3001: cheapest;
    // 3011: a spread volley of 20 a zombie in its cone, 300 units out.
    const std::array<int, kSlots> carried = {3001, 3003, 3005, 3011, kTapOnlyGun};
    auto crowd = [](int zombies, float distance, int near = 0) { return Crowd{zombies, distance, near}; };
    struct Case {
        const char* what;
        Crowd crowd;
        int coins;
        int slot;
    };
    // A gun's ammo number is the coin price of its burst, and here the exact amount is enough: 5
    // coins rule out 3005 (6) but allow 3003 (5). The volley is rated by the zombies near: six
    // give 6 x 20 / 0.7 = 171 a second against 62.5 for 3003, one gives about 29.
    const Case cases[] = {
        {"a crowd far off: most damage a second among the guns that reach", crowd(8, 900), 1000, 1},
        {"a crowd at the shooter: the volley hits six at once", crowd(8, 200, 6), 1000, 3},
        {"a crowd with one zombie near: bullets do more than a volley", crowd(8, 200, 1), 1000, 1},
        {"a few: the strongest bullet", crowd(2, 900), 1000, 2},
        {"the strongest bullet's burst is not affordable", crowd(2, 900), 5, 1},
        {"only the cheapest burst is affordable", crowd(8, 900), 4, 0},
        {"nothing affordable: the cheapest, for when coins come", crowd(8, 900), 0, 0},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(chooseSlot(carried, c, k.crowd, k.coins), k.slot) << k.what;
    }
    EXPECT_EQ(chooseSlot({-1, -1, -1, -1, kTapOnlyGun}, c, crowd(3, 200, 3), 1000), -1) << "nothing carried";
    // At 400 units the crowd is past the volley's 300. A lack of coins still yields the cheapest
    // gun, but a lack of reach yields no slot.
    EXPECT_EQ(chooseSlot({3011, -1, -1, -1, -1}, c, crowd(3, 400, 0), 1000), -1) << "only a gun that cannot reach";
}

} // namespace
} // namespace zerav::autoplay
