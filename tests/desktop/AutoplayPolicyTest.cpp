#include "AutoplayPolicy.h"

#include <gtest/gtest.h>

namespace zerav::autoplay {
namespace {

using Kind = Purchase::Kind;

// A small shop: four coin guns, one diamond gun and the tap-only launcher; skills 1 (cast
// damage), 4 (health), 8 (burst speed) and 10 (attack) with three levels each.
Catalogue shop()
{
    Catalogue c;
    //        id    cost  diamonds atk  rate  bullets ammo
    c.guns = {{3001, 0, false, 8, 0.5f, 3, 3},     // 48 a second
              {3002, 3000, false, 6, 0.4f, 5, 4},  // 75
              {3003, 8000, false, 20, 0.8f, 5, 5}, // 125
              {3004, 15000, false, 7, 0.3f, 5, 4}, // 117: no better than 3003
              {3005, 40, true, 30, 0.8f, 1, 6},    // 37.5
              {3012, 200, true, 30, 0.9f, 8, 10},  // 267
              {kTapOnlyGun, 100, false, 300, 1, 1, 15}};
    c.skills[0] = {{400, 1, 1.5f}, {500, 1, 1.65f}, {620, 2, 1.8f}};
    c.skills[3] = {{150, 1, 100}, {210, 1, 110}, {270, 1, 120}};
    c.skills[7] = {{400, 1, 0.01f}, {500, 1, 0.02f}, {620, 1, 0.03f}};
    c.skills[9] = {{500, 1, 0.02f}, {630, 1, 0.04f}, {770, 1, 0.06f}};
    return c;
}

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
    // 3003: 125 a second from 20-damage pellets; 3005: one 30-damage bullet; 3001: cheapest.
    const std::array<int, kSlots> carried = {3001, 3003, 3005, -1, kTapOnlyGun};
    EXPECT_EQ(chooseSlot(carried, c, 8, 1000), 1) << "a crowd: most damage a second";
    EXPECT_EQ(chooseSlot(carried, c, 2, 1000), 2) << "a few: the strongest bullet";
    EXPECT_EQ(chooseSlot(carried, c, 2, 5), 1) << "the strongest bullet's burst is not affordable";
    EXPECT_EQ(chooseSlot(carried, c, 8, 4), 0) << "only the cheapest burst is affordable";
    EXPECT_EQ(chooseSlot(carried, c, 8, 0), 0) << "nothing affordable: the cheapest, for when coins come";
    EXPECT_EQ(chooseSlot({-1, -1, -1, -1, kTapOnlyGun}, c, 3, 1000), -1);
}

} // namespace
} // namespace zerav::autoplay
