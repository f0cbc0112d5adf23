// The menu's music after every way back to the menu: from the hub it plays on, from a battle
// left through the pause overlay (a menu without the loading cover) it starts again.

#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/GameScene.h"
#include "app/MenuScene.h"
#include "battle/GameLayer.h"
#include "battle/JumpLayer.h"
#include "data/DataManager.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/RecordingAudioDevice.h"
#include "menus/MenuLayer.h"

namespace {

constexpr const char* kMenuMusic = "Sounds/UIBGM.mp3";

class MenuMusic : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        launchedBefore();
        setSaved("guide", 1);
        for (const char* key :
             {"guide01", "guide02", "guide03", "guide04", "guide05", "guide06", "guide07", "guide08", "guide09",
              "guide10", "guide11", "guide12", "guide13", "guide14", "guide20", "guide21", "guideTreat"}) {
            setSaved(key, 1);
        }
        eng::KeyValueStore::getInstance().setIntegerForKey("IsFirstTimeGun", 1);
        writeSaved("OwnList.json", R"([{"ID":3001,"Equiped":0}])");
    }
    // The music started since the last call (files, in order).
    std::vector<std::string> musicStarted()
    {
        std::vector<std::string> out;
        for (const auto& e : app().audio().takeEntries()) {
            if (e.kind == eng::RecordingAudioDevice::Entry::Kind::Music) {
                out.push_back(e.file);
            }
        }
        return out;
    }
    static bool musicPlays() { return eng::AudioEngine::getInstance().isBackgroundMusicPlaying(); }
    static eng::Vec2 centreOf(const eng::Node* node) { return node->convertToWorldSpaceAR(eng::Vec2(0, 0)); }
    void tapOn(const eng::Node* node)
    {
        ASSERT_NE(node, nullptr);
        app().tap(centreOf(node));
        app().step(1);
    }
};

TEST_F(MenuMusic, AMenuWithoutTheCoverStartsItsMusicUnlessMusicPlays)
{
    // From the hub the menu music plays on: it is not started again.
    eng::AudioEngine::getInstance().playBackgroundMusic(kMenuMusic, true);
    app().audio().takeEntries();
    director().runWithScene(MenuScene::create());
    app().step(1);
    EXPECT_TRUE(musicStarted().empty());

    // Silent (the battle's music stopped), the menu starts its own.
    eng::AudioEngine::getInstance().stopBackgroundMusic();
    auto menu = MenuScene::create();
    EXPECT_EQ(musicStarted(), std::vector<std::string>{kMenuMusic});
    EXPECT_TRUE(musicPlays());
}

TEST_F(MenuMusic, QuittingABattleFromThePauseOverlayBringsTheMenuMusic)
{
    auto& progress = DataManager::getInstance();
    progress.SetIntValue("Mod", 1);
    progress.SetIntValue("Map", 1);
    progress.SetIntValue("Level", 2);
    director().runWithScene(GameScene::createScene());
    app().step(2);
    auto* game = dynamic_cast<GameLayer*>(running()->getChildByName("game"));
    ASSERT_NE(game, nullptr);
    tapOn(game->getPauseBtn());
    app().advance(0.5);
    JumpLayer* pause = nullptr;
    for (const auto& child : game->getChildren()) {
        if (auto* j = dynamic_cast<JumpLayer*>(child.get())) {
            pause = j;
        }
    }
    ASSERT_NE(pause, nullptr);
    app().audio().takeEntries();
    tapOn(pause->getQuitBtn());
    app().advance(1.5);
    ASSERT_NE(dynamic_cast<MenuScene*>(running()), nullptr);
    EXPECT_EQ(running()->getChildByName("loading"), nullptr);
    const std::vector<std::string> started = musicStarted();
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.back(), kMenuMusic);
    EXPECT_TRUE(musicPlays());
}

} // namespace
