/*
 * Lets the player look over, buy and equip guns, keeping the rows, the statistics and the slot bar
 * in step with the saved lists. Setup loads the gun table first, then the owned guns, and only
 * then fills the rows, the statistics and the bar, because each reads what came before. From then
 * on the list events set the chosen and the shown position, a touch on the bar sets the slot, and
 * the row buttons act on these. Changes to guns go to the owned-gun file and balances to the saved
 * game data. Each tutorial step passed here is written as a flag before the hub is asked to show
 * the next one.
 */
#include "menus/WeaponLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "analytics/Tracker.h"
#include "data/DataSave.h"
#include "data/WeaponList.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "menus/ConfirmLayer.h"
#include "menus/LayoutLookup.h"
#include "panels/PanelHost.h"
#include "services/Audio.h"

namespace {

constexpr const char* kScreen = "WeaponLayer";
constexpr const char* kGunTable = "GunAtt.json";
constexpr int kClickSound = 2;
// The equipment bar: slot k starts kBagInset + k * kSlotWidth from the bar's left edge.
constexpr float kBagInset = 20;
constexpr float kSlotWidth = 100;
// The selection frame sits centred on its slot, at the slot icons' height.
constexpr float kLightX = kBagInset + kSlotWidth / 2;
// The middle of slot 0 is 20 + 100 / 2 = 70, so the frame for slot 2 sits at 2 * 100 + 70 = 270.
constexpr float kLightY = 80;
// Statistics bars: damage against the strongest gun's 30, shots per second times ten.
constexpr float kFullDamage = 30;
constexpr float kBigPictureScale = 3;
constexpr int kItemsMargin = 8;

// The list position reported at the last selection start, compared at its end.
ssize_t lastSelectionStart = -1;

// Pictures of a gun are named by its number less 3000.
std::string gunPicture(const char* format, int gun)
{
    // With guns numbered from 3001, gun 3002 gives 3002 - 3000 = 2, so "%d.png" becomes "2.png"
    // and "Unlocked%d.png" becomes "Unlocked2.png".
    char name[32];
    std::snprintf(name, sizeof name, format, gun - (kStartingGun - 1));
    return name;
}

// Takes null, so the result of a layout lookup can be passed straight in.
void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

int guideValue(const char* key)
{
    return DataSave::getInstance().loadGameData(key);
}

// The panel's content is in front of the player only while it and every ancestor show.
bool showing(const eng::Node* node)
{
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

} // namespace

bool isOwned(int gun, const std::vector<int>& owned)
{
    return std::find(owned.begin(), owned.end(), gun) != owned.end();
}

int isEquiped(int gun, const std::vector<int>& equipped)
{
    // Without this check -1 would match the first empty slot and come back as if a gun were
    // equipped there.
    if (gun == -1) {
        return -1;
    }
    for (size_t i = 0; i < equipped.size(); ++i) {
        if (equipped[i] == gun) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

eng::RefPtr<WeaponLayer> WeaponLayer::create()
{
    return eng::makeRef<WeaponLayer>();
}

bool WeaponLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    auto& frames = eng::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("Resourse/GunInfo.plist");
    frames.addSpriteFramesWithFile("Resourse/Menu.plist");
    layout_ = eng::ui::LayoutReader::createNodeWithFile("Upgrade/WeaponLayer.csb");
    addChild(layout_, -1);
    list_ = findInLayout<eng::ui::ListView>(layout_, "weaponList", kScreen);
    bag_ = findInLayout<eng::Node>(layout_, "bagList", kScreen);
    light_ = findInLayout<eng::Node>(bag_, "Wp_Light", kScreen);
    if (light_) {
        light_->setPosition(selectedSlot * kSlotWidth + kLightX, kLightY);
    }
    info_ = findInLayout<eng::Node>(layout_, "weaponInfo", kScreen);

    // Every slot starts as -1, the mark for empty; the list keeps kEquipmentSlots entries, which
    // lets the slot loops index it without a size check.
    equippedGuns.assign(kEquipmentSlots, -1);
    initWeapListFromJSON(weapons, kGunTable);

    if (eng::KeyValueStore::getInstance().getIntegerForKey("IsFirstTimeGun", 0) == 0) {
        // The first save ever puts the starting gun into slot 0. It saves the list as it stands,
        // so a lost flag rewrites the player's guns unchanged instead of emptying them.
        std::vector<int> owned;
        // The slots are sized before loading, and local lists are used because initWeaponList
        // reads the file into the members afterwards.
        std::vector<int> slots(kEquipmentSlots, -1);
        initOwnedWeapListFromJSON(owned, slots, kOwnListName);
        saveWeapListFromJSON(owned, slots, kOwnListName);
    }

    auto& data = DataSave::getInstance();
    coins = data.loadGameData("Coin");
    diamonds = data.loadGameData("Diamond");
    // The rows come first: this call fills ownedGuns and equippedGuns, which the price display and
    // the slot icons below depend on.
    initWeaponList();
    refreshInfo(infoIndex);
    initEquipedList();
    return true;
}

// The hub is looked up at each use and not stored, so callers must handle null; the panel then
// still saves its own changes.
UpgradeHost* WeaponLayer::hub() const
{
    eng::Node* parent = getParent();
    auto* host = dynamic_cast<UpgradeHost*>(parent ? parent->getParent() : nullptr);
    if (host == nullptr) {
        ENG_LOGI("WeaponLayer: not inside an upgrade hub; the hub's part is skipped");
    }
    return host;
}

eng::ui::ImageView* WeaponLayer::slotIcon(int slot) const
{
    return findInLayout<eng::ui::ImageView>(bag_, "Wp_" + std::to_string(slot), kScreen);
}

// Finds the row by its tag, which initWeaponList sets to the gun's number.
eng::ui::Widget* WeaponLayer::getItemOfGun(int gun) const
{
    if (!list_) {
        return nullptr;
    }
    for (const auto& item : list_->getItems()) {
        if (item->getTag() == gun) {
            return item.get();
        }
    }
    return nullptr;
}

void WeaponLayer::saveLists()
{
    saveWeapListFromJSON(ownedGuns, equippedGuns, kOwnListName);
}

void WeaponLayer::tutorialStep(const char* waitFor, const char* done)
{
    // Both flags are needed: the step must have been reached and not yet be done, so repeating the
    // same action later changes nothing. Here a purchase leads from guide07 to guide08, a touched
    // slot to guide09, and equipping into slot 1 to guide10.
    if (guideValue(waitFor) == 1 && guideValue(done) == 0) {
        // The flag is set before the hub is called, so that showguide chooses its step with this
        // one already done.
        DataSave::getInstance().changeGameData(done, 1);
        if (UpgradeHost* host = hub()) {
            host->removeguide();
            host->showguide();
        }
    }
}

void WeaponLayer::offerEquip(eng::ui::Widget* item, bool equipped)
{
    auto* equip = findInLayout<eng::ui::Button>(item, "Button_Equip", kScreen);
    auto* unequip = findInLayout<eng::ui::Button>(item, "Button_DisEquip", kScreen);
    // Exactly one of the two buttons is left showing, and only that one is given its handler; the
    // other gets its own when the state turns over.
    setShown(equip, !equipped);
    setShown(unequip, equipped);
    if (equip != nullptr && !equipped) {
        equip->addClickEventListener([this](eng::Ref* s) { EquipItem(s); });
    }
    if (unequip != nullptr && equipped) {
        unequip->addClickEventListener([this](eng::Ref* s) { DisEquipItem(s); });
    }
}

void WeaponLayer::initWeaponList()
{
    if (!list_) {
        return;
    }
    // The layout's own item is the template; it is taken once, before the list is emptied.
    if (!itemTemplate_) {
        // The clone keeps the model usable after removeAllItems, and a second call to this method
        // reuses it, since the list then holds filled rows instead of the layout's own item.
        if (auto* model = findInLayout<eng::ui::Widget>(list_, "listItem", kScreen)) {
            itemTemplate_ = model->clone();
        }
    }
    ownedGuns.clear();
    equippedGuns.assign(kEquipmentSlots, -1);
    initOwnedWeapListFromJSON(ownedGuns, equippedGuns, kOwnListName);
    list_->removeAllItems();
    list_->setItemsMargin(kItemsMargin);
    list_->addEventListener([this](eng::Ref* s, eng::ui::ListView::EventType t) { selectedItemEvent(s, t); });
    if (!itemTemplate_) {
        return;
    }
    // Rows are added in the order of the gun table, so a list position is also an index into
    // weapons; refreshInfo and changeEquiped count on this.
    for (const auto& weapon : weapons) {
        const int gun = weapon->id;
        auto item = itemTemplate_->clone();
        // The tag is how buyWeapon and getItemOfGun tell which gun a row stands for.
        item->setTag(gun);
        auto* logo = findInLayout<eng::ui::ImageView>(item, "Image_Logo", kScreen);
        auto* purchase = findInLayout<eng::ui::Button>(item, "Button_Purchase", kScreen);
        if (isOwned(gun, ownedGuns)) {
            if (logo) {
                logo->loadTexture(gunPicture("%d.png", gun), eng::ui::TextureResType::PLIST);
            }
            setShown(purchase, false);
            offerEquip(item, isEquiped(gun, equippedGuns) != -1);
        } else {
            if (logo) {
                logo->loadTexture(gunPicture("Unlocked%d.png", gun), eng::ui::TextureResType::PLIST);
            }
            setShown(findInLayout<eng::Node>(item, "Button_Equip", kScreen), false);
            setShown(findInLayout<eng::Node>(item, "Button_DisEquip", kScreen), false);
            setShown(purchase, true);
            if (purchase) {
                purchase->addClickEventListener([this](eng::Ref* s) { buyWeapon(s); });
            }
        }
        list_->pushBackCustomItem(item);
    }
}

void WeaponLayer::selectedItemEvent(eng::Ref*, eng::ui::ListView::EventType type)
{
    if (!list_) {
        return;
    }
    const ssize_t position = list_->getCurSelectedIndex();
    if (type == eng::ui::ListView::EventType::ON_SELECTED_ITEM_START) {
        lastSelectionStart = position;
        // The choice is taken as soon as the press starts, while infoIndex follows only when it
        // ends on the same row. A press that starts on row 2 and ends on row 4 leaves chosenIndex
        // at 2 and the statistics as they were.
        chosenIndex = static_cast<int>(position);
        return;
    }
    if (position != lastSelectionStart || position < 0) {
        return;
    }
    // The old row loses its highlight before the new one gains it; in the other order, choosing
    // the row already shown would leave it without a highlight.
    if (auto* shown = dynamic_cast<eng::ui::ImageView*>(list_->getItem(infoIndex))) {
        shown->loadTexture("WeaponBG.png", eng::ui::TextureResType::PLIST);
    }
    if (auto* chosen = dynamic_cast<eng::ui::ImageView*>(list_->getItem(position))) {
        chosen->loadTexture("WeaponBG_Selected.png", eng::ui::TextureResType::PLIST);
    }
    infoIndex = static_cast<int>(position);
    refreshInfo(infoIndex);
}

void WeaponLayer::refreshInfo(int n)
{
    if (n < 0 || n >= static_cast<int>(weapons.size())) {
        ENG_LOGE("WeaponLayer::refreshInfo: no gun at list position %d", n);
        return;
    }
    const Weapon& weapon = *weapons[n];
    if (auto* name = findInLayout<eng::ui::Text>(info_, "Text_Name", kScreen)) {
        name->setString(weapon.name);
    }
    if (auto* bar = findInLayout<eng::ui::LoadingBar>(info_, "LoadingBar_Harm", kScreen)) {
        // An attack of 15 fills 15 / 30 * 100 = 50 percent of the bar.
        bar->setPercent(static_cast<float>(weapon.atk) / kFullDamage * 100);
    }
    if (auto* bar = findInLayout<eng::ui::LoadingBar>(info_, "LoadingBar_Speed", kScreen)) {
        // A gun without a fire rate would divide by zero; its bar stays empty.
        bar->setPercent(weapon.fireRate > 0 ? static_cast<float>(1 / weapon.fireRate * 10) : 0.0f);
    }
    if (auto* bar = findInLayout<eng::ui::LoadingBar>(info_, "LoadingBar_Cost", kScreen)) {
        bar->setPercent(static_cast<float>(weapon.bulletCost));
    }
    if (auto* big = findInLayout<eng::ui::ImageView>(info_, "Image_Big", kScreen)) {
        big->loadTexture(weapon.name + ".png", eng::ui::TextureResType::PLIST);
        big->setScale(kBigPictureScale);
    }
    auto* costType = findInLayout<eng::ui::ImageView>(info_, "Image_CostType", kScreen);
    auto* money = findInLayout<eng::ui::Text>(info_, "Text_Money", kScreen);
    const bool owned = isOwned(weapon.id, ownedGuns);
    // An owned gun has no price: its label goes with the figure.
    setShown(findInLayout<eng::Node>(info_, "Text_Price", kScreen), !owned);
    setShown(costType, !owned);
    setShown(money, !owned);
    if (!owned) {
        if (costType) {
            // Cost type 1 means diamonds, whose picture here is Sprite_Gold.png; coins use
            // Sprite_Money.png. buyWeapon treats 0 as coins, so the two must be changed together.
            costType->loadTexture(weapon.costType == 1 ? "Sprite_Gold.png" : "Sprite_Money.png",
                                  eng::ui::TextureResType::PLIST);
        }
        if (money) {
            money->setString(std::to_string(weapon.cost));
        }
    }
    // All three marks are hidden first, or those of the gun shown before would stay.
    for (int k = 1; k <= 3; ++k) {
        setShown(findInLayout<eng::Node>(info_, "add" + std::to_string(k), kScreen), false);
    }
    // Each character other than '0' names a mark to show: "103" shows add1 and add3.
    for (char c : weapon.addAttr) {
        if (c != '0') {
            setShown(findInLayout<eng::Node>(info_, std::string("add") + c, kScreen), true);
        }
    }
}

void WeaponLayer::initEquipedList()
{
    for (int slot = 0; slot < kEquipmentSlots; ++slot) {
        const int gun = equippedGuns[slot];
        if (gun == -1) {
            continue;
        }
        if (auto* icon = slotIcon(slot)) {
            icon->loadTexture(gunPicture("%d.png", gun), eng::ui::TextureResType::PLIST);
            icon->setVisible(true);
        }
    }
    // One listener serves the panel for good; a second call only refreshes the icons, as another
    // listener would handle every touch twice.
    if (bagListener_) {
        return;
    }
    bagListener_ = eng::EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so other listeners still receive a touch that picks a slot.
    bagListener_->setSwallowTouches(false);
    bagListener_->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return selectedEquipedEvent(t, e); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(bagListener_, this);
}

bool WeaponLayer::selectedEquipedEvent(eng::Touch* touch, eng::Event*)
{
    // A hidden tab (the hub shows the skills) keeps its bar out of play.
    if (!bag_ || !bag_->getParent() || !showing(this)) {
        return false;
    }
    // The touch is brought into the space of the bar's parent, because the bar's position is given
    // there; the position is taken as the rectangle's minimum corner.
    const eng::Vec2 at = bag_->getParent()->convertToNodeSpace(touch->getLocation());
    const eng::Rect bar(bag_->getPosition(), bag_->getContentSize());
    if (!bar.containsPoint(at)) {
        return false;
    }
    // Truncated toward zero, as the bar's slots were laid out; the ends of the bar beyond the
    // fifth slot belong to none.
    const int slot = static_cast<int>((at.x - bar.getMinX() - kBagInset) / kSlotWidth);
    // A touch 250 from the bar's left edge gives (250 - 20) / 100 = 2.3, slot 2. At 10 the result
    // is -0.1, which truncates to slot 0, and at 530 it is 5.1, which is turned away as slot 5.
    if (slot < 0 || slot >= kEquipmentSlots) {
        return false;
    }
    Audio::getInstance()->playUIsound(kClickSound);
    selectedSlot = slot;
    if (light_) {
        light_->setPosition(selectedSlot * kSlotWidth + kLightX, kLightY);
    }
    tutorialStep("guide08", "guide09");
    return true;
}

void WeaponLayer::buyWeapon(eng::Ref* sender)
{
    auto* button = dynamic_cast<eng::Node*>(sender);
    eng::Node* item = button ? button->getParent() : nullptr;
    if (item == nullptr) {
        return;
    }
    const int gun = item->getTag();
    // The table index comes from the gun's number, so the table must stay in number order without
    // gaps.
    const int position = gun - kStartingGun;
    if (position < 0 || position >= static_cast<int>(weapons.size())) {
        ENG_LOGE("WeaponLayer::buyWeapon: gun %d is not in the gun shop list", gun);
        return;
    }
    const Weapon& weapon = *weapons[position];
    auto& data = DataSave::getInstance();
    // The balances are read again because they may have changed since the panel was set up, and
    // refreshMoney writes both members back.
    coins = data.loadGameData("Coin");
    diamonds = data.loadGameData("Diamond");

    const bool inCoins = weapon.costType == 0;
    // A reference, so that the subtraction below reaches the member that refreshMoney saves.
    int& balance = inCoins ? coins : diamonds;
    // A balance equal to the price is not enough.
    if (balance <= weapon.cost) {
        auto dialog = ConfirmLayer::create();
        if (dialog) {
            dialog->setPosition(kDialogX, kDialogY);
            addChild(dialog, 0, kDialogTag);
            dialog->setPrice(inCoins ? 3 : 4, 0, 0);
            dialog->setCallBack([this] {
                // The hub opens the shop as if its own button had been released; the null sender
                // marks no button.
                if (UpgradeHost* host = hub()) {
                    host->showshop(nullptr, eng::ui::Widget::TouchEventType::ENDED);
                }
                return true;
            });
        }
        refreshMoney();
        return;
    }
    balance -= weapon.cost;
    ownedGuns.push_back(gun);
    saveLists();
    button->setVisible(false);
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(item)) {
        // A gun just bought is in no slot yet, so its row offers equipping; the row is changed in
        // place and the list keeps its position.
        offerEquip(widget, false);
    }
    if (auto* logo = findInLayout<eng::ui::ImageView>(item, "Image_Logo", kScreen)) {
        logo->loadTexture(gunPicture("%d.png", gun), eng::ui::TextureResType::PLIST);
    }
    // Only the second gun, bought with coins, moves the tutorial on.
    if (inCoins && gun == kStartingGun + 1) {
        tutorialStep("guide07", "guide08");
    }
    char name[32];
    // The suffix for coins is "gold": gun 3002 bought with coins is reported as "gun3002_gold".
    std::snprintf(name, sizeof name, inCoins ? "gun%d_gold" : "gun%d_diamond", gun);
    analytics::Tracker::buy(name, 1, weapon.cost);
    refreshMoney();
}

void WeaponLayer::refreshMoney()
{
    auto& data = DataSave::getInstance();
    // Both members overwrite the saved balances, so they must be current before this is called.
    // Saving comes ahead of updatemoney, which is handed no figures.
    data.changeGameData("Coin", coins);
    data.changeGameData("Diamond", diamonds);
    if (UpgradeHost* host = hub()) {
        host->updatemoney();
    }
}

void WeaponLayer::EquipItem(eng::Ref* sender)
{
    // The gun is taken from chosenIndex, but the buttons switched below belong to the sender's
    // row, so both must refer to the same row.
    changeEquiped(chosenIndex);
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (auto* item = dynamic_cast<eng::ui::Widget*>(button ? button->getParent() : nullptr)) {
        offerEquip(item, true);
    }
}

void WeaponLayer::changeEquiped(int n)
{
    Audio::getInstance()->playUIsound(kClickSound);
    const int gun = kStartingGun + n;
    if (!isOwned(gun, ownedGuns)) {
        return;
    }
    // The tutorial's equipping always goes to slot 1.
    const int slot = guideValue("guide") == 0 ? 1 : selectedSlot;
    if (slot < 0 || slot >= kEquipmentSlots) {
        return;
    }
    // The gun's old slot is found before the new one is written; afterwards the search could stop
    // at the new slot and the old one would never be cleared.
    const int before = isEquiped(gun, equippedGuns);
    auto* icon = slotIcon(slot);
    setShown(icon, true);
    const int previous = equippedGuns[slot];
    // The gun pushed out of the slot gets its equip button back; when the slot already holds this
    // same gun, its row is left alone.
    if (previous != -1 && previous != gun) {
        if (auto* item = getItemOfGun(previous)) {
            offerEquip(item, false);
        }
    }
    if (icon) {
        icon->loadTexture(gunPicture("%d.png", gun), eng::ui::TextureResType::PLIST);
    }
    equippedGuns[slot] = gun;
    // Equipping moves a gun and never doubles it: with gun 3001 in slot 0 and slot 2 selected,
    // slot 2 becomes 3001 and slot 0 becomes -1 with its icon hidden.
    if (before != -1 && before != slot) {
        equippedGuns[before] = -1;
        setShown(slotIcon(before), false);
    }
    if (slot == 1) {
        tutorialStep("guide09", "guide10");
    }
    // Saved once both slots are settled, so the file never holds the gun twice.
    saveLists();
}

void WeaponLayer::DisEquipItem(eng::Ref* sender)
{
    // While the tutorial runs, nothing can be taken off, so a gun it had the player equip stays in
    // place.
    if (guideValue("guide") == 0) {
        return;
    }
    const int gun = kStartingGun + chosenIndex;
    const int slot = isEquiped(gun, equippedGuns);
    if (slot == -1) {
        return;
    }
    // The shooter never goes into a battle without a gun.
    const auto carried = std::count_if(equippedGuns.begin(), equippedGuns.end(), [](int g) { return g != -1; });
    // With guns in slots 0 and 1 the count is 2 and one may go; the next attempt finds 1 and
    // changes nothing, neither slot, file nor buttons.
    if (carried <= 1) {
        ENG_LOGI("WeaponLayer: gun %d is the last one equipped; it stays in slot %d", gun, slot);
        return;
    }
    equippedGuns[slot] = -1;
    setShown(slotIcon(slot), false);
    saveLists();
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (auto* item = dynamic_cast<eng::ui::Widget*>(button ? button->getParent() : nullptr)) {
        offerEquip(item, false);
    }
}
