// Screens over the battle, played as an impatient player would: the pause overlay opens once
// however fast PAUSE is tapped, its buttons work while it slides and it never freezes the battle
// on its way out; nothing under the pause, result, shop, story or exit screens hears a touch;
// each screen lifts only its own pause; HEAL never spends for nothing and its hint never sits
// over an overlay; the result's Next acts once, on release, and never past the unlocked level.

#include "BattleFixture.h"

#include "app/MenuScene.h"
#include "combat/Bullet.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Helper.h"
#include "menus/ShopLayer.h"

namespace {

using Touch = eng::ui::Widget::TouchEventType;

// Where a finger fires at the zombies' road.
const eng::Vec2 kField{640, 400};

} // namespace

class BattleCoverTest : public BattleFixture {
protected:
    std::vector<JumpLayer*> overlaysOf(int kind) const
    {
        std::vector<JumpLayer*> found;
        for (JumpLayer* o : childrenOf<JumpLayer>(battle())) {
            if (o->getJumpNumber() == kind) {
                found.push_back(o);
            }
        }
        return found;
    }

    JumpLayer* pauseOverlay() const
    {
        auto found = overlaysOf(JumpLayer::kPause);
        return found.empty() ? nullptr : found.back();
    }

    // The battle's shop while it shows (a closed one leaves an empty layer behind).
    ShopLayer* shownShop() const
    {
        for (ShopLayer* shop : childrenOf<ShopLayer>(battle())) {
            if (shop->getChildrenCount() > 0) {
                return shop;
            }
        }
        return nullptr;
    }

    // A finger on the widget's centre for a frame, then lifted (heard in the next frame).
    void quickTap(eng::Node* node)
    {
        ASSERT_NE(node, nullptr);
        app->tap(centreOf(node));
    }

    // The values of a battle whose shooter can heal: hurt, with diamonds, the tutorial done.
    void startHurtBattle(std::map<std::string, int> values = tutorialDone())
    {
        values.emplace("Diamond", 10);
        startBattle(1, 2, values);
        battle()->getPlayer()->BeAttack(50);
    }

    int bullets() const { return static_cast<int>(childrenOf<Bullet>(battle()).size()); }

    // The exit dialog's buttons.
    eng::ui::Widget* exitButton(const char* name) const
    {
        return battle()->getExitDialog() ? eng::ui::seekByName<eng::ui::Widget>(battle()->getExitDialog(), name)
                                         : nullptr;
    }

    // Wins the battle as the spawner does and opens the victory overlay with a touch.
    JumpLayer* winAndOpenResult()
    {
        GameLayer* game = battle();
        game->getPlayer()->setCanFire(false);
        game->getPlayer()->setVicListener();
        app->tap({640, 450});
        app->step(1);
        app->advance(0.6);
        return overlay();
    }
};

TEST_F(BattleCoverTest, QuickTapsOnPauseOpenOneOverlayAndResumeLetsTheBattleGoOn)
{
    startBattle(1, 2);
    GameLayer* game = battle();
    app->advance(1);
    // The second tap lands while the first overlay slides in, the third when it has settled.
    quickTap(game->getPauseBtn());
    app->step(3);
    quickTap(game->getPauseBtn());
    app->step(1);
    app->advance(0.4);
    quickTap(game->getPauseBtn());
    app->step(2);
    ASSERT_EQ(overlaysOf(JumpLayer::kPause).size(), 1u);
    JumpLayer* pause = overlaysOf(JumpLayer::kPause)[0];
    EXPECT_EQ(pause->getPositionY(), 0);
    EXPECT_TRUE(app->director().isPausedBy(pause));
    EXPECT_EQ(app->director().getPauseOwnerCount(), 1u);

    tapOn(pause->getResumeBtn());
    app->advance(0.5);
    EXPECT_TRUE(overlaysOf(JumpLayer::kPause).empty());
    EXPECT_FALSE(app->director().isPaused());
    const float timer = game->getEnemyCreator()->getSpawnTimer();
    app->advance(0.5);
    EXPECT_NE(game->getEnemyCreator()->getSpawnTimer(), timer);

    // And it opens again.
    quickTap(game->getPauseBtn());
    app->advance(0.5);
    EXPECT_EQ(overlaysOf(JumpLayer::kPause).size(), 1u);
    EXPECT_TRUE(app->director().isPaused());
    EXPECT_EQ(missing(), 0);
}

