/*
 * Launches the application through AppDelegate, or builds LogoScene directly, and checks what that
 * leaves behind in the director, the analytics record, the saved files and the settings. Each test
 * starts from the fixture's empty writable directory and puts there whatever an earlier run would
 * have left. The game, the key-value store and the settings are held in memory and written in the
 * background, so a test that changes a file must also have it read again, and one that reads a
 * file waits for the writer. Log output is captured and drained at chosen points to tie a message
 * to the step that caused it.
 */
#include "AppFixture.h"

#include "app/AppDelegate.h"
#include "app/LogoScene.h"
#include "data/DataManager.h"
#include "services/AppSettings.h"
#include "services/jniTest.h"

namespace {

using Launch = AppFixture;

// Flattens the recorded analytics calls to text such as event("into_logo", null), in the order
// they were made, so comparing the whole list checks the order too. It does not clear the record;
// a test that wants only later calls resets the Tracker first.
std::vector<std::string> operations()
{
    std::vector<std::string> out;
    for (const auto& call : analytics::Tracker::calls()) {
        out.push_back(call.operation + "(" + call.text + ")");
    }
    return out;
}

TEST_F(Launch, StartsTheEngineAndRunsTheLogoScene)
{
    AppDelegate delegate;
    // These three values differ from the ones expected below, so the checks pass only if the
    // launch itself sets the resolution, the interval and the statistics display.
    director().setDesignResolutionSize(800, 600);
    director().setAnimationInterval(0.5);
    director().setDisplayStats(true);
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());

