#include <utility>
#include <vector>

#include "MenuFixture.h"
#include "battle/NewPlayerGuide.h"
#include "menus/ConfirmLayer.h"
#include "menus/SettingLayer.h"
#include "menus/ShopLayer.h"
#include "menus/SkillLayer.h"
#include "menus/WeaponLayer.h"

namespace {

using Keys = std::vector<std::pair<const char*, int>>;

class Hub : public MenuFixture {
protected:
    void setKeys(const Keys& keys)
    {
        for (const auto& [k, v] : keys) {
            save(k, v);
        }
    }
    bool musicStopped()
    {
        bool stopped = false;
        for (const auto& e : app->audio().takeEntries()) {
            stopped = stopped || e.kind == eng::RecordingAudioDevice::Entry::Kind::StopMusic;
        }
        return stopped;
    }
};

TEST_F(Hub, BuildsWithBothPanelsAndTheCounters)
{
    finishTutorial();
    save({{"Coin", 777}, {"Diamond", 12}});
    UpgradeLayer* h = runHub();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->getTag(), UpgradeLayer::kTag);
    EXPECT_EQ(h->getActiveTab(), UpgradeLayer::kSkillTab);
    EXPECT_EQ(h->getLayoutRoot()->getLocalZOrder(), -2);
    ASSERT_NE(h->getSkillPanel(), nullptr);
    ASSERT_NE(h->getWeaponPanel(), nullptr);
    EXPECT_EQ(h->getSkillPanel()->getParent(), h->getLayoutRoot());
    EXPECT_EQ(h->getWeaponPanel()->getLocalZOrder(), 5);
    EXPECT_TRUE(h->getSkillPanel()->isVisible());
    EXPECT_FALSE(h->getWeaponPanel()->isVisible());
    EXPECT_EQ(find<eng::ui::Text>(h, "Upgrade_Text_Money")->getString(), "777");
    EXPECT_EQ(find<eng::ui::Text>(h, "Upgrade_Text_Gold")->getString(), "12");
    save("Coin", 5);
    h->updatemoney();
    EXPECT_EQ(find<eng::ui::Text>(h, "Upgrade_Text_Money")->getString(), "5");
    // No tutorial after it is done.
    EXPECT_EQ(h->getHint(), nullptr);
    EXPECT_EQ(h->getGuideStep(), 0);
}

// The first entry shows step 1 and stores it. Entering again before level 1 is won (its battle
// lost) shows step 1 again, whose start button works; after level 1 is won the entry shows
// step 2, whose weapon tab works.
TEST_F(Hub, FirstStepThenSecondOnTheNextVisit)
{
    UpgradeLayer* h = runHub();
    EXPECT_EQ(h->getGuideStep(), 1);
    EXPECT_EQ(saved("guide01"), 1);
    ASSERT_NE(h->getHint(), nullptr);
    EXPECT_EQ(h->getHint()->getPictureName(), "guide1.png");
    EXPECT_EQ(h->getHint()->getParent(), h);
    EXPECT_EQ(h->getGuideTarget(), h->getButton("UpGrade_Button_Con"));
    ASSERT_NE(h->getStartSpotlight(), nullptr);
    EXPECT_EQ(h->getStartSpotlight()->getPosition(), eng::Vec2(1010, 38));
    EXPECT_EQ(h->getStartSpotlight()->getLocalZOrder(), 99);
    ASSERT_NE(h->getDarkCover(), nullptr);
    EXPECT_EQ(h->getDarkCover()->getLocalZOrder(), 98);
    EXPECT_FLOAT_EQ(h->getDarkCover()->getScale(), 2000);

    // Level 1 lost, with its first hint marked done by the battle.
    save({{"guide02", 1}, {"guide03", 1}, {"guide05", 1}});
    h = runHub();
    EXPECT_EQ(h->getGuideStep(), 1);
    EXPECT_EQ(saved("guide03"), 0);
    tapOn(h->getButton("UpGrade_Button_Con"));
    EXPECT_NE(fadingTo(), nullptr);
    app->advance(0.6);

    // Level 1 won: the victory's back button marked its steps.
    save({{"Mode_1_lv", 2}, {"guide01", 1}, {"guide02", 1}});
    h = runHub();
    EXPECT_EQ(h->getGuideStep(), 2);
    EXPECT_EQ(h->getHint()->getPictureName(), "guide5.png");
    ASSERT_NE(h->getWeaponSpotlight(), nullptr);
    EXPECT_EQ(h->getWeaponSpotlight()->getPosition(), eng::Vec2(371, 642.2f));
    EXPECT_EQ(h->getStartSpotlight(), nullptr);
}

