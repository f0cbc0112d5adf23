#pragma once

// The daily panels' test bench (sign-in, missions, lucky draw, settings): a headless engine over
// the generated content with a running scene, a saved game with its defaults in an empty
// writable directory (the same directory for the whole run, since the saved game's path is
// fixed once per process), and a main menu of our own that records what the panels ask of it.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/Audio.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "data/DeviceClock.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/RecordingAudioDevice.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Widget.h"
#include "game/SavedFiles.h"
#include "menus/MenuGuideHost.h"
#include "menus/PanelHost.h"

// Stands in for the main menu above a panel: counts the calls and notes the balances the
// counters would show.
class DailyMenuStandIn : public eng::Layer, public MenuHost, public MenuGuideHost {
public:
    static eng::RefPtr<DailyMenuStandIn> create() { return eng::makeRef<DailyMenuStandIn>(); }
    void updatemoney() override
    {
        ++moneyUpdates;
        shownCoins = DataSave::getInstance().loadGameData("Coin", 0);
        shownDiamonds = DataSave::getInstance().loadGameData("Diamond", 0);
    }
    void showguide() override { ++guideShown; }
    void removeguide() override { ++guideRemoved; }

    int moneyUpdates = 0;
    int shownCoins = -1;
    int shownDiamonds = -1;
    int guideShown = 0;
    int guideRemoved = 0;
};

class DailyPanelTest : public ::testing::Test {
protected:
    static std::filesystem::path root()
    {
        static const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("zerav_daily_tests_" + std::to_string(::getpid()));
        return dir;
    }
    static std::filesystem::path writableDir() { return root() / "writable"; }

    // Drawn frames: without a graphics device no sheet loads, and frames are what the panels show.
    void SetUp() override { start(true); }

    // Starts the engine; with graphics the frames are drawn, for shots.
    void start(bool graphics)
    {
        app_.reset();
        saved_files::reread();
        std::filesystem::remove_all(root());
        std::filesystem::create_directories(writableDir());
        eng::HeadlessOptions options;
        options.searchPaths = eng::HeadlessOptions::contentPaths(ZERAV_SOURCE_DIR, ZERAV_BINARY_DIR);
        options.writableDir = writableDir().string();
        options.graphics = graphics;
        // Frames are not rasterised; a shot or pixels() draws the one it needs.
        options.draw = false;
        app_ = std::make_unique<eng::HeadlessApp>(options);
        eng::KeyValueStore::getInstance().reload();
        eng::Settings::getInstance().reload();
        eng::log::setStderrEnabled(false);
        eng::log::startCapture();
        ASSERT_EQ(DataSave::getInstance().getFilePath(), (writableDir() / "Zombe.json").string());
        DataSave::getInstance().saveGameData();
        Audio::getInstance()->soundOn = true;
        Audio::getInstance()->musicOn = true;
        DataManager::getInstance().missionsReset = 0;
        DataManager::getInstance().date = 0;
        DeviceClock::setDate(0);
        MenuHost::oped = false;
        MenuHost::settingoped = false;
        scene_ = eng::Scene::create();
        menu = DailyMenuStandIn::create();
        scene_->addChild(menu);
        app_->director().runWithScene(scene_.get());
        app_->step();
        app_->audio().clear();
    }

    void TearDown() override
    {
        DeviceClock::setDate(0);
        menu = nullptr;
        scene_ = nullptr;
        app_.reset();
        eng::log::takeCaptured();
        eng::log::setStderrEnabled(true);
        std::error_code ignored;
        saved_files::reread();
        std::filesystem::remove_all(root(), ignored);
    }

    eng::HeadlessApp& app() { return *app_; }

    // A press and release at the widget's centre, heard in full.
    void tap(eng::Node* widget)
    {
        ASSERT_NE(widget, nullptr);
        app_->tap(centre(widget));
        app_->step();
    }
    void press(eng::Node* widget)
    {
        ASSERT_NE(widget, nullptr);
        app_->touchDown(0, centre(widget));
        app_->step();
    }
    void release(eng::Node* widget)
    {
        ASSERT_NE(widget, nullptr);
        app_->touchUp(0, centre(widget));
        app_->step();
    }
    static eng::Vec2 centre(eng::Node* node) { return node->convertToWorldSpaceAR(eng::Vec2()); }

    // The effects and music asked for since the last call, as "effect Sounds/x.mp3",
    // "music Sounds/x.mp3 loop" and "stop music".
    std::vector<std::string> sounds()
    {
        std::vector<std::string> out;
        using Kind = eng::RecordingAudioDevice::Entry::Kind;
        for (const auto& e : app_->audio().takeEntries()) {
            switch (e.kind) {
            case Kind::Effect:
                out.push_back("effect " + e.file);
                break;
            case Kind::Music:
                out.push_back("music " + e.file + (e.loop ? " loop" : ""));
                break;
            case Kind::StopMusic:
                out.push_back("stop music");
                break;
            case Kind::StopEffects:
                out.push_back("stop effects");
                break;
            }
        }
        return out;
    }

    // Writes the frame drawn last next to the build's other pictures, for looking at.
    void shot(const std::string& name)
    {
        app_->step(2);
        std::filesystem::create_directories(std::string(ZERAV_BINARY_DIR) + "/shots");
        ASSERT_TRUE(app_->shot(std::string(ZERAV_BINARY_DIR) + "/shots/" + name));
    }

    static int saved(const std::string& key) { return DataSave::getInstance().loadGameData(key, 0); }
    static void setSaved(const std::string& key, int value) { DataSave::getInstance().changeGameData(key, value); }
    static std::optional<std::string> readSaved(const std::string& name)
    {
        saved_files::settle();
        std::ifstream in(writableDir() / name, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void writeSaved(const std::string& name, const std::string& text)
    {
        saved_files::writeByHand(writableDir() / name, text);
    }
    static int missingContent() { return eng::FileUtils::getInstance().getMissingCount(); }
    static std::string logs() { return eng::log::takeCaptured(); }

    eng::RefPtr<DailyMenuStandIn> menu;

private:
    std::unique_ptr<eng::HeadlessApp> app_;
    eng::RefPtr<eng::Scene> scene_;
};
