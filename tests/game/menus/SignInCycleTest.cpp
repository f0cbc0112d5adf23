// The seven-day sign-in: where today falls in the cycle, what earlier days show, when a new
// cycle starts, and what taking a reward grants and stores.

#include <ctime>
#include <string>

#include "DailyPanelFixture.h"
#include "ScreenPixelsSupport.h"
#include "data/DataManager.h"
#include "engine/app/Director.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "menus/SignLayer.h"

namespace {

std::string key(const char* format, int day)
{
    char k[32];
    std::snprintf(k, sizeof k, format, day);
    return k;
}

class SignInTest : public DailyPanelTest {
protected:
    // The device's clock shows the day and answers the time request with it, as the menu passes
    // the reply on.
    static void dayIs(int day)
    {
        DeviceClock::setDate(day);
        char text[16];
        std::snprintf(text, sizeof text, "%d,%d,%d", day / 10000, day / 100 % 100, day % 100);
        DataManager::getInstance().setDate(text);
        DataManager::getInstance().checkTime();
    }
    // A panel over the stand-in menu on that day.
    eng::RefPtr<SignLayer> open(int day)
    {
        dayIs(day);
        return openAsIs();
    }
    eng::RefPtr<SignLayer> openAsIs()
    {
        auto panel = SignLayer::create();
        EXPECT_NE(panel, nullptr);
        menu->addChild(panel, 25);
        app().step();
        return panel;
    }
    // The day of the cycle marked as today, or 0; checks that no other button takes touches.
    static int todaysButton(SignLayer& panel)
    {
        int today = 0;
        for (int k = 1; k <= SignLayer::kDays; ++k) {
            eng::ui::Button* b = panel.getDayButton(k);
            if (b->getNormalFile() == "SignToday.png") {
                EXPECT_EQ(today, 0) << "two today's buttons";
                EXPECT_TRUE(b->isTouchEnabled());
                EXPECT_EQ(b->getPressedFile(), "SignBackGround.png");
                EXPECT_EQ(b->getDisabledFile(), "SignBackGround.png");
                today = k;
            } else {
                EXPECT_FALSE(b->isTouchEnabled()) << "day " << k;
            }
        }
        return today;
    }
    // What the pictures of the seven days show: R taken, U missed, . untouched.
    static std::string pictures(SignLayer& panel)
    {
        std::string out;
        for (int k = 1; k <= SignLayer::kDays; ++k) {
            const std::string& pic = panel.getDayImage(k)->getRenderFile();
            out += pic == "Received.png" ? 'R' : pic == "UnReceived.png" ? 'U' : '.';
        }
        return out;
    }
    static std::string states()
    {
        std::string out;
        for (int k = 1; k <= SignLayer::kDays; ++k) {
            out += char('0' + saved(key("Sign_%d", k)));
        }
        return out;
    }
    static void setStates(const std::string& s)
    {
        for (int k = 1; k <= SignLayer::kDays; ++k) {
            setSaved(key("Sign_%d", k), s[k - 1] - '0');
        }
    }
};

TEST_F(SignInTest, TodayFallsWhereTheCycleSays)
{
    struct Case {
        const char* what;
        int preDate;
        int lastDay; // the saved "Today": the last day the sign-in counted
        int day;
        const char* statesBefore;
        int today; // the day of the cycle offered; 0 for none
        const char* pictures;
        const char* statesAfter;
        int preDateAfter;
        int lastDayAfter;
        const char* logLine; // or null
    };
    const Case cases[] = {
        {"first use ever", 0, 0, 20261230, "0000000", 1, ".......", "0000000", 20261230, 0, nullptr},
        {"the default first day, years ago", 20190117, 0, 20261230, "1111110", 1, ".......", "0000000", 20261230,
         20261230, nullptr},
        {"day 3 skipped, back on day 4", 20261201, 20261202, 20261204, "1100000", 4, "RRU....", "1100000", 20261201,
         20261202, nullptr},
        {"the first day again", 20261201, 0, 20261201, "0000000", 1, ".......", "0000000", 20261201, 0, nullptr},
        {"the seventh day", 20261201, 20261205, 20261207, "1010100", 7, "RURURU.", "1010100", 20261201, 20261205,
         nullptr},
        {"the eighth day starts anew", 20261201, 20261207, 20261208, "1111111", 1, ".......", "0000000", 20261208,
         20261208, nullptr},
        {"over a leap day", 20240226, 20240228, 20240301, "1110000", 5, "RRRU...", "1110000", 20240226, 20240228,
         nullptr},
        {"over a February without one", 20250226, 20250228, 20250301, "1110000", 4, "RRR....", "1110000", 20250226,
         20250228, nullptr},
        {"over the new year", 20261229, 20261229, 20270102, "1000000", 5, "RUUU...", "1000000", 20261229, 20261229,
         nullptr},
        // A day counts once.
        {"today taken already", 20261201, 20261203, 20261203, "1010000", 0, ".......", "1010000", 20261201, 20261203,
         nullptr},
        {"the clock went back a day", 20261201, 20261203, 20261202, "1010000", 0, ".......", "1010000", 20261201,
         20261203, nullptr},
        {"the clock went back before the cycle", 20261210, 20261210, 20261209, "1000000", 0, ".......", "1000000",
         20261210, 20261210, nullptr},
        {"the clock went back years", 20261201, 20261203, 20200601, "1010000", 0, ".......", "1010000", 20261201,
         20261203, nullptr},
        {"a day before the cycle, none counted", 20261210, 0, 20261209, "0000000", 0, ".......", "0000000", 20261210, 0,
         nullptr},
        {"today's day of the cycle taken already", 20261201, 20261202, 20261203, "1010000", 0, ".......", "1010000",
         20261201, 20261202, nullptr},
        {"a clock before the game's first day", 20261201, 20261203, 10101, "1010000", 0, ".......", "1010000", 20261201,
         20261203, nullptr},
        // Days no clock shows, as unchecked time replies left them.
        {"a first day that is no date", 20261345, 0, 20261230, "1000000", 1, ".......", "0000000", 20261230, 0,
         "is no date"},
        {"a last day in year 9999", 20261201, 99991231, 20261203, "1100000", 0, ".......", "1100000", 20261201,
         20261203, "\"Today\" 99991231 lies beyond every clock"},
        {"a cycle and a last day in year 9999", 99991231, 99991231, 20261230, "1000000", 0, ".......", "0000000", 0,
         20261230, "\"PreDate\" 99991231 lies beyond every clock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setSaved("PreDate", c.preDate);
        setSaved("Today", c.lastDay);
        setStates(c.statesBefore);
        logs();
        auto panel = open(c.day);
        EXPECT_EQ(panel->signDate, c.day);
        EXPECT_EQ(panel->getToday(), c.today);
        EXPECT_EQ(panel->hasRewardToday(), c.today != 0);
        EXPECT_EQ(todaysButton(*panel), c.today);
        EXPECT_EQ(pictures(*panel), c.pictures);
        EXPECT_EQ(states(), c.statesAfter);
        EXPECT_EQ(saved("PreDate"), c.preDateAfter);
        // A restart saves the cleared states with the day; merely opening saves nothing.
        EXPECT_EQ(saved("Today"), c.lastDayAfter);
        const std::string log = logs();
        if (c.logLine != nullptr) {
            EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
        }
        // With nothing to take the panel, which has no close button, goes by itself.
        EXPECT_EQ(panel->getParent(), c.today != 0 ? menu.get() : nullptr);
        panel->removeFromParent();
    }
    EXPECT_EQ(missingContent(), 0);
}

// Before any time reply the device's date counts, not the missions' saved day.
TEST_F(SignInTest, WithoutAServerDateTheDeviceDateCounts)
{
    setSaved("PreDate", 0);
    setSaved("TaskDate", 20200101);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    int today = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    auto panel = openAsIs();
    // Midnight may pass between the two readings.
    EXPECT_GE(panel->signDate, today);
    EXPECT_EQ(saved("PreDate"), panel->signDate);
}

TEST_F(SignInTest, EachDayGrantsItsRewardOnce)
{
    struct Case {
        int day;
        int coins;
        int diamonds;
    };
    const Case cases[] = {{1, 1000, 0}, {2, 0, 1}, {3, 5000, 0}, {4, 0, 4}, {5, 8000, 0}, {6, 0, 10}, {7, 15000, 0}};
    writeSaved("OwnList.json", R"([{"ID":3001,"Equiped":0}])");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        setSaved("PreDate", 20261201);
        setStates("0000000");
        int coins = saved("Coin");
        int diamonds = saved("Diamond");
        int updates = menu->moneyUpdates;
        auto panel = open(20261200 + c.day);
        sounds();
        // Pressing alone takes nothing: the reward comes on release.
        press(panel->getDayButton(c.day));
        EXPECT_EQ(saved("Coin"), coins);
        release(panel->getDayButton(c.day));
        EXPECT_EQ(saved("Coin"), coins + c.coins);
        EXPECT_EQ(saved("Diamond"), diamonds + c.diamonds);
        EXPECT_EQ(saved(key("Sign_%d", c.day)), 1);
        EXPECT_EQ(saved("Today"), 20261200 + c.day);
        EXPECT_EQ(panel->getDayImage(c.day)->getRenderFile(), "Received.png");
        EXPECT_EQ(menu->moneyUpdates, updates + 1);
        EXPECT_EQ(menu->shownCoins, coins + c.coins);
        EXPECT_EQ(panel->getParent(), nullptr) << "the panel goes once the reward is taken";
        EXPECT_TRUE(sounds().empty());
    }
    EXPECT_EQ(readSaved("OwnList.json"), R"([{"ID":3001,"Equiped":0},{"ID":3005,"Equiped":-1}])");
    EXPECT_EQ(menu->guideRemoved, 0);
}

TEST_F(SignInTest, OnlyTodaysButtonTakesTouches)
{
    setSaved("PreDate", 20261201);
    setStates("1000000");
    auto panel = open(20261203);
    int coins = saved("Coin");
    int diamonds = saved("Diamond");
    for (int day : {1, 2, 4, 7}) {
        tap(panel->getDayButton(day));
    }
    EXPECT_EQ(saved("Coin"), coins);
    EXPECT_EQ(saved("Diamond"), diamonds);
    EXPECT_EQ(states(), "1000000");
    EXPECT_EQ(panel->getParent(), menu.get());
    tap(panel->getDayButton(3));
    EXPECT_EQ(saved("Coin"), coins + 5000);
    EXPECT_EQ(states(), "1010000");
    // The day is taken: its handler called once more grants nothing.
    panel->btn3CallBack(nullptr, eng::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(saved("Coin"), coins + 5000);
}

// The seventh day's gun is never lost: with no list or a damaged one it lands beside the
// starting gun, and a gun owned already is not listed twice.
TEST_F(SignInTest, TheSeventhDayGunIsGrantedWhateverTheListWas)
{
    struct Case {
        const char* what;
        std::optional<std::string> listBefore;
        std::optional<std::string> listAfter;
        const char* logLine;
    };
    const std::string granted = R"([{"ID":3001,"Equiped":0},{"ID":3005,"Equiped":-1}])";
    const Case cases[] = {
        {"already owned", R"([{"ID":3001,"Equiped":0},{"ID":3005,"Equiped":1}])",
         R"([{"ID":3001,"Equiped":0},{"ID":3005,"Equiped":1}])", nullptr},
        {"damaged list", std::string("[{\"ID\":30"), granted, "ParseError"},
        {"no list", std::nullopt, granted, "error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        saved_files::settle();
        std::filesystem::remove(writableDir() / "OwnList.json");
        saved_files::reread();
        if (c.listBefore) {
            writeSaved("OwnList.json", *c.listBefore);
        }
        setSaved("PreDate", 20261201);
        setSaved("Today", 20261206);
        setStates("1111110");
        int coins = saved("Coin");
        auto panel = open(20261207);
        logs();
        tap(panel->getDayButton(7));
        EXPECT_EQ(saved("Coin"), coins + 15000);
        EXPECT_EQ(saved("Sign_7"), 1);
        EXPECT_EQ(readSaved("OwnList.json"), c.listAfter);
        if (c.logLine) {
            EXPECT_NE(logs().find(c.logLine), std::string::npos);
        }
    }
}

// The tutorial's sign-in ends the tutorial, whichever day of the cycle it falls on (a cycle
// begun on an earlier visit goes on).
TEST_F(SignInTest, TheTutorialEndsWithItsSignIn)
{
    struct Case {
        int guide21;
        int guide;
        int preDate; // the cycle's first day; today is 20261230
        int day;     // today's day of the cycle
        int guideAfter;
        int removed;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 1, 1},        {0, 0, 0, 1, 0, 0},        {1, 1, 0, 1, 1, 0},
        {1, 0, 20261228, 3, 1, 1}, {0, 0, 20261228, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "guide21 " << c.guide21 << " guide " << c.guide << " day " << c.day);
        setStates("0000000");
        setSaved("PreDate", c.preDate);
        setSaved("Today", 0);
        setSaved("guide21", c.guide21);
        setSaved("guide", c.guide);
        int removed = menu->guideRemoved;
        auto panel = open(20261230);
        ASSERT_EQ(panel->getToday(), c.day);
        tap(panel->getDayButton(c.day));
        EXPECT_EQ(saved(key("Sign_%d", c.day)), 1);
        EXPECT_EQ(saved("guide"), c.guideAfter);
        EXPECT_EQ(menu->guideRemoved - removed, c.removed);
    }
}

// Days as the menu learns them from the time reply: sign in, miss a day, come back, outlive
// the cycle.
TEST_F(SignInTest, DaysFromTheTimeServerMoveTheCycleOn)
{
    auto reported = [](int day) { dayIs(day); };
    setSaved("PreDate", 0);

    reported(20261201);
    auto panel = openAsIs();
    EXPECT_EQ(panel->getToday(), 1);
    tap(panel->getDayButton(1));
    // Same day: the menu would not open it again ("Today" is the day).
    EXPECT_EQ(saved("Today"), 20261201);

    reported(20261202);
    panel = openAsIs();
    EXPECT_EQ(pictures(*panel), "R......");
    EXPECT_EQ(todaysButton(*panel), 2);
    tap(panel->getDayButton(2));

    reported(20261205);
    panel = openAsIs();
    EXPECT_EQ(pictures(*panel), "RRUU...");
    EXPECT_EQ(todaysButton(*panel), 5);
    tap(panel->getDayButton(5));
    EXPECT_EQ(states(), "1100100");

    reported(20261208);
    panel = openAsIs();
    EXPECT_EQ(pictures(*panel), ".......");
    EXPECT_EQ(todaysButton(*panel), 1);
    EXPECT_EQ(states(), "0000000");
    EXPECT_EQ(saved("PreDate"), 20261208);
}

// A day counts once, whichever way the clock goes: back a day, back years, to a day no clock
// shows, and forward past the cycle and back again. On each day the menu's question and the
// panel agree.
TEST_F(SignInTest, TheClockMovedBackAndForthNeverGivesADayTwice)
{
    setSaved("PreDate", 0);
    setSaved("Today", 0);
    setStates("0000000");
    struct Step {
        int day;
        int taken; // the day of the cycle taken then; 0 for none offered
    } steps[] = {
        {20261201, 1}, {20261130, 0}, {20261201, 0}, {20261202, 2}, {20261201, 0}, {20261202, 0},
        {20200101, 0}, {10101, 0},    {99991231, 0}, {20261202, 0}, {20261203, 3}, {20261220, 1},
        {20261204, 0}, {20261219, 0}, {20261220, 0}, {20261221, 2},
    };
    int coins = saved("Coin");
    int diamonds = saved("Diamond");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.day);
        dayIs(step.day);
        EXPECT_EQ(SignLayer::rewardWaits(step.day), step.taken != 0);
        auto panel = openAsIs();
        EXPECT_EQ(panel->getToday(), step.taken);
        if (step.taken != 0) {
            tap(panel->getDayButton(step.taken));
            EXPECT_EQ(panel->getParent(), nullptr);
        }
        app().step();
        EXPECT_EQ(panel->getParent(), nullptr);
        EXPECT_FALSE(SignLayer::rewardWaits(step.day)) << "the day is counted";
    }
    // Days 1, 2 and 3, then days 1 and 2 of the next cycle: each once.
    EXPECT_EQ(saved("Coin"), coins + 1000 + 5000 + 1000);
    EXPECT_EQ(saved("Diamond"), diamonds + 1 + 1);
    EXPECT_EQ(saved("PreDate"), 20261220);
    EXPECT_EQ(states(), "1100000");
}

