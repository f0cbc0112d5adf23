// The battle screen's heads-up display and controls: currency texts, gun pictures and the
// weapon switch, healing with diamonds, the pause overlay freezing the battle, the exit dialog.

#include "BattleFixture.h"

#include "app/MenuScene.h"
#include "engine/scene/AnimationCache.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "menus/ShopLayer.h"

#include <algorithm>

namespace {

using Touch = eng::ui::Widget::TouchEventType;

} // namespace

using BattleHud = BattleFixture;

// Level 2 is used because level 1 opens with a story, which would make the null story layer below
// fail.
TEST_F(BattleHud, BuildsTheBattleWithEveryPieceAndNothingMissing)
{
    startBattle(1, 2);
    GameLayer* game = battle();
    EXPECT_EQ(game->getLevelIndex(), 2);
    ASSERT_NE(game->getPlayer(), nullptr);
    EXPECT_EQ(game->getPlayer()->getLocalZOrder(), 3);
    // This compares pointers, not values: the player must drive the very bar the layer shows, and
    // the spawner below must likewise share the layer's enemy bar and aim at its player.
    EXPECT_EQ(game->getPlayer()->getHpBar(), game->getHpBar());
    ASSERT_NE(game->getMapLoader(), nullptr);
    EXPECT_EQ(game->getMapLoader()->getLocalZOrder(), 0);
    ASSERT_NE(game->getEnemyCreator(), nullptr);
    EXPECT_EQ(game->getEnemyCreator()->getEnemyBar(), game->getEnemyBar());
    EXPECT_EQ(game->getEnemyCreator()->getShooter(), game->getPlayer());
    ASSERT_NE(game->getComboShow(), nullptr);
    EXPECT_EQ(game->getComboShow()->getLocalZOrder(), 101);
    // The collider manager is a singleton that outlives a single battle, so it has to hang under
    // the battle now running. The quit test further down checks the other end, that it has no
    // parent once the battle is left.
    EXPECT_EQ(ColliderManager::getInstance()->getParent(), game);
    EXPECT_EQ(game->getStoryLayer(), nullptr);
    EXPECT_TRUE(game->getGuidesAllowed());
    // Skill bars are numbered from 1 to 3, unlike the weapon slots, which start at 0.
    for (int s = 1; s <= 3; ++s) {
        ASSERT_NE(game->getSkillColdBar(s), nullptr);
    }
    EXPECT_EQ(game->getCoinText()->getString(), "5000");
    EXPECT_EQ(game->getDiamondText()->getString(), "5");
    EXPECT_NE(eng::AnimationCache::getInstance().getAnimation("ShootGun_Effect1"), nullptr);
    EXPECT_EQ(eng::AnimationCache::getInstance().getAnimation("ShootGun_Effect2")->getFrames().size(), 9u);

    // Each recorded call is flattened to its operation, a space and its text. The text carries its
    // own quotation marks, hence the escaped ones in the string searched for.
    std::vector<std::string> calls;
    for (const auto& c : analytics::Tracker::calls()) {
        calls.push_back(c.operation + " " + c.text);
    }
    EXPECT_NE(std::find(calls.begin(), calls.end(), "startLevel \"1_2\""), calls.end())
        << ::testing::PrintToString(calls);
    // Five seconds of play let missing() also count what is asked for only once the battle is
    // running.
    app->advance(5);
    EXPECT_EQ(missing(), 0);
}

TEST_F(BattleHud, TheCountersFollowTheSavedValuesWhateverChangedThem)
{
    startBattle(1, 2);
    GameLayer* game = battle();
    app->step(2);
    // Changed behind the battle's back (no refresh asked for): shown within a frame.
    DataSave::getInstance().changeGameData("Coin", 1234);
    DataSave::getInstance().changeGameData("Diamond", 77);
    // One frame is the whole allowance: the layer has to notice the new values by itself, since
    // nothing here tells it to refresh.
    app->step(1);
    EXPECT_EQ(game->getCoinText()->getString(), "1234");
    EXPECT_EQ(game->getDiamondText()->getString(), "77");
    // A held finger: every burst's price shows by the next frame, not a bullet later.
    app->touchDown(0, {640, 400});
    // The saved value is read afresh after every frame, so the text must match it through the
    // whole burst. ASSERT stops at the first frame that lags instead of reporting the rest as
    // well.
    for (int i = 0; i < 90; ++i) {
        app->step(1);
        ASSERT_EQ(game->getCoinText()->getString(), std::to_string(getSaved("Coin"))) << "frame " << i;
    }
    app->touchUp(0, {640, 400});
    // Without this the loop would also pass if no shot were fired, as text and save would both
    // stay at 1234.
    EXPECT_LT(getSaved("Coin"), 1234);
}

