#pragma once

// A battle in miniature for the shooter and gun tests: the real content, a fresh saved game, a
// running scene with a stand-in battle layer that has the collider manager scheduled first and
// the shooter at z 3 with its health bar and cooldown display, and battle hooks that record
// what the shooter asks of the battle layer. Frames and touches go through HeadlessApp.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/Tracker.h"
#include "collision/ColliderManager.h"
#include "combat/Player.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "engine/actions/Animate.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/RecordingAudioDevice.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/LoadingBar.h"
#include "game/GameAppFixture.h"
#include "game/SavedFilesSupport.h"

class ShooterFixture : public GameAppFixture {
protected:
    const char* directoryName() const override { return "shooter"; }
    void release() override
    {
        player = nullptr;
        layer = nullptr;
    }

    // Saved values for the test, written before the shooter is made. The defaults leave the
    // tutorial done and all three cast skills at level 1.
    std::map<std::string, int> savedValues()
    {
        return {{"guide", 1},      {"guide02", 1}, {"guide05", 1}, {"guide11", 1}, {"guide12", 1},
                {"guideTreat", 1}, {"Skill_1", 1}, {"Skill_2", 1}, {"Skill_3", 1}};
    }

    void SetUp() override
    {
        eng::log::setStderrEnabled(false);
        freshApp();
    }

    // A new engine over an empty writable directory with a default saved game, on map 1 level 2.
    void freshApp()
    {
        startApp(false);
        DataManager::getInstance().SetIntValue("Mod", 1);
        DataManager::getInstance().SetIntValue("Map", 1);
        DataManager::getInstance().SetIntValue("Level", 2);
        refreshes = 0;
        calls.clear();
        coldBars.clear();
        overlays.clear();
    }

    // The battle: sheets and the two muzzle-flash animations as the battle layer loads them, the
    // collider manager first, then the shooter. extra overrides savedValues().
    void startBattle(const std::vector<int>& slots = {3001, -1, -1, -1, -1},
                     const std::map<std::string, int>& extra = {})
    {
        if (player) {
            freshApp();
        }
        equip(slots);
        for (const auto& [key, value] : savedValues()) {
            setSaved(key, value);
        }
        for (const auto& [key, value] : extra) {
            setSaved(key, value);
        }
        // The battle's tallies start empty, as the battle layer's start leaves them.
        DataManager::getInstance().setNowCoinNumber(-1);
        auto& frames = eng::SpriteFrameCache::getInstance();
        for (const char* sheet :
             {"Char01.plist", "Guns.plist", "bullets.plist", "JN01.plist", "JN03.plist", "Shoot_GunEffect.plist",
              "liudanfx.plist", "BalleryBullet.plist", "JNTishi.plist", "SkillCold.plist"}) {
            frames.addSpriteFramesWithFile(sheet);
        }
        storeFlash("ShootGun_Effect2", "ShootGun2_Effect%d.png", 9);
        storeFlash("ShootGun_Effect1", "ShootGun1_Effect%d.png", 14);

        auto scene = eng::Scene::create();
        layer = eng::Layer::create();
        scene->addChild(layer.get());
        app->director().runWithScene(scene.get());
        auto* manager = ColliderManager::getInstance();
        manager->clearColliderManager();
        layer->addChild(manager);
        manager->scheduleUpdate();

        player = Player::createWithLevel(100, 10, 10, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
        ASSERT_TRUE(player);
        hpBar = eng::ui::LoadingBar::create();
        player->SetHpBar(hpBar.get());
        layer->addChild(player.get(), 3);
        player->initSkillCDSprite();
        installHooks();
        app->audio().clear();
    }

    void installHooks()
    {
        Player::BattleHooks h;
        h.ReFreshTextNumber = [this] { ++refreshes; };
        h.guidesAllowed = [this] { return guidesAllowed; };
        h.removeguide = [this] { calls.push_back("removeguide"); };
        h.showguide = [this](int kind) { calls.push_back("showguide " + std::to_string(kind)); };
        h.removeHintPicture = [this] { calls.push_back("removeHintPicture"); };
        h.createguidetreat = [this] { calls.push_back("createguidetreat"); };
        h.setSkillColdBar = [this](int skill, float percent) { coldBars[skill] = percent; };
        h.createResultOverlay = [this](int kind, float percent) {
            overlays.emplace_back(kind, percent);
            auto overlay = eng::Layer::create();
            overlay->setName("result");
            return eng::RefPtr<eng::Node>(overlay);
        };
        player->setBattleHooks(std::move(h));
    }

    static void storeFlash(const std::string& name, const char* fmt, int count)
    {
        eng::RefVector<eng::SpriteFrame> list;
        char frame[64];
        for (int i = 1; i <= count; ++i) {
            std::snprintf(frame, sizeof frame, fmt, i);
            list.emplace_back(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
        }
        eng::AnimationCache::getInstance().addAnimation(eng::Animation::createWithSpriteFrames(list, 0.03f).get(),
                                                        name);
    }

    // A finger (0 unless given) held at a point for the given frames (the down is heard in the
    // first of them).
    void press(eng::Vec2 at, int frames = 1, int finger = 0)
    {
        app->touchDown(finger, at);
        app->step(frames);
    }
    void drag(eng::Vec2 at, int frames = 1, int finger = 0)
    {
        app->touchMove(finger, at);
        app->step(frames);
    }
    void release(eng::Vec2 at, int frames = 1, int finger = 0)
    {
        app->touchUp(finger, at);
        app->step(frames);
    }

    // Times a sound was asked for since the last call (the record is emptied).
    int played(const std::string& file)
    {
        int n = 0;
        for (const auto& e : app->audio().takeEntries()) {
            n += e.file == file ? 1 : 0;
        }
        return n;
    }

    // The battle layer's children of a kind (bullets, skill areas, ...).
    template <class T> std::vector<T*> childrenOf() const
    {
        std::vector<T*> found;
        for (const auto& child : layer->getChildren()) {
            if (auto* t = dynamic_cast<T*>(child.get())) {
                found.push_back(t);
            }
        }
        return found;
    }

    eng::RefPtr<eng::Layer> layer;
    eng::RefPtr<Player> player;
    eng::RefPtr<eng::ui::LoadingBar> hpBar;

    bool guidesAllowed = true;
    int refreshes = 0;
    std::vector<std::string> calls;
    std::map<int, float> coldBars;
    std::vector<std::pair<int, float>> overlays;
};
