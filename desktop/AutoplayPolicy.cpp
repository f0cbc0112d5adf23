#include "AutoplayPolicy.h"

#include <algorithm>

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
        return (1 + next / 100) / (1 + now / 100) - 1;
    case 8:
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
    auto it = std::find_if(guns.begin(), guns.end(), [id](const GunInfo& g) { return g.id == id; });
    return it == guns.end() ? nullptr : &*it;
}

const SkillLevel* Catalogue::skill(int skill, int level) const
{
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

float damagePerSecond(const GunInfo& gun)
{
    return gun.fireRate > 0 ? gun.atk * gun.bulletNum / gun.fireRate : 0;
}

float coinsPerSecond(const GunInfo& gun)
{
    return gun.fireRate > 0 ? gun.bulletCost / gun.fireRate : 0;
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
    // The next gun: the cheapest that clearly beats the best one owned.
    float best = 0;
    for (int id : state.owned) {
        if (const GunInfo* g = catalogue.gun(id); g && id != kTapOnlyGun) {
            best = std::max(best, damagePerSecond(*g));
        }
    }
    const GunInfo* nextGun = nullptr;
    for (const GunInfo& g : catalogue.guns) {
        if (state.owns(g.id) || g.id == kTapOnlyGun || damagePerSecond(g) < best * rules.gunGain) {
            continue;
        }
        // The hub sells only with more than the price in hand.
        bool affordable =
            g.diamonds ? state.diamonds > g.cost + rules.diamondReserve : state.coins > g.cost + rules.ammoReserve;
        if (affordable && (!nextGun || g.cost < nextGun->cost || (g.cost == nextGun->cost && g.id < nextGun->id))) {
            nextGun = &g;
        }
    }
    if (nextGun) {
        return {Purchase::Kind::Gun, nextGun->id, nextGun->cost, nextGun->diamonds};
    }
    // Else the skill level with the most gain per coin.
    Purchase choice;
    float bestValue = 0;
    for (int k = 1; k <= kSkills; ++k) {
        int level = state.skillLevels[k - 1];
        if (level < 1 || level >= skillMaxLevel(k) || rules.skillWeight[k - 1] <= 0) {
            continue;
        }
        const SkillLevel* now = catalogue.skill(k, level);
        const SkillLevel* next = catalogue.skill(k, level + 1);
        if (!now || !next || next->coin <= 0 || state.coins < next->coin + rules.ammoReserve) {
            continue;
        }
        float value = rules.skillWeight[k - 1] * relativeGain(k, now->effect, next->effect) / next->coin;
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

int chooseSlot(const std::array<int, kSlots>& carried, const Catalogue& catalogue, int zombies, int coins)
{
    // A crowd wants bullets in the air; a few zombies want each bullet to count.
    constexpr int kCrowd = 5;
    int chosen = -1;
    float chosenScore = 0;
    bool anyAffordable = false;
    for (int s = 0; s < kSlots; ++s) {
        const GunInfo* g = catalogue.gun(carried[s]);
        if (g && carried[s] != kTapOnlyGun && coins >= g->bulletCost) {
            anyAffordable = true;
        }
    }
    for (int s = 0; s < kSlots; ++s) {
        const GunInfo* g = catalogue.gun(carried[s]);
        if (!g || carried[s] == kTapOnlyGun) {
            continue;
        }
        float score = 0;
        if (!anyAffordable) {
            score = 1 / (1 + g->bulletCost);
        } else if (coins < g->bulletCost) {
            continue;
        } else {
            score = zombies >= kCrowd ? damagePerSecond(*g) : g->atk + damagePerSecond(*g) / 100;
        }
        if (chosen < 0 || score > chosenScore) {
            chosen = s;
            chosenScore = score;
        }
    }
    return chosen;
}

} // namespace zerav::autoplay
