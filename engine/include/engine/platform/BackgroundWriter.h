#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace eng {

// Writes the program's small saved files on one background thread, so that saving never holds
// up a frame. Each file is written atomically (FileUtils::writeFileAtomically); when a backup
// path is given, the same text is copied there, unflushed, once the file itself is stored.
//
// Writes of one file coalesce: only the newest text waiting for a file is written, and the
// writer lets changes gather for kGatherTime before it writes. Files are
// written in the order of their newest writes, so a reward's goods queued before its "taken"
// flag reach the disk first. A write that fails leaves the old file as it was, is logged once
// per file until a write of it succeeds, and is tried again with the next write of that file
// and at every flush(). Thread-safe; normally used from the main thread only.
class BackgroundWriter {
public:
    static BackgroundWriter& getInstance();
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues text for path, replacing any text still waiting for it. Returns at once.
    void write(const std::string& path, std::string text, const std::string& backupPath = {});
    // Blocks until everything queued before the call has been written, failed writes tried once
    // more. True when nothing is left unwritten.
    bool flush();
    // Flushes and stops the thread (at exit). Writes after it are done at once, on the caller's
    // thread.
    void shutdown();

    // Files stored since the program started (backups not counted), and writes queued.
    uint64_t getWriteCount() const;
    uint64_t getQueuedCount() const;
    // True while text is waiting or being written.
    bool isBusy() const;

    // How long the writer lets changes gather before it writes; a kill loses at most this much.
    static constexpr std::chrono::milliseconds kGatherTime{20};

private:
    BackgroundWriter() = default;

    struct Job {
        std::string path;
        std::string text;
        std::string backupPath;
    };
    void run();
    // Writes one job; true when the file itself was stored.
    bool store(const Job& job);
    void noteResult(const Job& job, bool stored);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    // Texts whose write failed, by path, waiting for a retry.
    std::map<std::string, Job> failed_;
    // Paths whose failure has been logged and not yet followed by a success.
    std::map<std::string, bool> failureLogged_;
    bool busy_ = false;
    // A flush is waiting: write at once, without gathering.
    bool urgent_ = false;
    bool stopping_ = false;
    bool stopped_ = false;
    uint64_t written_ = 0;
    uint64_t queued_ = 0;
    std::thread thread_;
};

} // namespace eng
