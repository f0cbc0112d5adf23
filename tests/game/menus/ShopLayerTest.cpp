/*
 * Drives the shop, its confirm dialog and its gift packs by taps, and checks the saved balances,
 * the gun list and the calls made to the opener. A purchase runs from a pack's button to the
 * dialog's "Yes", then to the purchase handler that SetUp() installs, and its answer takes effect
 * in a later frame. The handler's behaviour is steered by the fixture's flags, and what it was
 * asked for is kept for the tests to compare. Since the handler and pending purchases live in
 * HostBridge and not in the fixture, TearDown() has to clear both.
 */
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "ScreenPixelsSupport.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/ConfirmLayer.h"
#include "menus/RewardLayer.h"
#include "menus/ShopLayer.h"
#include "menus/WeaponLayer.h"

namespace {

// The main menu and the battle as a shop sees them.
class TestMenu : public eng::Layer, public MenuHost {
public:
    // Counts the calls, so a test can tell both that the opener was told of a new balance and that
    // it was told once.
    void updatemoney() override { ++moneyUpdates; }
    int moneyUpdates = 0;
};
// The battle hears of balances through a different method than the menu, hence a second class with
// the same counter.
class TestBattle : public eng::Layer, public BattleHost {
public:
    void ReFreshTextNumber() override { ++moneyUpdates; }
    int moneyUpdates = 0;
};

class ShopTest : public PanelFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first; the values below are the starting point for the sums in the
        // tests: 100 coins and 5 diamonds.
        PanelFixture::SetUp();
        save("guide", 1);
        save("Coin", 100);
        save("Diamond", 5);
        // The host's store: it sells what it is asked for at once, unless a test says otherwise.
        eng::HostBridge::setPurchaseHandler([this](const std::string& product, eng::HostBridge::PurchaseDone answer) {
            // The product is noted before the answer is decided, so asked also lists purchases
            // that are declined or still waiting.
            asked.push_back(product);
            if (answerLater) {
                later.push_back(std::move(answer));
            } else {
                // This answers inside the request itself. The shop must still hold the credit back
                // until the next frame, which the tests check.
                answer({sells, sells ? "" : "the card was declined"});
            }
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it must not outlive it. Dropping the pending
        // purchases keeps a late answer from reaching the next test.
        eng::HostBridge::setPurchaseHandler(nullptr);
        eng::HostBridge::dropPendingPurchases();
        PanelFixture::TearDown();
    }

    // A shop opened from the hub: tag 1, in the hub's layout root.
    ShopLayer* openFromHub()
    {
        // Calls the hub's button handler with the event of a finished touch, so the shop is made
        // and placed by the hub's own code.
        hub->showshop(nullptr, eng::ui::Widget::TouchEventType::ENDED);
        // Forgets the calls the opening itself recorded, leaving the list empty for the test.
        hub->calls.clear();
        shop = hub->shop;
        app->step(1);
        return shop.get();
    }
    // Opens a shop under a node of the test's choice. The tag says what kind of opener it is,
    // which decides who hears of new balances and whether closing resumes the game.
    ShopLayer* openIn(eng::Node* opener, int tag)
    {
        shop = ShopLayer::create();
        shop->setTag(tag);
        opener->addChild(shop, 25);
        app->step(1);
        return shop.get();
    }

    // Gives null for an unknown name; tapOn() and pressOn() report that as a failure instead of
    // using it.
    eng::Node* shopWidget(const std::string& name) const { return find(shop->getLayout(), name); }
    // Looks at direct children alone. A dialog of the gift packs is therefore found by passing the
    // packs, not the shop, and null means that no dialog is open.
    ConfirmLayer* dialogIn(eng::Node* screen) const
    {
        for (const auto& child : screen->getChildren()) {
            if (auto* d = dynamic_cast<ConfirmLayer*>(child.get())) {
                return d;
            }
        }
        return nullptr;
    }
    // A closed RewardLayer may still be a child of the shop but has no children of its own, so an
    // empty one is passed over and counts as closed.
    RewardLayer* giftPacks() const
    {
        for (const auto& child : shop->getChildren()) {
            if (auto* r = dynamic_cast<RewardLayer*>(child.get()); r && r->getChildrenCount() > 0) {
                return r;
            }
        }
        return nullptr;
    }
    // "Yes", and the frame in which the store's answer comes.
    void confirm(eng::Node* screen)
    {
        // The tap already runs one frame, in which the dialog must go away. The extra step after
        // it delivers the answer, so a notice opened by a refusal is not mistaken for the old
        // dialog.
        ConfirmLayer* dialog = dialogIn(screen);
        ASSERT_NE(dialog, nullptr);
        tapOn(dialog->getYesButton());
        EXPECT_EQ(dialogIn(screen), nullptr);
        app->step(1);
    }

    // Holds a reference, so the tests can still examine the shop after it has closed or left its
    // parent.
    eng::RefPtr<ShopLayer> shop;
    // When false, the handler answers with a refusal and a reason text, which the shop is expected
    // to show.
    bool sells = true;
    // When true, answers are put into later and the test calls them itself, at a moment of its
    // choosing or even twice.
    bool answerLater = false;
    std::vector<std::string> asked;
    std::vector<eng::HostBridge::PurchaseDone> later;
};

TEST_F(ShopTest, EachPackShowsItsGoodsAndCreditsThemOnYes)
{
    struct Case {
        const char* button;
        const char* heading; // the dialog's picture for the currency
        const char* goods;
        int coins;
        int diamonds;
    };
    // The last two numbers are the full balances afterwards, starting from 100 coins and 5
    // diamonds. Buy_01 gives 100 + 50000 = 50100 coins and leaves the diamonds at 5; Buy_04 gives
    // 5 + 50 = 55 diamonds and leaves the coins at 100.
    const Case cases[] = {
        {"Buy_01", "GoldPurchase", "50000", 50100, 5},  {"Buy_03", "DiamondPurchase", "10", 100, 15},
        {"Buy_04", "DiamondPurchase", "50", 100, 55},   {"Buy_05", "DiamondPurchase", "120", 100, 125},
        {"Buy_06", "DiamondPurchase", "260", 100, 265},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each round starts from the same balances, otherwise the sums of the previous pack would
        // carry over.
        save("Coin", 100);
        save("Diamond", 5);
        openFromHub();
        tapOn(shopWidget(c.button));
        ConfirmLayer* dialog = dialogIn(shop);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getPosition(), eng::Vec2(300, 100));
        EXPECT_EQ(dialog->getLocalZOrder(), 100);
        EXPECT_TRUE(find(dialog->getLayout(), c.heading)->isVisible());
        EXPECT_EQ(find<eng::ui::Text>(dialog->getLayout(), "goods")->getString(), c.goods);
        EXPECT_EQ(find<eng::ui::Text>(dialog->getLayout(), "price")->getString(), "");
        // Zeroed right before "Yes", so the count of one below belongs to this credit alone.
        hub->moneyUpdates = 0;
        confirm(shop);
        EXPECT_EQ(saved("Coin"), c.coins);
        EXPECT_EQ(saved("Diamond"), c.diamonds);
        EXPECT_EQ(hub->moneyUpdates, 1);
        // Takes the old shop out of the hub, so the next round opens a new one with nothing
        // beneath it.
        hub->root->removeAllChildren();
        app->step(1);
    }
}