// The trap of a first battle whose first tutorial hint was never recorded: after level 1 the hub
// asks for the weapon tab. The tab works, and so does every step after it, up to the battle.
TEST_F(Hub, AfterLevelOneTheWeaponStepsLeadToTheBattle)
{
    save({{"Mode_1_lv", 2}, {"guide01", 1}, {"guide02", 1}, {"guide03", 0}, {"guide05", 0}, {"Coin", 5000}});
    weaponsSeenBefore();
    writeOwnList(R"([{"ID":3001,"Equiped":0}])");
    UpgradeLayer* h = runHub();
    ASSERT_EQ(h->getGuideStep(), 2);
    tapOn(h->getButton("UpGrade_Button_Con"));
    EXPECT_EQ(fadingTo(), nullptr) << "the step points at the weapon tab";
    tapOn(h->getButton("Button_Weapon"));
    ASSERT_EQ(h->getActiveTab(), UpgradeLayer::kWeaponTab);
    ASSERT_EQ(h->getGuideStep(), 4);
    ASSERT_NE(h->getHand(), nullptr);
    EXPECT_EQ(h->getHand()->getKind(), 2);
    EXPECT_AT(h->getHand(), 512, 374.4f);
    EXPECT_FLOAT_EQ(h->getHand()->getRotation(), 180);
    EXPECT_EQ(h->getDarkCover(), nullptr);

    WeaponLayer* weapons = h->getWeaponPanel();
    tapOn(find(weapons->getItemOfGun(3002), "Button_Purchase"));
    EXPECT_EQ(saved("guide08"), 1);
    EXPECT_EQ(saved("Coin"), 2000);
    ASSERT_EQ(h->getGuideStep(), 5);
    EXPECT_EQ(h->getHint()->getPictureName(), "guide6.png");
    EXPECT_AT(h->getHand(), 601.6f, 237.6f);
    EXPECT_FLOAT_EQ(h->getHand()->getRotation(), 90);

    eng::Node* bag = find(weapons->getLayout(), "bagList");
    tapAt(bag->convertToWorldSpace(eng::Vec2(20 + 100 * 1 + 50, 80)));
    ASSERT_EQ(h->getGuideStep(), 6);
    EXPECT_EQ(h->getHint()->getPictureName(), "guide7.png");
    EXPECT_AT(h->getHand(), 512, 374.4f);

    tapOn(find(find(weapons->getItemOfGun(3002), "Button_Equip"), "Button_Equip"));
    EXPECT_EQ(weapons->getEquippedGuns()[1], 3002);
    ASSERT_EQ(h->getGuideStep(), 3);
    EXPECT_EQ(saved("guide06"), 1);
    EXPECT_NE(h->getStartSpotlight(), nullptr);
    EXPECT_EQ(h->getWeaponSpotlight(), nullptr);
    EXPECT_NE(h->getDarkCover(), nullptr);
    tapOn(h->getButton("UpGrade_Button_Con"));
    EXPECT_NE(fadingTo(), nullptr);
}

