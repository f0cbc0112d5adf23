// The pause and result overlay's results: grades by health, the best grade kept, the ways out of
// a won or lost battle, the last level and the first battle of the tutorial.

#include "BattleFixture.h"

#include "app/MenuScene.h"

using BattleResult = BattleFixture;

namespace {

using Touch = eng::ui::Widget::TouchEventType;

} // namespace

TEST_F(BattleResult, GradesByHealthLeft)
{
    // The rows sit on both sides of several limits. A lower limit belongs to the better grade: 95
    // gives 6 and 94.99 gives 5, 20 gives 2 and 19.99 gives 1. Grade 7 needs full health, as 99.9
    // already falls to 6.
    struct Case {
        float percent;
        int grade;
        const char* frame;
    } cases[] = {{100, 7, "Res_S.png"},    {99.9f, 6, "Res_A.png"}, {95, 6, "Res_A.png"}, {94.99f, 5, "Res_B.png"},
                 {75, 5, "Res_B.png"},     {60, 4, "Res_C.png"},    {40, 3, "Res_D.png"}, {20, 2, "Res_E.png"},
                 {19.99f, 1, "Res_F.png"}, {0, 1, "Res_F.png"}};
    startBattle(1, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        // The stored grade must be cleared for each row. The rows run from best to worst and the
        // best grade is kept, so the 7 of the first row would otherwise remain and fail the saved
        // value check from the second row on.
        setSaved("Esay_1_2", 0);
        auto result = JumpLayer::createWithJumpNumber(JumpLayer::kWin);
        ASSERT_TRUE(result);
        result->SetGameLayer(battle());
        result->getTheResult(c.percent);
        EXPECT_EQ(result->getGrade(), c.grade);
        EXPECT_EQ(result->getGradeStamp()->getPictureName(), c.frame);
        EXPECT_EQ(getSaved("Esay_1_2"), c.grade);
    }
    EXPECT_EQ(missing(), 0);
}

TEST_F(BattleResult, AWorseGradeKeepsTheStoredBest)
{
    startBattle(1, 2);
    setSaved("Esay_1_2", 5);
    auto result = JumpLayer::createWithJumpNumber(JumpLayer::kWin);
    // 45 lies between the 40 and 60 rows above, so it grades 3. The overlay reports that 3 while
    // the saved 5 stays.
    result->getTheResult(45);
    EXPECT_EQ(result->getGrade(), 3);
    EXPECT_EQ(getSaved("Esay_1_2"), 5);
}

TEST_F(BattleResult, VictoryOverlayOpensOnTheTouchAfterVictoryAndNextAdvancesOnRelease)
{
    startBattle(1, 2);
    GameLayer* game = battle();
    // Declares the victory without a fight. The overlay waits for a touch, so the tap that follows
    // is needed to open it.
    game->getPlayer()->setVicListener();
    app->tap({640, 400});
    app->step(1);
    JumpLayer* result = overlay();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getJumpNumber(), JumpLayer::kWin);
    EXPECT_EQ(result->getGrade(), 7); // untouched shooter
    EXPECT_EQ(result->getCoinText()->getString(), std::to_string(DataManager::getInstance().getNowCoinNumber()));
    EXPECT_EQ(result->getDiamondText()->getString(), "0");
    // One frame after opening, the opacity must still be under a quarter of 255; 0.6 s is then
    // enough to finish the fade.
    EXPECT_LT(result->getOpacity(), 64); // fading in
    app->advance(0.6);
    EXPECT_EQ(result->getOpacity(), 255);
    // Unlike the pause overlay, a result leaves the director running.
    EXPECT_FALSE(app->director().isPaused());

    // Held: nothing yet.
    app->touchDown(0, centreOf(result->getNextBtn()));
    // Ten frames of holding must change neither the stored level nor the collider manager's
    // parent, so leaving the battle has not begun.
    app->step(10);
    EXPECT_EQ(DataManager::getInstance().GetIntValue("Level"), 2);
    EXPECT_EQ(ColliderManager::getInstance()->getParent(), game);
    app->touchUp(0, centreOf(result->getNextBtn()));
    app->step(1);
    // The level moves from 2 to 3 within a frame of the release, ahead of the scene change, which
    // gets 1.5 s. The new battle must then start at level 3.
    EXPECT_EQ(DataManager::getInstance().GetIntValue("Level"), 3);
    app->advance(1.5);
    ASSERT_NE(battle(), nullptr);
    EXPECT_NE(battle(), game);
    EXPECT_EQ(battle()->getLevelIndex(), 3);
    EXPECT_EQ(missing(), 0);
}

