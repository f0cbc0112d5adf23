// Leaving the game and coming back, as a script drives it in a headless run: the saved files
// are on disk before the background call returns, no game time passes while away, the sound
// stops and comes back, analytics hears both, and a battle comes back (or loses the focus)
// under its pause overlay, unless a screen already covers it.

#include <fstream>
#include <sstream>

#include "InputScript.h"
#include "ScriptRunner.h"
#include "app/AppDelegate.h"
#include "engine/platform/RecordingAudioDevice.h"
#include "game/battle/BattleFixture.h"
#include "services/Audio.h"

namespace {

using Entry = eng::RecordingAudioDevice::Entry;

class Lifecycle : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        startBattle(1, 2);
        app->director().setApplication(&delegate);
        app->step(30);
    }

    void TearDown() override
    {
        app->director().setApplication(nullptr);
        Audio::getInstance()->resume();
        BattleFixture::TearDown();
    }

    // Carries out a script's lines as the headless host does: input and host events now,
    // each wait as that many frames.
    void run(const std::string& script)
    {
        for (const zerav::ScriptCommand& c : zerav::parseInputScript(script, "lifecycle")) {
            if (c.kind == zerav::ScriptCommand::Kind::Wait) {
                app->step(c.frames);
            } else {
                zerav::queueScriptInput(app->director(), c, nullptr);
            }
        }
    }

    std::string onDisk(const std::string& name) const
    {
        std::ifstream in(writableDir() / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    bool told(const std::string& operation) const
    {
        for (const auto& call : analytics::Tracker::calls()) {
            if (call.operation == operation) {
                return true;
            }
        }
        return false;
    }

    AppDelegate delegate;
};

TEST_F(Lifecycle, BackgroundMidBattleSavesStopsTimeAndComesBackPaused)
{
    ASSERT_EQ(battle()->getPauseOverlay(), nullptr);
    eng::Director& director = app->director();
    Audio::getInstance()->playBGM(2);
    app->audio().clear();
    // A change the background writer still holds (it gathers changes for a moment first).
    setSaved("Coin", 4321);
    uint64_t steps = director.getTotalSteps();

    run("background\n");
    EXPECT_NE(onDisk("Zombe.json").find("4321"), std::string::npos) << "not on disk when the call returned";
    EXPECT_FALSE(director.isAnimating());
    EXPECT_TRUE(Audio::getInstance()->isPaused());
    std::vector<Entry> sounds = app->audio().takeEntries();
    // Held, not stopped: it goes on from where it was.
    EXPECT_NE(std::find_if(sounds.begin(), sounds.end(), [](const Entry& e) { return e.kind == Entry::Kind::Pause; }),
              sounds.end());
    EXPECT_EQ(std::find_if(sounds.begin(), sounds.end(), [](const Entry& e) { return e.kind == Entry::Kind::StopMusic; }),
              sounds.end());
    EXPECT_TRUE(told("applicationDidEnterBackground"));

    // Away for ten seconds: the script's waits pass, the game's time does not.
    run("wait 600\n");
    EXPECT_EQ(director.getTotalSteps(), steps);
    EXPECT_EQ(battle()->getPauseOverlay(), nullptr);

    run("foreground\nwait 30\n");
    EXPECT_TRUE(director.isAnimating());
    EXPECT_TRUE(told("applicationWillEnterForeground"));
    ASSERT_NE(battle()->getPauseOverlay(), nullptr) << "the battle went straight on";
    EXPECT_TRUE(director.isPaused());
    sounds = app->audio().takeEntries();
    EXPECT_NE(std::find_if(sounds.begin(), sounds.end(), [](const Entry& e) { return e.kind == Entry::Kind::Resume; }),
              sounds.end())
        << "the battle music did not come back";
    EXPECT_TRUE(app->audio().isMusicPlaying());

    // Paused, the battle stays where it is however long the player takes.
    float shooterHp = battle()->getPlayer()->getHp();
    run("wait 600\n");
    EXPECT_EQ(battle()->getPlayer()->getHp(), shooterHp);
}

// Which screens already cover the battle when the window loses the focus or the app comes
// back: then no pause overlay opens over them.
struct Cover {
    const char* name;
    const char* script;       // what comes first
    const char* event;        // "focus lost" or "background\nforeground"
    bool pauseOverlayOpens;
};

class LifecycleCover : public Lifecycle, public ::testing::WithParamInterface<Cover> {};

TEST_P(LifecycleCover, PauseOverlayOnlyOverAnUncoveredBattle)
{
    const Cover& c = GetParam();
    run(c.script);
    JumpLayer* before = battle()->getPauseOverlay();
    if (*c.script != '\0') {
        ASSERT_TRUE(before != nullptr || battle()->isExitDialogOpen()) << "the covering screen did not open";
    }
    run(std::string(c.event) + "\nwait 30\n");
    if (c.pauseOverlayOpens) {
        EXPECT_NE(battle()->getPauseOverlay(), nullptr);
        EXPECT_TRUE(app->director().isPaused());
    } else {
        EXPECT_EQ(battle()->getPauseOverlay(), before);
    }
    EXPECT_EQ(childrenOf<JumpLayer>(battle()).size(), before || c.pauseOverlayOpens ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LifecycleCover,
    ::testing::Values(Cover{"focus_lost_in_battle", "", "focus lost", true},
                      Cover{"back_in_battle", "", "background\nforeground", true},
                      // The exit dialog (the back key) already holds the battle.
                      Cover{"focus_lost_over_exit_dialog", "key back\nwait 2\n", "focus lost", false},
                      Cover{"back_over_exit_dialog", "key back\nwait 2\n", "background\nforeground", false},
                      // A second pause overlay never opens over the first (the pause button).
                      Cover{"focus_lost_while_paused", "tap 1240 640\nwait 30\n", "focus lost", false},
                      Cover{"back_while_paused", "tap 1240 640\nwait 30\n", "background\nforeground", false}),
    [](const ::testing::TestParamInfo<Cover>& info) { return std::string(info.param.name); });

} // namespace
