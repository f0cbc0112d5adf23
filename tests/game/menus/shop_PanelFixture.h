#pragma once

// The skill, weapon, shop and gift packs screens in a headless application with the generated
// content: a running scene holding a stand-in upgrade hub (a layer with a layout root, recording
// what the panels ask of it), a fresh saved game and owned-gun list in a writable directory,
// recorded sounds and analytics. Taps go to the widgets' places on the screen.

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
#include "data/DataSave.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/RecordingAudioDevice.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "menus/PanelHost.h"
#include "menus/ShopLayer.h"

// The upgrade hub as the panels see it: the panels go into its layout root.
class TestHub : public eng::Layer, public UpgradeHost {
public:
    bool init() override
    {
        if (!eng::Layer::init()) {
            return false;
        }
        root = eng::Node::create();
        addChild(root, -2);
        return true;
    }
    void updatemoney() override { ++moneyUpdates; }
    void removeguide() override { calls.push_back("removeguide"); }
    void showguide() override { calls.push_back("showguide"); }
    // Opens a shop the way the hub does: tag 1, in the layout root.
    void showshop(eng::Ref*, eng::ui::Widget::TouchEventType type) override
    {
        calls.push_back("showshop");
        if (type == eng::ui::Widget::TouchEventType::ENDED) {
            shop = ShopLayer::create();
            shop->setTag(ShopLayer::kFromHub);
            root->addChild(shop, 5);
            UpgradeHost::oped = true;
        }
    }

    eng::RefPtr<eng::Node> root;
    eng::RefPtr<ShopLayer> shop;
    int moneyUpdates = 0;
    std::vector<std::string> calls;
};

class PanelFixture : public ::testing::Test {
protected:
    // The saved game's path is fixed once per process, so all the menus tests of a run share
    // one writable directory (the daily panels' tests name it so too).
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
        // Pictures load only with a view; the tests look at them by name.
        options.graphics = true;
        // Frames are not rasterised; a shot or pixels() draws the one it needs.
        options.draw = false;
        app = std::make_unique<eng::HeadlessApp>(options);
        eng::KeyValueStore::getInstance().reload();
        DataSave::getInstance().saveGameData();
        analytics::Tracker::reset();
        MenuHost::oped = MenuHost::settingoped = UpgradeHost::oped = false;

        scene = eng::Scene::create();
        hub = eng::makeRef<TestHub>();
        scene->addChild(hub);
        app->director().runWithScene(scene);
        eng::log::startCapture();
        ASSERT_EQ(DataSave::getInstance().getFilePath(), (writableDir() / "Zombe.json").string());
    }

    void TearDown() override
    {
        // Every picture, frame, layout and sound the screens ask for is in the content.
        const auto& missing = eng::FileUtils::getInstance().getMissingNames();
        EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
        eng::log::takeCaptured();
        hub = nullptr;
        scene = nullptr;
        app.reset();
        std::error_code ignored;
        saved_files::reread();
        std::filesystem::remove_all(root(), ignored);
        eng::log::setStderrEnabled(true);
    }

    // A tap at the centre of the node as it stands on the screen, then the frame that hears
    // the release.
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
    // Only the press (began), heard in the next frame; release() ends it.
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
        return dynamic_cast<T*>(eng::ui::seekByName(root, name));
    }

    static int saved(const std::string& key) { return DataSave::getInstance().loadGameData(key); }
    static void save(const std::string& key, int value) { DataSave::getInstance().changeGameData(key, value); }

    // How often a sound file was asked for since the last call.
    int played(const std::string& file)
    {
        int n = 0;
        for (const auto& e : app->audio().takeEntries()) {
            n += e.file == file ? 1 : 0;
        }
        return n;
    }

    static std::vector<std::string> buys()
    {
        std::vector<std::string> out;
        for (const auto& c : analytics::Tracker::calls()) {
            if (c.operation == "buy") {
                out.push_back(c.text);
            }
        }
        return out;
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

    // Writes a shot of the running scene under the build's test output directory and returns
    // its path.
    std::string shoot(const std::string& name)
    {
        app->step(1);
        std::filesystem::create_directories(std::string(ZERAV_BINARY_DIR) + "/test-shots");
        std::string path = std::string(ZERAV_BINARY_DIR) + "/test-shots/" + name + ".png";
        EXPECT_TRUE(app->shot(path));
        return path;
    }

    std::unique_ptr<eng::HeadlessApp> app;
    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<TestHub> hub;
    eng::Vec2 pressed;
};

// UI sound 2.
static constexpr const char* kClick = "Sounds/btn_2.mp3";