    EXPECT_NE(dynamic_cast<LogoScene*>(running()), nullptr);
    EXPECT_EQ(director().getDesignResolutionSize().width, 1280);
    EXPECT_EQ(director().getDesignResolutionSize().height, 720);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director().isDisplayStats());
    // Analytics starts before the logo scene reports itself.
    EXPECT_EQ(operations(), (std::vector<std::string>{"start(\"********************a2e9\", \"zerav\")",
                                                      "event(\"into_logo\", null)"}));
    // The story table is filled: level 1 has its story waiting.
    EXPECT_EQ(DataManager::getInstance().GetStoryShowedState(1), 0);

    // The analytics delegate hears every frame.
    int before = analytics::Tracker::mainloopFrames();
    app().step(10);
    // Compared as a difference, so frames heard before this point do not matter.
    EXPECT_EQ(analytics::Tracker::mainloopFrames() - before, 10);
    EXPECT_EQ(missingContent(), 0);

    eng::FrameBufferAttributes fb = delegate.getFrameBufferAttributes();
    EXPECT_EQ(std::vector<int>({fb.red, fb.green, fb.blue, fb.alpha, fb.depth, fb.stencil}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
}

TEST_F(Launch, BackgroundStopsTheFramesAndTellsAnalytics)
{
    AppDelegate delegate;
    // The background and foreground events reach the delegate through the director, which has to
    // be told of it here.
    director().setApplication(&delegate);
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    // Forgets the calls made during the launch, leaving only the two lifecycle calls for the
    // comparison at the end.
    analytics::Tracker::reset();

    app().enterBackground();
    EXPECT_FALSE(director().isAnimating());
    app().step(5);
    EXPECT_EQ(analytics::Tracker::mainloopFrames(), 0);
    app().enterForeground();
    EXPECT_TRUE(director().isAnimating());
    app().step(5);
    EXPECT_EQ(analytics::Tracker::mainloopFrames(), 5);
    EXPECT_EQ(operations(),
              (std::vector<std::string>{"applicationDidEnterBackground()", "applicationWillEnterForeground()"}));
    // The delegate is a local of this test while the app lives on until TearDown, so the director
    // must not keep its address.
    director().setApplication(nullptr);
}

TEST_F(Launch, TheDelegateLeavesTheSchedulerWithTheApplication)
{
    {
        // The inner scope destroys the delegate while the director keeps running. A callback left
        // in the scheduler would then be made on a dead object, and would show as a growing frame
        // count.
        AppDelegate delegate;
        ASSERT_TRUE(delegate.applicationDidFinishLaunching());
        app().step(1);
    }
    int before = analytics::Tracker::mainloopFrames();
    app().step(3);
    EXPECT_EQ(analytics::Tracker::mainloopFrames(), before);
}

// What is on disk decides a first launch: defaults only when there is no game at all; a lost
// "frist" flag keeps the game that is there. Later launches leave the document alone.
TEST_F(Launch, FirstLaunchWritesTheDefaultsOnlyWithoutAGame)
{
    AppDelegate delegate;
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    EXPECT_EQ(eng::KeyValueStore::getInstance().getIntegerForKey("frist"), 1);
    for (const auto& [key, value] : DataSave::defaultValues()) {
        EXPECT_EQ(saved(key), value) << key;
    }

    setSaved("guide", 1);
    setSaved("Coin", 123);
    ASSERT_TRUE(LogoScene::create());
    EXPECT_EQ(saved("Coin"), 123);
    EXPECT_EQ(saved("guide"), 1);

    // The key-value store and its backup are lost; the game is not.
    saved_files::settle();
    // The writer was settled just before, because a write still queued could put the file back
    // after its removal.
    std::filesystem::remove(writableDir() / "keyvalues.json");
    std::filesystem::remove(writableDir() / "keyvalues.json.bak");
    // Without this the store would go on answering from memory and the lost flag would not be
    // noticed.
    saved_files::reread();
    // Empties the log so that the message looked for below can only come from the scene built
    // next.
    eng::log::takeCaptured();
    ASSERT_TRUE(LogoScene::create());
    EXPECT_EQ(saved("Coin"), 123);
    EXPECT_NE(eng::log::takeCaptured().find("\"frist\" was missing but a saved game was found; it is kept"),
              std::string::npos);
    EXPECT_EQ(eng::KeyValueStore::getInstance().getIntegerForKey("frist"), 1);
    EXPECT_EQ(*readSaved("Zombe.json"), *readSaved("Zombe.json.bak"));
}

// A document damaged or lost since the last run comes back from its backup when the logo scene
// is built, before the tutorial checkpoint reads it.
TEST_F(Launch, RestoresTheDocumentFromItsBackup)
{
    launchedBefore();
    setSaved("guide", 1);
    setSaved("Coin", 4321);
    // Reading through readSaved waits for the writer, so this is the document with both changes in
    // it. The backup must be just as recent, since each restored file is compared with this text.
    const std::string good = *readSaved("Zombe.json");
    for (const char* damage : {"", "[{\"Coin\":43", "missing"}) {
        SCOPED_TRACE(damage);
        if (std::string(damage) == "missing") {
            // No queued write can bring the file back here: the readSaved of the round before has
            // already waited for the writer.
            std::filesystem::remove(writableDir() / "Zombe.json");
        } else {
            writeSaved("Zombe.json", damage);
        }
        ASSERT_TRUE(LogoScene::create());
        EXPECT_EQ(*readSaved("Zombe.json"), good);
        EXPECT_EQ(saved("Coin"), 4321);
    }
}

TEST_F(Launch, SettingsFileGetsTheDefaults)
{
    AppDelegate delegate;
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    auto text = readSaved("settings.json");
    ASSERT_TRUE(text);
    // Each line is looked for on its own, so neither the order of the settings nor further entries
    // matter.
    for (const char* line :
         {"\"analytics.appKey\": \"9dc7b32ce1ed239fc04ed3af\"", "\"analytics.channel\": \"zerav\"",
          "\"time.server\": \"\"", "\"window.width\": 1280", "\"window.height\": 720", "\"store.test\": false"}) {
        EXPECT_NE(text->find(line), std::string::npos) << line;
    }
}

TEST_F(Launch, SettingsThatCannotBeUsedFallBackToTheDefaults)
{
    struct Case {
        const char* file;
        const char* appKey;
        const char* channel;
        const char* server;
        int width;
        int height;
        bool logged;
    } cases[] = {
        {"{}", AppSettings::kDefaultAppKey, "zerav", "", 1280, 720, false},
        {R"({"analytics.appKey": "0123456789abcdef01234567", "analytics.channel": "test", "time.server": "time.example:8080", "window.width": 1920, "window.height": 1080})",
         "0123456789abcdef01234567", "test", "time.example:8080", 1920, 1080, false},
        {R"({"analytics.appKey": 42})", AppSettings::kDefaultAppKey, "zerav", "", 1280, 720, true},
        {R"({"analytics.appKey": "0123456789ABCDEF01234567"})", AppSettings::kDefaultAppKey, "zerav", "", 1280, 720,
         true},
        {R"({"analytics.appKey": "abc"})", AppSettings::kDefaultAppKey, "zerav", "", 1280, 720, true},
        {R"({"analytics.channel": ""})", AppSettings::kDefaultAppKey, "zerav", "", 1280, 720, true},
        {R"({"time.server": "a b/c"})", AppSettings::kDefaultAppKey, "zerav", "", 1280, 720, true},
        {R"({"window.width": 10, "window.height": 99999})", AppSettings::kDefaultAppKey, "zerav", "", 1280, 720, true},
        {R"({"window.width": "wide"})", AppSettings::kDefaultAppKey, "zerav", "", 1280, 720, true},
        {"not json", AppSettings::kDefaultAppKey, "zerav", "", 1280, 720, true},
    };
    // An absent setting falls back silently, as "{}" shows, while an unusable one is also logged.
    // A width of 10 with a height of 99999, for example, gives 1280 by 720 and a message; a key
    // with capital letters is refused just like one that is too short.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeSaved("settings.json", c.file);
        // writeSaved makes only the game data and the key-value store read again, so the settings
        // need their own reload.
        eng::Settings::getInstance().reload();
        // Drained after the reload, so what is found at the end of the round was logged while the
        // values were being asked for.
        eng::log::takeCaptured();
        EXPECT_EQ(AppSettings::analyticsAppKey(), c.appKey);
        EXPECT_EQ(AppSettings::analyticsChannel(), c.channel);
        EXPECT_EQ(AppSettings::timeServer(), c.server);
        EXPECT_EQ(AppSettings::windowWidth(), c.width);
        EXPECT_EQ(AppSettings::windowHeight(), c.height);
        EXPECT_EQ(!eng::log::takeCaptured().empty(), c.logged);
    }
}

