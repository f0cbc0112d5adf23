#pragma once

// The daily panels' test bench (sign-in, missions, lucky draw, settings): a headless engine over
// the generated content with a running scene, a saved game with its defaults in an empty
// writable directory (the same directory for the whole run, since the saved game's path is
// fixed once per process), and a main menu of our own that records what the panels ask of it.

#include <filesystem>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/DataSave.h"
#include "data/DeviceClock.h"
#include "engine/app/Director.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "menus/MenuGuideHost.h"
#include "panels/PanelHost.h"
#include "services/Audio.h"

#include "ScreenFixture.h"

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

class DailyPanelTest : public ScreenFixture {
protected:
    // Drawn frames: without a graphics device no sheet loads, and frames are what the panels show.
    void SetUp() override { start(true); }

    // Starts the engine; with graphics the frames are drawn, for shots.
    void start(bool graphics)
    {
        startApp(graphics);
        eng::Settings::getInstance().reload();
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
        app->director().runWithScene(scene_.get());
        app->step();
        app->audio().clear();
    }

    void TearDown() override
    {
        DeviceClock::setDate(0);
        menu = nullptr;
        scene_ = nullptr;
        stopApp();
    }

    // A press and release at the widget's centre, heard in full.
    void tap(eng::Node* widget)
    {
        ASSERT_NE(widget, nullptr);
        app->tap(centre(widget));
        app->step();
    }
    void press(eng::Node* widget)
    {
        ASSERT_NE(widget, nullptr);
        app->touchDown(0, centre(widget));
        app->step();
    }
    void release(eng::Node* widget)
    {
        ASSERT_NE(widget, nullptr);
        app->touchUp(0, centre(widget));
        app->step();
    }
    static eng::Vec2 centre(eng::Node* node) { return node->convertToWorldSpaceAR(eng::Vec2()); }

    // The effects and music asked for since the last call, as "effect Sounds/x.mp3",
    // "music Sounds/x.mp3 loop", "stop music", "pause" and "resume".
    std::vector<std::string> sounds()
    {
        std::vector<std::string> out;
        using Kind = eng::RecordingAudioDevice::Entry::Kind;
        for (const auto& e : app->audio().takeEntries()) {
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
            case Kind::Pause:
                out.push_back("pause");
                break;
            case Kind::Resume:
                out.push_back("resume");
                break;
            }
        }
        return out;
    }

    // Writes the frame drawn last next to the build's other pictures, for looking at.
    void shot(const std::string& name)
    {
        app->step(2);
        std::filesystem::create_directories(std::string(ZERAV_BINARY_DIR) + "/shots");
        ASSERT_TRUE(app->shot(std::string(ZERAV_BINARY_DIR) + "/shots/" + name));
    }

    static void setSaved(const std::string& key, int value) { save(key, value); }
    static int missingContent() { return eng::FileUtils::getInstance().getMissingCount(); }
    static std::string logs() { return eng::log::takeCaptured(); }

    eng::RefPtr<DailyMenuStandIn> menu;

private:
    eng::RefPtr<eng::Scene> scene_;
};
