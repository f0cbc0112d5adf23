/*
 * Writes levelled log lines to stderr and an optional file, and keeps a text capture and an error
 * tally beside them. One LogState holds all of this, and the log functions hold its mutex for
 * their whole call, so lines from several threads do not mix. logf formats its arguments and
 * passes the text to log::write.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel minimum = LogLevel::Info;
    FILE* file = nullptr;
    bool toStderr = true;
    bool capturing = false;
    std::string captured;
    uint64_t errors = 0;
    std::string firstError;
};

LogState& state()
{
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState s;
    return s;
}

const char* levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return "D";
    case LogLevel::Info:
        return "I";
    case LogLevel::Warning:
        return "W";
    case LogLevel::Error:
        return "E";
    }
    return "?";
}

} // namespace

namespace log {

void setMinimumLevel(LogLevel level)
{
    std::lock_guard lock(state().mutex);
    state().minimum = level;
}

bool openFile(const std::string& path)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
    }
    // Mode "w" empties an existing file. If opening fails, file is null and write skips it.
    s.file = std::fopen(path.c_str(), "w");
    return s.file != nullptr;
}

void closeFile()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
}

void setStderrEnabled(bool enabled)
{
    std::lock_guard lock(state().mutex);
    state().toStderr = enabled;
}

void write(LogLevel level, const std::string& line)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Errors are counted before the level filter. The post-increment is 0 only for the first one
    // since the start or a reset.
    if (level == LogLevel::Error && s.errors++ == 0) {
        s.firstError = line;
    }
    // The capture also ignores the minimum level and stores lines without the level prefix.
    if (s.capturing) {
        s.captured += line;
        s.captured += '\n';
    }
    if (level < s.minimum) {
        return;
    }
    if (s.toStderr) {
        std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
    }
    if (s.file) {
        std::fprintf(s.file, "[%s] %s\n", levelName(level), line.c_str());
        // Flushed per line so that the log survives a crash.
        std::fflush(s.file);
    }
}

void startCapture()
{
    std::lock_guard lock(state().mutex);
    state().capturing = true;
    state().captured.clear();
}

std::string takeCaptured()
{
    std::lock_guard lock(state().mutex);
    std::string out;
    // The swap empties the buffer but leaves capturing on.
    out.swap(state().captured);
    return out;
}

uint64_t errorCount()
{
    std::lock_guard lock(state().mutex);
    return state().errors;
}

std::string firstError()
{
    std::lock_guard lock(state().mutex);
    return state().firstError;
}

void resetErrors()
{
    std::lock_guard lock(state().mutex);
    state().errors = 0;
    state().firstError.clear();
}

} // namespace log

void logf(LogLevel level, const char* format, ...)
{
    // Longer text is cut to 2047 characters plus the terminator.
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    log::write(level, buffer);
}

} // namespace eng
