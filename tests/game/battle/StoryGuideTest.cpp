// Story dialogues hold the waves back until their last line; tutorial pointers appear in the
// order of the tutorial's steps; the pointer animations by kind.

#include "BattleFixture.h"

#include "battle/NewPlayerGuide.h"
#include "engine/actions/Animate.h"
#include "engine/scene/SpriteFrameCache.h"

using BattleStory = BattleFixture;

namespace {

using Touch = eng::ui::Widget::TouchEventType;

} // namespace

TEST_F(BattleStory, AStoryHoldsTheWavesAndHintsUntilItsLastLine)
{
    // Starts from a save with the tutorial finished, then puts guide02 and guideTreat back to 0,
    // so hints are still waiting while the story runs and the check on getGuidesAllowed covers a
    // save that has some to show.
    auto values = tutorialDone();
    values["guide02"] = 0;
    values["Mode_1_lv"] = 1;
    values["guideTreat"] = 0;
    startBattle(4, 1, values); // level index 19: seven lines
    GameLayer* game = battle();
    StoryLayer* story = game->getStoryLayer();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->getLocalZOrder(), 100);
    EXPECT_FALSE(game->getGuidesAllowed());
    EXPECT_EQ(story->getDialogue()->getPictureName(), "Story_19_1.png");
    // Five seconds is longer than the three that are enough for a first spawn once the story is
    // over, so a count of 0 here means the waves are held, not merely slow to start.
    app->advance(5);
    EXPECT_FALSE(game->getEnemyCreator()->isSpawning());
    EXPECT_EQ(game->getEnemyCreator()->getSpawnedCount(), 0);

    for (int tap = 1; tap <= 6; ++tap) {
        tapOn(story->getTouchArea());
        EXPECT_EQ(story->getLine(), tap + 1);
    }
    EXPECT_EQ(story->getDialogue()->getPictureName(), "Story_19_7.png");
    EXPECT_FALSE(story->isCompleted());
    // Checked before the closing tap so that the frame's absence afterwards shows a release, not a
    // picture that was never loaded.
    EXPECT_TRUE(eng::SpriteFrameCache::getInstance().hasSpriteFrame("Story_19_7.png"));
    tapOn(story->getTouchArea());
    EXPECT_TRUE(story->isCompleted());
    EXPECT_TRUE(story->getChildren().empty());
    // Its pictures are let go at once, not held through the battle.
    EXPECT_FALSE(eng::SpriteFrameCache::getInstance().hasSpriteFrame("Story_19_7.png"));
    // Completion empties the layer but leaves it attached to the battle.
    EXPECT_EQ(story->getParent(), game);
    EXPECT_TRUE(game->getGuidesAllowed());
    EXPECT_TRUE(game->getEnemyCreator()->isSpawning());
    EXPECT_EQ(DataManager::getInstance().GetStoryShowedState(19), 1);
    app->advance(3);
    EXPECT_GT(game->getEnemyCreator()->getSpawnedCount(), 0);
    EXPECT_EQ(missing(), 0);

    // Seen once in this run: the same level again has none.
    scene = GameScene::createScene();
    app->director().runWithScene(scene.get());
    app->step(1);
    // The battle is asked for again because game and story point into the earlier scene.
    EXPECT_EQ(battle()->getStoryLayer(), nullptr);
    EXPECT_TRUE(battle()->getGuidesAllowed());
}

