/*
 * Plays sprite animations through an ActionManager at a fixed 60 steps a second and checks which
 * picture the sprite shows after given steps. One helper builds named frames, another runs the
 * animation and returns the name shown after each step, and the timing tests compare single
 * entries of that list. Step k is entry k - 1, which is why the tests subtract one from the steps
 * in their tables. The last test leaves timing aside and checks the animation cache, a shared
 * singleton.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"

namespace eng {
namespace {

// Frames without textures: the timing does not need pictures.
RefVector<SpriteFrame> makeFrames(int n)
{
    RefVector<SpriteFrame> frames;
    for (int i = 0; i < n; ++i) {
        // Each frame is one unit wider than the one before, so a sprite's content size tells which
        // frame it took: f0 is 10 wide, f3 is 13.
        RefPtr<SpriteFrame> f = SpriteFrame::create(nullptr, Rect(0, 0, 10 + i, 10), false, Vec2(), Size(10 + i, 10));
        f->setName("f" + std::to_string(i));
        frames.push_back(f);
    }
    return frames;
}

constexpr float kStep = 1.0f / 60.0f;

// Runs an animation at 60 frames a second; returns the frame name shown after each step.
std::vector<std::string> play(Sprite* sprite, Animation* animation, int steps, ActionManager& manager)
{
    // The caller owns the manager, so it can still ask afterwards whether the action has ended.
    manager.addAction(Animate::create(animation), sprite, false);
    std::vector<std::string> shown;
    for (int i = 0; i < steps; ++i) {
        manager.update(kStep);
        // The picture is read after the update, so the first entry holds the state at 1/60 s. A
        // sprite with no frame yet gives an empty name.
        shown.push_back(sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "");
    }
    return shown;
}

TEST(Animate, EachFrameShowsForItsDelayAndTheLastStays)
{
    RefPtr<Animation> anim = Animation::createWithSpriteFrames(makeFrames(4), 0.15f);
    RefPtr<Animate> probe = Animate::create(anim);
    EXPECT_FLOAT_EQ(probe->getDuration(), 0.6f);

    RefPtr<Sprite> sprite = Sprite::create();
    ActionManager manager;
    std::vector<std::string> shown = play(sprite, anim, 40, manager);
    // Step k (1-based) is at k/60 s: frame floor(k / 9) for 0.15 s = 9 steps.
    const std::pair<int, const char*> expected[] = {{1, "f0"},  {8, "f0"},  {9, "f1"},  {17, "f1"},
                                                    {18, "f2"}, {27, "f3"}, {35, "f3"}, {36, "f3"}, {40, "f3"}};
    for (auto [step, name] : expected) {
        EXPECT_EQ(shown[step - 1], name) << "after step " << step;
    }
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(sprite), 0u);  // done at step 36 = 0.6 s
    EXPECT_EQ(sprite->getContentSize(), Size(13, 10));
}

TEST(Animate, LoopsRepeatTheFramesAndRestoreBringsBackTheFirstPicture)
{
    RefVector<SpriteFrame> frames = makeFrames(3);
    RefPtr<SpriteFrame> original = SpriteFrame::create(nullptr, Rect(0, 0, 5, 5), false, Vec2(), Size(5, 5));
    original->setName("original");

    struct Case {
        unsigned loops;
        bool restore;
        int steps;
        std::vector<std::pair<int, std::string>> expected;  // (step, frame) pairs
    };
    // At 1/6 s a frame lasts 10 steps and a loop of three lasts 30. Two loops start over with f0
    // at step 30 and end at step 60 with f2 left standing; with restore set, step 30 ends the
    // single loop and puts back the sprite's own picture.
    const Case cases[] = {
        {2, false, 60, {{5, "f0"}, {10, "f1"}, {20, "f2"}, {30, "f0"}, {59, "f2"}, {60, "f2"}}},
        {1, true, 30, {{29, "f2"}, {30, "original"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        RefPtr<Animation> anim = Animation::createWithSpriteFrames(frames, 1.0f / 6.0f, c.loops);
        anim->setRestoreOriginalFrame(c.restore);
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(original);
        ActionManager manager;
        std::vector<std::string> shown = play(sprite, anim, c.steps, manager);
        for (const auto& [step, name] : c.expected) {
            EXPECT_EQ(shown[step - 1], name) << "after step " << step;
        }
    }
}

TEST(Animate, MissingFramesKeepTheirTimeAndNoAnimationIsHarmless)
{
    RefVector<SpriteFrame> frames = makeFrames(3);
    frames[1] = nullptr;
    RefPtr<Animation> anim = Animation::createWithSpriteFrames(frames, 0.1f);
    RefPtr<Sprite> sprite = Sprite::create();
    ActionManager manager;
    std::vector<std::string> shown = play(sprite, anim, 18, manager);
    EXPECT_EQ(shown[5], "f0");   // 0.1 s: the missing frame's slot keeps the picture
    EXPECT_EQ(shown[11], "f2");  // 0.2 s

    RefPtr<Animate> none = Animate::create(nullptr);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getDuration(), 0.0f);
    manager.addAction(none, sprite, false);
    manager.update(kStep);
    // Zero covers both actions: the first ended at step 18 (3 x 0.1 s), the empty one in its first
    // update.
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(sprite), 0u);
}

TEST(AnimationCacheTest, StoresByNameAndAnswersNullForUnknownNames)
{
    AnimationCache& cache = AnimationCache::getInstance();
    RefPtr<Animation> anim = Animation::createWithSpriteFrames(makeFrames(2), 0.03f);
    cache.addAnimation(anim, "ShootGun_Effect1");
    EXPECT_EQ(cache.getAnimation("ShootGun_Effect1"), anim.get());
    EXPECT_EQ(cache.getAnimation("nothing"), nullptr);
    // Removing the entry also keeps this name out of the shared cache for later tests.
    cache.removeAnimation("ShootGun_Effect1");
    EXPECT_EQ(cache.getAnimation("ShootGun_Effect1"), nullptr);
}

}  // namespace
}  // namespace eng
