/*
 * Checks the upgrade hub from outside: the tutorial step it picks on entry, its two tabs, the shop
 * and settings it opens, and where its start and back buttons lead. A test first writes keys into
 * the saved game, then builds a hub with runHub() and compares what it shows, plays and stores
 * back. The saved game outlives a hub, so entering again within a test continues from what the
 * previous hub stored. UpgradeLayer::oped is static and shared by the hubs too, and some checks
 * set it by hand.
 */
#include <utility>
#include <vector>

#include "battle/NewPlayerGuide.h"
#include "menu_Fixture.h"
#include "menus/SettingLayer.h"
#include "menus/ShopLayer.h"
#include "menus/SkillLayer.h"
#include "menus/WeaponLayer.h"

namespace {

using Keys = std::vector<std::pair<const char*, int>>;

class Hub : public MenuFixture {
protected:
    // Writes just the listed keys and leaves the others as they stand, so a table of cases has to
    // reset the saved game before calling this.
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
    // Has to come before the hub is built: entering on a save with no keys written opens step 1,
    // as the next test shows, and the checks for step 0 and no hint would fail.
    finishTutorial();
    save({{"Coin", 777}, {"Diamond", 12}});
    UpgradeLayer* h = runHub();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->getTag(), UpgradeLayer::kTag);
    EXPECT_EQ(h->getActiveTab(), UpgradeLayer::kSkillTab);
    EXPECT_EQ(h->getLayoutRoot()->getLocalZOrder(), -2);
    // Both panels exist from entry with one of them hidden, so changing tabs is a matter of
    // visibility.
    ASSERT_NE(h->getSkillPanel(), nullptr);
    ASSERT_NE(h->getWeaponPanel(), nullptr);
    EXPECT_EQ(h->getSkillPanel()->getParent(), h->getLayoutRoot());
    EXPECT_EQ(h->getWeaponPanel()->getLocalZOrder(), 5);
    EXPECT_TRUE(h->getSkillPanel()->isVisible());
    EXPECT_FALSE(h->getWeaponPanel()->isVisible());
    EXPECT_EQ(find<eng::ui::Text>(h, "Upgrade_Text_Money")->getString(), "777");
    EXPECT_EQ(find<eng::ui::Text>(h, "Upgrade_Text_Gold")->getString(), "12");
    // The balance drops from 777 to 5 while the hub is open; after updatemoney() the text must
    // agree with the save again.
    save("Coin", 5);
    h->updatemoney();
    EXPECT_EQ(find<eng::ui::Text>(h, "Upgrade_Text_Money")->getString(), "5");
    // No tutorial after it is done.
    EXPECT_EQ(h->getHint(), nullptr);
    EXPECT_EQ(h->getGuideStep(), 0);
}

// The first entry shows step 1 and stores it; the next entry shows step 2.
TEST_F(Hub, FirstStepThenSecondOnTheNextVisit)
{
    // No key is written first, so the step follows from the save as set-up left it.
    UpgradeLayer* h = runHub();
    EXPECT_EQ(h->getGuideStep(), 1);
    EXPECT_EQ(saved("guide01"), 1);
    ASSERT_NE(h->getHint(), nullptr);
    EXPECT_EQ(h->getHint()->getPictureName(), "guide1.png");
    EXPECT_EQ(h->getHint()->getParent(), h);
    EXPECT_AT(h->getHint(), 640, 612);
    ASSERT_NE(h->getStartSpotlight(), nullptr);
    EXPECT_EQ(h->getStartSpotlight()->getPosition(), eng::Vec2(1010, 38));
    EXPECT_EQ(h->getStartSpotlight()->getLocalZOrder(), 99);
    ASSERT_NE(h->getDarkCover(), nullptr);
    // One below the spotlight's 99, which keeps the dark cover under the lit spot where the two
    // share a parent.
    EXPECT_EQ(h->getDarkCover()->getLocalZOrder(), 98);
    EXPECT_FLOAT_EQ(h->getDarkCover()->getScale(), 2000);

    // The guide01 stored by the first entry is still in the save, and that is what takes this
    // second hub to step 2.
    h = runHub();
    EXPECT_EQ(h->getGuideStep(), 2);
    EXPECT_EQ(h->getHint()->getPictureName(), "guide5.png");
    ASSERT_NE(h->getWeaponSpotlight(), nullptr);
    EXPECT_EQ(h->getWeaponSpotlight()->getPosition(), eng::Vec2(371, 642.2f));
    EXPECT_EQ(h->getStartSpotlight(), nullptr);
}