// Without the coins for the weapon step's gun (spent on ammunition in the first battle) the step
// cannot be done: it points at the start button, which starts the battle.
TEST_F(Hub, WithoutTheCoinsForTheTutorialsGunTheBattleGoesOn)
{
    save({{"Mode_1_lv", 2}, {"guide01", 1}, {"guide02", 1}, {"guide03", 1}, {"Coin", 3000}});
    weaponsSeenBefore();
    writeOwnList(R"([{"ID":3001,"Equiped":0}])");
    UpgradeLayer* h = runHub();
    tapOn(h->getButton("Button_Weapon"));
    EXPECT_EQ(h->getGuideStep(), 4);
    EXPECT_EQ(h->getHand(), nullptr);
    ASSERT_NE(h->getStartSpotlight(), nullptr);
    // The purchase says the coins are lacking, and its shop stays shut in the tutorial.
    tapOn(find(h->getWeaponPanel()->getItemOfGun(3002), "Button_Purchase"));
    EXPECT_EQ(saved("Coin"), 3000);
    EXPECT_EQ(saved("guide08"), 0);
    auto* dialog = dynamic_cast<ConfirmLayer*>(h->getWeaponPanel()->getChildByTag(WeaponLayer::kDialogTag));
    ASSERT_NE(dialog, nullptr);
    tapOn(dialog->getYesButton());
    EXPECT_EQ(h->getShopPanel(), nullptr);
    tapOn(h->getButton("UpGrade_Button_Con"));
    EXPECT_NE(fadingTo(), nullptr);
}

