/*
 * Checks where the game gets today's date: from a time server over HTTP if the settings name one,
 * otherwise from the device's clock. Either way the answer reaches a callback as an HTTP reply
 * once the app steps. The tests follow it from there: dateTextOf cuts a short text out of the
 * reply's body, and DataManager turns that text into a number such as 20261230.
 */
#include "game/app/AppFixture.h"

#include <ctime>

#include "data/DataManager.h"
#include "data/DeviceClock.h"
#include "engine/platform/HttpClient.h"
#include "services/TimeSource.h"

namespace {

class Time : public AppFixture {
protected:
    void TearDown() override
    {
        // A date set by a test outlasts it, and the first test compares with the real clock, so
        // the fixed date must not be left behind.
        DeviceClock::setDate(0);
        AppFixture::TearDown();
    }
};

TEST_F(Time, WithoutAServerTheDeviceClockAnswersInTheNextFrame)
{
    std::vector<eng::HttpResponse> replies;
    TimeSource::request("1", [&](const eng::HttpResponse& r) { replies.push_back(r); });
    // The callback must not run inside request(); it has to wait for the next step.
    EXPECT_TRUE(replies.empty());
    app().step(1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0].succeeded);
    EXPECT_EQ(replies[0].responseCode, 200);
    EXPECT_EQ(replies[0].tag, "1");

    std::time_t now = std::time(nullptr);
    // tm_year counts from 1900 and tm_mon from 0, so 30 December 2026 is held as 126, 11 and 30
    // and becomes 20261230 below.
    std::tm local{};
    localtime_r(&now, &local);
    DataManager::getInstance().setDate(TimeSource::dateTextOf(replies[0].body));
    // Midnight may pass between the two readings.
    EXPECT_GE(DataManager::getInstance().getDate(),
              (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
    // Further steps must not deliver the same reply again.
    app().step(3);
    EXPECT_EQ(replies.size(), 1u);
}

// The device's clock answers with the date it shows, in the server's words.
TEST_F(Time, TheDeviceClocksReplyCarriesItsDate)
{
    struct Row {
        int date;
        const char* text; // the ten characters after the marker
    } rows[] = {{20261230, "2026,12,30"}, {20190107, "2019,1,7,1"}, {20240229, "2024,2,29,"}};
    // The text has a fixed length, so a short date drags in what follows it: "2019,1,7," is nine
    // characters and the tenth belongs to the next field. DataManager must still read 20190107
    // from it.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.date);
        DeviceClock::setDate(r.date);
        EXPECT_EQ(DeviceClock::today(), r.date);
        std::vector<eng::HttpResponse> replies;
        TimeSource::request("1", [&](const eng::HttpResponse& reply) { replies.push_back(reply); });
        app().step(1);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(TimeSource::dateTextOf(replies[0].body), r.text);
        DataManager::getInstance().setDate(TimeSource::dateTextOf(replies[0].body));
        EXPECT_EQ(DataManager::getInstance().getDate(), r.date);
    }
}

// The date text is the ten characters after the marker; anything short of them is none.
TEST_F(Time, DateTextOfAReply)
{
    struct Row {
        const char* body;
        const char* text;
        const char* problem;
    } rows[] = {
        {"x var beginAdd = new Date(2025,3,4,5,6,7);", "2025,3,4,5", nullptr},
        {"var beginAdd = new Date(2025,3,4,5", "2025,3,4,5", nullptr},
        {"var beginAdd = new Date(2025,3,4,", "", "the time reply's date is cut short"},
        {"var beginAdd = new Date(", "", "the time reply's date is cut short"},
        {"<html>down for repairs</html>", "", "the time reply holds no date"},
        {"", "", "the time reply holds no date"},
        {"var beginAdd = new Date(abcdefghijkl", "abcdefghij", nullptr},
    };
    // "2025,3,4,5" has exactly ten characters and passes even at the very end of the body; one
    // fewer is cut short. The characters themselves aren't checked, as the row of letters shows.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.body);
        // Starting from a text that is no valid result proves that dateTextOf also writes the
        // pointer on success, setting it to null.
        const char* problem = "unset";
        EXPECT_EQ(TimeSource::dateTextOf(r.body, &problem), r.text);
        EXPECT_STREQ(problem, r.problem);
    }
}

TEST_F(Time, AServerIsAskedThroughTheHttpClient)
{
    writeSaved("settings.json", R"({"time.server": "time.example:8080"})");
    // The settings are already loaded, so the file written above counts only after a reload.
    eng::Settings::getInstance().reload();
    std::string asked;
    eng::HttpClient::getInstance().setResponder([&](const eng::HttpRequest& request) {
        asked = request.url;
        eng::HttpResponse r;
        r.succeeded = true;
        r.responseCode = 200;
        r.body = "x var beginAdd = new Date(2025,3,4,5,6,7);";
        return r;
    });
    std::vector<eng::HttpResponse> replies;
    TimeSource::request("1", [&](const eng::HttpResponse& r) { replies.push_back(r); });
    app().step(1);
    // The responder holds a reference to asked, so it is removed before that variable goes away,
    // and ahead of the ASSERT below, which may leave the test early.
    eng::HttpClient::getInstance().setResponder(nullptr);
    EXPECT_EQ(asked, "http://time.example:8080/360/time/index.php");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(TimeSource::dateTextOf(replies[0].body), "2025,3,4,5");
}

} // namespace
