/*
 * Finds files along an ordered list of search directories, reads them whole, and replaces files so
 * that readers meet either the old content or the new. Lookups share one resolving step, so
 * existence checks, path queries and reads agree on which file a name means. Failed path queries
 * and reads feed a counter and a list of distinct names, while a plain existence check leaves both
 * alone. Both writers fill a temporary beside the target and rename it over the target; they
 * differ in whether the data is flushed to disk first.
 */
#include "engine/platform/FileUtils.h"

#include <filesystem>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace eng {
namespace {

// An empty string stays empty: turning it into "/" would make a relative name absolute once the
// two are joined.
std::string withSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

bool isRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string defaultWritablePath()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored and HOME is tried instead. With "/data" the result is
    // "/data/zerav/".
    if (xdg && xdg[0] == '/') {
        return withSlash(xdg) + "zerav/";
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') {
        return withSlash(home) + ".local/share/zerav/";
    }
    // No home at all (a bare service account): fall back to the working directory.
    return "./zerav/";
}

// One write may take fewer bytes than offered, so the loop goes on until all are taken. Of 10000
// bytes, if the first call takes 4096, the next starts at offset 4096 with 5904 left.
bool writeAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            // A signal came before any byte was taken, so the same range is offered again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Returns the path of the first regular file that matches, or an empty string. It neither logs nor
// counts a miss; that is left to the callers.
std::string resolve(const std::vector<std::string>& searchPaths, const std::string& filename)
{
    if (filename.empty()) {
        return {};
    }
    if (filename.front() == '/') {
        return isRegularFile(filename) ? filename : std::string();
    }
    if (searchPaths.empty()) {
        // Without search paths a relative name means the working directory.
        return isRegularFile(filename) ? filename : std::string();
    }
    // Order is priority: with "mods/" before "base/", "a.png" is taken from "base/" only if
    // "mods/a.png" is no regular file. The entries went through withSlash when stored, so plain
    // joining is enough.
    for (const auto& dir : searchPaths) {
        std::string candidate = dir + filename;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

}  // namespace

FileUtils& FileUtils::getInstance()
{
    static FileUtils instance;
    return instance;
}

// Replaces the whole list. Unlike addSearchPath it keeps duplicates, and an empty entry stays
// empty, which makes names relative to the working directory.
void FileUtils::setSearchPaths(std::vector<std::string> paths)
{
    ++searchPathsVersion_;
    searchPaths_.clear();
    for (auto& p : paths) {
        searchPaths_.push_back(withSlash(std::move(p)));
    }
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    ++searchPathsVersion_;
    // The slash is added before comparing, so that "base" and "base/" count as the same entry.
    std::string p = withSlash(path);
    // A path already present moves to the requested end rather than being searched twice.
    searchPaths_.erase(std::remove(searchPaths_.begin(), searchPaths_.end(), p), searchPaths_.end());
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), p);
    } else {
        searchPaths_.push_back(p);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& filename)
{
    std::string found = resolve(searchPaths_, filename);
    if (found.empty()) {
        reportMissing(filename);
    }
    return found;
}

bool FileUtils::isFileExist(const std::string& filename)
{
    return !resolve(searchPaths_, filename).empty();
}

std::optional<std::string> FileUtils::getDataFromFile(const std::string& filename)
{
    std::string path = resolve(searchPaths_, filename);
    if (path.empty()) {
        ENG_LOGW("file not found: %s", filename.c_str());
        // The game's own saved files are absent on a first run; that is not missing content.
        std::string writable = getWritablePath();
        // Only names spelled with the full writable directory in front are exempt; a relative name
        // that is missing is always counted.
        if (filename.compare(0, writable.size(), writable) != 0) {
            reportMissing(filename);
        }
        return std::nullopt;
    }
    auto data = readWholeFile(path);
    if (!data) {
        // Here the file exists but could not be read, so it is counted even inside the writable
        // directory.
        ENG_LOGW("file cannot be read: %s", path.c_str());
        reportMissing(filename);
    }
    return data;
}

// A failed read and an empty file both give an empty string; getDataFromFile tells them apart.
std::string FileUtils::getStringFromFile(const std::string& filename)
{
    auto data = getDataFromFile(filename);
    return data ? std::move(*data) : std::string();
}

