#pragma once

#include <string>

// One gun of the gun shop list ("GunAtt.json").
struct Weapon {
    int id = 0;
    std::string name;
    int desc = 0;
    int cost = 0;
    // 0: the price is in coins; any other value: in diamonds.
    int costType = 0;
    int atk = 0;
    double fireRate = 0.0;
    int bulletNum = 0;
    int bulletCost = 0;
    // One digit per attribute mark shown in the weapon panel; "0" means none.
    std::string addAttr;
    int gunType = 0;
};