// Days left by unchecked time replies far beyond any clock: today counts as taken, and the next
// day starts a new cycle.
TEST_F(SignInTest, DaysBeyondEveryClockAreRepaired)
{
    setSaved("PreDate", 99991231);
    setSaved("Today", 99991231);
    setStates("1111111");
    dayIs(20261230);
    logs();
    EXPECT_FALSE(SignLayer::rewardWaits(20261230));
    EXPECT_EQ(saved("Today"), 20261230);
    EXPECT_EQ(saved("PreDate"), 0);
    EXPECT_EQ(states(), "0000000");
    const std::string log = logs();
    EXPECT_NE(log.find("\"Today\" 99991231 lies beyond every clock"), std::string::npos) << log;
    EXPECT_NE(log.find("\"PreDate\" 99991231 lies beyond every clock"), std::string::npos) << log;

    auto panel = open(20261230);
    EXPECT_FALSE(panel->hasRewardToday());

    panel = open(20261231);
    EXPECT_EQ(todaysButton(*panel), 1);
    tap(panel->getDayButton(1));
    EXPECT_EQ(saved("PreDate"), 20261231);
    panel = open(20270101);
    EXPECT_EQ(pictures(*panel), "R......");
    EXPECT_EQ(todaysButton(*panel), 2);
}

