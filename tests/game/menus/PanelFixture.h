#pragma once

// The skill, weapon, shop and gift packs screens in a headless application with the generated
// content: a running scene holding a stand-in upgrade hub (a layer with a layout root, recording
// what the panels ask of it), a fresh saved game and owned-gun list in a writable directory,
// recorded sounds and analytics. Taps go to the widgets' places on the screen.

#include <filesystem>
#include <string>
#include <vector>

#include "analytics/Tracker.h"
#include "data/DataSave.h"
#include "engine/app/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "menus/ShopLayer.h"
#include "panels/PanelHost.h"

#include "ScreenFixture.h"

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

class PanelFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        startApp(true);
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
        expectNoMissingContent();
        hub = nullptr;
        scene = nullptr;
        stopApp();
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

    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<TestHub> hub;
};
