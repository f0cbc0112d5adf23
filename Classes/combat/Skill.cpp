/*
 * Sells a skill level against the saved game: looks up the price, compares it with the balance in
 * the chosen currency, then writes the reduced balance, the new level and a purchase report.
 */
#include "combat/Skill.h"

#include <string>

#include "analytics/Tracker.h"
#include "data/DataSave.h"

void Skill::CheckCanBuy(int skill, int level, bool payWithCoins)
{
    auto& data = DataSave::getInstance();
    int coins = data.loadGameData("Coin");
    int diamonds = data.loadGameData("Diamond");
    if (skill == 0) {
        return;
    }
    int price = data.ReadSkillJson(skill, level, payWithCoins ? "Coin" : "Diamond");
    int balance = payWithCoins ? coins : diamonds;
    // An exact balance is enough: 100 against a price of 100 buys and leaves 0.
    if (balance < price) {
        return;
    }
    data.changeGameData(payWithCoins ? "Coin" : "Diamond", balance - price);
    data.changeGameData("Skill_" + std::to_string(skill), level);
    std::string item = "skill" + std::to_string(skill) + (payWithCoins ? "_gold" : "_diamond");
    analytics::Tracker::buy(item.c_str(), 1, price);
}
