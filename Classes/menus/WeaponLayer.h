#pragma once

#include <memory>
#include <vector>

#include "data/Weapon.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

class UpgradeHost;

// Whether the gun is among the owned guns.
bool isOwned(int gun, const std::vector<int>& owned);
// The first slot holding the gun; -1 when none does (empty slots, -1, never match).
int isEquiped(int gun, const std::vector<int>& equipped);

// The weapons tab of the upgrade hub: every gun of the gun shop list with its picture, the
// statistics of the gun last chosen, buying guns with coins or diamonds, and the five
// equipment slots. Ownership and equipment are saved to "OwnList.json" at every change; the
// last gun equipped cannot be taken off. The panel relies on the gun shop list holding gun
// 3001 + i at position i.
class WeaponLayer : public eng::Layer {
public:
    static eng::RefPtr<WeaponLayer> create();
    bool init() override;

    // Rebuilds the gun list from the owned-gun file.
    void initWeaponList();
    // Shows the slot icons and starts listening for touches on the equipment bar.
    void initEquipedList();
    // The statistics of the gun at list position n.
    void refreshInfo(int n);
    // Saves the balances and refreshes the hub's counters.
    void refreshMoney();
    // Puts the gun at list position n into the selected slot (slot 1 during the tutorial).
    void changeEquiped(int n);

    // List view events: selection start 0, selection end 1.
    void selectedItemEvent(eng::Ref* sender, eng::ui::ListView::EventType type);
    // Touch began on the panel: picks the equipment slot under the touch. Claims the touch
    // only when it falls on a slot of the bar.
    bool selectedEquipedEvent(eng::Touch* touch, eng::Event* event);
    // Click handlers; the sender is a button of a list item.
    void buyWeapon(eng::Ref* sender);
    void EquipItem(eng::Ref* sender);
    void DisEquipItem(eng::Ref* sender);

    const std::vector<int>& getOwnedGuns() const { return ownedGuns; }
    const std::vector<int>& getEquippedGuns() const { return equippedGuns; }
    const std::vector<std::unique_ptr<Weapon>>& getWeapons() const { return weapons; }
    int getInfoIndex() const { return infoIndex; }
    int getChosenIndex() const { return chosenIndex; }
    int getSelectedSlot() const { return selectedSlot; }
    eng::Node* getLayout() const { return layout_.get(); }
    eng::ui::ListView* getList() const { return list_.get(); }
    // The list item of the gun; null when the list has none.
    eng::ui::Widget* getItemOfGun(int gun) const;

    // Where the not-enough dialog sits in the panel, and its tag.
    static constexpr float kDialogX = 300;
    static constexpr float kDialogY = 80;
    static constexpr int kDialogTag = 1;

protected:
    ~WeaponLayer() override = default;

private:
    UpgradeHost* hub() const;
    eng::ui::ImageView* slotIcon(int slot) const;
    void saveLists();
    // The item's buttons for an owned gun: offer equipping, or unequipping when equipped.
    void offerEquip(eng::ui::Widget* item, bool equipped);
    void tutorialStep(const char* waitFor, const char* done);

    std::vector<std::unique_ptr<Weapon>> weapons;
    std::vector<int> ownedGuns;
    std::vector<int> equippedGuns;
    int infoIndex = 0;
    int chosenIndex = 0;
    int selectedSlot = 0;
    int coins = 0;
    int diamonds = 0;

    eng::RefPtr<eng::Node> layout_;
    eng::RefPtr<eng::ui::ListView> list_;
    eng::RefPtr<eng::ui::Widget> itemTemplate_;
    eng::RefPtr<eng::Node> bag_;
    eng::RefPtr<eng::Node> light_;
    eng::RefPtr<eng::Node> info_;
    eng::RefPtr<eng::EventListenerTouchOneByOne> bagListener_;
};
