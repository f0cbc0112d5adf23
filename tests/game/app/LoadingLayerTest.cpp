/*
 * Runs the loading overlay over the menu and over bare scenes, then walks the whole chain of
 * scenes by tapping their buttons. Time is counted in frames of a sixtieth of a second, so the
 * animation checks do not depend on the speed of the machine. The overlay covers the screen for
 * 3.6 s, then empties itself and starts the music, and tests that need the screen below must first
 * run past that point. Music is read from the app's recording audio device.
 */
#include "AppFixture.h"

#include <algorithm>
#include <functional>

#include "app/GameScene.h"
#include "app/LoadingLayer.h"
#include "app/LogoScene.h"
#include "app/MenuScene.h"
#include "app/UpgradeScene.h"
#include "battle/GameLayer.h"
#include "engine/platform/RecordingAudioDevice.h"
#include "engine/ui/Button.h"
#include "menus/MenuLayer.h"
#include "menus/UpgradeLayer.h"

namespace {

using Kind = eng::RecordingAudioDevice::Entry::Kind;

class Loading : public AppFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it empties the directory and creates the engine that the
        // saved game is then written for.
        AppFixture::SetUp();
        launchedBefore();
    }
    // The menu scene with its overlay, running; returns the overlay.
    LoadingLayer* runMenu()
    {
        auto scene = MenuScene::createScene();
        EXPECT_TRUE(scene);
        director().runWithScene(scene);
        // The scene owns the overlay and the director keeps the scene running, so the pointer is
        // only borrowed. It is null if there is no such child or it has another type.
        return dynamic_cast<LoadingLayer*>(scene->getChildByName("loading"));
    }
    // Lists the music started so far, with " loop" added to looping tracks. Unlike a take, this
    // leaves the entries in place, so a test that compares several screens has to clear the device
    // between them.
    std::vector<std::string> music()
    {
        std::vector<std::string> files;
        for (const auto& e : app().audio().entries()) {
            if (e.kind == Kind::Music) {
                files.push_back(e.file + (e.loop ? " loop" : ""));
            }
        }
        return files;
    }
    double seconds() const { return static_cast<double>(eng::Director::getInstance().getTotalFrames()) / 60.0; }
    // Runs up to a time measured from the director's first frame, not from the call, and does
    // nothing if that time has passed. The small margin keeps rounding from adding a frame: 0.05 s
    // is exactly 3 frames.
    void stepTo(double t)
    {
        while (seconds() + 1e-9 < t) {
            app().step(1);
        }
    }
};