TEST_F(BattleHud, GunPicturesFollowTheSlotsAndTheSwitchRaisesTheSelectedOne)
{
    // Pictures from sheets need a view to load into.
    freshApp(true);
    // Gun 3001 shows 1.png and gun 3005 shows 5.png. A slot holding -1 is empty, so just the
    // buttons of slots 0 and 1 are enabled.
    startBattle(1, 2, tutorialDone(), {3001, 3005, -1, -1, -1});
    GameLayer* game = battle();
    EXPECT_EQ(game->getGunImage(0)->getRenderFile(), "1.png");
    EXPECT_EQ(game->getGunImage(1)->getRenderFile(), "5.png");
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(game->getWeaponButton(slot)->isEnabled(), slot < 2) << "slot " << slot;
    }

    freshApp(true);
    startBattle(1, 2, tutorialDone(), {3001, 3002, 3003, 3004, -1});
    // The pointer must be fetched again, because the one above belongs to the battle of the
    // previous app.
    game = battle();
    EXPECT_EQ(game->getGunImage(0)->getPositionY(), GameLayer::kGunRaisedY);
    tapOn(game->getWeaponButton(3));
    EXPECT_EQ(game->getCurrentSlot(), 3);
    // All five slots are checked, the empty slot 4 included, so slot 0, raised at the start, must
    // have dropped back when slot 3 rose.
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(game->getGunImage(slot)->getPositionY(), slot == 3 ? GameLayer::kGunRaisedY : GameLayer::kGunRestY);
    }
    EXPECT_EQ(game->getSelectedMarker()->getPositionX(), game->getGunImage(3)->getPositionX());
    EXPECT_EQ(game->getSelectedMarker()->getPositionY(), 0);
    EXPECT_EQ(missing(), 0);
}

TEST_F(BattleHud, HealingCostsTwoDiamondsOnlyWhenHurtWithDiamondsAndNoStory)
{
    // Each row after the first breaks one condition for healing. The price is inclusive: 2
    // diamonds pay for a heal and leave 0, while 1 diamond is refused and stays 1. Damage of 60
    // leaves the shooter hurt but alive, and 300 is far beyond the 100 health.
    struct Case {
        const char* what;
        int level; // level 1 opens with a story
        int diamonds;
        float damage; // the shooter has 100
        int diamondsAfter;
        bool heals;
    } cases[] = {
        {"exactly two diamonds", 2, 2, 60, 0, true},
        {"one diamond", 2, 1, 60, 1, false},
        {"full health", 2, 5, 0, 5, false},
        {"story running", 1, 5, 60, 5, false},
        {"dead, before the defeat overlay", 2, 5, 300, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshApp(false);
        auto values = tutorialDone();
        values["Diamond"] = c.diamonds;
        startBattle(1, c.level, values);
        GameLayer* game = battle();
        Player* shooter = game->getPlayer();
        if (c.damage > 0) {
            shooter->BeAttack(c.damage);
        }
        // Taken after the damage, so a refused heal can be checked as no change at all, whatever
        // the hit really took off.
        const float before = shooter->getHp();
        // The callback is called directly, with no frame run since the damage. That is what lets
        // the last row reach the button while the shooter is dead but the defeat overlay has not
        // yet opened.
        game->CallBack_DiamondBtn(nullptr, Touch::BEGAN);
        game->CallBack_DiamondBtn(nullptr, Touch::ENDED);
        EXPECT_EQ(getSaved("Diamond"), c.diamondsAfter);
        EXPECT_EQ(game->getDiamondText()->getString(), std::to_string(c.diamondsAfter));
        if (c.heals) {
            // The size of the heal is left open: health must rise and must not pass the maximum.
            EXPECT_GT(shooter->getHp(), before);
            EXPECT_LE(shooter->getHp(), shooter->getMaxHp());
        } else {
            EXPECT_EQ(shooter->getHp(), before);
        }
        app->advance(1);
        EXPECT_EQ(missing(), 0);
    }
}

TEST_F(BattleHud, PauseFreezesTheBattleButNotTheOverlayAndResumeRestoresIt)
{
    startBattle(1, 2);
    GameLayer* game = battle();
    app->advance(3);
    tapOn(game->getPauseBtn());
    app->advance(0.5);
    JumpLayer* pause = overlay();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getJumpNumber(), JumpLayer::kPause);
    EXPECT_TRUE(app->director().isPaused());
    EXPECT_FALSE(game->getPauseBtn()->isEnabled());
    // The overlay has to reach its resting place within the half second although the director is
    // already paused, so its entrance must not depend on battle time.
    EXPECT_EQ(pause->getPositionY(), 0);

    // Frozen: the spawner's clock and every zombie stand still, a second pause opens nothing.
    EnemyCreator* waves = game->getEnemyCreator();
    // The clock and positions are recorded while already paused, so the later comparisons can be
    // exact, with no tolerance for a last moving frame.
    const float timer = waves->getSpawnTimer();
    std::vector<eng::Vec2> places;
    for (Enemy* z : childrenOf<Enemy>(game->getMapLoader())) {
        places.push_back(z->getPosition());
    }
    tapOn(game->getPauseBtn());
    app->advance(2);
    EXPECT_EQ(waves->getSpawnTimer(), timer);
    auto zombies = childrenOf<Enemy>(game->getMapLoader());
    // The sizes must agree before the loop, which indexes both lists by child order and would
    // otherwise run past the end of places.
    ASSERT_EQ(zombies.size(), places.size());
    for (size_t i = 0; i < zombies.size(); ++i) {
        EXPECT_EQ(zombies[i]->getPosition(), places[i]);
    }
    EXPECT_EQ(childrenOf<JumpLayer>(game).size(), 1u);

    // The overlay still hears touches while the battle is frozen.
    tapOn(pause->getResumeBtn());
    // The pause is lifted as soon as the tap is done, while the overlay gets another half second
    // to go away.
    EXPECT_FALSE(app->director().isPaused());
    app->advance(0.5);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(game->getPauseBtn()->isEnabled());
    app->advance(1);
    // A clock that never ran would also have passed the frozen check, so it must be seen to move
    // again.
    EXPECT_NE(waves->getSpawnTimer(), timer);
    EXPECT_EQ(missing(), 0);
}