TEST_F(SignInTest, Shot)
{
    setSaved("PreDate", 20261201);
    setStates("1101000");
    auto panel = open(20261205);
    shot("signin.png");
    EXPECT_TRUE(notBlank(app()));
    // The days gone show their stamps, taken or missed; today and the days to come their buttons.
    for (int day = 1; day <= 4; ++day) {
        SCOPED_TRACE(day);
        EXPECT_TRUE(seenAt(app(), panel->getDayImage(day)));
    }
    for (int day = 5; day <= 7; ++day) {
        SCOPED_TRACE(day);
        EXPECT_TRUE(seenAt(app(), panel->getDayButton(day)));
    }
    // A day taken and a day missed do not look alike.
    EXPECT_NE(panel->getDayImage(1)->getRenderFile(), panel->getDayImage(3)->getRenderFile());
    const Frame f = Frame::of(app());
    const eng::Rect taken = screenBox(panel->getDayImage(1));
    const eng::Rect missed = screenBox(panel->getDayImage(3));
    size_t unlike = 0;
    for (int dy = 0; dy < static_cast<int>(taken.size.height); dy += 3) {
        for (int dx = 0; dx < static_cast<int>(taken.size.width); dx += 3) {
            unlike += f.at(static_cast<int>(taken.getMinX()) + dx, static_cast<int>(taken.getMinY()) + dy) !=
                              f.at(static_cast<int>(missed.getMinX()) + dx, static_cast<int>(missed.getMinY()) + dy)
                          ? 1
                          : 0;
        }
    }
    EXPECT_GT(unlike, 100u);
    EXPECT_EQ(missingContent(), 0);
}

TEST_F(SignInTest, TouchesBesideTheDaysGoNoFurtherThanThePanel)
{
    // Something of the menu under the panel that would take any touch (the map scroll does).
    int heardBelow = 0;
    auto below = eng::EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        ++heardBelow;
        return true;
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(below, menu);

    auto panel = open(20260101);
    eng::Vec2 first = centre(panel->getDayButton(1));
    eng::Vec2 second = centre(panel->getDayButton(2));
    app().tap((first + second) * 0.5f);
    app().step();
    EXPECT_EQ(heardBelow, 0);

    panel->removeFromParent();
    app().tap((first + second) * 0.5f);
    app().step();
    EXPECT_EQ(heardBelow, 1);
}

} // namespace
