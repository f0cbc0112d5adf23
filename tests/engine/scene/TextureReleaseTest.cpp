// What the picture caches keep across scene changes, on the real director and the software
// device: a scene's pictures go once the next scene has taken over, unless the new scene uses
// them or loaded them for later; a sheet's picture is decoded when the sheet is first used;
// sheets loaded later fill their frames over the following frames.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GraphicsFixture.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/testing/HeadlessApp.h"

namespace eng {
namespace {

using namespace testing_support;

// Pictures of 16 x 16 in one colour, sheets of one 16 x 16 frame on a 32 x 16 picture.
class SceneTextures : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        dir_ = (std::filesystem::temp_directory_path() /
                ("zerav_scene_textures_" + std::to_string(getpid()) + "_" + std::to_string(counter++)))
                   .string() +
               "/";
        std::filesystem::create_directories(dir_);
        HeadlessOptions options;
        options.searchPaths = {dir_};
        options.writableDir = dir_ + "writable";
        app_ = std::make_unique<HeadlessApp>(options);
        SpriteFrameCache::getInstance().removeSpriteFrames();
        AnimationCache::getInstance().removeAllAnimations();
        for (auto [name, colour] : {std::pair{"a", kRed}, {"b", kBlue}, {"shared", kGreen}}) {
            writePicture(std::string(name) + ".png", 16, 16, colour);
        }
        for (auto [name, colour] : {std::pair{"SA", kYellow}, {"SB", kWhite}, {"SL", kBlue}}) {
            writeSheet(name, colour);
        }
    }

    void TearDown() override
    {
        app_.reset();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        AnimationCache::getInstance().removeAllAnimations();
        FileUtils::getInstance().resetMissing();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    void writePicture(const std::string& name, int w, int h, Color4B colour)
    {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = colour.r;
            rgba[i + 1] = colour.g;
            rgba[i + 2] = colour.b;
            rgba[i + 3] = colour.a;
        }
        ASSERT_TRUE(savePng(dir_ + name, w, h, rgba));
    }
    // X.plist with the frame "x.png" (lower case), on X.png.
    void writeSheet(const std::string& stem, Color4B colour)
    {
        writePicture(stem + ".png", 32, 16, colour);
        std::string frame = stem;
        for (char& c : frame) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        std::ofstream(dir_ + stem + ".plist") << sheetText({{frame + ".png", 0, 0, 16, 16}}, stem + ".png", 32, 16);
    }

    static RefPtr<Scene> sceneWith(const std::function<void(Scene&)>& build)
    {
        RefPtr<Scene> scene = Scene::create();
        build(*scene);
        return scene;
    }
    static Sprite* add(Scene& scene, RefPtr<Sprite> sprite, float x)
    {
        sprite->setPosition(x, 100);
        scene.addChild(sprite);
        return sprite.get();
    }
    static Sprite* addFrame(Scene& scene, const std::string& plist, const std::string& frame, float x)
    {
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist);
        return add(scene, Sprite::createWithSpriteFrameName(frame), x);
    }
    static Texture* cached(const std::string& file) { return TextureCache::getInstance().getTextureForKey(file); }
    static bool sheetLoaded(const std::string& plist)
    {
        return SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(plist);
    }
    // The screen pixel at design coordinates (y up).
    Color4B pixel(float x, float y)
    {
        std::vector<uint8_t> rgba = director().getGraphicsDevice()->readPixels();
        return rgbaAt(rgba, 1280, static_cast<int>(x), 719 - static_cast<int>(y));
    }
    // Runs frames until no scene change is under way.
    void settle()
    {
        for (int i = 0; i < 120 && (director().isInTransition() || director().getNextScene()); ++i) {
            app_->step(1);
        }
        app_->step(1);
    }
    void replace(Scene* scene, bool fade)
    {
        director().replaceScene(fade ? TransitionFade::create(0.2f, scene).get() : scene);
    }
    // The scene the tests start from: a.png, shared.png and the frame of SA.
    RefPtr<Scene> sceneA()
    {
        return sceneWith([](Scene& s) {
            add(s, Sprite::create("a.png"), 100);
            add(s, Sprite::create("shared.png"), 200);
            addFrame(s, "SA.plist", "sa.png", 300);
        });
    }

    Director& director() { return app_->director(); }
    HeadlessApp& app() { return *app_; }

private:
    std::string dir_;
    std::unique_ptr<HeadlessApp> app_;
};

