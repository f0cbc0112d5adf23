/*
 * Checks the engine's file layer against real directories: atomic writes, search paths, the count
 * of missing content and the writable directory. The fixture tests use one shared FileUtils
 * instance, which PlatformFixture points at a fresh directory before each test, so search paths
 * and miss counts start empty. Files are set up and read back through the helpers, while stat and
 * directory listings show what is really on disk. The last test stands outside the fixture and
 * builds its own directory.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "engine/platform/FileUtils.h"

namespace {

using eng::FileUtils;
using platformtest::readFile;
using platformtest::TempDir;
using platformtest::writeFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class FileUtilsTest : public platformtest::PlatformFixture {};

TEST_F(FileUtilsTest, AtomicWriteReplacesTheTargetAndLeavesNoTemporaryFile)
{
    std::string target = data / "Zombe.json";
    writeFile(target, "old");
    ::chmod(target.c_str(), 0640);

    // The explicit length 11 (3 + 1 + 7) keeps the zero byte inside the text; without it the
    // string would end after "new".
    EXPECT_TRUE(FileUtils::writeFileAtomically(target, std::string("new\0content", 11)));

    EXPECT_EQ(readFile(target), std::string("new\0content", 11));
    // A temporary file left beside the target would show up as a second name.
    EXPECT_THAT(TempDir::list(data.path()), ElementsAre("Zombe.json"));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its mode";
}

TEST_F(FileUtilsTest, FailedAtomicWriteLeavesTheOldContent)
{
    // Renaming over a directory fails after the temporary file was written: the late failure.
    std::string blocked = data / "blocked";
    ASSERT_EQ(::mkdir(blocked.c_str(), 0755), 0);
    // The file inside shows whether the directory survived the failed rename.
    writeFile(data / "blocked/inside.txt", "keep");

    EXPECT_FALSE(FileUtils::writeFileAtomically(blocked, "new"));
    EXPECT_EQ(readFile(data / "blocked/inside.txt"), "keep");
    EXPECT_THAT(TempDir::list(data.path()), ElementsAre("blocked"));
    EXPECT_THAT(eng::log::takeCaptured(), HasSubstr(blocked));

    // No directory at all: the early failure.
    EXPECT_FALSE(FileUtils::writeFileAtomically(data / "no/such/dir/file.json", "new"));
    EXPECT_THAT(eng::log::takeCaptured(), HasSubstr("no/such/dir/file.json"));
}

TEST_F(FileUtilsTest, FailedAtomicWriteIntoReadOnlyDirectoryLeavesTheOldContent)
{
    // Root passes the permission checks, so the write would succeed and the expectations below
    // would not hold.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only directories";
    }
    std::string dir = data / "ro";
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    writeFile(dir + "/keyvalues.json", "old");
    // Without write permission no new file can be created here, though the old one stays readable.
    // TempDir restores the permission before it removes the directory.
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);

    EXPECT_FALSE(FileUtils::writeFileAtomically(dir + "/keyvalues.json", "new"));
    EXPECT_EQ(readFile(dir + "/keyvalues.json"), "old");
    EXPECT_THAT(TempDir::list(dir), ElementsAre("keyvalues.json"));
}

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder)
{
    auto& files = FileUtils::getInstance();
    TempDir first, second;
    writeFile(first / "a.png", "first");
    writeFile(second / "a.png", "second");
    writeFile(second / "b.png", "only second");

    files.setSearchPaths({first.path(), second.path()});
    EXPECT_EQ(files.fullPathForFilename("a.png"), first.path() + "/a.png");
    EXPECT_EQ(files.getStringFromFile("b.png"), "only second");

    // The trailing slash must not make this a new path: the entry already there moves to the
    // front, so a.png now comes from second and the list still has two entries.
    files.addSearchPath(second.path() + "/", true);
    EXPECT_EQ(files.getStringFromFile("a.png"), "second");
    EXPECT_EQ(files.getSearchPaths().size(), 2u) << "a path already present is moved, not doubled";

    // An absolute name bypasses the search paths.
    EXPECT_EQ(files.fullPathForFilename(first / "a.png"), first / "a.png");
    EXPECT_EQ(files.getMissingCount(), 0);
}

TEST_F(FileUtilsTest, MissesAreCountedAndNamedOnce)
{
    auto& files = FileUtils::getInstance();
    TempDir content;
    files.setSearchPaths({content.path()});

    EXPECT_FALSE(files.isFileExist("Sounds/BGM.mp3"));
    EXPECT_EQ(files.getMissingCount(), 0) << "asking whether a file exists is not a request";

    EXPECT_EQ(files.fullPathForFilename("Sounds/BGM.mp3"), "");
    EXPECT_FALSE(files.getDataFromFile("Sounds/BGM.mp3"));
    EXPECT_EQ(files.getStringFromFile("Game/hud.csb"), "");
    files.reportMissing("frame:zombie_01.png");

    // Four requests failed: two for Sounds/BGM.mp3, one for Game/hud.csb and one reported by hand.
    // The list of names has three entries because a repeated name is kept once, in the order of
    // the first miss.
    EXPECT_EQ(files.getMissingCount(), 4);
    EXPECT_THAT(files.getMissingNames(), ElementsAre("Sounds/BGM.mp3", "Game/hud.csb", "frame:zombie_01.png"));

    files.resetMissing();
    EXPECT_EQ(files.getMissingCount(), 0);
    EXPECT_THAT(files.getMissingNames(), IsEmpty());
}

TEST_F(FileUtilsTest, ReadingAMissingFileLogsOneLineNamingIt)
{
    // Discards what was captured so far, so the count of lines below covers this one read.
    eng::log::takeCaptured();
    EXPECT_FALSE(FileUtils::getInstance().getDataFromFile("Menu/absent.png"));
    std::string log = eng::log::takeCaptured();
    EXPECT_THAT(log, HasSubstr("Menu/absent.png"));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
}

TEST_F(FileUtilsTest, SavedFilesAbsentOnAFirstRunAreNotMissingContent)
{
    auto& files = FileUtils::getInstance();
    // The path lies in the writable directory, where a save file may not exist yet, so the failed
    // read is not counted as missing content.
    EXPECT_FALSE(files.getDataFromFile(files.getWritablePath() + "Zombe.json"));
    EXPECT_EQ(files.getMissingCount(), 0);
}

TEST_F(FileUtilsTest, WritableDirectoryIsCreatedOnFirstUse)
{
    auto& files = FileUtils::getInstance();
    files.setWritablePath(data / "deep/er");
    // The path comes back with a slash at its end, so a file name can be appended directly.
    EXPECT_EQ(files.getWritablePath(), data / "deep/er/");
    struct stat st {};
    EXPECT_EQ(::stat((data / "deep/er").c_str(), &st), 0);

    // Without a setting the directory follows XDG_DATA_HOME.
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", (data / "xdg").c_str(), 1);
    files.setWritablePath("");
    EXPECT_EQ(files.getWritablePath(), data / "xdg/zerav/");
    EXPECT_EQ(::stat((data / "xdg/zerav").c_str(), &st), 0);
    // Later tests in this process see the same environment, so a variable that was unset is unset
    // again rather than left empty.
    if (old) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace

// The two stale names carry the target's name, .tmp. and six characters. Kept are the target
// itself, its backup, another file's temporary, and suffixes of eight and of no characters, so a
// loose match on the prefix would fail here.
TEST(FileUtilsLeftovers, OnlyTheTargetsUnfinishedTemporariesGo)
{
    namespace fs = std::filesystem;
    // The process id keeps runs at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("zerav-leftovers-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string target = (dir / "Zombe.json").string();
    const std::vector<std::string> stale = {"Zombe.json.tmp.AbC123", "Zombe.json.tmp.zzzzzz"};
    const std::vector<std::string> kept = {"Zombe.json", "Zombe.json.bak", "Zombe.json.tmp.toolong1",
                                           "Other.json.tmp.AbC123", "Zombe.json.tmp."};
    for (const auto& name : stale) {
        std::ofstream(dir / name) << "{";
    }
    for (const auto& name : kept) {
        std::ofstream(dir / name) << "[]";
    }
    EXPECT_EQ(eng::FileUtils::removeLeftoverTemporaries(target), 2);
    for (const auto& name : stale) {
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    }
    for (const auto& name : kept) {
        EXPECT_TRUE(fs::exists(dir / name)) << name;
    }
    // A directory that does not exist means nothing to remove, not an error.
    EXPECT_EQ(eng::FileUtils::removeLeftoverTemporaries((dir / "missing-dir" / "x.json").string()), 0);
    fs::remove_all(dir);
}