// The packs are paid with real money: "Yes" asks the host's store for the pack, and the goods
// come only with the store's "bought", in a later frame.
TEST_F(ShopTest, APackIsCreditedOnlyWhenTheStoreSellsIt)
{
    openFromHub();
    tapOn(shopWidget("Buy_05"));
    // The handler has already said "bought" during this tap, yet the balance must stay at 5. The
    // step below brings it to 5 + 120 = 125.
    tapOn(dialogIn(shop)->getYesButton());
    EXPECT_EQ(asked, std::vector<std::string>{"diamonds_120"});
    EXPECT_EQ(saved("Diamond"), 5) << "credited before the store's answer was heard";
    app->step(1);
    EXPECT_EQ(saved("Diamond"), 125);

    // A store that does not sell: nothing is credited and a notice says why; "OK" closes it.
    sells = false;
    hub->moneyUpdates = 0;
    tapOn(shopWidget("Buy_01"));
    confirm(shop);
    EXPECT_EQ(saved("Coin"), 100);
    EXPECT_EQ(hub->moneyUpdates, 0);
    // The notice is a ConfirmLayer as well, so dialogIn() finds it. It differs by isNotice(), by
    // its single "OK" button and by carrying the reason in the "price" text.
    ConfirmLayer* notice = dialogIn(shop);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isNotice());
    EXPECT_EQ(find<eng::ui::Text>(notice->getLayout(), "price")->getString(), "the card was declined");
    EXPECT_EQ(notice->getYesButton()->getTitleText(), "OK");
    EXPECT_FALSE(notice->getNoButton()->isVisible());
    EXPECT_EQ(app->director().getEventDispatcher().getTopModal(), notice);
    // The notice is modal, so a pack's button beneath it must not open a second dialog.
    tapOn(shopWidget("Buy_03"));
    EXPECT_EQ(dialogIn(shop), notice) << "the shop beneath the notice heard a touch";
    tapOn(notice->getYesButton());
    EXPECT_EQ(dialogIn(shop), nullptr);
    EXPECT_EQ(saved("Coin"), 100);

    // Without a store (the desktop's), the player is told that purchases are not available.
    eng::HostBridge::setPurchaseHandler(nullptr);
    // The dialog still opens without a handler; the refusal comes after "Yes" and the diamonds
    // stay at 125.
    tapOn(shopWidget("Buy_06"));
    confirm(shop);
    EXPECT_EQ(saved("Diamond"), 125);
    ASSERT_NE(dialogIn(shop), nullptr);
    EXPECT_EQ(find<eng::ui::Text>(dialogIn(shop)->getLayout(), "price")->getString(),
              "purchases are not available here");
}

