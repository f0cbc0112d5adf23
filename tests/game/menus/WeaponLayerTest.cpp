#include <string>
#include <vector>

#include "PanelFixture.h"
#include "ScreenPixelsSupport.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "menus/ConfirmLayer.h"
#include "menus/WeaponLayer.h"

namespace {

// Shared set-up and lookups for the panel tests. A test writes its saved state, calls open(), and
// then works through the helpers, which all read the current panel and so need open() first.
class WeaponPanelTest : public PanelFixture {
protected:
    // The guide keys say the tutorial is over unless a test says otherwise.
    void SetUp() override
    {
        PanelFixture::SetUp();
        // A test of the tutorial has to save 0 over this before it calls open().
        save("guide", 1);
    }

    // A panel in the hub's layout root, as the hub holds it.
    WeaponLayer* open()
    {
        // The RefPtr keeps its own reference beside the parent's, so the panel stays valid even
        // after it is taken out of the hub. One frame is run before the caller taps anything.
        panel = WeaponLayer::create();
        hub->root->addChild(panel, 5);
        app->step(1);
        return panel.get();
    }

    // Starts from an owned-gun list of our own (the first-time set-up already done).
    static void own(const std::string& json)
    {
        // With this key set, the list written next is read as that of a returning player. A test
        // that wants the first-time set-up must not call own().
        eng::KeyValueStore::getInstance().setIntegerForKey("IsFirstTimeGun", 1);
        writeOwnList(json);
    }

    eng::ui::Widget* item(int gun) const { return panel->getItemOfGun(gun); }
    // The items repeat the same button names, so the search starts at the gun's own item and not
    // at the panel.
    eng::Node* button(int gun, const std::string& name) const { return find(item(gun), name); }
    bool shows(int gun, const std::string& name) const
    {
        // A missing button and a hidden one both give false, so an expected false does not prove
        // that the button exists.
        eng::Node* b = button(gun, name);
        return b != nullptr && b->isVisible();
    }
    eng::Node* slotIcon(int slot) const { return find(panel->getLayout(), "Wp_" + std::to_string(slot)); }
    std::string slotPicture(int slot) const
    {
        // A slot whose icon is missing, is not an image or is invisible reads as "hidden"; the
        // file name comes back only for an icon the player can see.
        auto* icon = dynamic_cast<eng::ui::ImageView*>(slotIcon(slot));
        return icon && icon->isVisible() ? icon->getRenderFile() : std::string("hidden");
    }
    // The centre of equipment slot k on the screen.
    eng::Vec2 slotCentre(int k) const
    {
        eng::Node* bag = find(panel->getLayout(), "bagList");
        // Inside the bar there is a margin of 20, then slots 100 wide, and 50 reaches the middle
        // of one. Slot 3 gives 20 + 300 + 50 = 370 from the bar's left edge.
        return bag->convertToWorldSpace(eng::Vec2(20 + 100 * k + 50, 80));
    }
    // Brings the list to its end so that the last guns are on the screen.
    void scrollToEnd()
    {
        // The frame after the jump lets the items take their new places before a tap is aimed at
        // one of them.
        panel->getList()->jumpToBottom();
        app->step(1);
    }
    // Null when no dialog is open, which the tests use to check that it has closed or never
    // appeared.
    ConfirmLayer* dialog() const { return dynamic_cast<ConfirmLayer*>(panel->getChildByTag(WeaponLayer::kDialogTag)); }