TEST_F(BattleStory, SpeakersAreLitByLineCode)
{
    startBattle(1, 2);
    auto story = StoryLayer::create();
    battle()->addChild(story.get(), 100);
    story->CreatDialogue(7, 1);
    // The cases run in order on one layer, so each code has to overwrite the colours and
    // visibility the previous one left. Code 71 comes first, before another code has shown the
    // right character. The right colour is compared only when rightShown is true, so the empty
    // colour in that row is not checked.
    struct Case {
        int code;
        eng::Color3B left;
        bool rightShown;
        eng::Color3B right;
    } cases[] = {
        {71, StoryLayer::kSpeaking, false, {}},
        {72, StoryLayer::kListening, true, StoryLayer::kUnrevealed},
        {82, StoryLayer::kListening, true, StoryLayer::kSpeaking},
        {81, StoryLayer::kSpeaking, true, StoryLayer::kListening},
        {304, StoryLayer::kListening, true, StoryLayer::kSpeaking},
        {305, StoryLayer::kSpeaking, true, StoryLayer::kListening},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        story->SetCharacterState(c.code);
        EXPECT_EQ(story->getLeftCharacter()->getColor(), c.left);
        EXPECT_EQ(story->getRightCharacter()->isVisible(), c.rightShown);
        if (c.rightShown) {
            EXPECT_EQ(story->getRightCharacter()->getColor(), c.right);
        }
    }
    // A negative horizontal scale mirrors the picture; the check comes after the loop to show that
    // no line code resets it.
    EXPECT_EQ(story->getLeftCharacter()->getScaleX(), -1);
    // A level with no dialogue, such as 2, gives 0 lines, and so do 0 and 31, the numbers just
    // outside the lowest and highest levels that have lines here.
    struct Lines {
        int level, lines;
    } lines[] = {{1, 5},  {2, 0},  {7, 5},  {8, 3},  {12, 6}, {13, 6}, {14, 3},
                 {16, 3}, {19, 7}, {25, 3}, {30, 5}, {0, 0},  {31, 0}};
    for (const Lines& l : lines) {
        EXPECT_EQ(StoryLayer::GetDiaSize(l.level), l.lines) << l.level;
    }
    EXPECT_EQ(missing(), 0);
}

TEST_F(BattleStory, FirstBattleHintsComeInTheTutorialsOrder)
{
    auto values = tutorialDone();
    values["guide"] = 0;
    values["guide02"] = 0;
    values["guide03"] = 0;
    values["guideTreat"] = 0;
    values["Mode_1_lv"] = 1;
    // Level 1 has a five-line story, which would hold the hints back; marking it as seen before
    // the battle starts lets them appear at once.
    DataManager::getInstance().SetStoryShowedState(1);
    startBattle(1, 1, values);
    GameLayer* game = battle();
    app->step(1);
    ASSERT_TRUE(game->isGuideCreated());
    ASSERT_NE(game->getHintPicture(), nullptr);
    EXPECT_EQ(game->getHintPicture()->getPictureName(), "guide2.png");
    ASSERT_NE(game->getGuideHand(), nullptr);
    EXPECT_EQ(game->getGuideHand()->getKind(), 4);
    // On the 1280 x 720 view this is about (896, 432).
    EXPECT_EQ(game->getGuideHand()->getPosition(), eng::Vec2(0.7f * 1280, 0.6f * 720));

    // The shooter's next step: the swipe is done, the firing hint shows for 2 s.
    game->removeguide();
    // Only the hand goes here. The picture has to stay, because showguide changes the existing one
    // and does nothing once it is gone.
    EXPECT_EQ(game->getGuideHand(), nullptr);
    game->showguide(3);
    EXPECT_EQ(game->getHintPicture()->getPictureName(), "guide3.png");
    // The step is saved as soon as its hint shows, not when the picture leaves two seconds later.
    EXPECT_EQ(getSaved("guide03"), 1);
    app->advance(2.1);
    EXPECT_EQ(game->getHintPicture(), nullptr);
    game->showguide(3); // no picture left: nothing
    EXPECT_EQ(game->getHintPicture(), nullptr);

    // Hurt: the heal hint, gone with the first heal.
    game->getPlayer()->BeAttack(30);
    game->createguidetreat();
    ASSERT_NE(game->getTreatPicture(), nullptr);
    EXPECT_EQ(game->getTreatPicture()->getPictureName(), "guide13.png");
    ASSERT_NE(game->getTreatHand(), nullptr);
    EXPECT_EQ(game->getTreatHand()->getKind(), 5);
    // The hand hangs on the button, not on the battle layer, so clearing the hint has to take it
    // off there.
    EXPECT_EQ(game->getTreatHand()->getParent(), game->getDiamondBtn());
    // The handler is called directly with a null sender, so it must not depend on which widget
    // sent the event.
    game->CallBack_DiamondBtn(nullptr, Touch::ENDED);
    EXPECT_EQ(getSaved("guideTreat"), 1);
    EXPECT_EQ(game->getTreatPicture(), nullptr);
    EXPECT_EQ(game->getTreatHand(), nullptr);
    EXPECT_EQ(missing(), 0);
}