// One purchase waits for its answer at a time; an answer that comes after the shop has closed,
// or while the battle is paused, still credits the pack, once.
TEST_F(ShopTest, OnePurchaseAtATimeAndEveryAnswerCounts)
{
    answerLater = true;
    openFromHub();
    tapOn(shopWidget("Buy_03"));
    confirm(shop);
    // The dialog opens and takes "Yes" a second time, but no request goes out while the first is
    // unanswered: asked keeps its one entry.
    tapOn(shopWidget("Buy_06"));
    confirm(shop);
    EXPECT_EQ(asked, std::vector<std::string>{"diamonds_10"});
    ASSERT_EQ(later.size(), 1u);
    tapOn(shopWidget("Shop_Close"));
    EXPECT_EQ(shop->getChildrenCount(), 0u);
    // The shop is already closed here. The answer alone changes nothing; the credit waits for the
    // next frame.
    later[0]({true, ""});
    EXPECT_EQ(saved("Diamond"), 5);
    // Pauses with the shop as owner, as the battle does. The answer must get through all the same:
    // 5 + 10 = 15 diamonds.
    app->director().pause(shop.get());
    app->step(1);
    EXPECT_EQ(saved("Diamond"), 15);
    EXPECT_EQ(hub->moneyUpdates, 1);
    // The same answer given again must find nothing left to credit, so the balance stays at 15.
    later[0]({true, ""});
    app->step(2);
    EXPECT_EQ(saved("Diamond"), 15);
    app->director().resume(shop.get());
    // The gift packs are sold the same way.
    answerLater = false;
    // The gift button opens its packs for a player whose first gift purchase is still to come, so
    // the flag is put back to 0.
    save("isFirstPurchase", 0);
    openFromHub();
    tapOn(shopWidget("Button_Click"));
    ASSERT_NE(giftPacks(), nullptr);
    tapOn(find(giftPacks()->getLayout(), "Reward_Buy_01"));
    // The dialog belongs to the gift packs, so they are the screen to confirm on. The credit adds
    // to the earlier one: 15 + 10 = 25.
    confirm(giftPacks());
    EXPECT_EQ(asked.back(), "gift_diamonds_10");
    EXPECT_EQ(saved("Diamond"), 25);
}