std::string FileUtils::getWritablePath() const
{
    std::string dir = writablePath_.empty() ? defaultWritablePath() : writablePath_;
    // The directory is created on the first call and again after setWritablePath has changed it;
    // other calls do not touch the disk.
    if (dir != createdWritablePath_) {
        if (!createDirectories(dir)) {
            ENG_LOGE("writable directory cannot be created: %s (%s)", dir.c_str(), std::strerror(errno));
        }
        // Remembered even on failure so that the error is logged once, not on every save.
        createdWritablePath_ = dir;
    }
    return dir;
}

// An empty argument brings back the default directory. Nothing is created until getWritablePath is
// called.
void FileUtils::setWritablePath(const std::string& dir)
{
    writablePath_ = withSlash(dir);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data)
{
    std::string error;
    if (!tryWriteFileAtomically(path, data, error)) {
        ENG_LOGE("cannot write %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool FileUtils::tryWriteFileAtomically(const std::string& path, const std::string& data, std::string& error)
{
    // The temporary lies in the target's directory so that the rename stays within one file
    // system. mkostemp replaces the six X's, and removeLeftoverTemporaries relies on this name
    // pattern.
    std::string tmpl = path + ".tmp.XXXXXX";
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::string("temporary file: ") + std::strerror(errno);
        return false;
    }
    // errno is copied first because close and unlink may overwrite it. An fd of -1 means that the
    // descriptor has already been given up.
    auto fail = [&](const char* step) {
        int err = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(tmpl.c_str());
        error = std::string(step) + ": " + std::strerror(err);
        return false;
    };
    // mkstemp makes the file private; a saved file keeps the mode of the one it replaces.
    struct stat old {};
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0) {
        return fail("chmod");
    }
    if (!writeAll(fd, data)) {
        return fail("write");
    }
    // The data must be on disk before the rename; otherwise a power cut could leave the new name
    // pointing at incomplete content.
    if (::fsync(fd) != 0) {
        return fail("fsync");
    }
    if (::close(fd) != 0) {
        fd = -1;
        return fail("close");
    }
    fd = -1;
    if (::rename(tmpl.c_str(), path.c_str()) != 0) {
        return fail("rename");
    }
    // The directory is not synced: until the rename reaches the disk a power cut brings back the
    // old file, which is whole too. Syncing it would double the cost of every save.
    return true;
}

// Without fsync this is cheaper and still never exposes a half-written file to readers, but a
// power cut may lose the content. The temporary's name is fixed, so two calls for one path must
// not overlap.
bool FileUtils::replaceFileUnflushed(const std::string& path, const std::string& data)
{
    const std::string temporary = path + ".part";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool ok = writeAll(fd, data);
    // close stands first in the condition so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Deletes what interrupted calls of tryWriteFileAtomically left behind. It must not run during
// such a write to the same path, since it would take the live temporary too.
int FileUtils::removeLeftoverTemporaries(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string prefix = target.filename().string() + ".tmp.";
    std::error_code ec;
    fs::directory_iterator it(target.has_parent_path() ? target.parent_path() : fs::path("."), ec);
    int removed = 0;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For "keyvalues.json" the prefix has 19 characters, so only names of exactly 25 match.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
            it->is_regular_file(ec)) {
            std::error_code removeError;
            if (fs::remove(it->path(), removeError)) {
                ++removed;
            }
        }
    }
    if (removed > 0) {
        ENG_LOGI("removed %d unfinished temporary file(s) of %s", removed, path.c_str());
    }
    return removed;
}

std::optional<std::string> FileUtils::readWholeFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    // The size is only a hint for the allocation; the loop reads to the end even if the file has
    // grown meanwhile.
    out.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool FileUtils::createDirectories(const std::string& dir)
{
    if (dir.empty()) {
        return false;
    }
    std::string path;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Starting one past the last slash skips a leading "/". For "/a/b/" the steps are "/a",
        // "/a/b" and "/a/b/", the last of which already exists.
        pos = dir.find('/', pos + 1);
        path = dir.substr(0, pos);
        if (path.empty() || path == ".") {
            continue;
        }
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
    }
    // EEXIST is also reported for a plain file of that name, so the final check makes sure that a
    // directory is there.
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Three misses of one name raise the counter by three but add a single entry to the list.
void FileUtils::reportMissing(const std::string& what)
{
    ++missingCount_;
    if (std::find(missingNames_.begin(), missingNames_.end(), what) == missingNames_.end()) {
        missingNames_.push_back(what);
    }
}

void FileUtils::resetMissing()
{
    missingCount_ = 0;
    missingNames_.clear();
}

}  // namespace eng
