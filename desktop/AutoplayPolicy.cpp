/*
 * Turns the saved game and the tables into the autoplay player's choices: what to buy, which guns
 * to carry, which to hold. damagePerSecond is the common yardstick: choosePurchase uses it to test
 * whether a gun beats those owned, chooseLoadout sorts by it, and chooseSlot feeds it the live
 * count of zombies in reach. The functions keep no state, so equal arguments give equal answers,
 * and ties are settled by id, skill number or slot.
 */
#include "AutoplayPolicy.h"

#include <algorithm>
#include <limits>

namespace zerav::autoplay {
namespace {

// The relative gain in battle strength from raising skill k's effect from now to next. Skills
// 7, 9 and 11 are chances in percent; 8 takes a fraction off the burst interval; 10 adds a
// fraction to the attack; the others scale what they give.
float relativeGain(int skill, float now, float next)
{
    switch (skill) {
    case 7:
    case 9:
    case 11:
        // From 10 to 20 percent the gain is 1.2 / 1.1 - 1, about 0.09, not the doubling that
        // dividing the effects would give.
        return (1 + next / 100) / (1 + now / 100) - 1;
    case 8:
        // From 0.2 to 0.4 the interval shrinks from 0.8 to 0.6, a gain of about 0.33. A next
        // effect of 1 or more would leave no interval to divide by, so it counts as no gain.
        return next < 1 ? (1 - now) / (1 - next) - 1 : 0;
    case 10:
        return (1 + next) / (1 + now) - 1;
    default:
        return now > 0 ? next / now - 1 : 0;
    }
}

} // namespace

const GunInfo* Catalogue::gun(int id) const
{
    // The pointer leads into the guns vector and is valid only until that vector changes.
    auto it = std::find_if(guns.begin(), guns.end(), [id](const GunInfo& g) { return g.id == id; });
    return it == guns.end() ? nullptr : &*it;
}

const SkillLevel* Catalogue::skill(int skill, int level) const
{
    // Skills and levels count from 1. The skill's range is tested first because the level test
    // already indexes with it.
    if (skill < 1 || skill > kSkills || level < 1 || level > static_cast<int>(skills[skill - 1].size())) {
        return nullptr;
    }
    return &skills[skill - 1][level - 1];
}

bool State::owns(int gun) const
{
    return std::find(owned.begin(), owned.end(), gun) != owned.end();
}

int skillMaxLevel(int skill)
{
    return skill == 4 ? 100 : 30;
}

float damagePerSecond(const GunInfo& gun, int inCone)
{
    if (gun.fireRate <= 0) {
        return 0;
    }
    if (gun.type == kSpreadType) {
        return gun.atk * static_cast<float>(std::max(0, inCone)) / gun.fireRate;
    }
    // With attack 10, 6 bullets and a rate of 0.5 this is 60 / 1 = 60 a second.
    return gun.atk * gun.bulletNum / (2 * gun.fireRate);
}

float reachOf(const GunInfo& gun)
{
    // Infinity lets the distance test in chooseSlot pass at any finite distance.
    return gun.type == kSpreadType ? kSpreadReach : std::numeric_limits<float>::infinity();
}

std::string describe(const Purchase& p)
{
    const char* currency = p.diamonds ? " diamonds" : " coins";
    switch (p.kind) {
    case Purchase::Kind::Gun:
        return "gun " + std::to_string(p.id) + " for " + std::to_string(p.price) + currency;
    case Purchase::Kind::Skill:
        return "skill " + std::to_string(p.id) + " for " + std::to_string(p.price) + currency;
    case Purchase::Kind::None:
        break;
    }
    return "nothing";
}

Purchase choosePurchase(const State& state, const Catalogue& catalogue, const Rules& rules)
{
    // The next gun: the cheapest that clearly beats the best one owned of its type (bullets for
    // the far ones, a spread volley for a crowd at the shooter, rockets for a pack).
    auto bestOwned = [&](int type) {
        // Stays 0 when no gun of the type is owned, so the first gun of a type passes the gain
        // test whatever it deals.
        float best = 0;
        for (int id : state.owned) {
            if (const GunInfo* g = catalogue.gun(id); g && id != kTapOnlyGun && g->type == type) {
                best = std::max(best, damagePerSecond(*g));
            }
        }
        return best;
    };
    const GunInfo* nextGun = nullptr;
    for (const GunInfo& g : catalogue.guns) {
        if (state.owns(g.id) || g.id == kTapOnlyGun || damagePerSecond(g) < bestOwned(g.type) * rules.gunGain) {
            continue;
        }
        // The hub sells only with more than the price in hand.
        bool affordable =
            g.diamonds ? state.diamonds > g.cost + rules.diamondReserve : state.coins > g.cost + rules.ammoReserve;
        // Equal prices go to the lower id, so the order of the table does not matter.
        if (affordable && (!nextGun || g.cost < nextGun->cost || (g.cost == nextGun->cost && g.id < nextGun->id))) {
            nextGun = &g;
        }
    }
    // An affordable gun ends the choice here; skills are weighed only when there is none.
    if (nextGun) {
        return {Purchase::Kind::Gun, nextGun->id, nextGun->cost, nextGun->diamonds};
    }
    // Else the skill level with the most gain per coin.
    Purchase choice;
    float bestValue = 0;
    for (int k = 1; k <= kSkills; ++k) {
        int level = state.skillLevels[k - 1];
        // A locked skill (level 0) is not bought, and a weight of 0 takes a skill out of the
        // choice.
        if (level < 1 || level >= skillMaxLevel(k) || rules.skillWeight[k - 1] <= 0) {
            continue;
        }
        const SkillLevel* now = catalogue.skill(k, level);
        const SkillLevel* next = catalogue.skill(k, level + 1);
        // The price must be above 0 because it divides below. Unlike a gun, a skill may leave
        // exactly the reserve: at 600 coins with 3000 kept, 3600 is enough.
        if (!now || !next || next->coin <= 0 || state.coins < next->coin + rules.ammoReserve) {
            continue;
        }
        float value = rules.skillWeight[k - 1] * relativeGain(k, now->effect, next->effect) / next->coin;
        // Starting from 0, the strict test turns down levels that gain nothing and leaves ties
        // with the lower skill number.
        if (value > bestValue) {
            bestValue = value;
            choice = {Purchase::Kind::Skill, k, next->coin, false};
        }
    }
    return choice;
}

std::array<int, kSlots> chooseLoadout(const State& state, const Catalogue& catalogue)
{
    std::vector<const GunInfo*> guns;
    for (int id : state.owned) {
        const GunInfo* g = catalogue.gun(id);
        // An id listed twice finds the same table entry, so comparing pointers keeps a gun from
        // filling two slots.
        if (g && id != kTapOnlyGun && std::find(guns.begin(), guns.end(), g) == guns.end()) {
            guns.push_back(g);
        }
    }
    std::stable_sort(guns.begin(), guns.end(), [](const GunInfo* a, const GunInfo* b) {
        float da = damagePerSecond(*a);
        float db = damagePerSecond(*b);
        return da != db ? da > db : a->id < b->id;
    });
    std::array<int, kSlots> out = {-1, -1, -1, -1, -1};
    for (size_t i = 0; i < guns.size() && i < out.size(); ++i) {
        out[i] = guns[i]->id;
    }
    return out;
}

int chooseSlot(const std::array<int, kSlots>& carried, const Catalogue& catalogue, const Crowd& crowd, int coins)
{
    // A crowd wants bullets in the air; a few zombies want each bullet to count.
    constexpr int kCrowd = 5;
    // Gives the slot's gun, or null if it can't serve now. The distance test is strict: at exactly
    // 300 units a spread gun is out.
    auto usable = [&](int s) -> const GunInfo* {
        const GunInfo* g = catalogue.gun(carried[s]);
        return g && carried[s] != kTapOnlyGun && crowd.targetDistance < reachOf(*g) ? g : nullptr;
    };
    // Needs its own pass: whether coins pay for any burst decides how every slot is scored below.
    bool anyAffordable = false;
    for (int s = 0; s < kSlots; ++s) {
        const GunInfo* g = usable(s);
        anyAffordable = anyAffordable || (g && coins >= g->bulletCost);
    }
    int chosen = -1;
    float chosenScore = 0;
    for (int s = 0; s < kSlots; ++s) {
        const GunInfo* g = usable(s);
        if (!g) {
            continue;
        }
        const float perSecond = damagePerSecond(*g, crowd.inSpreadReach);
        float score = 0;
        if (!anyAffordable) {
            // Cheaper bursts score higher: a cost of 0 gives 1, a cost of 4 gives 0.2.
            score = 1 / (1 + g->bulletCost);
        } else if (coins < g->bulletCost) {
            continue;
        } else {
            // With few zombies attack leads and damage per second settles near ties: attack 50 at
            // 200 a second scores 52, attack 51 at 50 a second only 51.5.
            score = crowd.zombies >= kCrowd ? perSecond : g->atk + perSecond / 100;
        }
        // The first usable slot is taken even with a score of 0; later ones must beat it, so ties
        // stay with the lower slot.
        if (chosen < 0 || score > chosenScore) {
            chosen = s;
            chosenScore = score;
        }
    }
    return chosen;
}

} // namespace zerav::autoplay
