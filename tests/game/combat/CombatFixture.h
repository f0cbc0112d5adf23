#pragma once

// A battle in miniature for the combat tests: a running layer with the collider manager
// attached and scheduled first (as the battle layer does), tables of our own, a recording
// audio device with the sounds present, and frames stepped in the engine's order (updates,
// then actions). Tests that look at pictures can ask for the game's generated ones.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "collision/ColliderManager.h"
#include "data/DataSave.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RecordingAudioDevice.h"
#include "engine/render/SdlGraphics.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/testing/HeadlessApp.h"
#include "game/SavedFilesSupport.h"

class CombatFixture : public ::testing::Test {
protected:
    static std::filesystem::path root()
    {
        static const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("zerav_combat_tests_" + std::to_string(::getpid()));
        return dir;
    }

    void SetUp() override
    {
        namespace fs = std::filesystem;
        fs::create_directories(root() / "content" / "Sounds");
        fs::create_directories(root() / "writable");
        write("GunAttr.json", kGuns);
        write("RoleAttr.json", kSkills);
        for (const char* s : {"explode3", "M4A1", "Miss01", "Miss02", "Miss03", "Miss04", "Miss05", "Miss06"}) {
            write(std::string("Sounds/") + s + ".mp3", "x");
        }
        auto& files = eng::FileUtils::getInstance();
        files.setSearchPaths({(root() / "content").string() + "/"});
        files.setWritablePath((root() / "writable").string() + "/");
        eng::log::setStderrEnabled(false);
        auto device = std::make_unique<eng::RecordingAudioDevice>();
        recorder = device.get();
        eng::AudioEngine::getInstance().setDevice(std::move(device));
        eng::Random::seed(1);

        layer = eng::Layer::create();
        layer->onEnter();
        manager = ColliderManager::getInstance();
        manager->clearColliderManager();
        layer->addChild(manager);
        manager->scheduleUpdate();
    }

    void TearDown() override
    {
        manager->clearColliderManager();
        layer->removeAllChildren();
        layer->onExit();
        if (ownsView) {
            // Drops the textures and sheets with the view.
            eng::Director::getInstance().setGraphicsDevice(nullptr);
            ownsView = false;
        }
        eng::AudioEngine::getInstance().setDevice(nullptr);
        eng::log::setStderrEnabled(true);
        std::error_code ignored;
        saved_files::reread();
        std::filesystem::remove_all(root(), ignored);
    }

    void write(const std::string& name, const std::string& text)
    {
        saved_files::writeByHand(root() / "content" / name, text);
    }

    // The game's own pictures: a software view (pictures load only with one), the generated
    // content searched after our own files, and the given sheets loaded. Misses are counted
    // from here on: see missedContent().
    void useGamePictures(std::initializer_list<const char*> sheets)
    {
        auto& director = eng::Director::getInstance();
        director.setGraphicsDevice(eng::createSdlHeadlessDevice());
        ownsView = true;
        ASSERT_NE(director.getGraphicsDevice(), nullptr);
        std::vector<std::string> paths{(root() / "content").string() + "/"};
        for (const auto& p : eng::HeadlessOptions::contentPaths(ZERAV_SOURCE_DIR, ZERAV_BINARY_DIR)) {
            paths.push_back(p);
        }
        auto& files = eng::FileUtils::getInstance();
        files.setSearchPaths(paths);
        for (const char* sheet : sheets) {
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        }
        files.resetMissing();
    }
    // What was asked for since useGamePictures and not found, each name once.
    static std::vector<std::string> missedContent() { return eng::FileUtils::getInstance().getMissingNames(); }

    // One frame: per-frame updates (the sweep first), then actions.
    void step(int frames = 1, float dt = 1.0f / 60)
    {
        auto& director = eng::Director::getInstance();
        for (int i = 0; i < frames; ++i) {
            director.getScheduler().update(dt);
            director.getActionManager().update(dt);
        }
    }