    eng::RefPtr<WeaponLayer> panel;
};

TEST_F(WeaponPanelTest, FirstSetUpOwnsTheStartingGunInSlotZero)
{
    // Guards the starting point: if the key were already set, the test would not be exercising the
    // first-time set-up at all.
    ASSERT_EQ(eng::KeyValueStore::getInstance().getIntegerForKey("IsFirstTimeGun", 0), 0);
    open();
    EXPECT_EQ(panel->getOwnedGuns(), std::vector<int>{3001});
    EXPECT_EQ(panel->getEquippedGuns(), (std::vector<int>{3001, -1, -1, -1, -1}));
    EXPECT_EQ(readOwnList(), R"([{"ID":3001,"Equiped":0}])");
    EXPECT_EQ(slotPicture(0), "1.png");
    EXPECT_EQ(slotPicture(1), "hidden");
    // Every gun of the shop list has an item; the owned one offers unequipping only.
    ASSERT_EQ(panel->getList()->getItems().size(), panel->getWeapons().size());
    EXPECT_TRUE(shows(3001, "Button_DisEquip"));
    EXPECT_FALSE(shows(3001, "Button_Equip"));
    EXPECT_FALSE(shows(3001, "Button_Purchase"));
    EXPECT_EQ(find<eng::ui::ImageView>(item(3001), "Image_Logo")->getRenderFile(), "1.png");
    EXPECT_TRUE(shows(3002, "Button_Purchase"));
    EXPECT_FALSE(shows(3002, "Button_Equip"));
    // Despite its name, this is the picture of a gun not yet owned. An owned gun shows its id less
    // 3000, so 3001 shows 1.png.
    EXPECT_EQ(find<eng::ui::ImageView>(item(3002), "Image_Logo")->getRenderFile(), "Unlocked2.png");
}

// A balance equal to the price is not enough; one more buys the gun.
TEST_F(WeaponPanelTest, BuyingNeedsMoreThanThePrice)
{
    struct Case {
        int gun;
        const char* currency;
        int balance;
        bool bought;
        const char* message; // the dialog's picture when not bought
        // The arguments expected in the purchase report: gun and currency, a count of 1, and the
        // price. Empty when nothing is bought.
        const char* report;
    };
    // Each gun is tried at exactly its price and at one above it, once per currency.
    const Case cases[] = {
        {3002, "Coin", 3000, false, "MoreGold", ""},
        {3002, "Coin", 3001, true, "", "\"gun3002_gold\", 1, 3000"},
        {3016, "Diamond", 400, false, "MoreDiamond", ""},
        {3016, "Diamond", 401, true, "", "\"gun3016_diamond\", 1, 400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gun) + " with " + std::to_string(c.balance));
        // A purchase rewrites the list, so each case has to restore it, or the gun bought in one
        // case would be owned in the next.
        own(R"([{"ID":3001,"Equiped":0}])");
        analytics::Tracker::reset();
        // Both balances are set to 10 first and the tested one is written over last. The other
        // must still be 10 afterwards, which shows that the purchase touched one currency only.
        save("Coin", 10);
        save("Diamond", 10);
        save(c.currency, c.balance);
        open();
        if (c.gun == 3016) {
            scrollToEnd();
        }
        // Cleared after opening so that the count covers the tap alone. The hub is expected to
        // refresh its counters once, even when the purchase is refused.
        hub->moneyUpdates = 0;
        tapOn(button(c.gun, "Button_Purchase"));
        EXPECT_EQ(hub->moneyUpdates, 1);
        // The buying cases hold one more than the price, so 1 is left: 3001 - 3000 or 401 - 400.
        EXPECT_EQ(saved(c.currency), c.bought ? 1 : c.balance);
        // Making one side a std::string compares the text; two plain character pointers would
        // compare addresses.
        EXPECT_EQ(saved(c.currency == std::string("Coin") ? "Diamond" : "Coin"), 10);
        if (c.bought) {
            EXPECT_EQ(panel->getOwnedGuns(), (std::vector<int>{3001, c.gun}));
            EXPECT_EQ(readOwnList(),
                      "[{\"ID\":3001,\"Equiped\":0},{\"ID\":" + std::to_string(c.gun) + ",\"Equiped\":-1}]");
            EXPECT_FALSE(shows(c.gun, "Button_Purchase"));
            EXPECT_TRUE(shows(c.gun, "Button_Equip"));
            EXPECT_EQ(find<eng::ui::ImageView>(item(c.gun), "Image_Logo")->getRenderFile(),
                      std::to_string(c.gun - 3000) + ".png");
            EXPECT_EQ(buys(), std::vector<std::string>{c.report});
            EXPECT_EQ(dialog(), nullptr);
        } else {
            EXPECT_EQ(panel->getOwnedGuns(), std::vector<int>{3001});
            EXPECT_EQ(readOwnList(), R"([{"ID":3001,"Equiped":0}])");
            EXPECT_TRUE(shows(c.gun, "Button_Purchase"));
            EXPECT_TRUE(buys().empty());
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialog()->getPosition(), eng::Vec2(300, 80));
            EXPECT_TRUE(find(dialog()->getLayout(), c.message)->isVisible());
            EXPECT_FALSE(find(dialog()->getLayout(), "price")->isVisible());
        }
        // The old panel has to leave the hub before the next case opens another, or both would be
        // on the screen for the next tap. Clearing the pointer then gives up the fixture's own
        // reference.
        panel->removeFromParent();
        panel = nullptr;
        app->step(1);
    }
}

TEST_F(WeaponPanelTest, NotEnoughDialogOpensTheHubsShopOnYes)
{
    save("Coin", 100);
    open();
    tapOn(button(3002, "Button_Purchase"));
    ASSERT_NE(dialog(), nullptr);
    // The dialog takes the touch: the gun under it stays unbought.
    tapOn(dialog()->getYesButton());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(hub->calls, std::vector<std::string>{"showshop"});
    EXPECT_NE(hub->shop, nullptr);
    EXPECT_TRUE(UpgradeHost::oped);
}

TEST_F(WeaponPanelTest, TouchingTheBarPicksTheSlotUnderIt)
{
    struct Case {
        float x;
        int slot; // -1: not a slot, nothing changes
    };
    // The bar starts at x 432; slot k covers 452 + 100k to 552 + 100k, and the first 20 units
    // belong to slot 0.
    const Case cases[] = {{440, 0}, {502, 0}, {560, 1}, {951, 4}, {960, -1}, {300, -1}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The result is dropped on purpose: reading the clicks also clears them, so the counts
        // below belong to this tap.
        played(kClick);
        tapAt({c.x, 140});
        if (c.slot >= 0) {
            EXPECT_EQ(panel->getSelectedSlot(), c.slot);
            // The frame sits centred on the slot's icon.
            EXPECT_EQ(find(panel->getLayout(), "Wp_Light")->getPosition(),
                      find(panel->getLayout(), "Wp_" + std::to_string(c.slot))->getPosition());
            EXPECT_EQ(played(kClick), 1);
        } else {
            // Relies on the order of the cases: the touch at 951 chose slot 4 just before the two
            // touches outside the slots, so 4 is the value that must survive them.
            EXPECT_EQ(panel->getSelectedSlot(), 4);
            EXPECT_EQ(played(kClick), 0);
        }
    }
    // While the weapons tab is hidden its bar is out of play.
    panel->setVisible(false);
    tapAt(slotCentre(1));
    EXPECT_EQ(panel->getSelectedSlot(), 4);
}

TEST_F(WeaponPanelTest, EquippingMovesAGunOutOfItsOldSlot)
{
    own(R"([{"ID":3001,"Equiped":0},{"ID":3002,"Equiped":2}])");
    open();
    EXPECT_EQ(slotPicture(2), "2.png");
    tapAt(slotCentre(4));
    // Called directly because a gun already equipped offers unequipping instead of the equip
    // button. Index 1 is gun 3002 in the owned list and in the shop list alike.
    panel->changeEquiped(1);
    EXPECT_EQ(panel->getEquippedGuns(), (std::vector<int>{3001, -1, -1, -1, 3002}));
    EXPECT_EQ(slotPicture(2), "hidden");
    EXPECT_EQ(slotPicture(4), "2.png");
    // The saved list keeps the order of ownership; only the slot number of the moved gun changes,
    // from 2 to 4.
    EXPECT_EQ(readOwnList(), R"([{"ID":3001,"Equiped":0},{"ID":3002,"Equiped":4}])");
}

TEST_F(WeaponPanelTest, EquippingOverAnotherGunOffersThatGunAgain)
{
    own(R"([{"ID":3001,"Equiped":0},{"ID":3002,"Equiped":-1}])");
    open();
    ASSERT_TRUE(shows(3002, "Button_Equip"));
    tapAt(slotCentre(0));
    played(kClick);
    tapOn(button(3002, "Button_Equip"));
    EXPECT_EQ(panel->getChosenIndex(), 1);
    EXPECT_EQ(played(kClick), 1);
    EXPECT_EQ(panel->getEquippedGuns(), (std::vector<int>{3002, -1, -1, -1, -1}));
    EXPECT_EQ(slotPicture(0), "2.png");
    EXPECT_TRUE(shows(3002, "Button_DisEquip"));
    EXPECT_FALSE(shows(3002, "Button_Equip"));
    // Gun 3001 lost slot 0 to 3002 but is still owned, so it goes back to offering "equip" and is
    // saved with -1.
    EXPECT_TRUE(shows(3001, "Button_Equip"));
    EXPECT_FALSE(shows(3001, "Button_DisEquip"));
    EXPECT_EQ(readOwnList(), R"([{"ID":3001,"Equiped":-1},{"ID":3002,"Equiped":0}])");

    // The last gun equipped stays: the shooter never goes into a battle without one.
    const std::string before = readOwnList();
    // Empties the captured log, so the message looked for below can only come from the refused
    // tap.
    eng::log::takeCaptured();
    tapOn(button(3002, "Button_DisEquip"));
    EXPECT_EQ(panel->getEquippedGuns(), (std::vector<int>{3002, -1, -1, -1, -1}));
    EXPECT_EQ(slotPicture(0), "2.png");
    EXPECT_EQ(readOwnList(), before);
    EXPECT_NE(eng::log::takeCaptured().find("gun 3002 is the last one equipped"), std::string::npos);

    // With another gun carried, unequipping empties the slot and offers equipping again.
    tapAt(slotCentre(3));
    // Two guns are carried after this, 3002 in slot 0 and 3001 in slot 3, so the rule about the
    // last gun no longer blocks unequipping 3002.
    tapOn(button(3001, "Button_Equip"));
    EXPECT_EQ(panel->getEquippedGuns(), (std::vector<int>{3002, -1, -1, 3001, -1}));
    tapOn(find(item(3002), "Image_Logo"));
    tapOn(button(3002, "Button_DisEquip"));
    EXPECT_EQ(panel->getEquippedGuns(), (std::vector<int>{-1, -1, -1, 3001, -1}));
    EXPECT_EQ(slotPicture(0), "hidden");
    EXPECT_TRUE(shows(3002, "Button_Equip"));
    EXPECT_EQ(readOwnList(), R"([{"ID":3001,"Equiped":3},{"ID":3002,"Equiped":-1}])");
}

// An owned gun has no price: the information block shows neither the price nor its label,
// which a gun for sale shows.
TEST_F(WeaponPanelTest, AnOwnedGunShowsNoPrice)
{
    own(R"([{"ID":3001,"Equiped":0}])");
    open();
    eng::Node* info = find(panel->getLayout(), "weaponInfo");
    // Where the price line's label and figure stand (the label ends at x 470 of the block).
    const eng::Vec2 labelCorner = info->convertToWorldSpace({350, 58});
    // Starts at 350 and is 120 wide, so it ends at the 470 where the label ends.
    const eng::Rect label(labelCorner.x, labelCorner.y, 120, 24);
    const eng::Vec2 figureCorner = info->convertToWorldSpace({490, 55});
    const eng::Rect figure(figureCorner.x, figureCorner.y, 200, 30);
    tapOn(find(item(3002), "Image_Logo"));
    app->step(2);
    // The gun for sale is photographed first as the reference; the two frames run before each
    // picture let the change of gun reach the screen.
    const Frame forSale = Frame::of(*app);
    tapOn(find(item(3001), "Image_Logo"));
    app->step(2);
    const Frame owned = Frame::of(*app);
    EXPECT_EQ(panel->getInfoIndex(), 0);
    EXPECT_FALSE(find(info, "Text_Price")->isVisible());
    EXPECT_FALSE(find(info, "Text_Money")->isVisible());
    // The visibility flags speak only for the named nodes. Comparing pixels also catches a label
    // that some other node, or the background, would still draw.
    EXPECT_GT(forSale.differing(owned, label), 100u) << "the label shows for both guns alike";
    EXPECT_GT(forSale.differing(owned, figure), 100u);
}

TEST_F(WeaponPanelTest, DuringTheTutorialEquipsGoToSlotOneAndUnequipsDoNothing)
{
    own(R"([{"ID":3001,"Equiped":0},{"ID":3002,"Equiped":-1}])");
    // Replaces the finished tutorial of SetUp. With guide08 set and guide09 clear, the gun is
    // bought and the slot is still to be chosen.
    save("guide", 0);
    save("guide08", 1);
    save("guide09", 0);
    open();
    tapAt(slotCentre(3));
    EXPECT_EQ(panel->getSelectedSlot(), 3);
    EXPECT_EQ(saved("guide09"), 1);
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"removeguide", "showguide"}));
    // Cleared so that the exact comparison after equipping sees only the calls made by that tap.
    hub->calls.clear();

    tapOn(button(3002, "Button_Equip"));
    // Slot 3 was selected, yet the gun lands in slot 1: during the tutorial the selection does not
    // decide where it goes.
    EXPECT_EQ(panel->getEquippedGuns(), (std::vector<int>{3001, 3002, -1, -1, -1}));
    EXPECT_EQ(saved("guide10"), 1);
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"removeguide", "showguide"}));

    tapOn(button(3002, "Button_DisEquip"));
    // Gun 3001 is still carried in slot 0, so this refusal comes from the tutorial and not from
    // the rule that keeps the last gun.
    EXPECT_EQ(panel->getEquippedGuns(), (std::vector<int>{3001, 3002, -1, -1, -1}));
    EXPECT_TRUE(shows(3002, "Button_DisEquip"));
}