TEST_F(BattleResult, RetryStartsTheSameLevelAgainAndBackGoesToTheMenuWithLoading)
{
    struct Case {
        const char* button;
        bool battleAfter;
    } cases[] = {{"retry", true}, {"back", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        freshApp(false);
        startBattle(1, 4);
        GameLayer* game = battle();
        // A million damage against 100 health ends the battle at once, and the defeat overlay
        // opens within two frames without a touch.
        game->getPlayer()->BeAttack(1e6f);
        app->step(2);
        JumpLayer* result = overlay();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getJumpNumber(), JumpLayer::kLose);
        // Both are checked because they are separate states: the button has to look disabled and
        // also ignore touches.
        EXPECT_FALSE(result->getNextBtn()->isBright());
        EXPECT_FALSE(result->getNextBtn()->isTouchEnabled());
        app->advance(0.6);
        // The std::string makes this compare text; two plain character pointers would compare
        // addresses.
        tapOn(std::string(c.button) == "retry" ? result->getRetryBtn() : result->getBackBtn());
        app->advance(1.5);
        eng::Scene* running = app->director().getRunningScene();
        if (c.battleAfter) {
            ASSERT_NE(battle(), nullptr);
            EXPECT_EQ(battle()->getLevelIndex(), 4);
        } else {
            ASSERT_NE(running, nullptr);
            EXPECT_NE(running->getChildByName("menu"), nullptr);
            // Going back from a result brings a loading child along with the menu, in contrast to
            // quitting from pause.
            EXPECT_NE(running->getChildByName("loading"), nullptr);
        }
        EXPECT_EQ(missing(), 0);
    }
}

TEST_F(BattleResult, TheLastLevelHasNoNextOnEitherResult)
{
    // Level 5-6 has nothing after it, so next is disabled after a win as well as a defeat. The 5-5
    // row is the control: a win one level earlier leaves it enabled, so the difference comes from
    // the level.
    struct Case {
        int map, level, kind;
        bool nextEnabled;
    } cases[] = {{5, 6, JumpLayer::kWin, false}, {5, 6, JumpLayer::kLose, false}, {5, 5, JumpLayer::kWin, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.map << "-" << c.level << " kind " << c.kind);
        freshApp(false);
        startBattle(c.map, c.level);
        // Only the kind is passed in, so the battle started just above is what tells the overlay
        // its map and level.
        auto result = JumpLayer::createWithJumpNumber(c.kind);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->getNextBtn()->isEnabled(), c.nextEnabled);
    }
}

TEST_F(BattleResult, DuringTheTutorialOnlyBackReactsAndMarksTheStepsOfTheLevel)
{
    const std::vector<std::string> all = {"guide01", "guide02", "guide03", "guide04", "guide05",
                                          "guide06", "guide07", "guide08", "guide09", "guide10",
                                          "guide11", "guide12", "guide13", "guide14", "guide20"};
    // The marked steps follow the reached level stored in Mode_1_lv, not the level played, which
    // is 5 in every row. Reaching 3, for example, marks guide03 to guide12, and reaching 5 marks
    // nothing.
    struct Case {
        int reached;
        std::vector<std::string> marked;
    } cases[] = {
        {2, {"guide01", "guide02"}},
        {3,
         {"guide03", "guide04", "guide05", "guide06", "guide07", "guide08", "guide09", "guide10", "guide11",
          "guide12"}},
        {4, {"guide13", "guide14", "guide20"}},
        {5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        freshApp(false);
        std::map<std::string, int> values{{"guide", 0}, {"guideTreat", 0}, {"Mode_1_lv", c.reached}};
        // Every step starts at 0, so a 1 found later must have been written during this row.
        for (const auto& key : all) {
            values[key] = 0;
        }
        startBattle(1, 5, values);
        GameLayer* game = battle();
        game->getPlayer()->setVicListener();
        app->tap({640, 400});
        app->step(1);
        JumpLayer* result = overlay();
        ASSERT_NE(result, nullptr);
        EXPECT_NE(result->getGuideHand(), nullptr);
        EXPECT_EQ(result->getGuideHand()->getParent(), result->getBackBtn());
        app->advance(0.6);
        // Retry and next are tapped first and must do nothing: a second later the same battle is
        // still there and the level is still 5.
        tapOn(result->getRetryBtn());
        tapOn(result->getNextBtn());
        app->advance(1);
        EXPECT_EQ(battle(), game);
        EXPECT_EQ(DataManager::getInstance().GetIntValue("Level"), 5);
        // Pressed: nothing marked yet. Released: the level's steps. The menu it leads to may
        // take an unfinished tutorial on to its checkpoint as it opens, so the steps beyond the
        // ones marked here are the menu's to check.
        app->touchDown(0, centreOf(result->getBackBtn()));
        app->step(1);
        for (const auto& key : all) {
            EXPECT_EQ(getSaved(key), 0) << key;
        }
        app->touchUp(0, centreOf(result->getBackBtn()));
        app->step(1);
        // For the row that reached 5 this loop is empty, so that row checks only that the press
        // marks nothing and that back still leads to the menu.
        for (const auto& key : c.marked) {
            EXPECT_EQ(getSaved(key), 1) << key;
        }
        app->advance(1.5);
        EXPECT_NE(app->director().getRunningScene()->getChildByName("menu"), nullptr);
        EXPECT_EQ(missing(), 0);
    }
}