TEST_F(BattleStory, SecondBattleHintsLeadFromTheSecondGunToTheFirstSkill)
{
    auto values = tutorialDone();
    values["guide"] = 0;
    values["guide11"] = 0;
    values["guide12"] = 0;
    values["guideTreat"] = 0;
    values["Mode_1_lv"] = 2;
    // Gun 3002 sits at index 1, the same zero-based index as the weapon button tapped below.
    startBattle(1, 2, values, {3001, 3002, -1, -1, -1});
    GameLayer* game = battle();
    app->step(1);
    ASSERT_NE(game->getHintPicture(), nullptr);
    EXPECT_EQ(game->getHintPicture()->getPictureName(), "guide8.png");
    ASSERT_NE(game->getGuideHand(), nullptr);
    EXPECT_EQ(game->getGuideHand()->getKind(), 2);
    EXPECT_EQ(game->getGuideHand()->getRotation(), 90);

    tapOn(game->getWeaponButton(1));
    EXPECT_EQ(getSaved("guide11"), 1);
    // One tap saves the finished step, swaps the picture and replaces the hand of kind 2 with one
    // of kind 6.
    EXPECT_EQ(game->getHintPicture()->getPictureName(), "guide4.png");
    ASSERT_NE(game->getGuideHand(), nullptr);
    EXPECT_EQ(game->getGuideHand()->getKind(), 6);
    EXPECT_EQ(game->getGuideHand()->getLocalZOrder(), 15);
    // Gives the new hint time to run, so that pictures it looks up on the way are included in the
    // missing count.
    app->advance(1);
    EXPECT_EQ(missing(), 0);
}

TEST_F(BattleStory, PointerKindsPlayTheirFramesOrNothing)
{
    // No battle is started in this test, so the sheets holding the pointer frames are loaded by
    // hand.
    for (const char* sheet : {"btn_Effect.plist", "jt_Effect.plist", "shou_Effect.plist", "bowen_Effect.plist"}) {
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    }
    // A frame count of 0 marks a kind that is checked only for its still picture; its null last
    // name is never compared.
    struct Case {
        int kind;
        size_t frames;
        const char* last;
    } cases[] = {{1, 11, "tishikuang0011.png"},
                 {2, 11, "jiantou0011.png"},
                 {3, 11, "shou0011.png"},
                 {5, 10, "bowen0010.png"},
                 {4, 0, nullptr},
                 {6, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto guide = NewPlayerGuide::createWithInfo(c.kind);
        ASSERT_TRUE(guide);
        ASSERT_NE(guide->getSprite(), nullptr);
        if (c.frames > 0) {
            ASSERT_NE(guide->getAnimation(), nullptr);
            // Stops the test on a wrong count, since calling back() on an empty list is undefined.
            ASSERT_EQ(guide->getAnimation()->getFrames().size(), c.frames);
            ASSERT_NE(guide->getAnimation()->getFrames().back(), nullptr);
            EXPECT_EQ(guide->getAnimation()->getFrames().back()->getName(), c.last);
        } else {
            EXPECT_EQ(guide->getSprite()->getPictureName(), "shou001.png");
        }
    }
    // A kind beyond those handled still gives an object, only without children, so callers get no
    // null.
    auto empty = NewPlayerGuide::createWithInfo(7);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->getChildren().empty());
    EXPECT_EQ(missing(), 0);
}
