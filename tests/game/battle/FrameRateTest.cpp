// The same battle at every frame rate: one scripted fight (the same seed, every touch at the
// same game time) played at 120, 60, 30, 20 and 10 frames a second ends with the same kills,
// coins, health and result. Rockets and shells are the guns whose blasts are live for less
// than a frame; the rifle is the plain case.

#include "BattleFixture.h"

#include <ostream>

namespace {

struct Outcome {
    int kills = 0;
    int coins = 0;
    float hp = 0;
    bool dead = false;
    bool won = false;
    uint64_t steps = 0;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "{kills " << o.kills << ", coins " << o.coins << ", hp " << o.hp << (o.dead ? ", dead" : "")
               << (o.won ? ", won" : "") << ", steps " << o.steps << "}";
}

struct Arm {
    const char* name;
    int id;
    bool taps; // fires a shot per tap instead of while held
};

} // namespace

class FrameRate : public BattleFixture {
protected:
    // Level 2 of map 1 with one gun, fought for `seconds` of game time at `frame` seconds a
    // frame. Every 0.1 s of game time the finger goes to the nearest zombie: a held finger
    // follows it, a tapping finger presses on it and lifts 0.1 s later.
    Outcome fight(const Arm& gun, double frame, double seconds)
    {
        freshApp(false);
        auto values = tutorialDone();
        values["Mode_1_lv"] = 2;
        startBattle(1, 2, values, {gun.id, -1, -1, -1, -1});
        const int killsBefore = getSaved("TaskPecent_4001");
        app->director().setFixedStep(frame);
        GameLayer* game = battle();
        EnemyCreator* waves = game->getEnemyCreator();
        bool down = false;
        for (int tick = 0; tick < static_cast<int>(seconds * 10 + 0.5) && !waves->hasShownVictory(); ++tick) {
            Enemy* target = nearestZombie(game->getMapLoader());
            eng::Vec2 aim = target ? target->getPosition() + eng::Vec2(0, 40) : eng::Vec2(640, 400);
            aim.y = std::max(aim.y, 250.0f);
            if (gun.taps) {
                if (down) {
                    app->touchUp(0, aim);
                } else if (target) {
                    app->touchDown(0, aim);
                }
                down = !down && target;
            } else if (!down) {
                app->touchDown(0, aim);
                down = true;
            } else {
                app->touchMove(0, aim);
            }
            app->advance(0.1);
            if (game->getPlayer()->isDead()) {
                break;
            }
        }
        Outcome o;
        o.kills = getSaved("TaskPecent_4001") - killsBefore;
        o.coins = getSaved("Coin");
        o.hp = game->getPlayer()->getHp();
        o.dead = game->getPlayer()->isDead();
        o.won = waves->hasShownVictory();
        o.steps = app->director().getTotalSteps();
        return o;
    }
};

TEST_F(FrameRate, TheSameBattleEndsTheSameAtEveryFrameRate)
{
    const Arm guns[] = {{"rifle", 3001, false}, {"rocket launcher", 3010, false}, {"shell launcher", 3015, true}};
    const double rates[] = {120, 60, 30, 20, 10};
    for (const Arm& gun : guns) {
        SCOPED_TRACE(gun.name);
        std::vector<Outcome> outcomes;
        for (double fps : rates) {
            outcomes.push_back(fight(gun, 1.0 / fps, 40));
            std::cout << "[ rate     ] " << gun.name << " at " << fps << " fps: " << outcomes.back() << "\n";
        }
        EXPECT_GT(outcomes[1].kills, 0) << "the " << gun.name << " kills nothing at 60 frames a second";
        for (size_t i = 0; i < outcomes.size(); ++i) {
            EXPECT_EQ(outcomes[i], outcomes[1]) << "at " << rates[i] << " frames a second";
        }
    }
    EXPECT_EQ(missing(), 0);
}