// The gift packs cover the shop: its packs beneath hear nothing until the gift packs close.
TEST_F(ShopTest, TheGiftPacksCoverTheShop)
{
    openFromHub();
    tapOn(shopWidget("Button_Click"));
    RewardLayer* packs = giftPacks();
    ASSERT_NE(packs, nullptr);
    EXPECT_EQ(app->director().getEventDispatcher().getTopModal(), packs);
    // Packs of the shop that no widget of the gift packs lies over.
    tapOn(shopWidget("Buy_03"));
    tapOn(shopWidget("Buy_06"));
    EXPECT_EQ(dialogIn(shop), nullptr);
    EXPECT_EQ(dialogIn(packs), nullptr);
    EXPECT_GT(shop->getChildrenCount(), 0u);
    tapOn(find(packs->getLayout(), "Reward_Close"));
    EXPECT_EQ(giftPacks(), nullptr);
    EXPECT_FALSE(packs->isModal());
    // Once the packs close, the shop beneath becomes the top modal again and its buttons must
    // answer, as the next tap shows.
    EXPECT_EQ(app->director().getEventDispatcher().getTopModal(), shop.get());
    tapOn(shopWidget("Buy_01"));
    EXPECT_NE(dialogIn(shop), nullptr);
}

TEST_F(ShopTest, TheDialogTakesEveryTouchUntilYesOrNo)
{
    openFromHub();
    tapOn(shopWidget("Buy_01"));
    ConfirmLayer* dialog = dialogIn(shop);
    ASSERT_NE(dialog, nullptr);
    // Under the dialog and beside it: the shop behind hears nothing.
    tapOn(shopWidget("Buy_01"));
    tapOn(shopWidget("Buy_03"));
    tapOn(shopWidget("Shop_Close"));
    // dialogIn() stops at the first dialog it meets, so the children are counted here to catch a
    // second one.
    int dialogs = 0;
    for (const auto& child : shop->getChildren()) {
        dialogs += dynamic_cast<ConfirmLayer*>(child.get()) ? 1 : 0;
    }
    EXPECT_EQ(dialogs, 1);
    // The layout still has a parent, which shows that the tap on Shop_Close was not heard.
    EXPECT_NE(shop->getLayout()->getParent(), nullptr);
    // A touch that ends outside both buttons leaves it open; "No" closes it and credits nothing.
    tapAt({640, 450});
    EXPECT_EQ(dialogIn(shop), dialog);
    tapOn(dialog->getNoButton());
    EXPECT_EQ(dialogIn(shop), nullptr);
    EXPECT_EQ(saved("Coin"), 100);
    // The shop takes touches again.
    tapOn(shopWidget("Buy_03"));
    EXPECT_NE(dialogIn(shop), nullptr);
}

TEST_F(ShopTest, TheDialogsButtonsAreTitledInTheGamesFont)
{
    auto dialog = ConfirmLayer::create();
    for (auto* button : {dialog->getYesButton(), dialog->getNoButton()}) {
        EXPECT_EQ(button->getTitleFontName(), "Resourse/ZZGF.ttf");
        EXPECT_EQ(button->getTitleFontSize(), 35);
        EXPECT_EQ(button->getNormalFile(), "Menu_Button_1.png");
        EXPECT_EQ(button->getParent(), dialog->getLayout());
    }
    EXPECT_EQ(dialog->getYesButton()->getTitleText(), "Yes");
    EXPECT_EQ(dialog->getNoButton()->getTitleText(), "No");
    EXPECT_EQ(dialog->getYesButton()->getPosition(), eng::Vec2(216, 139));
    EXPECT_EQ(dialog->getNoButton()->getPosition(), eng::Vec2(431, 139));
    // No node bears these names, so code that needs the buttons has to use the getters and not a
    // search by name.
    EXPECT_EQ(find(dialog->getLayout(), "Button_Yes"), nullptr);
    EXPECT_EQ(find(dialog->getLayout(), "Button_No"), nullptr);
}

