// Pictures across the game's scenes: the logo's first frame decodes only what it shows and its
// effects follow, ending on the same screen as with everything loaded at once; the menu, the
// hub and a battle let go of each other's pictures and get their own back when they return.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/GameScene.h"
#include "app/LogoScene.h"
#include "app/MenuScene.h"
#include "app/UpgradeScene.h"
#include "data/DataManager.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SdlGraphics.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace {

constexpr const char* kEffectSheets[] = {"LogoBGFX.plist", "GameLogoFX.plist", "GameStartFX.plist"};

class SceneTextures : public AppFixture {
protected:
    // A view that fills the pixels of every frame, whatever the fixture's is.
    void drawingView()
    {
        director().setGraphicsDevice(eng::createSdlHeadlessDevice(1280, 720));
        ASSERT_TRUE(director().hasView());
    }
    static eng::Texture* cached(const std::string& file)
    {
        return eng::TextureCache::getInstance().getTextureForKey(file);
    }
    static void eachSprite(eng::Node* node, const std::function<void(eng::Sprite&)>& visit)
    {
        if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) {
            visit(*sprite);
        }
        for (const auto& child : node->getChildren()) {
            eachSprite(child.get(), visit);
        }
    }
    // Every sprite of the shown scene that has a picture draws it with the texture the cache
    // holds for its file: nothing was let go under it, nothing was decoded twice. (Widgets hold
    // their textures themselves.)
    void expectEverySpriteShowsItsPicture(const char* where)
    {
        SCOPED_TRACE(where);
        eachSprite(shown(), [&](eng::Sprite& sprite) {
            eng::Texture* texture = sprite.getTexture();
            if (!texture || !eng::FileUtils::getInstance().isFileExist(texture->getPath())) {
                // An empty sprite, or a texture drawn at run time.
                return;
            }
            EXPECT_EQ(cached(texture->getPath()), texture) << sprite.getPictureName();
        });
        EXPECT_EQ(missingContent(), 0);
    }
    std::vector<uint8_t> screen() { return director().getGraphicsDevice()->readPixels(); }
    std::vector<uint8_t> screenAt(int frame)
    {
        while (static_cast<int>(director().getTotalFrames()) < frame) {
            app().step(1);
        }
        return director().getGraphicsDevice()->readPixels();
    }
    void go(eng::RefPtr<eng::Scene> scene)
    {
        ASSERT_TRUE(scene);
        director().replaceScene(eng::TransitionFade::create(0.2f, scene));
        finishFade();
        app().step(2);
    }
    static std::set<std::string> loadedOf(std::initializer_list<const char*> files)
    {
        std::set<std::string> out;
        for (const char* f : files) {
            if (cached(f)) {
                out.insert(f);
            }
        }
        return out;
    }
};

TEST_F(SceneTextures, TheLogosFirstFrameDecodesOnlyWhatItShowsAndTheEffectsFollow)
{
    launchedBefore();
    director().runWithScene(LogoScene::create());
    for (const char* shownAtOnce : {"LogoBg.jpg", "Logo.png", "Resourse/touming.png"}) {
        EXPECT_NE(cached(shownAtOnce), nullptr) << shownAtOnce;
    }
    auto effectsLoaded = [] {
        return loadedOf({"LogoBGFX.png", "GameLogoFX.png", "GameStartFX.png"}).size();
    };
    EXPECT_EQ(effectsLoaded(), 0u);
    app().step(1);
    EXPECT_EQ(effectsLoaded(), 0u) << "decoded before the first frame was shown";
    for (int frame = 1; frame < 10 && effectsLoaded() < 3; ++frame) {
        app().step(1);
    }
    EXPECT_EQ(effectsLoaded(), 3u);
    EXPECT_EQ(eng::TextureCache::getInstance().getPendingImageCount(), 0u);
    EXPECT_FALSE(eng::SpriteFrameCache::getInstance().hasPendingTextures());
    eng::SpriteFrame* spark = eng::SpriteFrameCache::getInstance().getSpriteFrameByName("huoxing49.png");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->getTexture(), cached("LogoBGFX.png"));
    EXPECT_EQ(missingContent(), 0);
}