// The desktop's test store is off unless the settings turn it on.
TEST_F(Launch, TheTestStoreIsOffUnlessTurnedOn)
{
    struct Case {
        const char* file;
        bool on;
    } cases[] = {
        {"{}", false},
        {R"({"store.test": true})", true},
        {R"({"store.test": false})", false},
        {R"({"store.test": "yes"})", false},
    };
    // The text "yes" does not count as true; only the JSON value true turns the store on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeSaved("settings.json", c.file);
        eng::Settings::getInstance().reload();
        EXPECT_EQ(AppSettings::testStore(), c.on);
    }
}

// The exit asked for in a frame lets that frame finish and runs no other.
TEST_F(Launch, JavaExitEndsTheRunAfterTheFrame)
{
    launchedBefore();
    AppDelegate delegate;
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    app().step(2);
    auto bridge = jniTest::create();
    ASSERT_TRUE(bridge);
    EXPECT_FALSE(eng::HostBridge::exitRequested());
    int framesAfter = 0;
    auto counter = eng::Node::create();
    director().getRunningScene()->addChild(counter);
    // Both callbacks are due in the first of the three frames stepped below. The exit is asked for
    // in that frame, so the count ends at 1; a count of 3 would mean the director had run on.
    counter->schedule([&framesAfter](float) { ++framesAfter; }, 0, "count");
    counter->scheduleOnce([&bridge](float) { bridge->JavaExit(); }, 0, "exit");
    app().step(3);
    EXPECT_TRUE(eng::HostBridge::exitRequested());
    EXPECT_TRUE(director().isEnding());
    EXPECT_EQ(framesAfter, 1) << "the frame of the exit finishes, no other runs";
}

} // namespace
