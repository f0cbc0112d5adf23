/*
 * Plays the shooter through scripted touches, hits and timed frames, and checks aim, skills,
 * cooldowns, health, gun changes and the end of a battle. The tests start battles with
 * startBattle, whose arguments choose the gun slots and override saved values, then drive them
 * with press, drag and release, or with raw touches on app. Game state moves on when frames are
 * stepped, so many checks depend on how many frames ran since the last touch; 18 frames make 0.3
 * s. Results are read from the player, from the children of the layer, and from what the fixture
 * records: overlays, calls, coldBars, sounds and saved values. Loops that call startBattle per
 * case begin from a fresh battle, while the others deliberately carry state from case to case.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "ShooterFixture.h"
#include "combat/Bullet.h"
#include "combat/SkillCollider.h"
#include "data/WeaponList.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/ui/Button.h"

namespace {

// Points in screen coordinates. The first three lie on the skill buttons and kStripGap lies
// between buttons 1 and 2, inside the bottom strip that does not fire. kField is straight above
// the shooter, who rests at (640, 38), so a touch there means an aim angle of 0.
const eng::Vec2 kSkill1{77, 70};
const eng::Vec2 kSkill2{230, 70};
const eng::Vec2 kSkill3{380, 70};
const eng::Vec2 kStripGap{150, 70};
const eng::Vec2 kField{640, 400};

} // namespace

using PlayerTest = ShooterFixture;

// The angle is measured from the shooter's own position, not from the gun's, with left positive
// and right negative. The body picture follows from the angle alone, through the static
// bodyFrameFor.
TEST_F(PlayerTest, AimTurnsTheShooterAndPicksTheBodyPicture)
{
    startBattle({3001, -1, -1, -1, -1}, {{"Coin", 0}}); // no recoil moves the shooter
    struct Case {
        eng::Vec2 touch;
        float angle;
        const char* body;
    };
    // Worked example: (700, 400) is 60 to the right of and 362 above (640, 38), and atan(60 / 362)
    // is 9.41 degrees, negative because it is to the right. Likewise (1000, 60) is 360 across and
    // 22 up, which gives -86.50.
    const Case cases[] = {
        {{640, 300}, 0, "Char_Body_Mid.png"},      {{1000, 60}, -86.50f, "Char_Body_Right.png"},
        {{280, 60}, 86.50f, "Char_Body_Left.png"}, {{740, 138}, -45, "Char_Body_Right.png"},
        {{540, 138}, 45, "Char_Body_Left.png"},    {{700, 400}, -9.41f, "Char_Body_Mid.png"},
        {{640, 10}, -180, "Char_Body_Right.png"}, // below the shooter: no clamp
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.touch.x << "," << c.touch.y);
        // The press is straight above the shooter, so the cases start from the same upright pose
        // and the angle checked below comes from the drag.
        press({640, 600}, 5); // the turn towards the press is over
        drag(c.touch);
        EXPECT_NEAR(player->getAimAngle(), c.angle, 0.01f);
        EXPECT_NEAR(player->getGun()->getAimAngle(), c.angle, 0.01f);
        // Node rotation has the opposite sign to the aim angle: aiming 45 to the left is a
        // rotation of -45.
        EXPECT_NEAR(player->getRotation(), -c.angle, 0.01f);
        EXPECT_EQ(player->getBody()->getPictureName(), c.body);
        release(c.touch, 10);
    }
    // The turn to a side starts beyond 30 degrees.
    EXPECT_STREQ(Player::bodyFrameFor(30), "Char_Body_Mid.png");
    EXPECT_STREQ(Player::bodyFrameFor(-30), "Char_Body_Mid.png");
    EXPECT_STREQ(Player::bodyFrameFor(30.01f), "Char_Body_Left.png");
    EXPECT_STREQ(Player::bodyFrameFor(-30.01f), "Char_Body_Right.png");
}

// Pins the borders between the touch zones. The strip covers y from 15 to 130, so y of 14 and 131
// at x 640 already fire. Button 1 still answers at x 135, button 2 from 170 to 290, and button 3
// up to 445 but not at 446.
TEST_F(PlayerTest, EachTouchZoneDoesItsOwnThing)
{
    struct Case {
        eng::Vec2 touch;
        bool skill1;
        bool skill2;
        bool skill3;
        bool fire;
    };
    const Case cases[] = {
        {kSkill1, true, false, false, false},     {{20, 15}, true, false, false, false},
        {{135, 130}, true, false, false, false},  {kSkill2, false, true, false, false},
        {{170, 15}, false, true, false, false},   {{290, 130}, false, true, false, false},
        {kSkill3, false, false, true, false},     {{445, 130}, false, false, true, false},
        {kStripGap, false, false, false, false},  {{446, 100}, false, false, false, false},
        {{1000, 70}, false, false, false, false}, {{1279, 15}, false, false, false, false},
        {{640, 14}, false, false, false, true},   {{640, 131}, false, false, false, true},
        {{100, 200}, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.touch.x << "," << c.touch.y);
        // A new battle per case, because a skill left armed or cooling by the previous case would
        // change what the next touch does.
        startBattle();
        press(c.touch, 6);
        EXPECT_EQ(player->isSkill1Armed(), c.skill1);
        EXPECT_EQ(player->isSkill2Armed(), c.skill2);
        // Skill 3 has no aiming step: the press itself starts its cooldown and lays the first
        // area, whereas skills 1 and 2 merely become armed.
        EXPECT_EQ(player->isSkillCooling(3), c.skill3);
        EXPECT_EQ(childrenOf<SkillCollider>().size(), c.skill3 ? 1u : 0u);
        EXPECT_EQ(player->isFireHeld(), c.fire);
        release(c.touch, 10);
        EXPECT_FALSE(player->isFireHeld());
    }
}

// Where a touch begins decides whether it may fire; moving it into the field later does not change
// that.
TEST_F(PlayerTest, AStripTouchNeverFiresEvenWhenDraggedIntoTheField)
{
    startBattle();
    app->step(60); // the gun is ready
    press({1000, 70}, 5);
    drag({1000, 400}, 60);
    EXPECT_FALSE(player->isFireHeld());
    EXPECT_EQ(played("Sounds/SG2.mp3"), 0);
    // From (640, 38) to (1000, 400) is 360 across and 362 up, hence 44.84 degrees to the right.
    EXPECT_NEAR(player->getAimAngle(), -44.84f, 0.01f); // dragging still aims
}

// An aimed skill takes three steps: the press arms it, moves show and carry the marker, and the
// release decides. A release on the field casts, one on the skill's own button calls it off, and
// one elsewhere in the strip leaves it armed.
TEST_F(PlayerTest, AnAimedSkillGoesWhereTheFingerIsReleased)
{
    struct Case {
        eng::Vec2 releaseAt;
        bool cast;
        bool stillArmed;
    };
    const Case cases[] = {
        {{900, 500}, true, false},
        {kSkill1, false, false},  // called off, no cooldown
        {kStripGap, false, true}, // waits on, marker stays
        {{1000, 70}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.releaseAt.x << "," << c.releaseAt.y);
        startBattle();
        press(kSkill1);
        ASSERT_TRUE(player->isSkill1Armed());
        // The first move creates the marker but does not place it, which is why a second move is
        // needed before its position means anything.
        drag({700, 450});
        ASSERT_TRUE(player->isAimMarkerShown());
        // The reference keeps the marker alive after the shooter drops it, so that its parent can
        // still be read at the end of the case.
        eng::RefPtr<eng::Sprite> marker(player->getAimMarker());
        EXPECT_EQ(marker->getPictureName(), "Aim_01.png");
        EXPECT_EQ(marker->getParent(), layer.get());
        EXPECT_EQ(marker->getLocalZOrder(), 5);
        EXPECT_EQ(marker->getPosition(), eng::Vec2(0, 0)); // a new marker waits for the next move
        drag({800, 480});
        EXPECT_EQ(marker->getPosition(), eng::Vec2(800, 480));
        // A touch that began on a skill button aims the skill and must not trigger the gun, even
        // while the finger is over the field.
        EXPECT_FALSE(player->isFireHeld());
        release(c.releaseAt);

        auto areas = childrenOf<SkillCollider>();
        ASSERT_EQ(areas.size(), c.cast ? 1u : 0u);
        if (c.cast) {
            EXPECT_EQ(areas[0]->getSkillNum(), 1);
            // The area lands at the release point, not at the marker's last place: released at
            // (900, 500) while the marker stood at (800, 480).
            EXPECT_EQ(areas[0]->getPosition(), c.releaseAt);
            EXPECT_EQ(areas[0]->getLocalZOrder(), 5);
            EXPECT_FALSE(areas[0]->isAimed());
            EXPECT_FLOAT_EQ(areas[0]->getValue(), 1.5f);
        }
        EXPECT_EQ(player->isSkillCooling(1), c.cast);
        EXPECT_EQ(player->isSkill1Armed(), c.stillArmed);
        EXPECT_EQ(player->isAimMarkerShown(), c.stillArmed);
        if (c.stillArmed) {
            // A release in the strip does not drag the marker along; it stays at the last move.
            EXPECT_EQ(player->getAimMarker()->getPosition(), eng::Vec2(800, 480));
        } else {
            EXPECT_EQ(marker->getParent(), nullptr);
        }
    }
}

// Same arming and release path as skill 1, with two differences: the marker turns by itself over
// time, and the resulting area reports itself as aimed.
TEST_F(PlayerTest, SkillTwoFreezesWhereReleasedWithATurningMarker)
{
    startBattle();
    press(kSkill2);
    drag({500, 500});
    drag({520, 510});
    ASSERT_TRUE(player->getAimMarker());
    EXPECT_EQ(player->getAimMarker()->getPictureName(), "Aim_02.png");
    app->step(60);
    EXPECT_GT(player->getAimMarker()->getRotation(), 0);
    release({520, 510});
    auto areas = childrenOf<SkillCollider>();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->getSkillNum(), 2);
    EXPECT_TRUE(areas[0]->isAimed());
    EXPECT_TRUE(player->isSkillCooling(2));
}

// Every cast skill, not owned or cooling, ignores its button (no arming, no marker, no area)
// and comes back after its own cooldown at level 1: 15, 20 and 30 s in the skill table.
TEST_F(PlayerTest, ASkillThatCoolsOrIsNotOwnedCannotBeArmed)
{
    struct Skill {
        int number;
        eng::Vec2 button;
        int cooldown;
    };
    const Skill skills[] = {{1, kSkill1, 15}, {2, kSkill2, 20}, {3, kSkill3, 30}};
    // Press the skill's button and, for the aimed ones, release on the field: true when an area
    // of the skill appeared.
    auto tryCast = [this](const Skill& s) {
        press(s.button, 2);
        // Skill 3 is never armed, so for it this is false whatever the player reports.
        bool armed = s.number == 1 ? player->isSkill1Armed() : s.number == 2 && player->isSkill2Armed();
        if (s.number != 3) {
            drag(kField);
            // The marker must follow the arming exactly: a refused press must not leave a marker
            // behind when the finger moves over the field.
            EXPECT_EQ(player->isAimMarkerShown(), armed);
            release(kField, 2);
        } else {
            release(s.button, 2);
        }
        // Whether the skill was cast or refused, nothing may stay armed, or the next attempt would
        // start from a wrong state.
        EXPECT_FALSE(player->isSkill1Armed());
        EXPECT_FALSE(player->isSkill2Armed());
        auto areas = childrenOf<SkillCollider>();
        return std::any_of(areas.begin(), areas.end(), [&s](SkillCollider* a) { return a->getSkillNum() == s.number; });
    };
    for (const Skill& s : skills) {
        SCOPED_TRACE(testing::Message() << "skill " << s.number);
        const std::string key = "Skill_" + std::to_string(s.number);

        // Level 0 means the skill is not owned. The refused press must not start a cooldown
        // either.
        startBattle({3001, -1, -1, -1, -1}, {{key, 0}});
        EXPECT_FALSE(tryCast(s));
        EXPECT_FALSE(player->isSkillCooling(s.number));

        startBattle();
        ASSERT_EQ(player->getSkillCD(s.number), s.cooldown);
        ASSERT_TRUE(tryCast(s));
        // The three cooldowns are independent: casting one leaves the other two ready.
        for (int other = 1; other <= 3; ++other) {
            EXPECT_EQ(player->isSkillCooling(other), other == s.number) << "skill " << other;
        }
        // Areas of the first cast have to be gone before the next attempt, since tryCast
        // recognises success by finding an area with the skill's number.
        app->advance(4); // every area of the cast is over, the cooldown is not
        ASSERT_TRUE(childrenOf<SkillCollider>().empty());
        EXPECT_FALSE(tryCast(s));
        // For skill 1 the advances add up to 4 + 10.4 = 14.4 s of 15, then 0.9 more makes 15.3.
        // The gap on both sides leaves room for the frames that the attempts in between use up.
        app->advance(s.cooldown - 4.6); // a little before the end
        EXPECT_TRUE(player->isSkillCooling(s.number));
        EXPECT_FALSE(tryCast(s));
        app->advance(0.9); // a little after
        EXPECT_FALSE(player->isSkillCooling(s.number));
        EXPECT_TRUE(tryCast(s));
        EXPECT_TRUE(player->isSkillCooling(s.number));
    }
}

// A bar shows the percentage of the cooldown that has passed, so 100 means ready. The ready
// picture and the moving fill swap places: whichever is not needed is parked at (-500, -500).
TEST_F(PlayerTest, CooldownFillsTheBarAndEndsAfterTheSkillsTime)
{
    startBattle();
    ASSERT_EQ(player->getSkillCD(2), 20);
    app->step();
    EXPECT_FLOAT_EQ(coldBars[2], 100);
    EXPECT_EQ(player->getSkillReady(2)->getPosition(), eng::Vec2(231.84f, 46));

    press(kSkill2);
    drag(kField);
    release(kField);
    app->advance(10);
    EXPECT_TRUE(player->isSkillCooling(2));
    // 10 s of 20 is half. The tolerance covers the frames spent on the touches, and the checks
    // below use the bar's actual value instead of a round 50.
    EXPECT_NEAR(coldBars[2], 50, 1);
    float p = coldBars[2];
    EXPECT_NEAR(player->getSkillFill(2)->getPositionX(), 231.8f, 0.01f);
    EXPECT_NEAR(player->getSkillFill(2)->getPositionY(), p * 77 / 100 + 7, 0.01f);
    // The fill rises with p and shrinks in the upper half. At p = 50 its height is 50 * 77 / 100 +
    // 7 = 45.5 and its scale 1; at p = 75 the scale is 0.75. Below 50 the scale stays 1.
    EXPECT_NEAR(player->getSkillFill(2)->getScale(), p >= 50 ? (150 - p) / 100 : 1, 0.001f);
    EXPECT_EQ(player->getSkillStar(2)->getPosition(), player->getSkillFill(2)->getPosition());
    EXPECT_EQ(player->getSkillReady(2)->getPosition(), eng::Vec2(-500, -500));
    // The other skills stay ready meanwhile.
    EXPECT_FLOAT_EQ(coldBars[1], 100);
    EXPECT_FLOAT_EQ(coldBars[3], 100);

    // Together with the 10 s above this passes the 20 s mark. The elapsed time is then back at 0,
    // ready for the next cast, and one more frame is stepped before the bar and pictures are
    // compared.
    app->advance(10.1);
    EXPECT_FALSE(player->isSkillCooling(2));
    EXPECT_FLOAT_EQ(player->getSkillElapsed(2), 0);
    app->step();
    EXPECT_FLOAT_EQ(coldBars[2], 100);
    EXPECT_EQ(player->getSkillFill(2)->getPosition(), eng::Vec2(-500, -500));
    EXPECT_EQ(player->getSkillReady(2)->getPosition(), eng::Vec2(231.84f, 46));

    // Ready again.
    press(kSkill2);
    EXPECT_TRUE(player->isSkill2Armed());
}

// A bar at 0 has two separate causes here: the saved guide value of 0 empties the first bar, and a
// skill level of 0 empties the second. The third skill meets neither and shows full.
TEST_F(PlayerTest, CooldownBarsOfSkillsNotOwnedAndOfTheFirstTutorialLevel)
{
    startBattle({3001, -1, -1, -1, -1}, {{"Skill_2", 0}, {"guide", 0}});
    app->step();
    EXPECT_FLOAT_EQ(coldBars[1], 0); // tutorial, first level
    EXPECT_FLOAT_EQ(coldBars[2], 0); // not owned
    EXPECT_FLOAT_EQ(coldBars[3], 100);
}

// One touch lays the strips one after another, 150 apart in height. The sequence has to outlive
// the shooter: the strips still to come appear after the death.
TEST_F(PlayerTest, SkillThreeLaysFourStripsBottomToTopEvenAfterDeath)
{
    startBattle();
    struct Seen {
        int frame;
        float y;
        int z;
    };
    std::vector<Seen> seen;
    std::set<SkillCollider*> known;
    std::vector<eng::RefPtr<SkillCollider>> keep; // so that a pointer is never reused
    app->touchDown(0, kSkill3);
    // Three gaps of 18 frames take 54 frames, so 90 leave room for the full sequence and would
    // also reveal a fifth strip.
    for (int frame = 0; frame < 90; ++frame) {
        app->step();
        if (frame == 2) {
            // The killing hit comes long before the last strip is due, about 54 frames after the
            // first.
            player->BeAttack(1e6f);
        }
        for (SkillCollider* area : childrenOf<SkillCollider>()) {
            // An area lives for several frames, so it is recorded just the first time its pointer
            // is met, together with the frame it appeared in.
            if (known.insert(area).second) {
                keep.emplace_back(area);
                seen.push_back({frame, area->getPositionY(), area->getLocalZOrder()});
                EXPECT_EQ(area->getSkillNum(), 3);
                EXPECT_FLOAT_EQ(area->getPositionX(), 640);
                EXPECT_FLOAT_EQ(area->getValue(), 40);
            }
        }
    }
    ASSERT_EQ(seen.size(), 4u);
    const float ys[] = {150, 300, 450, 600};
    // Lower strips have the higher z order, so a nearer strip is drawn over the one behind it.
    const int zs[] = {8, 7, 6, 5};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(seen[i].y, ys[i]);
        EXPECT_EQ(seen[i].z, zs[i]);
        if (i > 0) {
            EXPECT_NEAR(seen[i].frame - seen[i - 1].frame, 18, 1); // 0.3 s
        }
    }
    EXPECT_TRUE(player->isDead());
}

// Death is recorded at once, but the result waits for the next frame. Several hits within one
// frame therefore open one overlay.
TEST_F(PlayerTest, DamageBeyondHealthEndsTheBattleOnceInTheNextFrame)
{
    startBattle();
    ASSERT_FLOAT_EQ(player->getHp(), 100);
    player->BeAttack(150);
    // Health stops at 0: 100 - 150 does not leave -50, and a further hit on a dead shooter changes
    // nothing.
    EXPECT_FLOAT_EQ(player->getHp(), 0);
    EXPECT_TRUE(player->isDead());
    player->BeAttack(10);
    EXPECT_FLOAT_EQ(player->getHp(), 0);
    EXPECT_TRUE(overlays.empty());

    app->step();
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0].first, Player::kLoseOverlay);
    eng::Node* overlay = layer->getChildByName("result");
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->getLocalZOrder(), 100);
    EXPECT_EQ(player->getResultShown(), 1);
    // The collider manager is taken out of the scene along with the loss.
    EXPECT_EQ(ColliderManager::getInstance()->getParent(), nullptr);
    ASSERT_FALSE(analytics::Tracker::calls().empty());
    EXPECT_EQ(analytics::Tracker::calls().back().operation, "failLevel");
    EXPECT_NE(analytics::Tracker::calls().back().text.find("1_2"), std::string::npos);

    // Dead: touches do nothing and nothing more opens.
    press(kField, 10);
    EXPECT_FALSE(player->isFireHeld());
    press(kSkill1);
    EXPECT_FALSE(player->isSkill1Armed());
    app->step(30);
    EXPECT_EQ(overlays.size(), 1u);
}

// A hit lowers the shooter from 38 to 36 and tints it red; body and gun take the colour over from
// the player node. Both effects must be undone after 0.1 s, or repeated hits would leave the
// shooter displaced.
TEST_F(PlayerTest, AHitDropsAndReddensTheShooterBriefly)
{
    startBattle();
    player->BeAttack(10);
    EXPECT_FLOAT_EQ(player->getPositionY(), 36);
    EXPECT_EQ(player->getColor(), eng::Color3B(255, 0, 0));
    EXPECT_EQ(player->getBody()->getDisplayedColor(), eng::Color3B(255, 0, 0));
    EXPECT_EQ(player->getGun()->getDisplayedColor(), eng::Color3B(255, 0, 0));
    app->advance(0.1);
    EXPECT_FLOAT_EQ(player->getPositionY(), 38);
    EXPECT_EQ(player->getColor(), eng::Color3B::white());
    EXPECT_EQ(player->getBody()->getDisplayedColor(), eng::Color3B::white());
    EXPECT_FLOAT_EQ(hpBar->getPercent(), 90);
}

TEST_F(PlayerTest, RecoverIsCappedAtFullHealth)
{
    startBattle();
    struct Case {
        float damage;
        float heal;
        float hp;
    };
    // Health runs on through the cases: 100 - 50 + 200 is capped at 100, then 100 - 30 + 10 = 80,
    // then 80 + 5 = 85.
    for (const Case& c : {Case{50, 200, 100}, Case{30, 10, 80}, Case{0, 5, 85}}) {
        player->BeAttack(c.damage);
        player->Recover(c.heal);
        EXPECT_FLOAT_EQ(player->getHp(), c.hp);
    }
    app->step();
    EXPECT_FLOAT_EQ(hpBar->getPercent(), 85);
}

// The hint needs a saved guide value of 1 and guideTreat still at 0; otherwise falling health asks
// for nothing.
TEST_F(PlayerTest, TheHealHintComesOnceWhenHealthFallsToFourFifths)
{
    struct Case {
        int guide;
        int guideTreat;
        int hints;
    };
    for (const Case& c : {Case{1, 0, 1}, Case{0, 0, 0}, Case{1, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "guide " << c.guide << " guideTreat " << c.guideTreat);
        calls.clear();
        startBattle({3001, -1, -1, -1, -1}, {{"guide", c.guide}, {"guideTreat", c.guideTreat}});
        // 100 - 19 = 81 is just above four fifths. The next point reaches exactly 80 and triggers
        // the hint, and the drop to 50 must not trigger it again.
        player->BeAttack(19);
        EXPECT_TRUE(calls.empty());
        player->BeAttack(1);
        player->BeAttack(30);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "createguidetreat"), c.hints);
    }
}

// A shot during a running recoil must not add a second movement, or rapid fire would push the
// shooter away from its resting place at (640, 38).
TEST_F(PlayerTest, TwoShotsWithinATenthOfASecondGiveOneRecoil)
{
    startBattle();
    player->FireShake(1.5f);
    app->step(2);
    EXPECT_LT(player->getPositionY(), 38);
    player->FireShake(1.5f);
    int frames = 0;
    // The frame limit ends the loop if the shaking should not stop, so the test fails instead of
    // hanging.
    while (player->isShaking() && frames < 60) {
        app->step();
        ++frames;
    }
    // 0.1 s is 6 frames; the limit of 8 counts the 2 already stepped and leaves 2 spare, while two
    // movements in a row would need about 12.
    EXPECT_LE(frames + 2, 8); // one 0.1 s movement, not two
    EXPECT_EQ(player->getPosition(), eng::Vec2(640, 38));
}

// A battle always has a gun that fires: with every slot empty (or naming guns the game does not
// know) the starting gun stands in slot 0.
TEST_F(PlayerTest, TheFirstFilledSlotIsTakenAndNoneGivesTheStartingGun)
{
    struct Case {
        std::vector<int> slots;
        int slot;
        int gun;
        std::vector<int> held;
    };
    // Unknown numbers count as empty: 3999 and 4100 are dropped to -1 and 3001 goes into slot 0.
    // In the third row the first filled slot is 2, so the battle starts there with 3003.
    const Case cases[] = {
        {{-1, -1, -1, -1, -1}, 0, 3001, {3001, -1, -1, -1, -1}},
        {{3999, -1, 4100, -1, -1}, 0, 3001, {3001, -1, -1, -1, -1}},
        {{-1, -1, 3003, 3001, -1}, 2, 3003, {-1, -1, 3003, 3001, -1}},
        {{3007, 3001, -1, -1, -1}, 0, 3007, {3007, 3001, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        startBattle(c.slots);
        EXPECT_EQ(player->getCurrentSlot(), c.slot);
        EXPECT_EQ(player->getGun()->GetGunNum(), c.gun);
        EXPECT_EQ(player->getGun()->getParent(), player.get());
        EXPECT_EQ(player->getGun()->getPosition(), eng::Vec2(0, 100));
        for (int i = 0; i < Player::kSlots; ++i) {
            EXPECT_EQ(player->getSlotGun(i), c.held[i]);
        }
        if (c.gun == kStartingGun) {
            const int coins = getSaved("Coin");
            press(kField, 60);
            EXPECT_LT(getSaved("Coin"), coins) << "the starting gun fires and spends";
            EXPECT_FALSE(childrenOf<Bullet>().empty());
            release(kField, 10);
        }
    }
}

// Changing guns gives new values to the one Gun object, so pointers to it stay valid. An empty
// slot (2) or one out of range (7, -1) still makes a sound but keeps the present gun, and the
// current slot reads 0 throughout.
TEST_F(PlayerTest, ChangingGunsPlaysTheSwitchSoundAndReArmsTheSameGun)
{
    startBattle({3001, 3003, -1, 3007, 3015}, {{"Skill_10", 1}, {"Skill_8", 1}});
    Gun* gun = player->getGun();
    struct Case {
        int slot;
        const char* sound;
        int gunAfter;
    };
    const Case cases[] = {
        {3, "Sounds/ChangeWapenLeft.mp3", 3007},   {2, "Sounds/ChangeWapenRight.mp3", 3007},
        {1, "Sounds/ChangeWapenRight.mp3", 3003},  {4, "Sounds/ChangeWapenLeft.mp3", 3015},
        {0, "Sounds/ChangeWapenRight.mp3", 3001},  {7, "Sounds/ChangeWapenRight.mp3", 3001},
        {-1, "Sounds/ChangeWapenRight.mp3", 3001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        player->ChangeGun(c.slot);
        // The count starts again after it is read, which is why the same sound can be expected
        // once in successive cases.
        EXPECT_EQ(played(c.sound), 1);
        EXPECT_EQ(player->getGun(), gun);
        EXPECT_EQ(gun->GetGunNum(), c.gunAfter);
        EXPECT_EQ(player->getCurrentSlot(), 0);
    }
    player->ChangeGun(3);
    EXPECT_EQ(gun->getPictureName(), "Gun3007.png");
    // The two saved skill levels alter the gun when it is armed: attack 12 becomes 12.24 and the
    // burst interval 0.5 becomes 0.495, while the shot interval stays at 0.1.
    EXPECT_FLOAT_EQ(gun->getAttack(), 12 * 1.02f);
    EXPECT_FLOAT_EQ(gun->getBurstInterval(), 0.5f * 0.99f);
    EXPECT_FLOAT_EQ(gun->getShotInterval(), 0.1f);
}

// Winning takes two calls, in the order used here: setCanFire(false) stops the gun, then
// setVicListener replaces the battle's touch handling with one that opens the result. The overlay
// receives the remaining health, 100 - 25 = 75.
TEST_F(PlayerTest, AfterVictoryTheFirstTouchOpensTheWinOverlayOnce)
{
    startBattle();
    player->BeAttack(25);
    app->step();
    player->setCanFire(false);
    player->setVicListener();
    app->tap(kField);
    app->step();
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0].first, Player::kWinOverlay);
    EXPECT_FLOAT_EQ(overlays[0].second, 75);
    ASSERT_TRUE(layer->getChildByName("result"));
    EXPECT_EQ(layer->getChildByName("result")->getLocalZOrder(), 100);
    EXPECT_EQ(analytics::Tracker::calls().back().operation, "finishLevel");
    EXPECT_NE(analytics::Tracker::calls().back().text.find("2"), std::string::npos);
    // The battle's controls are gone with the old listeners.
    EXPECT_FALSE(player->isFireHeld());
    // Later taps, on a skill button and on the field, must neither open a second result nor send a
    // second report.
    size_t reports = analytics::Tracker::calls().size();
    app->tap(kSkill1);
    app->tap({100, 600});
    app->step();
    EXPECT_EQ(overlays.size(), 1u);
    EXPECT_EQ(analytics::Tracker::calls().size(), reports);
    EXPECT_FALSE(player->isSkill1Armed());
}

// The victory may replace just the shooter's own touch handling: the key listener on the layer has
// to survive it. Until the result opens, the shooter swallows touches, even those over a button.
TEST_F(PlayerTest, AfterVictoryOtherListenersStayAndTheFirstTouchOnAButtonOnlyOpensTheResult)
{
    startBattle();
    int backKeys = 0;
    auto keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](eng::KeyCode, eng::Event*) { ++backKeys; };
    app->director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys.get(), layer.get());
    auto button = eng::ui::Button::create();
    button->setContentSize({200, 100});
    button->setPosition({1100, 600});
    int presses = 0;
    button->addTouchEventListener([&](eng::Ref*, eng::ui::Widget::TouchEventType t) {
        presses += t == eng::ui::Widget::TouchEventType::ENDED ? 1 : 0;
    });
    layer->addChild(button.get(), 10);
    app->step();

    player->setCanFire(false);
    player->setVicListener();
    app->keyRelease(eng::KeyCode::Back);
    app->step();
    EXPECT_EQ(backKeys, 1);
    // The tap hits the button squarely, yet it is spent on opening the result. The same tap
    // afterwards reaches the button, because the shooter is no longer modal.
    app->tap({1100, 600});
    app->step();
    EXPECT_EQ(overlays.size(), 1u);
    EXPECT_EQ(presses, 0);
    // The result covers the battle from here; the shooter no longer does.
    EXPECT_FALSE(player->isModal());
    app->tap({1100, 600});
    app->step();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(overlays.size(), 1u);
}

// The finger goes down before the victory and up after it, so the shooter does not get the
// release. setVicListener therefore has to clear the held fire itself.
TEST_F(PlayerTest, AFingerHeldThroughTheVictoryFiresNoMoreAndLeavesNothingHeld)
{
    startBattle();
    app->step(60);
    app->touchDown(0, kField);
    app->step(30);
    ASSERT_TRUE(player->isFireHeld());
    // The last zombie falls while the finger is down; the victory takes the touches.
    played("Sounds/SG2.mp3");
    player->setCanFire(false);
    player->setVicListener();
    EXPECT_FALSE(player->isFireHeld());
    app->step(80);
    EXPECT_EQ(played("Sounds/SG2.mp3"), 0) << "shots after the victory";
    // Its release goes to the victory, and the shooter holds no fire after it either.
    app->touchUp(0, kField);
    app->step(30);
    EXPECT_FALSE(player->isFireHeld());
}

// Between setCanFire(false) and setVicListener the touch is still tracked, so fire reads as held,
// but no shot follows from it.
TEST_F(PlayerTest, WonButNotYetTouchedTheGunIsNoLongerTriggered)
{
    startBattle();
    app->step(60);
    player->setCanFire(false);
    press(kField, 60);
    EXPECT_TRUE(player->isFireHeld());
    EXPECT_EQ(played("Sounds/SG2.mp3"), 0);
}

// The field touch saves guide02 at once, while the two calls follow about 2 s later, removal
// first: nothing at 1.9 s, both by 2.1 s.
TEST_F(PlayerTest, TheFirstFieldTouchOfTheTutorialAsksForTheNextHint)
{
    // While hints may not show (a story runs) the step is not taken: its hint could not follow.
    struct Case {
        bool allowed;
        int guide02;
        std::vector<std::string> calls;
    };
    for (const Case& c : {Case{true, 1, {"removeguide", "showguide 3"}}, Case{false, 0, {}}}) {
        SCOPED_TRACE(c.allowed ? "hints allowed" : "no hints yet");
        calls.clear();
        guidesAllowed = c.allowed;
        startBattle({3001, -1, -1, -1, -1}, {{"guide", 0}, {"guide02", 0}});
        press(kField);
        EXPECT_EQ(getSaved("guide02"), c.guide02);
        app->advance(1.9);
        EXPECT_TRUE(calls.empty());
        app->advance(0.2);
        EXPECT_EQ(calls, c.calls);
        release(kField);
    }
}

TEST_F(PlayerTest, ABattleOfAimFireAndSkillsAsksForNoMissingContent)
{
    startBattle({3001, 3003, -1, -1, -1}, {{"Coin", 1000}});
    // Cleared after the battle is set up, so the list holds names looked up during play.
    eng::FileUtils::getInstance().resetMissing();
    press(kField, 40);
    drag({900, 300}, 40);
    release({900, 300}, 10);
    player->ChangeGun(1);
    press(kField, 60);
    release(kField, 10);
    press(kSkill1);
    // Two moves, since the first creates the marker and the second places it.
    drag(kField);
    drag({600, 500});
    release({600, 500});
    press(kSkill3);
    // 120 frames are 2 s, enough for the four strips of skill 3 to appear. The hit after it brings
    // in the content of the lost battle's overlay as well.
    release(kSkill3, 120);
    player->BeAttack(500);
    app->step(5);
    for (const auto& name : eng::FileUtils::getInstance().getMissingNames()) {
        ADD_FAILURE() << "missing: " << name;
    }
}

// Frames are still stepped during the pause, so what is tested is that neither input nor cooldown
// time gets through, and that the cooldown continues from where it stood.
TEST_F(PlayerTest, WhileTheEngineIsPausedTouchesAndCooldownsStand)
{
    startBattle();
    press(kSkill2);
    drag(kField);
    release(kField);
    ASSERT_TRUE(player->isSkillCooling(2));
    float elapsed = player->getSkillElapsed(2);
    app->director().pause();
    press(kSkill1);
    EXPECT_FALSE(player->isSkill1Armed());
    drag({900, 300});
    // The angle was 0 from aiming at kField; a drag to (900, 300) that got through would turn it
    // to about -45.
    EXPECT_FLOAT_EQ(player->getAimAngle(), 0);
    release({900, 300});
    press(kField, 30);
    EXPECT_FALSE(player->isFireHeld());
    EXPECT_FLOAT_EQ(player->getSkillElapsed(2), elapsed);
    release(kField);
    app->director().resume();
    app->step(10);
    EXPECT_GT(player->getSkillElapsed(2), elapsed);
}

namespace {

// The fire finger decides: cancelled before the shooter has turned, the gun never starts; pressed
// again just after a release, the gun goes on firing.
TEST_F(PlayerTest, FireFollowsTheFingerThatIsDown)
{
    // Firing spends coins, so an unchanged amount shows that no shot was fired.
    startBattle({3001, -1, -1, -1, -1});
    const int coins = getSaved("Coin");
    app->touchDown(0, kField);
    app->step(1);
    // Cancelling after a single frame must also drop the start of fire that is still waiting for
    // the turn; the second that follows would expose a late start.
    app->director().getEventDispatcher().cancelAllTouches();
    app->advance(1.0);
    EXPECT_FALSE(player->isFireHeld());
    EXPECT_EQ(getSaved("Coin"), coins);

    press(kField, 30);
    // One frame is too short for the release's delayed stop to run, so it is still pending when
    // the next press arrives.
    release(kField, 1);
    press(kField, 30);
    EXPECT_TRUE(player->isFireHeld()) << "the earlier release's delayed stop does not stop the new press";
    release(kField, 30);
    EXPECT_FALSE(player->isFireHeld());
}

}  // namespace
