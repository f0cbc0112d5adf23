#pragma once

// The main menu, its selection pages and the upgrade hub in a headless application with the
// generated content: a fresh saved game in a writable directory, recorded sounds and analytics,
// the device's clock answering the time request. Taps go to the widgets' places on the screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/SavedFiles.h"
#include "analytics/Tracker.h"
#include "app/MenuScene.h"
#include "app/UpgradeScene.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/RecordingAudioDevice.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Helper.h"
#include "menus/MenuLayer.h"
#include "menus/UpgradeLayer.h"

class MenuFixture : public ::testing::Test {
protected:
    // The saved game's path is fixed once per process: every menus test of a run shares the
    // directory the panel tests name.
    static std::filesystem::path root()
    {
        static const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("zerav_daily_tests_" + std::to_string(::getpid()));
        return dir;
    }
    static std::filesystem::path writableDir() { return root() / "writable"; }

    void SetUp() override
    {
        saved_files::reread();
        std::filesystem::remove_all(root());
        std::filesystem::create_directories(writableDir());
        eng::log::setStderrEnabled(false);
        eng::HeadlessOptions options;
        options.searchPaths = eng::HeadlessOptions::contentPaths(ZERAV_SOURCE_DIR, ZERAV_BINARY_DIR);
        options.writableDir = writableDir().string();
        options.graphics = true;
        // Frames are not rasterised; a shot or pixels() draws the one it needs.
        options.draw = false;
        app = std::make_unique<eng::HeadlessApp>(options);
        eng::KeyValueStore::getInstance().reload();
        eng::HostBridge::resetExitRequest();
        DataSave::getInstance().saveGameData();
        analytics::Tracker::reset();
        DataManager& data = DataManager::getInstance();
        data.mode = 1;
        data.map = 1;
        data.level = 1;
        data.date = 0;
        MenuLayer::oped = MenuLayer::settingoped = UpgradeLayer::oped = false;
        eng::log::startCapture();
        ASSERT_EQ(DataSave::getInstance().getFilePath(), (writableDir() / "Zombe.json").string());
    }

    void TearDown() override
    {
        const auto& missing = eng::FileUtils::getInstance().getMissingNames();
        EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
        eng::log::takeCaptured();
        app.reset();
        std::error_code ignored;
        saved_files::reread();
        std::filesystem::remove_all(root(), ignored);
        eng::log::setStderrEnabled(true);
    }

    eng::Director& director() { return app->director(); }
    // Runs the scene at once, in place of the one running.
    void show(eng::RefPtr<eng::Scene> scene)
    {
        ASSERT_TRUE(scene);
        if (running()) {
            // A fade that runs finishes first.
            director().replaceScene(scene);
            for (int i = 0; i < 120 && running() != scene.get(); ++i) {
                app->step(1);
            }
            ASSERT_EQ(running(), scene.get());
        } else {
            director().runWithScene(scene);
        }
    }
    eng::Scene* running() { return director().getRunningScene(); }

    // A menu scene without the loading cover, settled (the map table has scrolled in and the
    // time reply has come).
    MenuLayer* runMenu()
    {
        show(MenuScene::create());
        app->advance(0.4);
        return menu();
    }
    MenuLayer* menu() { return firstChild<MenuLayer>(); }

    UpgradeLayer* runHub()
    {
        show(UpgradeScene::create());
        app->step(1);
        return hub();
    }
    UpgradeLayer* hub() { return firstChild<UpgradeLayer>(); }
    template <class T> T* firstChild()
    {
        eng::Scene* s = running();
        return s && s->getChildrenCount() > 0 ? dynamic_cast<T*>(s->getChildren()[0].get()) : nullptr;
    }

    // The scene a fade is bringing in; null when no fade runs.
    template <class T = eng::Scene> T* fadingTo()
    {
        auto* fade = dynamic_cast<eng::TransitionFade*>(running());
        return fade ? dynamic_cast<T*>(fade->getInScene()) : nullptr;
    }
    float fadeTime()
    {
        auto* fade = dynamic_cast<eng::TransitionFade*>(running());
        return fade ? fade->getDuration() : -1.0f;
    }

    void tapOn(const eng::Node* node)
    {
        ASSERT_NE(node, nullptr);
        tapAt(node->convertToWorldSpaceAR(eng::Vec2(0, 0)));
    }
    void tapAt(eng::Vec2 at)
    {
        app->tap(at);
        app->step(1);
    }
    void pressOn(const eng::Node* node)
    {
        ASSERT_NE(node, nullptr);
        pressed = node->convertToWorldSpaceAR(eng::Vec2(0, 0));
        app->touchDown(0, pressed);
        app->step(1);
    }
    void release()
    {
        app->touchUp(0, pressed);
        app->step(1);
    }

    template <class T = eng::Node> static T* find(eng::Node* root, const std::string& name)
    {
        return root ? dynamic_cast<T*>(eng::ui::seekByName(root, name)) : nullptr;
    }
    // The first direct child of the type.
    template <class T> static T* childOf(eng::Node* parent)
    {
        for (const auto& c : parent->getChildren()) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> static int countOf(eng::Node* parent)
    {
        int n = 0;
        for (const auto& c : parent->getChildren()) {
            n += dynamic_cast<T*>(c.get()) != nullptr ? 1 : 0;
        }
        return n;
    }

    static int saved(const std::string& key) { return DataSave::getInstance().loadGameData(key); }
    static void save(const std::string& key, int value) { DataSave::getInstance().changeGameData(key, value); }
    static void save(std::initializer_list<std::pair<const char*, int>> values)
    {
        for (const auto& [k, v] : values) {
            save(k, v);
        }
    }

    // The saved flags of a player who has been through the whole tutorial.
    static void finishTutorial()
    {
        for (const char* key :
             {"guide", "guide01", "guide02", "guide03", "guide04", "guide05", "guide06", "guide07", "guide08",
              "guide09", "guide10", "guide11", "guide12", "guide13", "guide14", "guide15", "guide20", "guide21"}) {
            save(key, 1);
        }
    }
    // The weapon screen has been set up before (the owned-gun list is the player's own).
    static void weaponsSeenBefore() { eng::KeyValueStore::getInstance().setIntegerForKey("IsFirstTimeGun", 1); }

    // How often a sound file was asked for since the last call.
    int played(const std::string& file)
    {
        int n = 0;
        for (const auto& e : app->audio().takeEntries()) {
            n += e.file == file ? 1 : 0;
        }
        return n;
    }

    static void writeOwnList(const std::string& text)
    {
        saved_files::writeByHand(writableDir() / "OwnList.json", text);
    }
    static std::string readOwnList()
    {
        saved_files::settle();
        std::ifstream in(writableDir() / "OwnList.json", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::unique_ptr<eng::HeadlessApp> app;
    eng::Vec2 pressed;
};

// UI sounds 1, 2 and 5.
static constexpr const char* kChoose = "Sounds/btn_1.mp3";
static constexpr const char* kClick = "Sounds/btn_2.mp3";
static constexpr const char* kSnap = "Sounds/change_1.mp3";

#define EXPECT_AT(node, x, y)                                                                                          \
    do {                                                                                                               \
        EXPECT_NEAR((node)->getPositionX(), (x), 0.01f);                                                               \
        EXPECT_NEAR((node)->getPositionY(), (y), 0.01f);                                                               \
    } while (0)