TEST_F(WeaponPanelTest, BuyingTheSecondGunWithCoinsIsATutorialStep)
{
    // No list is written here, so the first-time set-up runs and leaves 3001 as the only gun; 3002
    // is then the second, and 5000 - 3000 leaves 2000 coins.
    save("guide", 0);
    save("guide07", 1);
    save("Coin", 5000);
    open();
    tapOn(button(3002, "Button_Purchase"));
    EXPECT_EQ(saved("guide08"), 1);
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"removeguide", "showguide"}));
    EXPECT_EQ(saved("Coin"), 2000);
}

TEST_F(WeaponPanelTest, ChoosingAGunShowsItsStatistics)
{
    save("Coin", 10);
    open();
    eng::Node* info = find(panel->getLayout(), "weaponInfo");
    // The panel opens on the first gun, which is owned, so its price is hidden until a gun for
    // sale is chosen.
    EXPECT_EQ(find<eng::ui::Text>(info, "Text_Name")->getString(), "Carbine");
    EXPECT_FALSE(find(info, "Text_Money")->isVisible());

    tapOn(find(item(3003), "Image_Logo"));
    EXPECT_EQ(panel->getInfoIndex(), 2);
    // Choosing a gun must also return the previous one to the plain background, or two items would
    // look selected.
    EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(item(3003))->getRenderFile(), "WeaponBG_Selected.png");
    EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(item(3001))->getRenderFile(), "WeaponBG.png");
    EXPECT_EQ(find<eng::ui::Text>(info, "Text_Name")->getString(), "Scattergun");
    // Damage 20 of 30, fire rate 0.8 s, bullet cost 5.
    EXPECT_NEAR(find<eng::ui::LoadingBar>(info, "LoadingBar_Harm")->getPercent(), 66.667f, 0.01f);
    EXPECT_NEAR(find<eng::ui::LoadingBar>(info, "LoadingBar_Speed")->getPercent(), 12.5f, 0.01f);
    EXPECT_EQ(find<eng::ui::LoadingBar>(info, "LoadingBar_Cost")->getPercent(), 5);
    EXPECT_EQ(find<eng::ui::ImageView>(info, "Image_Big")->getRenderFile(), "Scattergun.png");
    EXPECT_EQ(find(info, "Image_Big")->getScale(), 3);
    EXPECT_TRUE(find(info, "Text_Money")->isVisible());
    EXPECT_EQ(find<eng::ui::Text>(info, "Text_Money")->getString(), "8000");
    EXPECT_EQ(find<eng::ui::ImageView>(info, "Image_CostType")->getRenderFile(), "Sprite_Money.png");
}

