/*
 * Drives the logo scene frame by frame and checks its layout, its looping animations, the repair
 * of a half-done tutorial, the hidden back-key shortcut and the way to the menu. Tests first
 * prepare saved data through the fixture, then either run the scene and send it touches and keys,
 * or merely create it, since the repair happens during creation. Results are read from the node
 * tree, from the director and from the saved values. Saved data outlives a scene, so the table
 * tests write their inputs again for each row before creating the next one.
 */
#include "AppFixture.h"

#include <cmath>

#include "app/LoadingLayer.h"
#include "app/LogoScene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "menus/MenuLayer.h"

namespace {

class Logo : public AppFixture {
protected:
    // The pointer returned does not own the scene: it stays good while the director keeps the
    // scene, so a test must not use it after moving on to another one. A failed creation is
    // reported with EXPECT because gtest's ASSERT macros need a function returning void.
    LogoScene* runLogo()
    {
        auto logo = LogoScene::create();
        EXPECT_TRUE(logo);
        director().runWithScene(logo);
        return logo.get();
    }
    // A missing node, or one that is not a sprite, gives a text with its name instead of a null
    // access, so the failing comparison says which node was wanted.
    static std::string picture(eng::Node* scene, const char* name)
    {
        auto* sprite = dynamic_cast<eng::Sprite*>(scene->getChildByName(name));
        return sprite ? sprite->getPictureName() : "(no sprite " + std::string(name) + ")";
    }
    // Steps until frames frames have run since the scene started.
    void stepTo(int frames)
    {
        // Counts on from the director's total, so a target already reached adds no step; callers
        // have to ask for frames in ascending order.
        while (static_cast<int>(director().getTotalFrames()) < frames) {
            app().step(1);
        }
    }
};

TEST_F(Logo, NodesArePlacedAsTheScreenIsDrawn)
{
    launchedBefore();
    LogoScene* logo = runLogo();
    struct Row {
        const char* name;
        const char* picture;
        float x, y, scale;
        int z;
    } rows[] = {
        {"background", "LogoBg.jpg", 640, 360, 1, -1}, {"sparks", "Resourse/touming.png", 850, 150, 1, -1},
        {"title", "LogoTitle.png", 280, 600, 1.2f, 1}, {"titleGlow", "Resourse/touming.png", 280, 600, 0.85f, 2},
        {"start", "GameStart.png", 640, 330, 0.9f, 1}, {"startGlow", "Resourse/touming.png", 640, 330, 1, 2},
    };
    // With the count fixed at the table's six rows and each name looked up below, an extra child
    // in the scene fails the test as well as a missing one.
    ASSERT_EQ(logo->getChildrenCount(), std::size(rows));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        eng::Node* node = logo->getChildByName(r.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getPosition(), eng::Vec2(r.x, r.y));
        EXPECT_FLOAT_EQ(node->getScale(), r.scale);
        EXPECT_EQ(node->getLocalZOrder(), r.z);
        EXPECT_EQ(node->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
        // The start node is a button with one file per state, so its pictures are read from the
        // button instead of through picture().
        if (auto* button = dynamic_cast<eng::ui::Button*>(node)) {
            EXPECT_EQ(button->getNormalFile(), r.picture);
            EXPECT_EQ(button->getPressedFile(), "GameStart_Selected.png");
            EXPECT_EQ(button->getDisabledFile(), "GameStart.png");
        } else {
            EXPECT_EQ(picture(logo, r.name), r.picture);
        }
    }
    EXPECT_EQ(missingContent(), 0);
}

// Sparks loop 49 frames of 0.03 s; the two glows play their frames from 2 at 0.04 s, then
// pause 2 s on the last one.
TEST_F(Logo, AnimationsRunTheirFrames)
{
    launchedBefore();
    LogoScene* logo = runLogo();
    struct Row {
        // Rows sit just past or just before a change. Sparks: 49 x 0.03 = 1.47 s, or 88.2 frames,
        // so frame 88 shows the last picture and 89 the first again. The title glow has 23
        // pictures: the last comes at 22 x 0.04 = 0.88 s (frame 52.8), and the loop restarts at
        // 0.92 + 2 = 2.92 s (frame 175.2). The start glow has 19, giving 0.72 s (43.2) and 2.76 s
        // (165.6). Keep the rows sorted by frame, as stepTo cannot go back.
        int frame; // at 60 frames a second
        const char* node;
        const char* picture;
    } rows[] = {
        {1, "sparks", "huoxing1.png"},           {1, "titleGlow", "logoguang2.png"},
        {1, "startGlow", "kaishiguang2.png"},    {44, "startGlow", "kaishiguang20.png"},
        {54, "titleGlow", "logoguang24.png"},    {88, "sparks", "huoxing49.png"},
        {89, "sparks", "huoxing1.png"},          {120, "titleGlow", "logoguang24.png"},
        {120, "startGlow", "kaishiguang20.png"}, {167, "startGlow", "kaishiguang2.png"},
        {176, "titleGlow", "logoguang2.png"},
    };
    for (const auto& r : rows) {
        stepTo(r.frame);
        EXPECT_EQ(picture(logo, r.node), r.picture) << r.node << " at frame " << r.frame;
    }
    EXPECT_EQ(missingContent(), 0);
}

// An unfinished tutorial is rewound to the last checkpoint judged by "Mode_1_lv", "guide10" and
// "guide08"; a finished one is left alone. "guide15" is never touched.
TEST_F(Logo, TutorialCheckpointRepair)
{
    using Flags = std::vector<int>;
    struct Row {
        const char* name;
        int guide, level;
        Flags before; // guide01 ... guide15
        Flags after;
        // Only the level 1 row expects other amounts than the 77 and 3 saved beforehand: a rewind
        // to the very start also resets the money, while the later checkpoints leave it.
        int coin, diamond; // after
    } rows[] = {
        {"level 1", 0, 1, Flags(15, 1), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 5000, 5},
        {"level 2, guide10 done",
         0,
         2,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1},
         77,
         3},
        {"level 2, guide08 done",
         0,
         2,
         {0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0},
         {1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
         77,
         3},
        {"level 2, neither",
         0,
         2,
         {0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1},
         {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
         77,
         3},
        {"level 3",
         0,
         3,
         {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
         {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
         77,
         3},
        {"finished tutorial",
         1,
         1,
         {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
         {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
         77,
         3},
    };
    launchedBefore();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        setSaved("guide", r.guide);
        setSaved("Mode_1_lv", r.level);
        setSaved("Coin", 77);
        setSaved("Diamond", 3);
        char key[16];
        for (int i = 1; i <= 15; ++i) {
            std::snprintf(key, sizeof key, "guide%02d", i);
            // Element 0 holds guide01, hence the shift by one.
            setSaved(key, r.before[i - 1]);
        }
        // Creating the scene is enough to trigger the repair; it is not run, and no frame passes
        // before the values are read.
        ASSERT_TRUE(LogoScene::create());
        EXPECT_EQ(guideFlags(), r.after);
        EXPECT_EQ(saved("Coin"), r.coin);
        EXPECT_EQ(saved("Diamond"), r.diamond);
        EXPECT_EQ(saved("Mode_1_lv"), r.level);
    }
}

// Past the tutorial's levels the missions step is due, and once its reward was taken only the
// sign-in was left: the tutorial is over and nothing is rewound.
TEST_F(Logo, TheTutorialsLaterStepsAreRepairedToo)
{
    struct Row {
        const char* name;
        int level, guide20, guide21;
        // Expected values after the repair. At level 5 with guide20 unset, guide13, guide14 and
        // guide20 become 1 and the tutorial stays open; with guide20 already set, nothing changes.
        // A set guide21 closes the tutorial by setting guide, without filling in guide13 and
        // guide14.
        int guide, guide13, guide14, guide20After;
    } rows[] = {
        {"levels won, missions step never reached", 5, 0, 0, 0, 1, 1, 1},
        {"missions step", 4, 1, 0, 0, 0, 0, 1},
        {"missions step done, sign-in left", 4, 1, 1, 1, 0, 0, 1},
        {"sign-in left at level 1", 1, 1, 1, 1, 0, 0, 1},
    };
    launchedBefore();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        setSaved("guide", 0);
        setSaved("Mode_1_lv", r.level);
        setSaved("guide13", 0);
        setSaved("guide14", 0);
        setSaved("guide20", r.guide20);
        setSaved("guide21", r.guide21);
        setSaved("Coin", 77);
        ASSERT_TRUE(LogoScene::create());
        EXPECT_EQ(saved("guide"), r.guide);
        EXPECT_EQ(saved("guide13"), r.guide13);
        EXPECT_EQ(saved("guide14"), r.guide14);
        EXPECT_EQ(saved("guide20"), r.guide20After);
        // This matters most for the last row: level 1 would otherwise rewind and put the coins at
        // 5000, so 77 shows that guide21 is considered before the level.
        EXPECT_EQ(saved("Coin"), 77);
    }
}

class BackKey : public Logo {
protected:
    // The 15 numbered flags followed by three more make 18 values, which the tests compare with a
    // vector of 18 equal ones.
    static std::vector<int> shortcutFlags()
    {
        std::vector<int> flags = guideFlags();
        flags.push_back(saved("guide"));
        flags.push_back(saved("guide20"));
        flags.push_back(saved("guide21"));
        return flags;
    }
    // Each press and release pair gets a frame of its own, so repeated releases arrive one after
    // another and not within a single frame.
    void release(eng::KeyCode key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            app().keyPress(key);
            app().keyRelease(key);
            app().step(1);
        }
    }
};

TEST_F(BackKey, EighthReleaseMarksTheTutorialDone)
{
    launchedBefore();
    LogoScene* logo = runLogo();
    app().step(1);
    // The whole text is kept, so a write of any value before the eighth release would show, not
    // just a change in the flags.
    const std::string document = *readSaved("Zombe.json");
    // Enter and Menu must not count: if they did, the shortcut would already fire during the Back
    // releases and the count would not be 7.
    release(eng::KeyCode::Enter, 3);
    release(eng::KeyCode::Menu, 3);
    release(eng::KeyCode::Back, 7);
    EXPECT_EQ(logo->getBackKeyCount(), 7);
    EXPECT_EQ(*readSaved("Zombe.json"), document);

    release(eng::KeyCode::Back);
    EXPECT_EQ(shortcutFlags(), std::vector<int>(18, 1));
    // guideTreat lies outside the set the shortcut marks.
    EXPECT_EQ(saved("guideTreat"), 0);
    EXPECT_EQ(saved("Coin"), 5000);
    // The back key never leaves the logo scene.
    EXPECT_EQ(running(), logo);
    EXPECT_EQ(director().getNextScene(), nullptr);
}

// The count belongs to the scene: the logo scene the menu goes back to counts from 0 again.
TEST_F(BackKey, ANewLogoSceneCountsAgain)
{
    launchedBefore();
    LogoScene* logo = runLogo();
    app().step(1);
    // Five here and seven later make twelve, so a count carried over to the new scene would fire
    // the shortcut before the checks that expect it unused.
    release(eng::KeyCode::Back, 5);
    ASSERT_EQ(logo->getBackKeyCount(), 5);

    // The centre of the start button, as in the placement table; moving the button means changing
    // this point too.
    app().tap({640, 330});
    app().step(1);
    finishFade();
    // Waits out the loading cover's showing and fading, with 0.1 s to spare, before the menu's
    // back button is tapped.
    app().advance(LoadingLayer::kShowTime + LoadingLayer::kCoverFade + 0.1);
    ASSERT_NE(running()->getChildByName("menu"), nullptr);
    app().tap({60, 670}); // the menu's back button
    app().step(1);
    finishFade();
    auto* again = dynamic_cast<LogoScene*>(running());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getBackKeyCount(), 0);
    release(eng::KeyCode::Back, 7);
    EXPECT_EQ(again->getBackKeyCount(), 7);
    EXPECT_EQ(shortcutFlags(), std::vector<int>(18, 0));
    release(eng::KeyCode::Back);
    EXPECT_EQ(shortcutFlags(), std::vector<int>(18, 1));
    EXPECT_EQ(missingContent(), 0);
}

using StartButton = Logo;

// The alias gives these tests a suite name of their own while they share Logo's fixture.
TEST_F(StartButton, SlidingOffDoesNothing)
{
    launchedBefore();
    LogoScene* logo = runLogo();
    app().step(1);
    app().touchDown(0, {640, 330});
    app().step(3);
    app().touchMove(0, {100, 100});
    app().step(1);
    app().touchUp(0, {100, 100});
    // Ten more frames give a scene change started by mistake time to show up.
    app().step(10);
    EXPECT_EQ(running(), logo);
    EXPECT_EQ(director().getNextScene(), nullptr);
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(StartButton, ReleaseFadesToTheMenuUnderItsOverlay)
{
    launchedBefore();
    LogoScene* logo = runLogo();
    app().step(1);
    app().touchDown(0, {640, 330});
    app().step(5);
    // Holding the button for five frames must not leave the scene; the release does that.
    EXPECT_EQ(running(), logo);
    app().touchUp(0, {640, 330});
    app().step(1);
    // During the fade the transition is itself the running scene; the menu takes its place once
    // the fade has finished.
    auto* fade = dynamic_cast<eng::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), LogoScene::kMenuFade);
    // The check above ties the fade to the constant, and this one pins the constant's value, so
    // changing either is noticed.
    EXPECT_FLOAT_EQ(LogoScene::kMenuFade, 0.2f);

    finishFade();
    eng::Scene* menu = running();
    ASSERT_NE(menu, nullptr);
    // Compares the exact type, since a dynamic_cast would also accept a class derived from Scene.
    EXPECT_EQ(typeid(*menu), typeid(eng::Scene));
    ASSERT_EQ(menu->getChildrenCount(), 2u);
    auto* loading = dynamic_cast<LoadingLayer*>(menu->getChildByName("loading"));
    auto* layer = dynamic_cast<MenuLayer*>(menu->getChildByName("menu"));
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(loading->getLocalZOrder(), 1);
    EXPECT_EQ(layer->getLocalZOrder(), 0);
    // The overlay was added first.
    EXPECT_LT(loading->getOrderOfArrival(), layer->getOrderOfArrival());
    EXPECT_EQ(missingContent(), 0);
}

} // namespace
