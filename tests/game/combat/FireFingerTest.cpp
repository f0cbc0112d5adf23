// Which fingers keep the gun firing, and which finger casts an armed skill: fire lasts while a
// finger that pressed the field is down (with the short grace after the last one lifts), and an
// armed skill goes where the finger that aims it lets go. Fingers are real touches by id.

#include <string>

#include "ShooterFixture.h"
#include "combat/SkillCollider.h"
#include "engine/scene/Layer.h"

namespace {

const eng::Vec2 kSkill1{77, 70};
const eng::Vec2 kSkill3{380, 70};
const eng::Vec2 kStripGap{150, 70};
const eng::Vec2 kField{640, 400};

// The shot sound of each gun these tests hold.
std::string shotSound(int gun)
{
    switch (gun) {
    case 3001:
        return "Sounds/SG2.mp3";
    case 3003:
        return "Sounds/xiandan.mp3";
    case 3007:
        return "Sounds/ak47-1.mp3";
    default:
        return "Sounds/M4A1.mp3";
    }
}

} // namespace

class FireFingerTest : public ShooterFixture {
protected:
    // A battle with the gun ready to fire and coins for a long fight.
    void startReady(int gun = 3001)
    {
        startBattle({gun, -1, -1, -1, -1}, {{"Coin", 100000}});
        app->step(70);
    }

    // Runs frames; the held gun's shots in them.
    int shotsOver(int frames)
    {
        const std::string sound = shotSound(player->getGun()->GetGunNum());
        played(sound); // only shots from now on
        int shots = 0;
        for (int f = 0; f < frames; ++f) {
            app->step();
            shots += played(sound);
        }
        return shots;
    }

    // Runs frames; in how many of them fire was held at the end.
    int heldFramesOver(int frames, int* shots = nullptr)
    {
        const std::string sound = shotSound(player->getGun()->GetGunNum());
        played(sound);
        int held = 0;
        for (int f = 0; f < frames; ++f) {
            app->step();
            held += player->isFireHeld() ? 1 : 0;
            if (shots) {
                *shots += played(sound);
            }
        }
        return held;
    }

    // No firing finger is down: a burst the gun was already asked for may still come and run
    // out (at most a burst interval and a burst), then nothing more is fired.
    void expectFireEnds()
    {
        app->step(100);
        EXPECT_FALSE(player->isFireHeld());
        EXPECT_FALSE(player->getGun()->isFiring());
        EXPECT_EQ(shotsOver(180), 0) << "shots with no finger down";
    }

    // Skill 1 armed with its marker at markerAt and no finger down (let go between the buttons).
    void leaveSkill1Armed(eng::Vec2 markerAt)
    {
        press(kSkill1);
        drag({700, 450});
        drag(markerAt);
        release(kStripGap);
        ASSERT_TRUE(player->isSkill1Armed());
        ASSERT_TRUE(player->getAimMarker());
        ASSERT_FALSE(player->isFireHeld());
    }
};

// Lifting the finger and pressing again a frame or a few later: the release's delayed stop must
// not end the new hold, whether it comes before or after the new press has turned the shooter.
// The shell launcher fires on taps only, so it never holds fire.
TEST_F(FireFingerTest, ARePressJustAfterAReleaseFiresForTheWholeHold)
{
    struct Gun {
        int number;
        bool holds;
    };
    const Gun guns[] = {{3001, true}, {3007, true}, {3003, true}, {3015, false}};
    for (const Gun& g : guns) {
        for (int gap : {1, 2, 5}) {
            SCOPED_TRACE(testing::Message() << "gun " << g.number << ", pressed again " << gap << " frames after");
            startReady(g.number);
            press(kField, 30);
            release(kField, gap);
            app->touchDown(0, {700, 420});
            app->step(4); // the turn towards the new press is over
            int shots = 0;
            EXPECT_EQ(heldFramesOver(150, &shots), g.holds ? 150 : 0);
            if (g.holds) {
                EXPECT_GE(shots, 2);
            } else {
                EXPECT_EQ(shots, 0) << "a held launcher does not fire by itself";
            }
            // Turned towards the new press, not back towards the old one.
            EXPECT_NEAR(player->getAimAngle(), -8.93f, 0.5f);
            EXPECT_NEAR(player->getRotation(), -player->getAimAngle(), 0.01f);
            release({700, 420});
            expectFireEnds();
        }
    }
}

