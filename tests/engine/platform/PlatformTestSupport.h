/*
 * Gives the platform tests a place on disk and a known state of the engine. TempDir owns a
 * directory for as long as it lives, the two free functions write and read whole files through
 * FileUtils, and PlatformFixture brings these together. The fixture redirects the shared FileUtils
 * object before each test and flushes the background writer after it, while the directory still
 * exists.
 */
#pragma once

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/BackgroundWriter.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace platformtest {

// A fresh directory under /tmp, removed with everything in it at the end.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp fills in the X characters in place, so this must be a writable array.
        char tmpl[] = "/tmp/zerav-platform-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        EXPECT_NE(made, nullptr);
        path_ = made ? made : "/tmp";
    }
    ~TempDir() { removeTree(path_); }
    // A copy would remove the same directory a second time.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Uses lstat, so a symbolic link is unlinked itself and its target is not entered. A directory
    // first gets mode 0700, since a test may have made it read-only, and its entries go before it
    // does. A missing path is ignored.
    static void removeTree(const std::string& path)
    {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            return;
        }
        if (S_ISDIR(st.st_mode)) {
            ::chmod(path.c_str(), 0700);
            for (const auto& name : list(path)) {
                removeTree(path + "/" + name);
            }
            ::rmdir(path.c_str());
        } else {
            ::unlink(path.c_str());
        }
    }

    // Names come in no fixed order, and a directory that cannot be opened reads as empty.
    static std::vector<std::string> list(const std::string& dir)
    {
        std::vector<std::string> names;
        if (DIR* d = ::opendir(dir.c_str())) {
            while (dirent* e = ::readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != "..") {
                    names.push_back(n);
                }
            }
            ::closedir(d);
        }
        return names;
    }

private:
    std::string path_;
};

// A failed ASSERT returns from this function only; the calling test goes on.
inline void writeFile(const std::string& path, const std::string& text)
{
    ASSERT_TRUE(eng::FileUtils::writeFileAtomically(path, text)) << path;
}

// The marker tells a missing file from an empty one.
inline std::string readFile(const std::string& path)
{
    return eng::FileUtils::readWholeFile(path).value_or("<absent>");
}

// Points the engine's files at a fresh data directory and no content, and captures the log.
class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& files = eng::FileUtils::getInstance();
        files.setWritablePath(data.path());
        files.setSearchPaths({});
        files.resetMissing();
        eng::log::startCapture();
    }
    void TearDown() override
    {
        // Saved files still on their way land before the directory goes.
        eng::BackgroundWriter::getInstance().flush();
        eng::log::takeCaptured();
    }

    // Belongs to the fixture object, which is new for each test and is destroyed after TearDown().
    TempDir data;
};

}  // namespace platformtest