TEST_F(BattleHud, PauseAndShopDoNothingDuringTheTutorial)
{
    auto values = tutorialDone();
    // A guide value of 0 puts the tutorial back to unfinished, overriding the finished set.
    values["guide"] = 0;
    startBattle(1, 2, values);
    GameLayer* game = battle();
    tapOn(game->getPauseBtn());
    tapOn(game->getGoldAddBtn());
    app->advance(0.5);
    EXPECT_EQ(overlay(), nullptr);
    // The next test finds the opened shop under this same tag, so null here means that it was not
    // opened.
    EXPECT_EQ(game->getChildByTag(ShopLayer::kFromBattle), nullptr);
    EXPECT_FALSE(app->director().isPaused());
}

TEST_F(BattleHud, ShopFromBattlePausesAndItsPurchaseRefreshesTheCounters)
{
    startBattle(1, 2);
    GameLayer* game = battle();
    tapOn(game->getDiamondAddBtn());
    auto* shop = dynamic_cast<ShopLayer*>(game->getChildByTag(ShopLayer::kFromBattle));
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(app->director().isPaused());
    shop->Buy(false, 10);
    // The battle starts with 5 diamonds and the purchase adds 10. No frame runs between the
    // purchase and this check, so the text must be refreshed during Buy itself.
    EXPECT_EQ(game->getDiamondText()->getString(), "15");
    EXPECT_EQ(missing(), 0);
}

TEST_F(BattleHud, QuitFromPauseReportsTheLevelAndGoesToTheMenuWithoutOverlay)
{
    startBattle(1, 3);
    tapOn(battle()->getPauseBtn());
    app->advance(0.5);
    ASSERT_NE(overlay(), nullptr);
    // Drops the calls recorded so far, so a failLevel found below can only come from quitting.
    analytics::Tracker::reset();
    app->touchDown(0, centreOf(overlay()->getQuitBtn()));
    // Quit acts on the press: the report and the lifted pause are both checked before the finger
    // is raised.
    app->step(1);
    bool failed = false;
    for (const auto& c : analytics::Tracker::calls()) {
        failed = failed || (c.operation == "failLevel" && c.text == "\"1_3\"");
    }
    EXPECT_TRUE(failed);
    EXPECT_FALSE(app->director().isPaused());
    // A fixed point is used instead of the button's centre, so the release does not rely on the
    // overlay still being there.
    app->touchUp(0, {640, 290});
    app->advance(1.5);
    eng::Scene* running = app->director().getRunningScene();
    ASSERT_NE(dynamic_cast<MenuScene*>(running), nullptr);
    // Quitting from pause shows no loading child, whereas going back from a result does, as the
    // result tests check.
    EXPECT_EQ(running->getChildByName("loading"), nullptr);
    EXPECT_EQ(ColliderManager::getInstance()->getParent(), nullptr);
}

TEST_F(BattleHud, BackKeyOpensOneExitDialogAndCancelLetsItOpenAgain)
{
    startBattle(1, 2);
    GameLayer* game = battle();
    // Counts children at z-order 1100 instead of asking the game, so a second dialog stacked on
    // the first would show even if the game remembers just one.
    auto dialogs = [&] {
        int n = 0;
        for (const auto& child : game->getChildren()) {
            n += child->getLocalZOrder() == 1100 ? 1 : 0;
        }
        return n;
    };
    app->keyRelease(eng::KeyCode::Back);
    app->step(1);
    // The second press arrives with the dialog already open and must not add another.
    app->keyRelease(eng::KeyCode::Back);
    app->step(1);
    EXPECT_TRUE(game->isExitDialogOpen());
    EXPECT_EQ(dialogs(), 1);
    auto* cancel = eng::ui::seekByName(game->getExitDialog(), "Button_Cancle");
    tapOn(cancel);
    EXPECT_FALSE(game->isExitDialogOpen());
    EXPECT_EQ(dialogs(), 0);
    // A third press shows that cancelling cleared the open state as well as removing the dialog; a
    // stale flag would block this one.
    app->keyRelease(eng::KeyCode::Back);
    app->step(1);
    EXPECT_TRUE(game->isExitDialogOpen());
    EXPECT_EQ(dialogs(), 1);
    EXPECT_EQ(missing(), 0);
}