TEST_F(BattleCoverTest, ButtonsWorkWhileTheOverlaySlidesInAndItsEndDoesNotFreezeTheBattle)
{
    struct Case {
        const char* what;
        int framesIn; // frames after the pause tap, within the 0.2 s slide
        bool quit;
    } cases[] = {{"resume at once", 1, false}, {"resume half way", 6, false}, {"quit half way", 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshApp(false);
        startBattle(1, 2);
        GameLayer* game = battle();
        quickTap(game->getPauseBtn());
        app->step(c.framesIn);
        JumpLayer* pause = pauseOverlay();
        ASSERT_NE(pause, nullptr);
        ASSERT_GT(pause->getPositionY(), 0); // still sliding
        EXPECT_FALSE(app->director().isPaused());
        quickTap(c.quit ? pause->getQuitBtn() : pause->getResumeBtn());
        app->step(1);
        EXPECT_FALSE(app->director().isPaused());
        app->advance(1.5);
        EXPECT_FALSE(app->director().isPaused());
        EXPECT_EQ(app->director().getPauseOwnerCount(), 0u);
        if (c.quit) {
            EXPECT_NE(dynamic_cast<MenuScene*>(app->director().getRunningScene()), nullptr);
        } else {
            EXPECT_TRUE(overlaysOf(JumpLayer::kPause).empty());
            EXPECT_TRUE(game->getPauseBtn()->isEnabled());
        }
    }
}

TEST_F(BattleCoverTest, NothingUnderThePauseOverlayHearsATouch)
{
    startHurtBattle();
    GameLayer* game = battle();
    const float hp = game->getPlayer()->getHp();
    quickTap(game->getPauseBtn());
    app->advance(0.5);
    ASSERT_TRUE(app->director().isPaused());
    const auto taken = app->director().getEventDispatcher().getTouchesTakenByModal();
    for (eng::Node* covered : std::initializer_list<eng::Node*>{game->getDiamondBtn(), game->getGoldAddBtn(),
                                                                game->getDiamondAddBtn(), game->getWeaponButton(0)}) {
        tapOn(covered);
    }
    app->step(2);
    EXPECT_EQ(getSaved("Diamond"), 10);
    EXPECT_EQ(game->getPlayer()->getHp(), hp);
    EXPECT_EQ(shownShop(), nullptr);
    EXPECT_GT(app->director().getEventDispatcher().getTouchesTakenByModal(), taken);
    EXPECT_TRUE(app->director().isPaused());
}

TEST_F(BattleCoverTest, ClosingAShopOverThePausedBattleLeavesItPaused)
{
    startBattle(1, 2);
    GameLayer* game = battle();
    quickTap(game->getPauseBtn());
    app->advance(0.5);
    JumpLayer* pause = pauseOverlay();
    ASSERT_NE(pause, nullptr);
    // However a shop came to open over the pause overlay, closing it lifts its own pause only.
    game->CallBack_BinkBtn(nullptr, Touch::ENDED);
    ShopLayer* shop = shownShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(app->director().getPauseOwnerCount(), 2u);
    tapOn(eng::ui::seekByName(shop->getLayout(), "Shop_Close"));
    EXPECT_TRUE(app->director().isPaused());
    EXPECT_TRUE(app->director().isPausedBy(pause));
    EXPECT_FALSE(app->director().isPausedBy(shop));
    const float timer = game->getEnemyCreator()->getSpawnTimer();
    app->advance(1);
    EXPECT_EQ(game->getEnemyCreator()->getSpawnTimer(), timer);
    tapOn(pause->getResumeBtn());
    app->advance(0.5);
    EXPECT_FALSE(app->director().isPaused());
}

TEST_F(BattleCoverTest, TheShopCoversTheBattleUntilItClosesAndThenTheBattleHearsAgain)
{
    startHurtBattle();
    GameLayer* game = battle();
    tapOn(game->getGoldAddBtn());
    eng::RefPtr<ShopLayer> shop(shownShop());
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isModal());
    EXPECT_TRUE(app->director().isPausedBy(shop.get()));
    tapOn(game->getDiamondBtn());
    tapOn(game->getDiamondAddBtn());
    EXPECT_EQ(getSaved("Diamond"), 10);
    EXPECT_EQ(shownShop(), shop);

    tapOn(eng::ui::seekByName(shop->getLayout(), "Shop_Close"));
    EXPECT_FALSE(app->director().isPaused());
    EXPECT_FALSE(shop->isModal());
    tapOn(game->getDiamondBtn());
    EXPECT_EQ(getSaved("Diamond"), 8);
    // A second shop opens over the first one's empty layer.
    tapOn(game->getGoldAddBtn());
    ASSERT_NE(shownShop(), nullptr);
    EXPECT_NE(shownShop(), shop);
    EXPECT_EQ(childrenOf<ShopLayer>(game).size(), 1u);
    EXPECT_EQ(missing(), 0);
}

