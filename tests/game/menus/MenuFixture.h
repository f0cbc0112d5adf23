#pragma once

// The main menu, its selection pages and the upgrade hub in a headless application with the
// generated content: a fresh saved game in a writable directory, recorded sounds and analytics,
// the device's clock answering the time request. Taps go to the widgets' places on the screen.

#include <string>
#include <vector>

#include "analytics/Tracker.h"
#include "app/MenuScene.h"
#include "app/UpgradeScene.h"
#include "data/DataManager.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/platform/HostBridge.h"
#include "menus/MenuLayer.h"
#include "menus/UpgradeLayer.h"

#include "ScreenFixture.h"

class MenuFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        startApp(true);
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
        expectNoMissingContent();
        stopApp();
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
};

// UI sounds 1 and 5 (2 is kClick).
static constexpr const char* kChoose = "Sounds/btn_1.mp3";
static constexpr const char* kSnap = "Sounds/change_1.mp3";

#define EXPECT_AT(node, x, y)                                                                                          \
    do {                                                                                                               \
        EXPECT_NEAR((node)->getPositionX(), (x), 0.01f);                                                               \
        EXPECT_NEAR((node)->getPositionY(), (y), 0.01f);                                                               \
    } while (0)