// Each character of addAttr is the number of a mark to show, whatever its place in the text: "13"
// lights add1 and add3 and leaves add2 dark, while "0" lights none.
TEST_F(WeaponPanelTest, AttributeMarksFollowTheDigits)
{
    struct Case {
        int position;
        const char* addAttr;
        bool marks[3];
    };
    const Case cases[] = {
        {5, "13", {true, false, true}},
        {0, "0", {false, false, false}},
        {4, "123", {true, true, true}},
        {8, "3", {false, false, true}},
    };
    open();
    eng::Node* info = find(panel->getLayout(), "weaponInfo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.addAttr);
        // Checks the weapon data first, so a changed gun list stops the test here instead of
        // looking like a fault in the marks.
        ASSERT_EQ(panel->getWeapons()[c.position]->addAttr, c.addAttr);
        // Takes the position in the weapon list, not the gun's id, and needs no tap, so guns
        // further down can be shown without scrolling.
        panel->refreshInfo(c.position);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(find(info, "add" + std::to_string(k + 1))->isVisible(), c.marks[k]) << k + 1;
        }
    }
    // A diamond gun shows the diamond sign.
    panel->refreshInfo(4);
    EXPECT_EQ(find<eng::ui::ImageView>(info, "Image_CostType")->getRenderFile(), "Sprite_Gold.png");
}