// Fire belongs to the fingers that pressed the field: another finger coming and going (on the
// field, in the button strip, on a skill button) changes nothing while one of them is down.
TEST_F(FireFingerTest, FireLastsWhileAnyFiringFingerIsDown)
{
    struct Case {
        eng::Vec2 second;     // where a second finger presses while the first fires
        bool firstLiftsFirst; // otherwise the second finger lifts first
        bool fireLeft;        // fire goes on with the finger that is left
    };
    const Case cases[] = {
        {{400, 500}, false, true}, {{400, 500}, true, true}, {kStripGap, false, true}, {kStripGap, true, false},
        {{1000, 70}, false, true}, {kSkill3, false, true},   {kSkill1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "second finger at " << c.second.x << "," << c.second.y
                                        << (c.firstLiftsFirst ? ", first lifts first" : ", second lifts first"));
        startReady();
        press(kField, 10, 0);
        ASSERT_TRUE(player->isFireHeld());
        press(c.second, 5, 1);
        const int first = c.firstLiftsFirst ? 0 : 1;
        const int last = 1 - first;
        release(first == 0 ? kField : c.second, 1, first);
        if (c.fireLeft) {
            int shots = 0;
            EXPECT_EQ(heldFramesOver(120, &shots), 120);
            EXPECT_GT(shots, 0);
        } else {
            expectFireEnds();
        }
        release(last == 0 ? kField : c.second, 1, last);
        expectFireEnds();
    }
}

// A skill left armed (its marker up, no finger down) is aimed by the next finger, which also
// fires. Wherever that finger lets go, the skill ends as on any release there, and the gun stops.
TEST_F(FireFingerTest, TheFingerThatCastsAnArmedSkillStopsFiringToo)
{
    struct Case {
        eng::Vec2 releaseAt;
        bool cast;
        bool stillArmed;
    };
    const Case cases[] = {
        {{900, 500}, true, false}, // in the field: cast there
        {{640, 800}, true, false}, // off the top of the screen: still the field
        {{-40, 400}, true, false}, // off the left edge
        {kSkill1, false, false},   // on its button: called off
        {kStripGap, false, true},  // elsewhere in the strip: waits on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "released at " << c.releaseAt.x << "," << c.releaseAt.y);
        startReady();
        leaveSkill1Armed({800, 480});
        press(kField, 10);
        EXPECT_TRUE(player->isFireHeld());
        EXPECT_GT(shotsOver(30), 0);
        drag({850, 500});
        ASSERT_TRUE(player->getAimMarker());
        EXPECT_EQ(player->getAimMarker()->getPosition(), eng::Vec2(850, 500));
        drag(c.releaseAt);
        release(c.releaseAt);

        auto areas = childrenOf<SkillCollider>();
        ASSERT_EQ(areas.size(), c.cast ? 1u : 0u);
        if (c.cast) {
            EXPECT_EQ(areas[0]->getSkillNum(), 1);
            EXPECT_EQ(areas[0]->getPosition(), c.releaseAt);
        }
        EXPECT_EQ(player->isSkillCooling(1), c.cast);
        EXPECT_EQ(player->isSkill1Armed(), c.stillArmed);
        EXPECT_EQ(player->isAimMarkerShown(), c.stillArmed);
        expectFireEnds();
    }
}