TEST_F(BattleCoverTest, UnderTheDefeatOverlayHealAndPauseDoNothingAndTheHealHintIsGone)
{
    auto values = tutorialDone();
    values["guideTreat"] = 0;
    startHurtBattle(values);
    GameLayer* game = battle();
    ASSERT_NE(game->getTreatPicture(), nullptr); // hurt to half: the heal hint is up
    EXPECT_TRUE(game->getTreatPicture()->isVisible());
    game->getPlayer()->BeAttack(1e6f);
    // Dead before the overlay: heal is refused.
    game->CallBack_DiamondBtn(nullptr, Touch::ENDED);
    EXPECT_EQ(getSaved("Diamond"), 10);
    app->step(2);
    JumpLayer* result = overlay();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->getJumpNumber(), JumpLayer::kLose);
    for (int i = 0; i < 3; ++i) {
        tapOn(game->getDiamondBtn());
        tapOn(game->getPauseBtn());
    }
    app->advance(1);
    EXPECT_EQ(getSaved("Diamond"), 10);
    EXPECT_EQ(game->getDiamondText()->getString(), "10");
    EXPECT_TRUE(overlaysOf(JumpLayer::kPause).empty());
    EXPECT_FALSE(app->director().isPaused());
    EXPECT_TRUE(game->getTreatPicture() == nullptr || !game->getTreatPicture()->isVisible());
    // Hurt again under the overlay: no new hint.
    game->createguidetreat();
    EXPECT_TRUE(game->getTreatPicture() == nullptr || !game->getTreatPicture()->isVisible());
    // The overlay's own buttons work.
    tapOn(result->getRetryBtn());
    app->advance(1.5);
    ASSERT_NE(battle(), nullptr);
    EXPECT_NE(battle(), game);
}

TEST_F(BattleCoverTest, AHealHintAskedForWhileThePauseOverlaySlidesInWaitsUntilItHasGone)
{
    auto values = tutorialDone();
    values["guideTreat"] = 0;
    startBattle(1, 2, values);
    GameLayer* game = battle();
    quickTap(game->getPauseBtn());
    app->step(3);
    game->getPlayer()->BeAttack(30); // a bite during the slide
    ASSERT_NE(game->getTreatPicture(), nullptr);
    EXPECT_FALSE(game->getTreatPicture()->isVisible());
    EXPECT_FALSE(game->getTreatHand()->isVisible());
    app->advance(0.5);
    EXPECT_FALSE(game->getTreatPicture()->isVisible());
    tapOn(pauseOverlay()->getResumeBtn());
    app->advance(0.5);
    EXPECT_TRUE(game->getTreatPicture()->isVisible());
    EXPECT_TRUE(game->getTreatHand()->isVisible());
}

TEST_F(BattleCoverTest, HealIsRefusedWhileTheBattleIsFrozen)
{
    startHurtBattle();
    GameLayer* game = battle();
    quickTap(game->getPauseBtn());
    app->advance(0.5);
    ASSERT_TRUE(app->director().isPaused());
    game->CallBack_DiamondBtn(nullptr, Touch::BEGAN);
    game->CallBack_DiamondBtn(nullptr, Touch::ENDED);
    EXPECT_EQ(getSaved("Diamond"), 10);
}