TEST_F(SceneTextures, TheGoneScenesPicturesAreReleasedWhatTheNewSceneShowsStays)
{
    for (bool fade : {false, true}) {
        SCOPED_TRACE(fade ? "through a fade" : "replaced at once");
        director().reset();
        director().setGraphicsDevice(createSdlHeadlessDevice(1280, 720));
        director().setFixedStep(1.0 / 60);
        director().runWithScene(sceneA());
        app().step(2);
        ASSERT_TRUE(cached("a.png") && cached("SA.png"));

        // The new scene shows a texture of the old one it did not ask the cache for again.
        Sprite* shared = nullptr;
        RefPtr<Scene> b = sceneWith([&](Scene& s) {
            shared = add(s, Sprite::createWithTexture(cached("shared.png")), 200);
            add(s, Sprite::create("b.png"), 400);
            addFrame(s, "SB.plist", "sb.png", 500);
        });
        replace(b, fade);
        if (fade) {
            app().step(3);
            // The old scene still shows in the first half of the fade.
            EXPECT_TRUE(cached("a.png"));
        }
        settle();

        EXPECT_EQ(cached("a.png"), nullptr);
        EXPECT_EQ(cached("SA.png"), nullptr);
        EXPECT_FALSE(sheetLoaded("SA.plist"));
        EXPECT_FALSE(SpriteFrameCache::getInstance().hasSpriteFrame("sa.png"));
        // One texture of shared.png, the one the new scene's sprite shows.
        EXPECT_EQ(cached("shared.png"), shared->getTexture());
        EXPECT_TRUE(cached("b.png") && cached("SB.png"));
        EXPECT_EQ(TextureCache::getInstance().getTextureCount(), 3u);
        EXPECT_EQ(TextureCache::getInstance().getTextureBytes(), static_cast<size_t>(16 * 16 + 16 * 16 + 32 * 16) * 4);
        EXPECT_EQ(pixel(200, 100), kGreen);
        EXPECT_EQ(pixel(500, 100), kWhite);
        EXPECT_EQ(FileUtils::getInstance().getMissingCount(), 0);
    }
}

// What the new scene loaded while it was built is kept though nothing shows it yet: a sheet for
// later and an animation stored by name. The old scene's stored animation goes.
TEST_F(SceneTextures, WhatTheNewSceneLoadedForLaterStays)
{
    AnimationCache& animations = AnimationCache::getInstance();
    director().runWithScene(sceneWith([](Scene& s) {
        addFrame(s, "SA.plist", "sa.png", 300);
        RefVector<SpriteFrame> list{RefPtr<SpriteFrame>(SpriteFrameCache::getInstance().getSpriteFrameByName("sa.png"))};
        AnimationCache::getInstance().addAnimation(Animation::createWithSpriteFrames(list, 0.1f).get(), "old");
    }));
    app().step(2);

    RefPtr<Scene> b = sceneWith([](Scene& s) {
        addFrame(s, "SB.plist", "sb.png", 500);
        SpriteFrameCache& frames = SpriteFrameCache::getInstance();
        frames.addSpriteFramesWithFile("SL.plist");
        RefVector<SpriteFrame> list{RefPtr<SpriteFrame>(frames.getSpriteFrameByName("sb.png"))};
        AnimationCache::getInstance().addAnimation(Animation::createWithSpriteFrames(list, 0.1f).get(), "new");
    });
    replace(b, true);
    b = nullptr;
    settle();

    EXPECT_FALSE(sheetLoaded("SA.plist"));
    EXPECT_EQ(animations.getAnimationCount(), 1u);
    EXPECT_NE(animations.getAnimation("new"), nullptr);
    EXPECT_TRUE(sheetLoaded("SL.plist"));
    // Used a while later, as a scene does when something appears.
    app().step(30);
    log::startCapture();
    Sprite* later = add(*director().getRunningScene(), Sprite::createWithSpriteFrameName("sl.png"), 700);
    EXPECT_EQ(log::takeCaptured().find("loaded again"), std::string::npos);
    app().step(1);
    EXPECT_NE(later->getTexture(), nullptr);
    EXPECT_EQ(pixel(700, 100), kBlue);
    EXPECT_EQ(FileUtils::getInstance().getMissingCount(), 0);
}

// A scene built again after another one shows its pictures again, and a frame of a released
// sheet asked for by name brings the sheet back. No frame the cache hands out points at a
// texture the cache let go.
TEST_F(SceneTextures, AScenesPicturesComeBackWithIt)
{
    director().runWithScene(sceneA());
    app().step(2);
    replace(sceneWith([](Scene& s) { addFrame(s, "SB.plist", "sb.png", 500); }), true);
    settle();
    ASSERT_FALSE(sheetLoaded("SA.plist"));
    ASSERT_EQ(cached("a.png"), nullptr);

    SpriteFrame* byName = SpriteFrameCache::getInstance().getSpriteFrameByName("sa.png");
    ASSERT_NE(byName, nullptr);
    ASSERT_NE(byName->getTexture(), nullptr);
    EXPECT_EQ(byName->getTexture(), cached("SA.png"));

    replace(sceneA(), true);
    settle();
    Scene* back = director().getRunningScene();
    for (const auto& child : back->getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(child.get());
        ASSERT_NE(sprite, nullptr);
        SCOPED_TRACE(sprite->getPictureName());
        ASSERT_NE(sprite->getTexture(), nullptr);
        EXPECT_EQ(cached(sprite->getTexture()->getPath()), sprite->getTexture());
    }
    EXPECT_FALSE(sheetLoaded("SB.plist"));
    EXPECT_EQ(pixel(100, 100), kRed);
    EXPECT_EQ(pixel(200, 100), kGreen);
    EXPECT_EQ(pixel(300, 100), kYellow);
    EXPECT_EQ(FileUtils::getInstance().getMissingCount(), 0);
}