TEST_F(ShopTest, DialogMessagesByKind)
{
    struct Case {
        int kind;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
        const char* price;
    };
    // Kinds 0 and 1 offer a pack and show its price and goods. Kinds 2, 3 and 4 say that a
    // currency is short: they hide both texts and leave the price empty, with 2 and 4 showing the
    // same picture.
    const Case cases[] = {
        {0, {"DiamondPurchase", "price", "goods"}, {"GoldPurchase", "MoreGold", "MoreDiamond"}, "12"},
        {1, {"GoldPurchase", "price", "goods"}, {"DiamondPurchase", "MoreGold", "MoreDiamond"}, "12"},
        {3, {"MoreGold"}, {"price", "goods", "MoreDiamond", "DiamondPurchase", "GoldPurchase"}, ""},
        {2, {"MoreDiamond"}, {"price", "goods", "MoreGold", "DiamondPurchase", "GoldPurchase"}, ""},
        {4, {"MoreDiamond"}, {"price", "goods", "MoreGold", "DiamondPurchase", "GoldPurchase"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto dialog = ConfirmLayer::create();
        // The second argument ends up in the "price" text, so 12 is expected there for the kinds
        // that show it.
        dialog->setPrice(c.kind, 12, 34);
        for (const auto& name : c.shown) {
            EXPECT_TRUE(find(dialog->getLayout(), name)->isVisible()) << name;
        }
        for (const auto& name : c.hidden) {
            EXPECT_FALSE(find(dialog->getLayout(), name)->isVisible()) << name;
        }
        EXPECT_EQ(find<eng::ui::Text>(dialog->getLayout(), "price")->getString(), c.price);
    }
}

TEST_F(ShopTest, TheOpenerByTagHearsOfNewBalances)
{
    auto menu = eng::makeRef<TestMenu>();
    auto battle = eng::makeRef<TestBattle>();
    scene->addChild(menu);
    scene->addChild(battle);
    // The first argument picks the currency, true for coins. Two calls with true make 100 + 10 +
    // 10 = 120 coins, and the one with false makes 5 + 10 = 15 diamonds.
    openIn(menu, ShopLayer::kFromMenu)->Buy(true, 10);
    EXPECT_EQ(menu->moneyUpdates, 1);
    openIn(battle, ShopLayer::kFromBattle)->Buy(false, 10);
    EXPECT_EQ(battle->moneyUpdates, 1);
    openFromHub()->Buy(true, 10);
    EXPECT_EQ(hub->moneyUpdates, 1);
    EXPECT_EQ(saved("Coin"), 120);
    EXPECT_EQ(saved("Diamond"), 15);
    // The sum is still 2 after the hub's purchase, so neither of the other openers was told of it.
    EXPECT_EQ(menu->moneyUpdates + battle->moneyUpdates, 2);
}

TEST_F(ShopTest, ClosingResumesOnlyABattle)
{
    auto menu = eng::makeRef<TestMenu>();
    auto battle = eng::makeRef<TestBattle>();
    scene->addChild(menu);
    scene->addChild(battle);
    struct Case {
        eng::Node* opener;
        int tag;
        bool pausedAfter;
    };
    // Both cases pause in the same way. Closing lifts the shop's own pause when the tag is the
    // battle's and leaves it in place when it is the menu's.
    const Case cases[] = {{battle, ShopLayer::kFromBattle, false}, {menu, ShopLayer::kFromMenu, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        openIn(c.opener, c.tag);
        // The battle pauses with its shop as the owner; a pause of someone else stays.
        app->director().pause(shop.get());
        int other = 0;
        // The address of a local variable serves as a second owner, whose pause must outlast the
        // closing in both cases.
        app->director().pause(&other);
        EXPECT_TRUE(shop->isModal());
        MenuHost::settingoped = true;
        UpgradeHost::oped = true;
        // The press alone clears both flags while the layout is still there; the shop empties
        // itself on the release.
        pressOn(shopWidget("Shop_Close"));
        EXPECT_FALSE(MenuHost::settingoped);
        EXPECT_FALSE(UpgradeHost::oped);
        EXPECT_NE(shop->getLayout()->getParent(), nullptr);
        release();
        EXPECT_EQ(shop->getChildrenCount(), 0u);
        EXPECT_FALSE(shop->isModal());
        EXPECT_EQ(app->director().isPausedBy(shop.get()), c.pausedAfter);
        EXPECT_TRUE(app->director().isPausedBy(&other));
        // Both pauses are lifted by hand, since the menu case leaves the shop's in place and the
        // other owner's stays in either case.
        app->director().resume(shop.get());
        app->director().resume(&other);
    }
}

TEST_F(ShopTest, TheFirstGiftPackAlsoGrantsAGunOnce)
{
    openFromHub();
    auto* gift = shopWidget("Button_Click");
    pressOn(gift);
    // The button turns while it is held. After the release it gets 20 frames to come back to
    // rotation 0, by which time the packs are open.
    app->step(3);
    EXPECT_NE(gift->getRotation(), 0);
    release();
    app->step(20);
    EXPECT_EQ(gift->getRotation(), 0);
    RewardLayer* packs = giftPacks();
    ASSERT_NE(packs, nullptr);
    EXPECT_EQ(packs->getLocalZOrder(), 5);
    // A known list lets the whole file be compared afterwards: gun 3001 keeps its entry and gun
    // 3010 is appended with Equiped -1.
    writeOwnList(R"([{"ID":3001,"Equiped":0}])");

    tapOn(find(packs->getLayout(), "Reward_Buy_02"));
    ConfirmLayer* dialog = dialogIn(packs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(find(dialog->getLayout(), "DiamondPurchase")->isVisible());
    EXPECT_EQ(find<eng::ui::Text>(dialog->getLayout(), "goods")->getString(), "50");
    confirm(packs);
    EXPECT_EQ(saved("Diamond"), 55);
    // The first gift purchase raises this flag, and from then on no further gun is granted.
    EXPECT_EQ(saved("isFirstPurchase"), 1);
    EXPECT_EQ(readOwnList(), R"([{"ID":3001,"Equiped":0},{"ID":3010,"Equiped":-1}])");

    // The second pack credits its diamonds and nothing more.
    tapOn(find(packs->getLayout(), "Reward_Buy_04"));
    confirm(packs);
    // 55 + 260 = 315 diamonds, while the gun list must read exactly as before, with no second
    // entry for 3010.
    EXPECT_EQ(saved("Diamond"), 315);
    EXPECT_EQ(readOwnList(), R"([{"ID":3001,"Equiped":0},{"ID":3010,"Equiped":-1}])");

    // The gift packs close; the button that opens them does nothing now.
    MenuHost::oped = true;
    pressOn(find(packs->getLayout(), "Reward_Close"));
    EXPECT_FALSE(MenuHost::oped);
    release();
    EXPECT_EQ(giftPacks(), nullptr);
    tapOn(gift);
    EXPECT_EQ(giftPacks(), nullptr);
    // No running action means that the tap did not even start the button's turning.
    EXPECT_EQ(gift->getNumberOfRunningActions(), 0u);
}

TEST_F(ShopTest, AGiftPackFromTheHubsShopShowsTheGunInTheWeaponList)
{
    // The weapon list is created before the purchase and stays open behind the shop, so it has to
    // be told of the new gun. Its item must change from the purchase button to the equip button.
    auto weapons = WeaponLayer::create();
    hub->root->addChild(weapons, 5);
    ASSERT_NE(weapons->getItemOfGun(3010), nullptr);
    ASSERT_TRUE(find(weapons->getItemOfGun(3010), "Button_Purchase")->isVisible());
    openFromHub();
    tapOn(shopWidget("Button_Click"));
    ASSERT_NE(giftPacks(), nullptr);
    tapOn(find(giftPacks()->getLayout(), "Reward_Buy_01"));
    confirm(giftPacks());
    EXPECT_EQ(saved("Diamond"), 15);
    EXPECT_EQ(weapons->getOwnedGuns(), (std::vector<int>{3001, 3010}));
    EXPECT_FALSE(find(weapons->getItemOfGun(3010), "Button_Purchase")->isVisible());
    EXPECT_TRUE(find(weapons->getItemOfGun(3010), "Button_Equip")->isVisible());
}

// A missing or unreadable gun list never costs the first purchase's gun.
TEST_F(ShopTest, AnUnreadableOwnedListStillGetsTheGiftGun)
{
    for (const char* file : {"", "{not json"}) {
        SCOPED_TRACE(file);
        writeOwnList(file);
        // The round before left 125 diamonds and the first purchase done; without this reset the
        // next round would not be granted a gun.
        save("Diamond", 5);
        save("isFirstPurchase", 0);
        openFromHub();
        tapOn(shopWidget("Button_Click"));
        ASSERT_NE(giftPacks(), nullptr);
        tapOn(find(giftPacks()->getLayout(), "Reward_Buy_03"));
        confirm(giftPacks());
        EXPECT_EQ(saved("Diamond"), 125);
        EXPECT_EQ(saved("isFirstPurchase"), 1);
        // The unreadable text is replaced by a list that starts with gun 3001, Equiped 0, and then
        // has the gift gun.
        EXPECT_EQ(readOwnList(), R"([{"ID":3001,"Equiped":0},{"ID":3010,"Equiped":-1}])");
        hub->root->removeAllChildren();
        app->step(1);
    }
}

TEST_F(ShopTest, Shots)
{
    openFromHub();
    for (const char* name :
         {"Shop_Close", "Buy_01", "Buy_02", "Buy_03", "Buy_04", "Buy_05", "Buy_06", "Button_Click"}) {
        // seenAt() hides the widget for a frame and compares, so this also catches a button that
        // is in the layout but covered or off the screen.
        EXPECT_TRUE(seenAt(*app, shopWidget(name))) << name;
    }
    tapOn(shopWidget("Buy_04"));
    shoot("shop_with_dialog");
    EXPECT_TRUE(notBlank(*app));
    ConfirmLayer* pack = dialogIn(shop);
    ASSERT_NE(pack, nullptr);
    // The buttons are cast because the elements of a braced list in a for loop must all have the
    // same type.
    for (eng::Node* node :
         {find(pack->getLayout(), "DiamondPurchase"), find(pack->getLayout(), "goods"),
          static_cast<eng::Node*>(pack->getYesButton()), static_cast<eng::Node*>(pack->getNoButton())}) {
        EXPECT_TRUE(seenAt(*app, node)) << node->getName();
    }
    tapOn(pack->getNoButton());
    tapOn(shopWidget("Button_Click"));
    shoot("shop_gift_packs");
    RewardLayer* packs = giftPacks();
    ASSERT_NE(packs, nullptr);
    for (const char* name : {"Reward_Close", "Reward_Buy_01", "Reward_Buy_02", "Reward_Buy_03", "Reward_Buy_04"}) {
        EXPECT_TRUE(seenAt(*app, find(packs->getLayout(), name))) << name;
    }
    auto dialog = ConfirmLayer::create();
    dialog->setPrice(3, 0, 0);
    dialog->setPosition(300, 80);
    // Empties the hub's root so that the dialog stands there alone in the next pictures; the shop
    // and its packs would otherwise still be in them.
    hub->root->removeAllChildren();
    hub->root->addChild(dialog);
    shoot("confirm_not_enough_coins");
    EXPECT_TRUE(seenAt(*app, find(dialog->getLayout(), "MoreGold")));
    // Each dialog is taken out before the next one is added, or the old one could cover it or show
    // through.
    dialog->removeFromParent();
    dialog = ConfirmLayer::create();
    dialog->setPrice(4, 0, 0);
    dialog->setPosition(300, 80);
    hub->root->addChild(dialog);
    shoot("confirm_not_enough_diamonds");
    EXPECT_TRUE(seenAt(*app, find(dialog->getLayout(), "MoreDiamond")));
    dialog->removeFromParent();
    dialog = ConfirmLayer::create();
    // Shows the text the player gets where there is no store. It appears in the "price" text, and
    // the "No" button stays hidden.
    dialog->showNotice(eng::HostBridge::kNoStoreMessage);
    dialog->setPosition(300, 100);
    hub->root->addChild(dialog);
    shoot("confirm_no_store");
    EXPECT_TRUE(seenAt(*app, find(dialog->getLayout(), "price")));
    EXPECT_TRUE(seenAt(*app, dialog->getYesButton()));
    EXPECT_FALSE(dialog->getNoButton()->isVisible());
}

} // namespace