    // How often `file` was played since the last call (the record is emptied).
    int played(const std::string& file)
    {
        int n = 0;
        for (const auto& e : recorder->takeEntries()) {
            n += e.file == file ? 1 : 0;
        }
        return n;
    }
    // Ricochets (any of the six) since the last call.
    int ricochets()
    {
        int n = 0;
        for (const auto& e : recorder->takeEntries()) {
            n += e.file.rfind("Sounds/Miss0", 0) == 0 ? 1 : 0;
        }
        return n;
    }

    bool isTrigger(const Collider* c) const
    {
        for (const auto& t : manager->getTriggers()) {
            if (t.get() == c) {
                return true;
            }
        }
        return false;
    }

    // A seed whose first draw from [0, 100] is `roll`.
    static uint32_t seedForRoll(int roll)
    {
        for (uint32_t s = 1;; ++s) {
            eng::Random::seed(s);
            if (eng::Random::intBetween(0, 100) == roll) {
                return s;
            }
        }
    }

    // Guns: 3001 plain (FlyRate 20, no deviation), 3002 deviation 3, 3003 spread, 3006 and 3007
    // plain, 3010 rocket, 3015 shell (FlyRate 10).
    static constexpr const char* kGuns = R"([
{"ID": 3001, "FireRate": 0.5, "Atk": 8, "BulletNum": 3, "BulletCost": 3, "GunType": 1, "FlyRate": 20, "BulletDev": 0, "CritPro": 0, "VerPro": 0, "PiercePro": 0, "AddAttr": 0, "CostType": 0, "Cost": 0, "Desc": 1},
{"ID": 3002, "FireRate": 0.5, "Atk": 8, "BulletNum": 3, "BulletCost": 3, "GunType": 1, "FlyRate": 22, "BulletDev": 3, "CritPro": 0, "VerPro": 0, "PiercePro": 0, "AddAttr": 0, "CostType": 0, "Cost": 0, "Desc": 1},
{"ID": 3003, "FireRate": 0.8, "Atk": 20, "BulletNum": 5, "BulletCost": 5, "GunType": 2, "FlyRate": 0, "BulletDev": 0, "CritPro": 0, "VerPro": 0, "PiercePro": 0, "AddAttr": 0, "CostType": 0, "Cost": 0, "Desc": 1},
{"ID": 3006, "FireRate": 0.5, "Atk": 8, "BulletNum": 3, "BulletCost": 3, "GunType": 1, "FlyRate": 18, "BulletDev": 0, "CritPro": 0, "VerPro": 0, "PiercePro": 0, "AddAttr": 0, "CostType": 0, "Cost": 0, "Desc": 1},
{"ID": 3007, "FireRate": 0.5, "Atk": 8, "BulletNum": 3, "BulletCost": 3, "GunType": 1, "FlyRate": 24, "BulletDev": 0, "CritPro": 0, "VerPro": 0, "PiercePro": 0, "AddAttr": 0, "CostType": 0, "Cost": 0, "Desc": 1},
{"ID": 3010, "FireRate": 1.0, "Atk": 30, "BulletNum": 1, "BulletCost": 10, "GunType": 1, "FlyRate": 12, "BulletDev": 0, "CritPro": 0, "VerPro": 0, "PiercePro": 0, "AddAttr": 0, "CostType": 0, "Cost": 0, "Desc": 1},
{"ID": 3015, "FireRate": 1.0, "Atk": 40, "BulletNum": 1, "BulletCost": 10, "GunType": 1, "FlyRate": 10, "BulletDev": 0, "CritPro": 0, "VerPro": 0, "PiercePro": 0, "AddAttr": 0, "CostType": 0, "Cost": 0, "Desc": 1}
])";
    static constexpr const char* kSkills = R"([
{"ID": 1001, "Level": 1, "Effect": 1.5, "Coin": 400, "Diamond": 2, "CD": 15},
{"ID": 1002, "Level": 3, "Effect": 2.0, "Coin": 900, "Diamond": 5, "CD": 20}
])";

    eng::RefPtr<eng::Layer> layer;
    ColliderManager* manager = nullptr;
    eng::RecordingAudioDevice* recorder = nullptr;
    bool ownsView = false;
};
