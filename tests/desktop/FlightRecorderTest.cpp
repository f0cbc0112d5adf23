// The flight recorder keeps at least the last ten minutes of input and no more than a minute
// beyond; what it writes is a script the host reads back with the same waits, and a fatal
// signal writes it too.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FlightRecorder.h"
#include "InputScript.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/testing/HeadlessApp.h"

namespace {

namespace fs = std::filesystem;

class Flight : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::log::setStderrEnabled(false);
        dir = fs::temp_directory_path() / ("zerav_flight_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "Zombe.json") << "{\"Coin\":77}";
        eng::HeadlessOptions options;
        options.graphics = false;
        options.writableDir = dir.string();
        app = std::make_unique<eng::HeadlessApp>(options);
    }
    void TearDown() override
    {
        app.reset();
        fs::remove_all(dir);
        eng::log::setStderrEnabled(true);
    }

    // A tap every second of game time for the given seconds.
    void play(zerav::FlightRecorder& flight, int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            eng::EventDispatcher::QueuedInput in;
            in.isTouch = true;
            in.id = 0;
            in.phase = eng::TouchPhase::Began;
            in.location = {float(i % 1280), 100};
            flight.input(in);
            app->step(60);
        }
    }

    static std::string read(const fs::path& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
    std::unique_ptr<eng::HeadlessApp> app;
};

int waitedSteps(const std::string& script)
{
    int steps = 0;
    for (const zerav::ScriptCommand& c : zerav::parseInputScript(script, "flight")) {
        steps += c.kind == zerav::ScriptCommand::Kind::Wait ? c.frames : 0;
    }
    return steps;
}

TEST_F(Flight, ShortRunIsWholeAndReplaysStepForStep)
{
    zerav::FlightRecorder flight;
    ASSERT_TRUE(flight.start({dir.string(), 42, 20240301}));
    flight.attach(app->director());
    play(flight, 90);
    ASSERT_TRUE(flight.writeOut("F12"));
    std::string script = read(flight.scriptPath());
    EXPECT_NE(script.find("--seed 42 --date 20240301"), std::string::npos);
    EXPECT_NE(script.find("# written: F12"), std::string::npos);
    EXPECT_EQ(script.find("# cut"), std::string::npos);
    EXPECT_EQ(waitedSteps(script), static_cast<int>(app->director().getTotalSteps()));
    EXPECT_EQ(read(dir / "flight" / "start" / "Zombe.json"), "{\"Coin\":77}");
}

TEST_F(Flight, LongRunKeepsTheLastTenMinutes)
{
    zerav::FlightRecorder flight;
    ASSERT_TRUE(flight.start({dir.string(), 1, 20240301}));
    flight.attach(app->director());
    play(flight, 13 * 60);
    ASSERT_TRUE(flight.writeOut("quit"));
    std::string script = read(flight.scriptPath());
    EXPECT_NE(script.find("# cut"), std::string::npos);
    int taps = 0;
    for (const zerav::ScriptCommand& c : zerav::parseInputScript(script, "flight")) {
        taps += c.kind == zerav::ScriptCommand::Kind::Down;
    }
    EXPECT_GE(taps, 10 * 60);
    EXPECT_LE(taps, 11 * 60 + 1);
    EXPECT_FALSE(fs::exists(dir / "flight" / "input-0000.txt"));

    // The next run keeps this record aside until it writes its own.
    flight.stop();
    zerav::FlightRecorder next;
    ASSERT_TRUE(next.start({dir.string(), 1, 20240301}));
    EXPECT_TRUE(fs::exists(dir / "flight.prev" / "flight.txt"));
    EXPECT_FALSE(fs::exists(dir / "flight" / "flight.txt"));
}

TEST_F(Flight, FatalSignalWritesTheRecord)
{
    // Forked as it stands (no re-run of the set-up), so the child writes into this test's directory.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_DEATH(
        {
            zerav::FlightRecorder flight;
            flight.start({dir.string(), 9, 20240301});
            flight.attach(app->director());
            play(flight, 3);
            flight.catchFatalSignals();
            std::raise(SIGSEGV);
        },
        "fatal signal; the flight record is in");
    std::string script = read(dir / "flight" / "flight.txt");
    EXPECT_NE(script.find("# written: signal 11"), std::string::npos) << script;
    EXPECT_EQ(waitedSteps(script), 180);
}

} // namespace
