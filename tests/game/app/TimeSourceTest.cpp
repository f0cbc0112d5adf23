/*
 * Checks that a time request ends in a reply whose body carries a date DataManager can read,
 * whether the device clock or a server answers. Requests return at once and the callback runs
 * while the app steps a frame, so each test collects replies in a vector and steps before looking.
 * The date is then cut from the body and compared as text or as a year-month-day number.
 */
#include "AppFixture.h"

#include <ctime>

#include "app/TimeSource.h"
#include "data/DataManager.h"
#include "engine/platform/HttpClient.h"

namespace {

using Time = AppFixture;

// Gives an empty string when the body has no marker. The cut has a fixed width, so a short date
// brings along part of what follows it.
std::string dateText(const eng::HttpResponse& response)
{
    size_t at = response.body.find(TimeSource::kDateMarker);
    return at == std::string::npos ? "" : response.body.substr(at + std::string(TimeSource::kDateMarker).size(), 10);
}

TEST_F(Time, WithoutAServerTheDeviceClockAnswersInTheNextFrame)
{
    std::vector<eng::HttpResponse> replies;
    TimeSource::request("1", [&](const eng::HttpResponse& r) { replies.push_back(r); });
    EXPECT_TRUE(replies.empty());
    app().step(1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0].succeeded);
    EXPECT_EQ(replies[0].responseCode, 200);
    EXPECT_EQ(replies[0].tag, "1");

    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    DataManager::getInstance().setDate(dateText(replies[0]));
    EXPECT_EQ(DataManager::getInstance().getDate(),
              (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
    // Further frames must not deliver the same reply again.
    app().step(3);
    EXPECT_EQ(replies.size(), 1u);
}

TEST_F(Time, ReplyTextCarriesTheDate)
{
    // The second row's text ends in the first digit of hour 13, yet setDate must still give
    // 20190107.
    struct Row {
        int year, month, day;
        const char* text;  // the ten characters after the marker
    } rows[] = {{2026, 12, 30, "2026,12,30"}, {2019, 1, 7, "2019,1,7,1"}};
    for (const auto& r : rows) {
        std::tm t{};
        t.tm_year = r.year - 1900;
        t.tm_mon = r.month - 1;
        t.tm_mday = r.day;
        t.tm_hour = 13;
        eng::HttpResponse response;
        response.body = TimeSource::replyFor(t);
        EXPECT_EQ(dateText(response), r.text);
        DataManager::getInstance().setDate(dateText(response));
        EXPECT_EQ(DataManager::getInstance().getDate(), r.year * 10000 + r.month * 100 + r.day);
    }
}

TEST_F(Time, AServerIsAskedThroughTheHttpClient)
{
    writeSaved("settings.json", R"({"time.server": "time.example:8080"})");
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
    // The responder holds references to this test's locals, so it goes before an ASSERT can return
    // early.
    eng::HttpClient::getInstance().setResponder(nullptr);
    EXPECT_EQ(asked, "http://time.example:8080/360/time/index.php");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(dateText(replies[0]), "2025,3,4,5");
}

}  // namespace
