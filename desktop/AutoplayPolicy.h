#pragma once

#include <array>
#include <string>
#include <vector>

namespace zerav {

// How the autoplay player spends between battles: plain functions over what the saved game
// holds, so that a designer can read the rules here, change a number and rerun a mode to see
// what it does to the pace of the game. Nothing here touches the game; the player carries the
// choices out by tapping the hub's panels.
namespace autoplay {

constexpr int kSlots = 5;
constexpr int kSkills = 11;
// Gun 3015 fires only on taps; a held finger never fires it, so it is never carried.
constexpr int kTapOnlyGun = 3015;
// Gun type 2 fires a volley that hits every zombie in its cone within this many units once, with
// the gun's attack each; the other types' bullets fly across the screen.
constexpr int kSpreadType = 2;
constexpr float kSpreadReach = 300;
// The zombies a volley is reckoned to hit when guns are compared away from a battle.
constexpr int kSpreadCrowd = 2;

// One row of the gun table, as far as the policy cares.
struct GunInfo {
    int id = 0;
    int cost = 0;
    // Bought with diamonds, not coins.
    bool diamonds = false;
    float atk = 0;
    // Seconds between bursts.
    float fireRate = 1;
    float bulletNum = 1;
    // Coins per burst.
    float bulletCost = 0;
    // 1 bullets, 2 a spread volley, 3 rockets and shells.
    int type = 1;
};

// One level of a skill in the skill table.
struct SkillLevel {
    int coin = 0;
    int diamond = 0;
    float effect = 0;
};

// The tables: guns in any order; skills[k - 1][l - 1] is level l of skill k (missing levels are
// not for sale).
struct Catalogue {
    std::vector<GunInfo> guns;
    std::array<std::vector<SkillLevel>, kSkills> skills;

    const GunInfo* gun(int id) const;
    const SkillLevel* skill(int skill, int level) const;
};

// What the player has, read from the saved game.
struct State {
    int coins = 0;
    int diamonds = 0;
    // Guns owned, in any order.
    std::vector<int> owned;
    // Gun per slot, -1 for empty.
    std::array<int, kSlots> equipped = {-1, -1, -1, -1, -1};
    // Level of skill k at [k - 1]; 0 = not owned (locked).
    std::array<int, kSkills> skillLevels = {};

    bool owns(int gun) const;
};

// The numbers a designer tunes.
struct Rules {
    // Coins kept back for bullets: a purchase never leaves fewer than this.
    int ammoReserve = 3000;
    // Diamonds kept back for heals.
    int diamondReserve = 10;
    // How much a unit of relative gain of each skill is worth, skills 1-11. Damage (the gun's
    // attack, burst speed, crits) first, then health, then the cast skills; 5 and 6 do nothing
    // in battle.
    std::array<float, kSkills> skillWeight = {0.6f, 0.6f, 0.6f, 0.8f, 0, 0, 0.5f, 1.0f, 0.3f, 1.2f, 0.3f};
    // A new gun is worth buying when it deals this much more per second than the best owned of
    // its type.
    float gunGain = 1.15f;
};

// The highest level of a skill.
int skillMaxLevel(int skill);
// Damage a gun deals per second of held fire (before skills and crits), every bullet hitting: a
// burst of bullets takes about twice the table's rate (the bullets go out over one rate, then the
// gun waits one more); a spread volley hits each of the zombies in its cone (inCone) once.
float damagePerSecond(const GunInfo& gun, int inCone = kSpreadCrowd);
// How far from the shooter the gun does damage.
float reachOf(const GunInfo& gun);

struct Purchase {
    enum class Kind { None, Gun, Skill };
    Kind kind = Kind::None;
    // The gun number, or the skill 1-11.
    int id = 0;
    // Its price and currency.
    int price = 0;
    bool diamonds = false;

    bool operator==(const Purchase&) const = default;
};
// For logs and tests: "gun 3002 for 3000 coins", "skill 10 for 600 coins", "nothing".
std::string describe(const Purchase& p);

// The next thing to buy, or nothing: the next gun that beats every owned one of its type by
// rules.gunGain when it is affordable (the cheapest such); otherwise the skill level that adds
// the most per coin. Nothing that would leave less than the reserves.
Purchase choosePurchase(const State& state, const Catalogue& catalogue, const Rules& rules = {});

// The five guns to carry: the owned ones that deal most per second, best in slot 0; -1 fills
// what is left. The tap-only gun is never carried.
std::array<int, kSlots> chooseLoadout(const State& state, const Catalogue& catalogue);

// What the battle shows the player when a gun is chosen: the zombies on the screen, how far the
// most pressing one is from the shooter, and how many are within a spread volley's reach.
struct Crowd {
    int zombies = 0;
    float targetDistance = 0;
    int inSpreadReach = 0;
};
// The carried gun to hold in battle (a slot 0-4), among those that reach the most pressing
// zombie and whose burst the coins pay for: with many zombies the one that deals most per second,
// with few the one with the strongest single bullet. With too few coins for any burst, the one
// that costs least. -1 when no slot holds a gun that can reach.
int chooseSlot(const std::array<int, kSlots>& carried, const Catalogue& catalogue, const Crowd& crowd, int coins);

} // namespace autoplay
} // namespace zerav