TEST_F(SceneTextures, OnceItsEffectsAreInTheLogoLooksAsWithEverythingLoadedAtOnce)
{
    launchedBefore();
    drawingView();
    const int frames[] = {20, 75, 130};
    std::vector<std::vector<uint8_t>> later;
    director().runWithScene(LogoScene::create());
    for (int f : frames) {
        later.push_back(screenAt(f));
    }

    // Again with the effects' sheets loaded and decoded before the scene is built.
    director().reset();
    drawingView();
    director().setFixedStep(1.0 / 60);
    eng::SpriteFrameCache& sheets = eng::SpriteFrameCache::getInstance();
    for (const char* plist : kEffectSheets) {
        sheets.addSpriteFramesWithFile(plist);
    }
    for (const char* frame : {"huoxing1.png", "logoguang2.png", "kaishiguang2.png"}) {
        ASSERT_NE(sheets.getSpriteFrameByName(frame)->getTexture(), nullptr) << frame;
    }
    director().runWithScene(LogoScene::create());
    EXPECT_EQ(eng::TextureCache::getInstance().getPendingImageCount(), 0u);
    for (size_t i = 0; i < std::size(frames); ++i) {
        EXPECT_TRUE(screenAt(frames[i]) == later[i]) << "frame " << frames[i];
    }
    EXPECT_EQ(missingContent(), 0);
}

TEST_F(SceneTextures, MenuHubAndBattleReleaseEachOthersPicturesAndGetTheirOwnBack)
{
    launchedBefore();
    setSaved("guide", 1);
    for (const char* key : {"guide01", "guide02", "guide03", "guide04", "guide05", "guide06", "guide07", "guide08",
                            "guide09", "guide10", "guide11", "guide12", "guide13", "guide14", "guide20", "guide21",
                            "guideTreat"}) {
        setSaved(key, 1);
    }
    eng::KeyValueStore::getInstance().setIntegerForKey("IsFirstTimeGun", 1);
    auto& progress = DataManager::getInstance();
    progress.SetIntValue("Mod", 1);
    progress.SetIntValue("Map", 1);
    progress.SetIntValue("Level", 2);
    eng::TextureCache& textures = eng::TextureCache::getInstance();
    drawingView();

    director().runWithScene(MenuScene::create());
    app().step(2);
    expectEverySpriteShowsItsPicture("menu");
    // The first visit also shows the day's sign-in.
    const size_t menuBytes = textures.getTextureBytes();

    go(UpgradeScene::create());
    expectEverySpriteShowsItsPicture("hub");
    EXPECT_EQ(cached("Menu/MenuBG.jpg"), nullptr);
    const std::vector<uint8_t> hub = screen();

    go(GameScene::createScene());
    expectEverySpriteShowsItsPicture("battle");
    EXPECT_EQ(cached("Upgrade/UpgradeBG.jpg"), nullptr);
    EXPECT_NE(cached("GameBG/Bg1.jpg"), nullptr);

    go(MenuScene::create());
    expectEverySpriteShowsItsPicture("menu again");
    EXPECT_EQ(cached("GameBG/Bg1.jpg"), nullptr);
    EXPECT_FALSE(eng::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("Zombes/NomleZombe.plist"));
    EXPECT_LE(textures.getTextureBytes(), menuBytes);

    go(UpgradeScene::create());
    expectEverySpriteShowsItsPicture("hub again");
    EXPECT_TRUE(screen() == hub) << "the hub looks different the second time";
    go(GameScene::createScene());
    expectEverySpriteShowsItsPicture("battle again");
    EXPECT_EQ(cached("Menu/MenuBG.jpg"), nullptr);
}

}  // namespace
