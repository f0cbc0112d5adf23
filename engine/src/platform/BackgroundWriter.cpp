#include "engine/platform/BackgroundWriter.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

BackgroundWriter& BackgroundWriter::getInstance()
{
    static BackgroundWriter instance;
    return instance;
}

BackgroundWriter::~BackgroundWriter()
{
    shutdown();
}

void BackgroundWriter::write(const std::string& path, std::string text, const std::string& backupPath)
{
    std::unique_lock lock(mutex_);
    ++queued_;
    failed_.erase(path);
    if (stopped_) {
        // After shutdown (static destruction, the last moments of the program) there is no thread.
        Job job{path, std::move(text), backupPath};
        lock.unlock();
        bool stored = store(job);
        lock.lock();
        noteResult(job, stored);
        return;
    }
    // The newest text of a file takes the place of the one waiting, at the back of the queue:
    // what was queued before it (a reward's goods before its "taken" flag) is written first.
    auto waiting = std::find_if(queue_.begin(), queue_.end(), [&path](const Job& j) { return j.path == path; });
    if (waiting != queue_.end()) {
        queue_.erase(waiting);
    }
    queue_.push_back(Job{path, std::move(text), backupPath});
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

bool BackgroundWriter::flush()
{
    std::unique_lock lock(mutex_);
    // Failed writes get one more try: the disk may have room again.
    for (auto& [path, job] : failed_) {
        auto waiting = std::find_if(queue_.begin(), queue_.end(), [&p = path](const Job& j) { return j.path == p; });
        if (waiting == queue_.end()) {
            queue_.push_back(std::move(job));
        }
    }
    failed_.clear();
    if (stopped_) {
        while (!queue_.empty()) {
            Job job = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            bool stored = store(job);
            lock.lock();
            noteResult(job, stored);
        }
        return failed_.empty();
    }
    if (!queue_.empty() && !thread_.joinable()) {
        thread_ = std::thread([this] { run(); });
    }
    urgent_ = true;
    wake_.notify_one();
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    urgent_ = false;
    return failed_.empty();
}

void BackgroundWriter::shutdown()
{
    flush();
    std::thread worker;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        stopped_ = true;
        worker = std::move(thread_);
    }
    wake_.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
    std::lock_guard lock(mutex_);
    stopping_ = false;
}

uint64_t BackgroundWriter::getWriteCount() const
{
    std::lock_guard lock(mutex_);
    return written_;
}

uint64_t BackgroundWriter::getQueuedCount() const
{
    std::lock_guard lock(mutex_);
    return queued_;
}

bool BackgroundWriter::isBusy() const
{
    std::lock_guard lock(mutex_);
    return busy_ || !queue_.empty();
}

void BackgroundWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            return; // stopping, with nothing left
        }
        // Changes come in bursts (a kill, a purchase, a screen); a short wait lets one write carry
        // a whole burst. A flush or the end does not wait.
        wake_.wait_for(lock, kGatherTime, [this] { return stopping_ || urgent_; });
        while (!queue_.empty()) {
            Job job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            bool stored = store(job);
            lock.lock();
            noteResult(job, stored);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

bool BackgroundWriter::store(const Job& job)
{
    std::string error;
    if (!FileUtils::tryWriteFileAtomically(job.path, job.text, error)) {
        std::lock_guard lock(mutex_);
        if (!failureLogged_[job.path]) {
            failureLogged_[job.path] = true;
            ENG_LOGE("cannot write %s: %s; the old file stays, the write is tried again later", job.path.c_str(),
                     error.c_str());
        }
        return false;
    }
    if (!job.backupPath.empty() && !FileUtils::replaceFileUnflushed(job.backupPath, job.text)) {
        ENG_LOGE("backup %s not written", job.backupPath.c_str());
    }
    return true;
}

void BackgroundWriter::noteResult(const Job& job, bool stored)
{
    if (stored) {
        ++written_;
        auto logged = failureLogged_.find(job.path);
        if (logged != failureLogged_.end()) {
            failureLogged_.erase(logged);
            ENG_LOGI("%s written again", job.path.c_str());
        }
        return;
    }
    // Kept for a retry unless a newer text for the file is already waiting.
    auto waiting = std::find_if(queue_.begin(), queue_.end(), [&job](const Job& j) { return j.path == job.path; });
    if (waiting == queue_.end()) {
        failed_[job.path] = job;
    }
}

} // namespace eng