// An unreadable list still leaves the starting gun, owned and in slot 0; everything else is for sale.
TEST_F(WeaponPanelTest, AnUnreadableOwnedListLeavesTheStartingGun)
{
    // own() also marks the first-time set-up as done, so the starting gun expected below has to
    // come from the handling of the unreadable list.
    own("not json");
    open();
    EXPECT_EQ(panel->getOwnedGuns(), std::vector<int>{3001});
    EXPECT_EQ(panel->getEquippedGuns(), (std::vector<int>{3001, -1, -1, -1, -1}));
    for (const auto& weapon : panel->getWeapons()) {
        EXPECT_EQ(shows(weapon->id, "Button_Purchase"), weapon->id != 3001) << weapon->id;
    }
    for (int slot = 1; slot < 5; ++slot) {
        EXPECT_EQ(slotPicture(slot), "hidden");
    }
}

} // namespace

namespace {

// Checks the drawn picture as well as the nodes' state. The guns sit in slots 0 and 2 and a gun
// not owned is chosen, so the carried icons, the slot marker and the price line all show in a
// single picture.
TEST_F(WeaponPanelTest, Shot)
{
    own(R"([{"ID":3001,"Equiped":0},{"ID":3003,"Equiped":2}])");
    open();
    tapAt(slotCentre(2));
    tapOn(find(item(3002), "Image_Logo"));
    shoot("weapons_panel");
    EXPECT_TRUE(notBlank(*app));
    // Confirms that the tap chose gun 3002 before its name and price are looked for.
    ASSERT_EQ(panel->getInfoIndex(), 1);
    EXPECT_EQ(find<eng::ui::Text>(panel->getLayout(), "Text_Name")->getString(), "Buzzer");
    // The gun chosen (not owned): its name, its picture, its bars and its price; the bar shows
    // the two guns carried and the marker on the slot touched.
    for (const char* name : {"Text_Name", "Image_Big", "LoadingBar_Harm", "LoadingBar_Speed", "Text_Price",
                             "Image_CostType", "Text_Money", "Wp_0", "Wp_2", "Wp_Light"}) {
        EXPECT_TRUE(seenAt(*app, find(panel->getLayout(), name))) << name;
    }
    EXPECT_TRUE(seenAt(*app, find(item(3002), "Button_Purchase")));
    EXPECT_TRUE(seenAt(*app, find(item(3001), "Button_DisEquip")));
}

} // namespace