TEST_F(Loading, OverlayIsBuiltOverTheMenu)
{
    LoadingLayer* loading = runMenu();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->cover, nullptr);
    // The same picture serves all three button states, so the cover looks no different when it is
    // pressed or disabled.
    EXPECT_EQ(loading->cover->getNormalFile(), "LogoBg.jpg");
    EXPECT_EQ(loading->cover->getPressedFile(), "LogoBg.jpg");
    EXPECT_EQ(loading->cover->getDisabledFile(), "LogoBg.jpg");
    EXPECT_EQ(loading->cover->getColor(), eng::Color3B::black());
    EXPECT_EQ(loading->cover->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_EQ(loading->cover->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(loading->cover->getLocalZOrder(), -1);
    EXPECT_EQ(loading->runner->getPosition(), eng::Vec2(640, 360));
    EXPECT_EQ(loading->runner->getLocalZOrder(), 1);
    EXPECT_EQ(loading->glow->getPictureName(), "loadingguang.png");
    EXPECT_EQ(loading->glow->getPosition(), eng::Vec2(640, 250));
    EXPECT_EQ(loading->glow->getLocalZOrder(), 0);
    const char* frames[] = {"l.png", "o.png", "a.png", "d.png", "i.png", "n.png", "g.png"};
    // The letters stand 35 apart from 535 to 745, which puts the fourth, "d", at 640, in the
    // middle of the 1280 wide screen and in line with the runner.
    for (int i = 0; i < LoadingLayer::kLetterCount; ++i) {
        EXPECT_EQ(loading->letters[i]->getPictureName(), frames[i]);
        EXPECT_EQ(loading->letters[i]->getPosition(), eng::Vec2(535.0f + 35.0f * static_cast<float>(i), 250));
        EXPECT_EQ(loading->letters[i]->getLocalZOrder(), 1);
    }
    EXPECT_EQ(missingContent(), 0);
}

// The runner's 14 frames are numbered with four digits and loop every 1.4 s.
TEST_F(Loading, RunnerLoopsItsFrames)
{
    LoadingLayer* loading = runMenu();
    struct Row {
        double t;
        const char* frame;
    } rows[] = {{0.05, "jianying0001.png"}, {0.95, "jianying0010.png"}, {1.05, "jianying0011.png"},
                {1.35, "jianying0014.png"}, {1.45, "jianying0001.png"}, {2.85, "jianying0001.png"}};
    // The samples lie in the middle of a 0.1 s picture, away from the moment of change. At 0.95 s
    // nine pictures are over and the tenth shows; 1.45 s and 2.85 s are 0.05 s into the second and
    // third rounds, so both show the first again.
    for (const auto& r : rows) {
        stepTo(r.t);
        EXPECT_EQ(loading->runner->getPictureName(), r.frame) << "at " << r.t << " s";
    }
}

// Each letter jumps 10 up in 0.1 s and back in 0.05 s, 0.1 s after the letter to its left; the
// word jumps again every 2.15 s.
TEST_F(Loading, LettersBounceLeftToRight)
{
    LoadingLayer* loading = runMenu();
    // Long enough for "l" to start its second jump, after about 2.15 s, and too short for a third.
    constexpr int kFrames = 2 * 60 + 30;  // 2.5 s
    std::vector<std::vector<int>> rises(LoadingLayer::kLetterCount);
    std::vector<float> highest(LoadingLayer::kLetterCount, 0);
    std::vector<float> before(LoadingLayer::kLetterCount, 250);
    for (int frame = 1; frame <= kFrames; ++frame) {
        app().step(1);
        for (int i = 0; i < LoadingLayer::kLetterCount; ++i) {
            float y = loading->letters[i]->getPositionY();
            EXPECT_GE(y, 249.99f);
            EXPECT_LE(y, 260.01f);
            // A rise is the frame in which a letter leaves its resting height of 250; the frames
            // that follow on the way up do not count, because the letter was already above it.
            if (before[i] < 250.01f && y > 250.01f) {
                rises[i].push_back(frame);
            }
            highest[i] = std::max(highest[i], y);
            before[i] = y;
        }
    }
    for (int i = 0; i < LoadingLayer::kLetterCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(highest[i], 260, 0.01);
        EXPECT_EQ(loading->letters[i]->getPositionX(), 535.0f + 35.0f * static_cast<float>(i));
        if (i > 0) {
            ASSERT_FALSE(rises[i].empty());
            // The delay of 0.1 s is 6 frames; one frame either way is allowed because a start can
            // only be seen at a whole frame.
            EXPECT_NEAR(rises[i][0] - rises[i - 1][0], 6, 1);
        }
    }
    // "l" starts again after 2.15 s (129 frames).
    ASSERT_EQ(rises[0].size(), 2u);
    EXPECT_NEAR(rises[0][1] - rises[0][0], 129, 1);
}

// For 3.6 s the cover takes every touch; then the animations are gone, the menu music plays and
// the overlay is empty, and the menu answers.
TEST_F(Loading, MenuIsCoveredForItsFirstSeconds)
{
    LoadingLayer* loading = runMenu();
    eng::Scene* menu = running();
    // The centre map card opens the level list; its first level opens the upgrade hub.
    const eng::Vec2 levels{640, 330};
    const eng::Vec2 level1{512, 390};
    for (double t : {0.5, 2.9, 3.3}) {
        stepTo(t);
        app().tap(levels);
        app().step(2);
        EXPECT_EQ(running(), menu) << "tapped at " << t << " s";
        // A scene change asked for by the tap could still be waiting for the next frame, so the
        // queued scene is checked as well as the running one.
        EXPECT_EQ(director().getNextScene(), nullptr);
    }
    stepTo(3.1);
    EXPECT_EQ(loading->runner, nullptr);
    EXPECT_EQ(loading->glow, nullptr);
    ASSERT_EQ(loading->getChildrenCount(), 1u);  // the fading cover
    EXPECT_LT(loading->getChildren()[0]->getOpacity(), 255);
    stepTo(3.55);
    EXPECT_TRUE(music().empty());

    // Silence at 3.55 s and music at 3.65 s pin the end of the overlay to the 0.1 s around 3.6 s.
    stepTo(3.65);
    EXPECT_EQ(music(), std::vector<std::string>{"Sounds/UIBGM.mp3 loop"});
    EXPECT_EQ(loading->getChildrenCount(), 0u);
    // The emptied overlay stays in the scene and must no longer stop touches, which the two taps
    // below show.
    EXPECT_EQ(loading->getParent(), menu);

    app().tap(levels);
    app().step(1);
    app().tap(level1);
    app().step(1);
    auto* fade = dynamic_cast<eng::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.2f);
    EXPECT_NE(dynamic_cast<UpgradeScene*>(fade->getInScene()), nullptr);
    EXPECT_EQ(missingContent(), 0);
}