// Each saved state runs its step and only that one.
TEST_F(Hub, TutorialSteps)
{
    // From step 4 on the keys pile up: guide08 at 0 gives step 4, setting it gives 5, guide09
    // gives 6, guide10 with guide12 gives 7, guide13 gives 8 and guide14 gives 9. Step 3 stands
    // apart, with guide06 at 0 while later keys are already 1. The position and rotation count
    // only with a non-zero handKind, so steps 3 and 9 leave them at 0.
    struct Row {
        int step;
        Keys keys;
        int handKind; // 0: no free hand
        float x, y, rotation;
        const char* hint; // the picture asked for ("" = untouched carrier)
        bool cover;
    } rows[] = {
        {3, {{"guide01", 1}, {"guide07", 1}, {"guide06", 0}, {"guide09", 1}, {"guide10", 1}}, 0, 0, 0, 0, "", true},
        {4, {{"guide01", 1}, {"guide06", 1}, {"guide07", 1}, {"guide08", 0}}, 2, 512, 374.4f, 180, "", false},
        {5,
         {{"guide01", 1}, {"guide06", 1}, {"guide07", 1}, {"guide08", 1}},
         2,
         601.6f,
         237.6f,
         90,
         "guide6.png",
         false},
        {6,
         {{"guide01", 1}, {"guide06", 1}, {"guide07", 1}, {"guide08", 1}, {"guide09", 1}},
         2,
         512,
         374.4f,
         180,
         "guide7.png",
         false},
        {7,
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
        {8,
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
        {9,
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
        SCOPED_TRACE(r.step);
        // The rows share one saved game, so it is written afresh before each. Otherwise guide10
        // from the step 3 row would still be set in the step 4 row, which doesn't list it.
        DataSave::getInstance().saveGameData();
        setKeys(r.keys);
        UpgradeLayer* h = runHub();
        EXPECT_EQ(h->getGuideStep(), r.step);
        // Comparing the two truth values also catches a cover that shows at a step which should
        // have none.
        EXPECT_EQ(h->getDarkCover() != nullptr, r.cover);
        if (r.handKind != 0) {
            // A failure here ends the whole test, so the later rows don't run; the trace above
            // tells which step it was.
            ASSERT_NE(h->getHand(), nullptr);
            EXPECT_EQ(h->getHand()->getKind(), r.handKind);
            EXPECT_AT(h->getHand(), r.x, r.y);
            EXPECT_FLOAT_EQ(h->getHand()->getRotation(), r.rotation);
            EXPECT_FLOAT_EQ(h->getHand()->getScaleX(), 0.85f);
            EXPECT_FLOAT_EQ(h->getHand()->getScaleY(), 0.95f);
        } else {
            EXPECT_EQ(h->getHand(), nullptr);
        }
        // Steps 3 and 4 name no picture, and for them the hint isn't looked at.
        if (*r.hint != '\0') {
            EXPECT_EQ(h->getHint()->getPictureName(), r.hint);
        }
        // The row enters with guide06 at 0 and finds it at 1: this step is stored on entry, as
        // step 1 is with guide01.
        if (r.step == 3) {
            EXPECT_EQ(saved("guide06"), 1);
            EXPECT_NE(h->getStartSpotlight(), nullptr);
        }
    }
}

// The weapon tab during the tutorial: only at level 2's step; it moves the tutorial on.
TEST_F(Hub, WeaponTabMovesTheTutorialOn)
{
    setKeys({{"guide01", 1}, {"guide03", 1}, {"Mode_1_lv", 2}});
    UpgradeLayer* h = runHub();
    ASSERT_EQ(h->getGuideStep(), 2);
    // The same hub goes from step 2 straight to step 4 on this tap, without being entered again.
    tapOn(h->getButton("Button_Weapon"));
    EXPECT_EQ(h->getActiveTab(), UpgradeLayer::kWeaponTab);
    EXPECT_EQ(saved("guide07"), 1);
    EXPECT_EQ(h->getGuideStep(), 4);
    // The skills tab is closed while the weapons step runs.
    tapOn(h->getButton("Button_Upgrade"));
    EXPECT_EQ(h->getActiveTab(), UpgradeLayer::kWeaponTab);

    // Takes back the level and the mark the tap stored, then enters anew: at level 1 the same tap
    // must leave the skills showing.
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
    // Drops the sounds of entering, so that the count below belongs to the one tap.
    app->audio().takeEntries();
    tapOn(h->getButton("Button_Upgrade")); // already showing: nothing changes
    EXPECT_EQ(played(kClick), 1);
    EXPECT_TRUE(h->getSkillPanel()->isVisible());
    // The second pass taps a tab that is already showing, which must keep it open and not switch
    // back.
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
    // Calls the handler itself, so the hub's own guard is tested whatever the touch handling would
    // let through. The same pointer afterwards means no second shop replaced the first.
    h->showshop(nullptr, eng::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(h->getShopPanel(), shop);
    // The weapons tab waits while the shop shows.
    h->weapon(nullptr, eng::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(h->getActiveTab(), UpgradeLayer::kSkillTab);
    // The flag is cleared by hand without closing the shop, and settings must then open. With it
    // set again, another call must keep the panel already there.
    UpgradeLayer::oped = false;
    h->showsetting(nullptr, eng::ui::Widget::TouchEventType::ENDED);
    EXPECT_NE(h->getSettingPanel(), nullptr);
    UpgradeLayer::oped = true;
    auto* first = h->getSettingPanel();
    h->showsetting(nullptr, eng::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(h->getSettingPanel(), first);

    // Puts the tutorial back in force. The flag is still true from above, so the new hub has to
    // clear it on entry; the tap below then fails to open a shop because of the tutorial and not
    // because of a stale flag.
    save("guide", 0);
    h = runHub();
    EXPECT_FALSE(UpgradeLayer::oped);
    tapOn(h->getButton("Upgrade_TextBG_Money"));
    EXPECT_EQ(h->getShopPanel(), nullptr);
}

// Start by tutorial state: the press stops the music and clicks where the release may start the
// battle, except at the skills step, whose release starts it with the music left on.
TEST_F(Hub, StartButton)
{
    // Sounds and start are separate columns because the skills step has one without the other:
    // silent on the press, yet the release starts the battle. With guide10 at 0, the weapons step,
    // neither happens.
    struct Row {
        const char* what;
        Keys keys;
        bool pressSounds;
        bool starts;
    } rows[] = {
        {"after the tutorial", {{"guide", 1}}, true, true},
        {"first battle", {{"guide01", 1}, {"guide02", 0}}, true, true},
        {"second battle", {{"guide01", 1}, {"guide02", 1}, {"guide10", 1}, {"guide11", 0}}, true, true},
        {"skills step", {{"guide01", 1}, {"guide02", 1}, {"guide10", 1}, {"guide11", 1}, {"guide14", 1}}, false, true},
        {"weapons step", {{"guide01", 1}, {"guide02", 1}, {"guide10", 0}}, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        DataSave::getInstance().saveGameData();
        setKeys(r.keys);
        UpgradeLayer* h = runHub();
        // Entering may set guide01; put the row's keys back.
        setKeys(r.keys);
        app->audio().takeEntries();
        // Press and release are split so that the sounds can be read in between and put down to
        // the press alone.
        pressOn(h->getButton("UpGrade_Button_Con"));
        // Reading empties the record, so the entries are kept and searched once for both the music
        // stop and the click.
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
            // The button goes dead once the fade begins, so a second tap can't start the battle
            // twice.
            EXPECT_FALSE(h->getButton("UpGrade_Button_Con")->isTouchEnabled());
        }
    }
}

// Back to a menu without the loading cover, only after the tutorial.
TEST_F(Hub, BackButton)
{
    // Entered with the tutorial still running, so the tap must start no fade.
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
