#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Weapon.h"

// The gun shop list and the player's owned-gun list "OwnList.json" (in the writable directory):
// a JSON array of {"ID": gun, "Equiped": slot 0-4 or -1}, in the order the guns were acquired.

constexpr int kEquipmentSlots = 5;
constexpr int kStartingGun = 3001;
constexpr const char* kOwnListName = "OwnList.json";

// Appends one Weapon per entry of the named content table ("GunAtt.json"), in file order.
// A broken entry still takes its place (zeroed fields, logged), so position i stays gun 3001 + i.
void initWeapListFromJSON(std::vector<std::unique_ptr<Weapon>>& weapons, const std::string& fileName);

// Reads writable path + fileName: appends every gun to owned and puts each equipped gun into
// its slot of equipped (sized by the caller, normally five -1). Unreadable: logged, lists unchanged.
void initOwnedWeapListFromJSON(std::vector<int>& owned, std::vector<int>& equipped, const std::string& fileName);

// Writes writable path + fileName from the lists: each owned gun with the first slot holding it,
// else -1. The first save ever ("IsFirstTimeGun" 0) also adds the starting gun in slot 0.
void saveWeapListFromJSON(const std::vector<int>& owned, const std::vector<int>& equipped, const std::string& fileName);

// Adds a granted gun as owned and not equipped unless it is listed already, then rewrites the
// file. False when the file cannot be read ("error") or parsed ("ParseError"): nothing changes.
bool addGunToOwnList(int gun, const std::string& fileName = kOwnListName);

// The reading shared by the functions above and DataSave::ReadEquipedWeapons; reader names the
// caller in log lines; owned may be null. False, logged, when the file is unusable.
bool readOwnList(const char* reader, const std::string& fileName, std::vector<int>* owned, std::vector<int>& equipped);