// The overlay picks the music by the layers beside it.
TEST_F(Loading, MusicFollowsTheScreenBelow)
{
    struct Row {
        const char* sibling;
        std::vector<std::string> music;
    } rows[] = {{"menu", {"Sounds/UIBGM.mp3 loop"}}, {"game", {"Sounds/BGM.mp3 loop"}}, {"other", {}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.sibling);
        // music() returns everything recorded since the last clear, so the track of the row before
        // would otherwise be counted again.
        app().audio().clear();
        auto scene = eng::Scene::create();
        scene->addChild(LoadingLayer::create(), 1, "loading");
        // A plain layer with the right name is enough, so the choice rests on the name and not on
        // the type. It is added after the overlay, which therefore cannot make the choice when it
        // is created.
        scene->addChild(eng::Layer::create(), 0, r.sibling);
        director().replaceScene(scene);
        app().advance(3.7);
        EXPECT_EQ(music(), r.music);
        EXPECT_EQ(scene->getChildByName("loading")->getChildrenCount(), 0u);
    }
}

TEST_F(Loading, SceneFactoriesAssembleTheirLayers)
{
    auto menu = MenuScene::create();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<MenuLayer*>(menu->getChildren()[0].get()), nullptr);
    // create() gives the menu layer alone and without a name; the scene from createScene() is the
    // one that has the "loading" overlay.
    EXPECT_EQ(menu->getChildren()[0]->getName(), "");
    EXPECT_EQ(menu->getChildren()[0]->getLocalZOrder(), 0);

    auto upgrade = UpgradeScene::create();
    ASSERT_TRUE(upgrade);
    ASSERT_EQ(upgrade->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<UpgradeLayer*>(upgrade->getChildren()[0].get()), nullptr);
    EXPECT_EQ(upgrade->getChildren()[0]->getLocalZOrder(), 0);

    auto game = GameScene::createScene();
    ASSERT_TRUE(game);
    // Compares the exact type, since a dynamic_cast would also accept a class derived from Scene.
    EXPECT_EQ(typeid(*game), typeid(eng::Scene));
    ASSERT_EQ(game->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<GameLayer*>(game->getChildByName("game")), nullptr);
    EXPECT_EQ(game->getChildByName("game")->getLocalZOrder(), 0);
}

// Logo, menu, upgrade hub, battle and back to the menu, each through its fade.
TEST_F(Loading, TheChainOfScenes)
{
    director().runWithScene(LogoScene::create());
    app().step(1);
    auto menuWithOverlay = [](eng::Scene* s) {
        return dynamic_cast<MenuLayer*>(s->getChildByName("menu")) && dynamic_cast<LoadingLayer*>(s->getChildByName("loading"));
    };
    // The hub is known by its scene class, while the menu and the battle are known by their named
    // layers; the battle runs in a plain Scene, whose type says nothing.
    auto upgradeHub = [](eng::Scene* s) { return dynamic_cast<UpgradeScene*>(s) != nullptr; };
    auto battle = [](eng::Scene* s) { return dynamic_cast<GameLayer*>(s->getChildByName("game")) != nullptr; };
    struct Step {
        const char* button;
        eng::Vec2 tap;
        float fade;
        std::function<bool(eng::Scene*)> arrived;
        // The 3.7 s after reaching the menu outlast the overlay's 3.6 s; without them the cover
        // would take the next row's tap.
        double wait;  // after the fade
        std::function<void()> before = {};
    } steps[] = {{"start", {640, 330}, 0.2f, menuWithOverlay, 3.7},
                 // The centre map card opens the level list; level 1 opens the hub.
                 {"levels", {512, 390}, 0.2f, upgradeHub, 0, [this] {
                      app().tap({640, 330});
                      app().step(1);
                  }},
                 // The starting gun, as the weapons panel saves it on first use.
                 {"fight", {1145, 93}, 0.5f, battle, 0,
                  [] { writeSaved("OwnList.json", "[{\"ID\":3001,\"Equiped\":0}]"); }},
                 // The won battle's result overlay, its back button.
                 {"back to menu", {840, 200}, 0.5f, menuWithOverlay, 3.7, [this] {
                      auto* game = dynamic_cast<GameLayer*>(running()->getChildByName("game"));
                      ASSERT_NE(game, nullptr);
                      game->getPlayer()->setVicListener();
                      app().tap({640, 400});
                      app().advance(0.6);
                  }}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button);
        // Rows that need no preparation leave the function empty, and calling an empty
        // std::function throws.
        if (s.before) {
            s.before();
        }
        app().tap(s.tap);
        // The tap only asks for the new scene; after one frame the fade is the running scene and
        // can be examined.
        app().step(1);
        auto* fade = dynamic_cast<eng::TransitionFade*>(running());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), s.fade);
        // Gives up after 2 s of frames, well beyond the longest fade of 0.5 s, so a fade that
        // never ends fails the next check instead of hanging the test.
        finishFade();
        ASSERT_EQ(dynamic_cast<eng::TransitionFade*>(running()), nullptr);
        EXPECT_TRUE(s.arrived(running()));
        app().advance(s.wait);
    }
    EXPECT_EQ(missingContent(), 0);
}

}  // namespace