// Each saved state the hub can be entered in runs its step and only that one; a step left half
// done in the weapon part starts again from its checkpoint.
TEST_F(Hub, TutorialSteps)
{
    struct Row {
        const char* what;
        int step;  // 0: none shows
        int level; // "Mode_1_lv"
        Keys keys;
        int handKind; // 0: no free hand
        float x, y, rotation;
        const char* hint; // the picture asked for ("" = untouched carrier)
        bool cover;
    } rows[] = {
        {"level 1, a battle lost",
         1,
         1,
         {{"guide01", 1}, {"guide02", 1}, {"guide03", 1}},
         0,
         0,
         0,
         0,
         "guide1.png",
         true},
        {"level 2, the weapon tab", 2, 2, {{"guide01", 1}, {"guide02", 1}}, 0, 0, 0, 0, "guide5.png", true},
        {"level 2, the tab opened, the game quit",
         2,
         2,
         {{"guide01", 1}, {"guide07", 1}},
         0,
         0,
         0,
         0,
         "guide5.png",
         true},
        {"level 2, the gun bought, the game quit",
         2,
         2,
         {{"guide01", 1}, {"guide07", 1}, {"guide08", 1}},
         0,
         0,
         0,
         0,
         "guide5.png",
         true},
        {"level 2, the gun equipped, the battle lost",
         0,
         2,
         {{"guide01", 1}, {"guide07", 1}, {"guide08", 1}, {"guide09", 1}, {"guide10", 1}, {"guide11", 1}},
         0,
         0,
         0,
         0,
         "",
         false},
        {"level 3, the skills",
         7,
         3,
         {{"guide01", 1},
          {"guide06", 1},
          {"guide07", 1},
          {"guide08", 1},
          {"guide09", 1},
          {"guide10", 1},
          {"guide12", 1}},
         3,
         512,
         338.4f,
         0,
         "guide9.png",
         false},
        {"level 3, skill 4 chosen",
         8,
         3,
         {{"guide01", 1},
          {"guide06", 1},
          {"guide07", 1},
          {"guide08", 1},
          {"guide09", 1},
          {"guide10", 1},
          {"guide12", 1},
          {"guide13", 1}},
         3,
         921.6f,
         14.4f,
         0,
         "guide9.2.png",
         false},
        {"level 3, a skill bought",
         9,
         3,
         {{"guide01", 1},
          {"guide06", 1},
          {"guide07", 1},
          {"guide08", 1},
          {"guide09", 1},
          {"guide10", 1},
          {"guide12", 1},
          {"guide13", 1},
          {"guide14", 1}},
         0,
         0,
         0,
         0,
         "guide10.png",
         true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        DataSave::getInstance().saveGameData();
        save("Mode_1_lv", r.level);
        setKeys(r.keys);
        UpgradeLayer* h = runHub();
        EXPECT_EQ(h->getGuideStep(), r.step);
        EXPECT_EQ(h->getDarkCover() != nullptr, r.cover);
        if (r.handKind != 0) {
            ASSERT_NE(h->getHand(), nullptr);
            EXPECT_EQ(h->getHand()->getKind(), r.handKind);
            EXPECT_AT(h->getHand(), r.x, r.y);
            EXPECT_FLOAT_EQ(h->getHand()->getRotation(), r.rotation);
            EXPECT_FLOAT_EQ(h->getHand()->getScaleX(), 0.85f);
            EXPECT_FLOAT_EQ(h->getHand()->getScaleY(), 0.95f);
        } else {
            EXPECT_EQ(h->getHand(), nullptr);
        }
        if (*r.hint != '\0') {
            EXPECT_EQ(h->getHint()->getPictureName(), r.hint);
        }
        // Whatever the step, a button it leaves the player works: the start, or the weapon tab.
        if (r.step == 2) {
            tapOn(h->getButton("Button_Weapon"));
            EXPECT_EQ(h->getActiveTab(), UpgradeLayer::kWeaponTab);
            EXPECT_EQ(h->getGuideStep(), saved("guide08") == 1 ? 5 : 4);
        } else if (r.step == 0 || r.step == 1 || r.step == 9) {
            tapOn(h->getButton("UpGrade_Button_Con"));
            EXPECT_NE(fadingTo(), nullptr);
            app->advance(0.6);
        }
    }
}

// The weapon tab during the tutorial: only at level 2's step; it moves the tutorial on.
TEST_F(Hub, WeaponTabMovesTheTutorialOn)
{
    setKeys({{"guide01", 1}, {"guide03", 1}, {"Mode_1_lv", 2}});
    UpgradeLayer* h = runHub();
    ASSERT_EQ(h->getGuideStep(), 2);
    tapOn(h->getButton("Button_Weapon"));
    EXPECT_EQ(h->getActiveTab(), UpgradeLayer::kWeaponTab);
    EXPECT_EQ(saved("guide07"), 1);
    EXPECT_EQ(h->getGuideStep(), 4);
    // The skills tab is closed while the weapons step runs.
    tapOn(h->getButton("Button_Upgrade"));
    EXPECT_EQ(h->getActiveTab(), UpgradeLayer::kWeaponTab);

    save("Mode_1_lv", 1);
    save("guide07", 0);
    h = runHub();
    tapOn(h->getButton("Button_Weapon"));
    EXPECT_EQ(h->getActiveTab(), UpgradeLayer::kSkillTab);
    EXPECT_FALSE(h->getWeaponPanel()->isVisible());
}

TEST_F(Hub, Tabs)
{
    finishTutorial();
    UpgradeLayer* h = runHub();
    app->audio().takeEntries();
    tapOn(h->getButton("Button_Upgrade")); // already showing: nothing changes
    EXPECT_EQ(played(kClick), 1);
    EXPECT_TRUE(h->getSkillPanel()->isVisible());
    for (int i = 0; i < 2; ++i) {
        tapOn(h->getButton("Button_Weapon"));
        EXPECT_EQ(h->getActiveTab(), UpgradeLayer::kWeaponTab);
        EXPECT_TRUE(h->getWeaponPanel()->isVisible());
        EXPECT_FALSE(h->getSkillPanel()->isVisible());
    }
    tapOn(h->getButton("Button_Upgrade"));
    EXPECT_EQ(h->getActiveTab(), UpgradeLayer::kSkillTab);
    EXPECT_TRUE(h->getSkillPanel()->isVisible());
    EXPECT_FALSE(h->getWeaponPanel()->isVisible());
}

// One shop at a time from the hub; settings open over it; the tutorial keeps the shop shut.
TEST_F(Hub, ShopAndSettings)
{
    finishTutorial();
    UpgradeLayer* h = runHub();
    tapOn(h->getButton("Upgrade_TextBG_Gold"));
    ShopLayer* shop = h->getShopPanel();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getTag(), ShopLayer::kFromHub);
    EXPECT_EQ(shop->getParent(), h->getLayoutRoot());
    EXPECT_TRUE(UpgradeLayer::oped);
    h->showshop(nullptr, eng::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(h->getShopPanel(), shop);
    // The weapons tab waits while the shop shows.
    h->weapon(nullptr, eng::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(h->getActiveTab(), UpgradeLayer::kSkillTab);
    UpgradeLayer::oped = false;
    h->showsetting(nullptr, eng::ui::Widget::TouchEventType::ENDED);
    EXPECT_NE(h->getSettingPanel(), nullptr);
    UpgradeLayer::oped = true;
    auto* first = h->getSettingPanel();
    h->showsetting(nullptr, eng::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(h->getSettingPanel(), first);

    save({{"guide", 0}, {"guide21", 0}});
    h = runHub();
    EXPECT_FALSE(UpgradeLayer::oped);
    tapOn(h->getButton("Upgrade_TextBG_Money"));
    EXPECT_EQ(h->getShopPanel(), nullptr);
}

// Start by tutorial state: the press stops the music and clicks where the release may start the
// battle, except at the skills step, whose release starts it with the music left on.
TEST_F(Hub, StartButton)
{
    struct Row {
        const char* what;
        Keys keys;
        bool pressSounds;
        bool starts;
    } rows[] = {
        {"after the tutorial", {{"guide", 1}}, true, true},
        {"first battle", {{"Mode_1_lv", 1}, {"guide01", 1}, {"guide02", 0}}, true, true},
        {"second battle",
         {{"Mode_1_lv", 2}, {"guide01", 1}, {"guide02", 1}, {"guide10", 1}, {"guide11", 0}},
         true,
         true},
        {"skills step",
         {{"Mode_1_lv", 3}, {"guide01", 1}, {"guide02", 1}, {"guide10", 1}, {"guide11", 1}, {"guide14", 1}},
         false,
         true},
        {"weapons step", {{"Mode_1_lv", 2}, {"guide01", 1}, {"guide02", 1}, {"guide10", 0}}, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        DataSave::getInstance().saveGameData();
        setKeys(r.keys);
        UpgradeLayer* h = runHub();
        // Entering may set guide01; put the row's keys back.
        setKeys(r.keys);
        app->audio().takeEntries();
        pressOn(h->getButton("UpGrade_Button_Con"));
        auto entries = app->audio().takeEntries();
        bool stopped = false;
        int clicks = 0;
        for (const auto& e : entries) {
            stopped = stopped || e.kind == eng::RecordingAudioDevice::Entry::Kind::StopMusic;
            clicks += e.file == kClick ? 1 : 0;
        }
        EXPECT_EQ(stopped, r.pressSounds);
        EXPECT_EQ(clicks, r.pressSounds ? 1 : 0);
        release();
        EXPECT_EQ(fadingTo() != nullptr, r.starts);
        if (r.starts) {
            EXPECT_FLOAT_EQ(fadeTime(), 0.5f);
            EXPECT_NE(dynamic_cast<eng::TransitionFade*>(running())->getInScene()->getChildByName("game"), nullptr);
            EXPECT_FALSE(h->getButton("UpGrade_Button_Con")->isTouchEnabled());
        }
    }
}

// Back to a menu without the loading cover, only after the tutorial.
TEST_F(Hub, BackButton)
{
    UpgradeLayer* h = runHub();
    tapOn(h->getButton("Upgrade_Back"));
    EXPECT_EQ(fadingTo(), nullptr);

    finishTutorial();
    save("Today", 0);
    h = runHub();
    tapOn(h->getButton("Upgrade_Back"));
    auto* menuScene = fadingTo<MenuScene>();
    ASSERT_NE(menuScene, nullptr);
    EXPECT_FLOAT_EQ(fadeTime(), 0.5f);
    EXPECT_EQ(menuScene->getChildByName("loading"), nullptr);
    EXPECT_NE(dynamic_cast<MenuLayer*>(menuScene->getChildren()[0].get()), nullptr);
}

} // namespace
