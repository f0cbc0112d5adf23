// A whole short battle: the zombies walk in, a held finger follows the nearest one and fires,
// the waves end, the next touch opens the graded victory overlay and back leads to the menu.

#include "BattleFixture.h"

using BattleWon = BattleFixture;

TEST_F(BattleWon, AShortBattleFoughtToTheEnd)
{
    auto values = tutorialDone();
    values["Mode_1_lv"] = 2;
    startBattle(1, 2, values);
    GameLayer* game = battle();
    EnemyCreator* waves = game->getEnemyCreator();
    const int total = waves->getTotalCount();
    ASSERT_GT(total, 0);

    bool down = false;
    int kills = 0;
    const double limit = 600; // seconds of game time, far more than the waves need
    for (double t = 0; t < limit && !waves->hasShownVictory(); t += 0.1) {
        Enemy* target = nearestZombie(game->getMapLoader());
        // Aim a little above the feet, at the body.
        eng::Vec2 aim = target ? target->getPosition() + eng::Vec2(0, 40) : eng::Vec2(640, 400);
        aim.y = std::max(aim.y, 250.0f);
        if (!down) {
            app->touchDown(0, aim);
            down = true;
        } else {
            app->touchMove(0, aim);
        }
        app->advance(0.1);
        kills = total - static_cast<int>(waves->getRemaining());
        ASSERT_FALSE(game->getPlayer()->isDead()) << "the shooter fell after " << kills << " kills at " << t << " s";
    }
    ASSERT_TRUE(waves->hasShownVictory()) << kills << " of " << total << " killed";
    app->touchUp(0, {640, 400});
    // Shots cost coins and kills pay them; the counter follows the saved value.
    EXPECT_NE(getSaved("Coin"), 5000);
    EXPECT_EQ(game->getCoinText()->getString(), std::to_string(getSaved("Coin")));
    EXPECT_FALSE(game->getPlayer()->getCanFire());
    EXPECT_GT(DataManager::getInstance().getNowCoinNumber(), 0);
    EXPECT_GE(getSaved("Mode_1_lv"), 3);
    app->advance(2);

    app->tap({640, 450});
    app->step(1);
    JumpLayer* result = overlay();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getJumpNumber(), JumpLayer::kWin);
    EXPECT_GE(result->getGrade(), 1);
    EXPECT_EQ(getSaved("Esay_1_2"), result->getGrade());
    EXPECT_EQ(result->getCoinText()->getString(), std::to_string(DataManager::getInstance().getNowCoinNumber()));
    app->advance(0.6);
    tapOn(result->getBackBtn());
    app->advance(1.5);
    EXPECT_NE(app->director().getRunningScene()->getChildByName("menu"), nullptr);
    EXPECT_EQ(missing(), 0);
}
