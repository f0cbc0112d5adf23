#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/OwnedGunList.h"
#include "data/Weapon.h"

// The gun shop list, and the functions of the weapon screen over the player's owned-gun list
// "OwnList.json" (kept by OwnedGunList).

// Appends one Weapon per entry of the named content table ("GunAtt.json"), in file order.
// A broken entry still takes its place (zeroed fields, logged), so position i stays gun 3001 + i.
void initWeapListFromJSON(std::vector<std::unique_ptr<Weapon>>& weapons, const std::string& fileName);

// The owned guns of writable path + fileName (see OwnedGunList): appends every gun to owned and
// puts each equipped gun into its slot of equipped (sized by the caller, normally five -1).
// A missing or damaged list reads as the starting gun in slot 0 (logged).
void initOwnedWeapListFromJSON(std::vector<int>& owned, std::vector<int>& equipped, const std::string& fileName);

// Stores the lists as the owned guns of writable path + fileName: each owned gun with the first
// slot holding it, else -1. The first save ever ("IsFirstTimeGun" 0) also adds the starting gun
// in slot 0, unless it is owned already.
void saveWeapListFromJSON(const std::vector<int>& owned, const std::vector<int>& equipped, const std::string& fileName);

// Adds a granted gun as owned and not equipped unless it is owned already, and stores the list
// (a new player's list is created from the starting gun). False, logged, only when the gun is
// not one the game knows: then nothing changes.
bool addGunToOwnList(int gun, const std::string& fileName = kOwnListName);
