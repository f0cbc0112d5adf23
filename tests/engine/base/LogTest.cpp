/*
 * Checks the log's shared error tally: how many error lines were logged and the text of the first
 * one. Each test starts from a cleared tally with stderr output off, and clears it again
 * afterwards, so errors logged on purpose neither clutter the output nor count against later
 * tests.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/base/Log.h"

namespace {

class LogErrors : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::log::setStderrEnabled(false);
        eng::log::resetErrors();
    }
    void TearDown() override
    {
        eng::log::resetErrors();
        eng::log::setStderrEnabled(true);
    }
};

TEST_F(LogErrors, CountsOnlyErrorLinesAndKeepsTheFirst)
{
    ENG_LOGD("debug %d", 1);
    ENG_LOGI("info");
    ENG_LOGW("warning");
    EXPECT_EQ(eng::log::errorCount(), 0u);
    EXPECT_EQ(eng::log::firstError(), "");

    ENG_LOGE("first %s", "fault");
    ENG_LOGW("between");
    ENG_LOGE("second fault");
    EXPECT_EQ(eng::log::errorCount(), 2u);
    EXPECT_EQ(eng::log::firstError(), "first fault");

    eng::log::resetErrors();
    EXPECT_EQ(eng::log::errorCount(), 0u);
    EXPECT_EQ(eng::log::firstError(), "");
    ENG_LOGE("after the reset");
    EXPECT_EQ(eng::log::firstError(), "after the reset");
}

TEST_F(LogErrors, CountsErrorsFromEveryThread)
{
    // The background writer logs its failures from its own thread.
    constexpr int kThreads = 4;
    constexpr int kLines = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                ENG_LOGE("thread %d line %d", t, i);
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    // 4 threads of 250 lines make 1000; an increment lost between threads would leave the count
    // short.
    EXPECT_EQ(eng::log::errorCount(), static_cast<uint64_t>(kThreads * kLines));
    EXPECT_NE(eng::log::firstError().find("line 0"), std::string::npos) << eng::log::firstError();
}

} // namespace