// A sheet costs no pixels until one of its frames is asked for; a missing picture is still
// counted when the sheet is loaded, and a sheet's picture shared with another is decoded once.
TEST_F(SceneTextures, ASheetsPictureIsDecodedOnFirstUse)
{
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    TextureCache& textures = TextureCache::getInstance();
    std::ofstream(FileUtils::getInstance().getSearchPaths()[0] + "Twin.plist")
        << sheetText({{"twin.png", 16, 0, 16, 16}}, "SA.png", 32, 16);
    std::ofstream(FileUtils::getInstance().getSearchPaths()[0] + "NoPicture.plist")
        << sheetText({{"none.png", 0, 0, 8, 8}}, "NoPicture.png", 8, 8);

    frames.addSpriteFramesWithFile("SA.plist");
    frames.addSpriteFramesWithFile("Twin.plist");
    EXPECT_TRUE(frames.hasSpriteFrame("sa.png"));
    EXPECT_EQ(textures.getTextureCount(), 0u);
    EXPECT_EQ(textures.getTextureBytes(), 0u);

    SpriteFrame* sa = frames.getSpriteFrameByName("sa.png");
    ASSERT_NE(sa, nullptr);
    ASSERT_NE(sa->getTexture(), nullptr);
    EXPECT_EQ(sa->getTexture(), cached("SA.png"));
    EXPECT_EQ(frames.getSpriteFrameByName("twin.png")->getTexture(), sa->getTexture());
    EXPECT_EQ(textures.getTextureCount(), 1u);

    log::startCapture();
    frames.addSpriteFramesWithFile("NoPicture.plist");
    EXPECT_NE(log::takeCaptured().find("NoPicture.png"), std::string::npos);
    EXPECT_EQ(FileUtils::getInstance().getMissingCount(), 1);
    ASSERT_NE(frames.getSpriteFrameByName("none.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("none.png")->getOriginalSize(), Size(8, 8));
    EXPECT_EQ(FileUtils::getInstance().getMissingCount(), 1);
}

// Loaded later: the frames are there at once without a texture; the picture arrives in a game
// step of a later frame, one picture a step, and the frames then draw. Asked for the ordinary
// way meanwhile, the sheet gets its picture at once; released before its turn, it is never
// decoded.
TEST_F(SceneTextures, SheetsLoadedLaterGetTheirPicturesInTheFollowingFrames)
{
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    TextureCache& textures = TextureCache::getInstance();
    RefPtr<Scene> scene = Scene::create();
    frames.addSpriteFramesWithFileAsync("SA.plist");
    frames.addSpriteFramesWithFileAsync("SB.plist");
    frames.addSpriteFramesWithFileAsync("SL.plist");
    Sprite* sa = add(*scene, Sprite::createWithSpriteFrameName("sa.png"), 300);
    EXPECT_EQ(sa->getContentSize(), Size(16, 16));
    EXPECT_EQ(sa->getTexture(), nullptr);
    EXPECT_EQ(textures.getPendingImageCount(), 3u);
    EXPECT_TRUE(frames.hasPendingTextures());
    director().runWithScene(scene);

    // SB is wanted now; SL goes before its turn.
    frames.addSpriteFramesWithFile("SB.plist");
    EXPECT_NE(frames.getSpriteFrameByName("sb.png")->getTexture(), nullptr);
    frames.removeSpriteFramesFromFile("SL.plist");
    EXPECT_EQ(textures.getPendingImageCount(), 1u);

    app().step(1);
    EXPECT_EQ(sa->getTexture(), nullptr) << "loaded in the frame that asked";
    app().step(1);
    ASSERT_NE(sa->getTexture(), nullptr);
    EXPECT_EQ(sa->getTexture(), cached("SA.png"));
    EXPECT_EQ(textures.getPendingImageCount(), 0u);
    EXPECT_FALSE(frames.hasPendingTextures());
    app().step(1);
    EXPECT_EQ(pixel(300, 100), kYellow);
    EXPECT_EQ(cached("SL.png"), nullptr);
    EXPECT_EQ(FileUtils::getInstance().getMissingCount(), 0);
}

}  // namespace
}  // namespace eng
