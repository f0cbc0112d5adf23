#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Content lookup and the writable directory. One instance for the program.
// Content is found through ordered search paths: the first path that holds a file wins.
class FileUtils {
public:
    static FileUtils& getInstance();

    // Replaces the search paths (searched in order). Relative file names are resolved against them.
    void setSearchPaths(std::vector<std::string> paths);
    // Adds a path at the end, or at the front; a path already present moves there.
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Changes with every change of the search paths: what was found through them may differ.
    uint64_t getSearchPathsVersion() const { return searchPathsVersion_; }

    // Full path of a content file: an absolute name is returned as is when it exists; a relative
    // name is looked up through the search paths. Empty when not found (the miss is counted).
    std::string fullPathForFilename(const std::string& filename);
    // True when the name resolves; a question, not a request for content, so no miss is counted.
    bool isFileExist(const std::string& filename);

    // Whole file as bytes; nullopt when it cannot be found or read (the miss is counted and logged).
    // A miss under the writable directory is logged but not counted: saved files are not content.
    std::optional<std::string> getDataFromFile(const std::string& filename);
    // Same as getDataFromFile but empty string on failure.
    std::string getStringFromFile(const std::string& filename);

    // The writable directory, always ending with '/'. Created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // Writes a file atomically: a temporary file in the same directory, flushed to disk, then
    // renamed over the target. Either the old or the new content survives a crash. Returns false
    // (and logs) on any failure; the old file is then untouched.
    static bool writeFileAtomically(const std::string& path, const std::string& data);
    // The same without the log line: on failure error says which step failed and why.
    static bool tryWriteFileAtomically(const std::string& path, const std::string& data, std::string& error);
    // Replaces a file through path + ".part" and a rename, without waiting for the disk: after a
    // power cut the file holds the old text, the new one or (on some file systems) nothing; a
    // killed program leaves the old or the new one. For copies whose loss costs little (backups).
    static bool replaceFileUnflushed(const std::string& path, const std::string& data);
    // Deletes the temporary files that writes of path left behind when the program was killed
    // mid-write (path + ".tmp." + six characters). Returns how many went. Call it at start-up,
    // before anything writes path.
    static int removeLeftoverTemporaries(const std::string& path);

    // Reads a file by its path alone: no search paths, no log line, no miss counted. For files the
    // engine owns (the key-value store, settings) whose absence is normal.
    static std::optional<std::string> readWholeFile(const std::string& path);
    // Creates a directory and its parents; true when it exists afterwards.
    static bool createDirectories(const std::string& dir);

    // Requests for content that could not be found: how many, and the names (each name once).
    int getMissingCount() const { return missingCount_; }
    const std::vector<std::string>& getMissingNames() const { return missingNames_; }
    // Counts a miss found by another part of the engine (a sprite frame, a layout, a sound).
    void reportMissing(const std::string& what);
    void resetMissing();

private:
    std::vector<std::string> searchPaths_;
    uint64_t searchPathsVersion_ = 0;
    std::string writablePath_;
    // The directory getWritablePath() last created, so that it is made once per setting.
    mutable std::string createdWritablePath_;
    int missingCount_ = 0;
    std::vector<std::string> missingNames_;
};

}  // namespace eng