TEST_F(BattleCoverTest, AfterVictoryTheHudAndTheBackKeyStayAliveAndTheFirstTouchOpensTheResult)
{
    startBattle(1, 2);
    GameLayer* game = battle();
    auto& dispatcher = app->director().getEventDispatcher();
    const size_t listeners = dispatcher.getListenerCount();
    game->getPlayer()->setCanFire(false);
    game->getPlayer()->setVicListener();
    app->step(1);
    // The shooter's fire listener gave way to the victory one; nobody else's went.
    EXPECT_EQ(dispatcher.getListenerCount(), listeners);
    app->keyRelease(eng::KeyCode::Back);
    app->step(1);
    EXPECT_TRUE(game->isExitDialogOpen());
    tapOn(exitButton("Button_Cancle"));
    EXPECT_FALSE(game->isExitDialogOpen());

    // A tap on PAUSE is the touch that opens the result, not a pause overlay over it.
    tapOn(game->getPauseBtn());
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getJumpNumber(), JumpLayer::kWin);
    EXPECT_EQ(childrenOf<JumpLayer>(game).size(), 1u);
    EXPECT_EQ(game->getPlayer()->getResultShown(), 1);
    app->advance(1);
    EXPECT_FALSE(app->director().isPaused());
    EXPECT_EQ(dispatcher.getTopModal(), overlay());
}