// With one finger firing and another aiming an armed skill, the skill is the aiming finger's:
// the firing finger neither moves the marker nor casts when it lifts, and once it is up the gun
// stops although the aiming finger is still down.
TEST_F(FireFingerTest, AnArmedSkillIsCastByTheFingerThatAimsIt)
{
    struct Case {
        int firing; // finger ids: the order of the ids does not matter
        int aiming;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 0}}) {
        SCOPED_TRACE(testing::Message() << "firing finger " << c.firing << ", aiming finger " << c.aiming);
        startReady();
        press(kField, 10, c.firing);
        ASSERT_TRUE(player->isFireHeld());
        press(kSkill1, 1, c.aiming);
        ASSERT_TRUE(player->isSkill1Armed());
        drag({700, 450}, 1, c.aiming);
        drag({800, 480}, 1, c.aiming);
        ASSERT_TRUE(player->getAimMarker());
        EXPECT_EQ(player->getAimMarker()->getPosition(), eng::Vec2(800, 480));

        drag({500, 300}, 1, c.firing);
        ASSERT_TRUE(player->getAimMarker());
        EXPECT_EQ(player->getAimMarker()->getPosition(), eng::Vec2(800, 480)) << "moved by the firing finger";
        release({500, 300}, 1, c.firing);
        EXPECT_TRUE(childrenOf<SkillCollider>().empty()) << "cast by the firing finger";
        EXPECT_TRUE(player->isSkill1Armed());
        EXPECT_FALSE(player->isSkillCooling(1));
        expectFireEnds();

        drag({900, 500}, 1, c.aiming);
        ASSERT_TRUE(player->getAimMarker());
        EXPECT_EQ(player->getAimMarker()->getPosition(), eng::Vec2(900, 500));
        release({900, 500}, 1, c.aiming);
        auto areas = childrenOf<SkillCollider>();
        ASSERT_EQ(areas.size(), 1u);
        EXPECT_EQ(areas[0]->getPosition(), eng::Vec2(900, 500));
        EXPECT_TRUE(player->isSkillCooling(1));
        EXPECT_FALSE(player->isAimMarkerShown());
        expectFireEnds();
    }
}

// A screen opening cancels every finger: a cancelled firing finger stops the gun like a lifted
// one, also when it was aiming an armed skill.
TEST_F(FireFingerTest, ACancelledFiringFingerStopsTheGun)
{
    enum class Setup { OneFinger, TwoFingers, AimingAnArmedSkill };
    enum class Cancel { AllTouches, ScreenOpens };
    struct Case {
        Setup setup;
        Cancel cancel;
    };
    const Case cases[] = {
        {Setup::OneFinger, Cancel::AllTouches},          {Setup::OneFinger, Cancel::ScreenOpens},
        {Setup::TwoFingers, Cancel::AllTouches},         {Setup::TwoFingers, Cancel::ScreenOpens},
        {Setup::AimingAnArmedSkill, Cancel::AllTouches}, {Setup::AimingAnArmedSkill, Cancel::ScreenOpens},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setup " << static_cast<int>(c.setup) << ", cancel "
                                        << static_cast<int>(c.cancel));
        startReady();
        if (c.setup == Setup::AimingAnArmedSkill) {
            leaveSkill1Armed({800, 480});
        }
        press(kField, 10, 0);
        if (c.setup == Setup::TwoFingers) {
            press({400, 500}, 10, 1);
        }
        if (c.setup == Setup::AimingAnArmedSkill) {
            drag({850, 500}, 1, 0);
        }
        ASSERT_TRUE(player->isFireHeld());
        eng::RefPtr<eng::Layer> screen;
        if (c.cancel == Cancel::AllTouches) {
            app->director().getEventDispatcher().cancelAllTouches();
        } else {
            screen = eng::Layer::create();
            layer->getParent()->addChild(screen.get(), 50);
            screen->setModal(true);
        }
        EXPECT_EQ(app->director().getEventDispatcher().getActiveTouchCount(), 0u);
        expectFireEnds();
        if (c.setup == Setup::AimingAnArmedSkill) {
            // Taken away, not lifted: nothing is cast and the skill waits for the next finger.
            EXPECT_FALSE(player->isSkillCooling(1));
            EXPECT_TRUE(player->isSkill1Armed());
            EXPECT_FALSE(player->isAimMarkerShown());
        }
    }
}
