#pragma once

// What every menus test starts from: a headless application over the generated content, a
// fresh saved game in a writable directory (the same directory for the whole run, since the
// saved game's path is fixed once per process), sounds recorded, and taps at the widgets'
// places on the screen. The fixture of each kind of screen derives from it: the real menu and
// hub scenes (MenuFixture.h), the hub's panels on a stand-in hub (PanelFixture.h) and the daily
// panels on a stand-in menu (DailyPanelFixture.h).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/DataSave.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/RecordingAudioDevice.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Helper.h"
#include "game/SavedFilesSupport.h"

// The running application, reached as `app->step()`, `*app` or `app()`.
class RunningApp {
public:
    void start(const eng::HeadlessOptions& options) { app_ = std::make_unique<eng::HeadlessApp>(options); }
    void reset() { app_.reset(); }
    eng::HeadlessApp* operator->() const { return app_.get(); }
    eng::HeadlessApp& operator*() const { return *app_; }
    eng::HeadlessApp& operator()() const { return *app_; }

private:
    std::unique_ptr<eng::HeadlessApp> app_;
};

class ScreenFixture : public ::testing::Test {
protected:
    static std::filesystem::path root()
    {
        static const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("zerav_daily_tests_" + std::to_string(::getpid()));
        return dir;
    }
    static std::filesystem::path writableDir() { return root() / "writable"; }

    // Starts the engine on an empty writable directory. Pictures load only with graphics (a
    // view); frames are not rasterised either way, a shot or pixels() draws the one it needs.
    void startApp(bool graphics)
    {
        app.reset();
        saved_files::reread();
        std::filesystem::remove_all(root());
        std::filesystem::create_directories(writableDir());
        eng::log::setStderrEnabled(false);
        eng::HeadlessOptions options;
        options.searchPaths = eng::HeadlessOptions::contentPaths(ZERAV_SOURCE_DIR, ZERAV_BINARY_DIR);
        options.writableDir = writableDir().string();
        options.graphics = graphics;
        options.draw = false;
        app.start(options);
        eng::KeyValueStore::getInstance().reload();
    }

    // Ends the engine and leaves no saved file behind.
    void stopApp()
    {
        eng::log::takeCaptured();
        app.reset();
        std::error_code ignored;
        saved_files::reread();
        std::filesystem::remove_all(root(), ignored);
        eng::log::setStderrEnabled(true);
    }

    // Every picture, frame, layout and sound the screens asked for is in the content.
    static void expectNoMissingContent()
    {
        const auto& missing = eng::FileUtils::getInstance().getMissingNames();
        EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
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
        return root ? dynamic_cast<T*>(eng::ui::seekByName(root, name)) : nullptr;
    }

    static int saved(const std::string& key) { return DataSave::getInstance().loadGameData(key, 0); }
    static void save(const std::string& key, int value) { DataSave::getInstance().changeGameData(key, value); }
    static void save(std::initializer_list<std::pair<const char*, int>> values)
    {
        for (const auto& [k, v] : values) {
            save(k, v);
        }
    }

    // How often a sound file was asked for since the last call.
    int played(const std::string& file)
    {
        int n = 0;
        for (const auto& e : app->audio().takeEntries()) {
            n += e.file == file ? 1 : 0;
        }
        return n;
    }

    // A saved file as it is on disk once the writer has finished; none when it is not there.
    static std::optional<std::string> readSaved(const std::string& name)
    {
        return saved_files::readOnDisk(writableDir() / name);
    }
    static void writeSaved(const std::string& name, const std::string& text)
    {
        saved_files::writeByHand(writableDir() / name, text);
    }
    static void writeOwnList(const std::string& text) { writeSaved("OwnList.json", text); }
    static std::string readOwnList() { return readSaved("OwnList.json").value_or(""); }

    RunningApp app;
    eng::Vec2 pressed;
};

// UI sound 2.
static constexpr const char* kClick = "Sounds/btn_2.mp3";