TEST_F(BattleCoverTest, NextActsOnceOnReleaseAndNeverPastTheUnlockedLevel)
{
    struct Case {
        const char* what;
        int unlocked; // "Mode_1_lv" after winning map 1 level 2
        bool slideOffFirst;
        int presses;
        int levelAfter; // 0: still in the won battle
    } cases[] = {
        {"one tap", 3, false, 1, 3},
        {"slid off, then a tap", 3, true, 1, 3},
        {"three quick taps", 3, false, 3, 3},
        {"next level not unlocked", 2, false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshApp(false);
        auto values = tutorialDone();
        values["Mode_1_lv"] = c.unlocked;
        startBattle(1, 2, values);
        GameLayer* game = battle();
        JumpLayer* result = winAndOpenResult();
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(result->getJumpNumber(), JumpLayer::kWin);
        const eng::Vec2 next = centreOf(result->getNextBtn());
        if (c.slideOffFirst) {
            app->touchDown(0, next);
            app->step(1);
            app->touchMove(0, {next.x, 700});
            app->step(1);
            app->touchUp(0, {next.x, 700});
            app->step(1);
            EXPECT_EQ(DataManager::getInstance().GetIntValue("Level"), 2);
            EXPECT_EQ(battle(), game);
        }
        for (int i = 0; i < c.presses; ++i) {
            app->tap(next);
            app->step(2);
        }
        app->advance(1.5);
        if (c.levelAfter == 0) {
            EXPECT_EQ(battle(), game);
            EXPECT_EQ(DataManager::getInstance().GetIntValue("Level"), 2);
        } else {
            ASSERT_NE(battle(), nullptr);
            EXPECT_NE(battle(), game);
            EXPECT_EQ(battle()->getLevelIndex(), c.levelAfter);
            EXPECT_EQ(DataManager::getInstance().GetIntValue("Level"), c.levelAfter);
        }
        EXPECT_EQ(missing(), 0);
    }
}

TEST_F(BattleCoverTest, AResultPressSlidOffOrCancelledDoesNothing)
{
    for (const char* button : {"retry", "back"}) {
        SCOPED_TRACE(button);
        freshApp(false);
        startBattle(1, 2);
        GameLayer* game = battle();
        JumpLayer* result = winAndOpenResult();
        ASSERT_NE(result, nullptr);
        eng::Node* target = std::string(button) == "retry" ? result->getRetryBtn() : result->getBackBtn();
        const eng::Vec2 at = centreOf(target);
        app->touchDown(0, at);
        app->step(1);
        app->touchMove(0, {at.x, 700});
        app->step(1);
        app->touchUp(0, {at.x, 700});
        app->step(1);
        // A press cancelled by losing the focus.
        app->touchDown(0, at);
        app->step(1);
        app->focusLost();
        app->step(1);
        app->advance(1.5);
        EXPECT_EQ(battle(), game);
        EXPECT_EQ(ColliderManager::getInstance()->getParent(), game);
    }
}

TEST_F(BattleCoverTest, TheExitDialogCoversTheBattleAndStaysOnTopOfADefeatUnderIt)
{
    startBattle(1, 2);
    GameLayer* game = battle();
    app->advance(1);
    app->keyRelease(eng::KeyCode::Back);
    app->step(1);
    ASSERT_TRUE(game->isExitDialogOpen());
    const int coins = getSaved("Coin");
    app->touchDown(0, kField);
    app->advance(1);
    app->touchUp(0, kField);
    app->step(1);
    tapOn(game->getPauseBtn());
    EXPECT_EQ(getSaved("Coin"), coins);
    EXPECT_EQ(bullets(), 0);
    EXPECT_FALSE(game->getPlayer()->isFireHeld());
    EXPECT_EQ(pauseOverlay(), nullptr);

    // The battle goes on under the dialog; a defeat opens beneath it, and the dialog still works.
    game->getPlayer()->BeAttack(1e6f);
    app->step(2);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(app->director().getEventDispatcher().getTopModal(), game->getExitDialog());
    tapOn(exitButton("Button_Cancle"));
    EXPECT_FALSE(game->isExitDialogOpen());
    app->advance(0.6);
    tapOn(overlay()->getBackBtn());
    app->advance(1.5);
    EXPECT_NE(app->director().getRunningScene()->getChildByName("menu"), nullptr);
}

TEST_F(BattleCoverTest, TheFirstStoryGoesOnWithATapAnywhereAndSuchATapSpendsAndMarksNothing)
{
    std::map<std::string, int> values{{"guide", 0}, {"guideTreat", 0}, {"Mode_1_lv", 1}};
    for (const char* key : {"guide01", "guide02", "guide03", "guide05"}) {
        values[key] = 0;
    }
    startBattle(1, 1, values);
    GameLayer* game = battle();
    StoryLayer* story = game->getStoryLayer();
    ASSERT_NE(story, nullptr);
    const int coins = getSaved("Coin");
    // Taps above the dialogue's box, on the HUD and on the box, as they come.
    const eng::Vec2 taps[] = {{640, 500}, {1100, 650}, centreOf(game->getPauseBtn()), {200, 300}, {640, 60}};
    for (int i = 0; i < 4; ++i) {
        app->tap(taps[i]);
        app->step(10);
        EXPECT_EQ(story->getLine(), i + 2);
        EXPECT_EQ(getSaved("Coin"), coins);
        EXPECT_EQ(bullets(), 0);
        EXPECT_EQ(getSaved("guide02"), 0);
        EXPECT_EQ(pauseOverlay(), nullptr);
    }
    // A held finger above the box, swept like an aim: still only the story hears it.
    app->touchDown(0, {640, 500});
    app->advance(0.5);
    app->touchMove(0, {900, 400});
    app->advance(0.5);
    EXPECT_EQ(bullets(), 0);
    EXPECT_EQ(getSaved("Coin"), coins);
    app->touchUp(0, {900, 400});
    app->step(1);
    EXPECT_TRUE(story->isCompleted());
    EXPECT_FALSE(story->isModal());
    EXPECT_TRUE(game->getGuidesAllowed());
    EXPECT_EQ(getSaved("guide02"), 0);

    // The tutorial goes on: its first hint, then the first touch of the field takes the step and
    // the next one follows.
    app->step(1);
    ASSERT_NE(game->getHintPicture(), nullptr);
    EXPECT_EQ(game->getHintPicture()->getPictureName(), "guide2.png");
    app->tap(kField);
    app->step(1);
    EXPECT_EQ(getSaved("guide02"), 1);
    app->advance(2.2);
    EXPECT_EQ(getSaved("guide03"), 1);
    EXPECT_EQ(missing(), 0);
}

TEST_F(BattleCoverTest, TheFiringHintStepIsTakenEvenWithoutItsPicture)
{
    auto values = tutorialDone();
    values["guide"] = 0;
    values["guide02"] = 0;
    values["guide03"] = 0;
    values["Mode_1_lv"] = 1;
    DataManager::getInstance().SetStoryShowedState(1);
    startBattle(1, 1, values);
    GameLayer* game = battle();
    app->step(1);
    game->removeHintPicture();
    game->showguide(3);
    EXPECT_EQ(getSaved("guide03"), 1);
    EXPECT_EQ(game->getHintPicture(), nullptr);
}
