#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "engine/platform/BackgroundWriter.h"

namespace {

using eng::BackgroundWriter;
using platformtest::readFile;
using ::testing::HasSubstr;

class BackgroundWriterTest : public platformtest::PlatformFixture {
protected:
    BackgroundWriter& writer = BackgroundWriter::getInstance();
    std::string path(const char* name) const { return data.path() + "/" + name; }
};

TEST_F(BackgroundWriterTest, TheNewestTextOfEachFileLandsWithItsBackup)
{
    const uint64_t before = writer.getWriteCount();
    for (int i = 0; i <= 50; ++i) {
        writer.write(path("a.json"), "a" + std::to_string(i), path("a.json.bak"));
        writer.write(path("b.json"), "b" + std::to_string(i));
    }
    EXPECT_TRUE(writer.flush());
    EXPECT_FALSE(writer.isBusy());
    EXPECT_EQ(readFile(path("a.json")), "a50");
    EXPECT_EQ(readFile(path("a.json.bak")), "a50");
    EXPECT_EQ(readFile(path("b.json")), "b50");
    struct stat st {};
    EXPECT_NE(::stat(path("b.json.bak").c_str(), &st), 0) << "no backup was asked for";
    // Coalesced: far fewer files stored than asked for, and never more.
    const uint64_t stored = writer.getWriteCount() - before;
    EXPECT_GE(stored, 2u);
    EXPECT_LE(stored, 102u);
}

// Root can write into a read-only directory, so the failure is made with a missing one.
TEST_F(BackgroundWriterTest, AFailedWriteIsLoggedOnceAndTriedAgain)
{
    const std::string dir = path("later");
    const std::string file = dir + "/save.json";
    eng::log::takeCaptured();
    writer.write(file, "one");
    EXPECT_FALSE(writer.flush());
    writer.write(file, "two");
    EXPECT_FALSE(writer.flush());
    const std::string log = eng::log::takeCaptured();
    EXPECT_THAT(log, HasSubstr("cannot write " + file));
    EXPECT_EQ(log.find("cannot write"), log.rfind("cannot write")) << "logged once:\n" << log;

    // Once the disk takes it again, the newest text lands at the next flush, with no new change.
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(readFile(file), "two");
    EXPECT_THAT(eng::log::takeCaptured(), HasSubstr("written again"));
}

} // namespace
