#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The engine log: every line goes to stderr (from the minimum level up) and, once a file is
// opened, to that file. Lines are written whole and flushed.
namespace log {
void setMinimumLevel(LogLevel level);
// Opens (truncates) a log file in addition to stderr; returns false when it cannot be opened.
bool openFile(const std::string& path);
void closeFile();
// Silences stderr (tests); the file and the capture still receive the lines.
void setStderrEnabled(bool enabled);
void write(LogLevel level, const std::string& line);
// Tests: every line written from now on is also kept; takeCaptured() hands them over and clears.
void startCapture();
std::string takeCaptured();
// Error lines written since the start or the last resetErrors(), from any thread and whatever
// the minimum level, and the first of them (empty while there is none): a run that must stay
// clean (the monkey) checks the log through these.
uint64_t errorCount();
std::string firstError();
void resetErrors();
} // namespace log

void logf(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace eng

#define ENG_LOGD(...) ::eng::logf(::eng::LogLevel::Debug, __VA_ARGS__)
#define ENG_LOGI(...) ::eng::logf(::eng::LogLevel::Info, __VA_ARGS__)
#define ENG_LOGW(...) ::eng::logf(::eng::LogLevel::Warning, __VA_ARGS__)
#define ENG_LOGE(...) ::eng::logf(::eng::LogLevel::Error, __VA_ARGS__)
