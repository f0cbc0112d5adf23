/*
 * Writes the run's input as script lines into a chain of piece files and joins them into one
 * replayable script on demand. start lays out the directory and opens the first piece, attach
 * supplies the step counter, and from then on input and hostEvent pass through line, which opens
 * new pieces, deletes old ones and appends; before attach, lines are dropped. writeOut and the
 * signal handler share assemble, which works from the file-level record alone, so whatever it
 * needs must be kept there and not only in the object.
 */
#include "FlightRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "InputRecorder.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"

namespace zerav {
namespace {

namespace fs = std::filesystem;

// Pieces kept at most: the ten minutes, the one being written and one spare.
constexpr int kRing = static_cast<int>(FlightRecorder::kKeptSteps / FlightRecorder::kPieceSteps) + 2;
// Paths are built in fixed arrays of this size because the signal handler can't allocate.
constexpr size_t kPathSize = 4096;

// What writing the record needs, in plain memory: the signal handler reads it without locks or
// allocation. The recorder is the only writer, on the main thread.
struct Record {
    // Empty means there is no record, and assemble then refuses to write.
    char dir[kPathSize] = {};
    const eng::Director* director = nullptr;
    // The step of the last line written; the next wait is counted from it.
    uint64_t lastStep = 0;
    // Pieces first .. next - 1 are on disk; piece n began at step pieceStart[n % kRing].
    int first = 0;
    int next = 0;
    // kRing is 36000 / 3600 + 2 = 12. Pieces begin at least 3600 steps apart and old ones go as
    // new lines arrive, so pieces on disk never share an entry.
    uint64_t pieceStart[kRing] = {};
    // Older pieces were deleted: the record no longer starts where the run started.
    bool cut = false;
};

Record record;
// The recorder that started last; only this one may give back the signals and clear the record's
// director in stop.
FlightRecorder* active = nullptr;

// Async-signal-safe helpers: plain system calls, no allocation.
void append(char* out, size_t size, const char* text)
{
    // out must already hold a terminated string. Text that doesn't fit is cut: with size 8 and 5
    // characters used, 2 more go in before the terminator.
    size_t used = std::strlen(out);
    size_t n = std::strlen(text);
    if (used + n >= size) {
        n = size - used - 1;
    }
    std::memcpy(out + used, text, n);
    out[used + n] = '\0';
}

void appendNumber(char* out, size_t size, uint64_t value, int minDigits = 1)
{
    char digits[24];
    int n = 0;
    // Digits come out lowest first and are turned round below. The do loop gives 0 its digit, and
    // 7 with minDigits 4 becomes 0007. A 64-bit value has at most 20 digits; minDigits must stay
    // below 24 to leave room for the terminator.
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 || n < minDigits);
    char text[24];
    for (int i = 0; i < n; ++i) {
        text[i] = digits[n - 1 - i];
    }
    text[n] = '\0';
    append(out, size, text);
}

void pathOf(char* out, const char* name)
{
    // append looks for the end of the string, so the buffer must be made empty first.
    out[0] = '\0';
    append(out, kPathSize, record.dir);
    append(out, kPathSize, "/");
    append(out, kPathSize, name);
}

void piecePath(char* out, int n)
{
    pathOf(out, "input-");
    appendNumber(out, kPathSize, static_cast<uint64_t>(n), 4);
    append(out, kPathSize, ".txt");
}

bool putAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // write may take only part of the data, or be interrupted before taking any; the loop goes
        // on until all of it is out or a real error comes.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool putText(int fd, const char* text) { return putAll(fd, text, std::strlen(text)); }

bool copyInto(int fd, const char* path)
{
    int in = ::open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    char buf[8192];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // 0 is the end of the file, a negative count an error.
            ok = n == 0;
            break;
        }
        if (!putAll(fd, buf, static_cast<size_t>(n))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    return ok;
}

// Writes flight.txt from the header, the pieces and a last wait up to now; safe in a signal
// handler.
bool assemble(const char* why)
{
    if (record.dir[0] == '\0') {
        return false;
    }
    char tmp[kPathSize];
    char out[kPathSize];
    char piece[kPathSize];
    // The script is built under another name and renamed at the end, so an earlier flight.txt
    // stays whole until the new one replaces it.
    pathOf(tmp, "flight.txt.tmp");
    pathOf(out, "flight.txt");
    int fd = ::open(tmp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    pathOf(piece, "run.txt");
    bool ok = copyInto(fd, piece);
    // ok stands last so that these writes are tried even after a failed copy: one missing part
    // doesn't cost the rest.
    ok = putText(fd, "# written: ") && putText(fd, why) && putText(fd, "\n") && ok;
    if (record.cut) {
        ok = putText(fd, "# cut: the run lasted longer than the ten minutes kept, so this replay does not start "
                         "where the run started and will not reach the same state\n") &&
             ok;
    }
    for (int n = record.first; n < record.next; ++n) {
        piecePath(piece, n);
        ok = copyInto(fd, piece) && ok;
    }
    // Without a director the last line's step stands in, and no wait is added.
    uint64_t now = record.director ? record.director->getTotalSteps() : record.lastStep;
    // With the last line at step 500 and the counter at 560, "wait 60" carries the replay on to
    // the moment of writing.
    if (now > record.lastStep) {
        char wait[48] = "wait ";
        appendNumber(wait, sizeof wait, now - record.lastStep);
        append(wait, sizeof wait, "\n");
        ok = putText(fd, wait) && ok;
    }
    ok = ::close(fd) == 0 && ok;
    // The rename comes before ok in the test, so even an incomplete script gets its final name
    // while the caller is told false.
    return ::rename(tmp, out) == 0 && ok;
}

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// The handlers found at installation, in the order of kFatalSignals, for stop to put back.
struct sigaction previous[sizeof kFatalSignals / sizeof kFatalSignals[0]];
bool caught = false;

void onFatalSignal(int signal)
{
    char why[32] = "signal ";
    appendNumber(why, sizeof why, static_cast<uint64_t>(signal));
    // Runs before the message is put together, since the message tells how it went.
    bool written = assemble(why);
    char message[kPathSize + 96] = "zerav: fatal signal; ";
    if (written) {
        append(message, sizeof message, "the flight record is in ");
        append(message, sizeof message, record.dir);
        append(message, sizeof message, "/flight.txt\n");
    } else {
        append(message, sizeof message, "the flight record could not be written\n");
    }
    putText(STDERR_FILENO, message);
    // The handler was installed to run once: the signal now takes its usual course.
    ::raise(signal);
}

} // namespace

bool FlightRecorder::start(const Run& run)
{
    // Closes the piece and gives back the signals of an earlier start on this object.
    stop();
    std::error_code ec;
    fs::path data(run.dataDir);
    fs::path dir = data / "flight";
    if (fs::exists(dir / "flight.txt", ec)) {
        // The last run's record may be what a bug report needs: kept until the next one.
        fs::remove_all(data / "flight.prev", ec);
        // A directory can't be renamed onto one that still holds files, so the older flight.prev
        // goes first.
        fs::rename(dir, data / "flight.prev", ec);
    }
    fs::remove_all(dir, ec);
    fs::create_directories(dir / "start", ec);
    // ec holds the result of create_directories alone, as each call overwrites it. The 32 spare
    // characters leave room for the file names added to the directory.
    if (ec || dir.string().size() + 32 >= kPathSize) {
        ENG_LOGW("flight: cannot keep a record in %s (%s); this run is not recorded", dir.string().c_str(),
                 ec ? ec.message().c_str() : "path too long");
        return false;
    }
    // The saved files as this run finds them: where a replay starts.
    for (const fs::directory_entry& entry : fs::directory_iterator(data, ec)) {
        // Only files directly in the data directory are copied; flight/ is a directory itself and
        // so is not copied into its own start/.
        if (entry.is_regular_file(ec)) {
            fs::copy_file(entry.path(), dir / "start" / entry.path().filename(), fs::copy_options::overwrite_existing,
                          ec);
        }
    }
    dir_ = dir.string();
    {
        // The block closes the stream at its end, so run.txt is complete on disk before assemble
        // can read it.
        std::ofstream header(dir / "run.txt");
        header << "# zerav flight record: this run's input by game step, the last ten minutes of game time.\n"
               << "# Replay it headless from the saved files the run started with:\n"
               << "#   cp -r " << dir_ << "/start /tmp/zerav-replay\n"
               << "#   zerav --headless --data-dir /tmp/zerav-replay --seed " << run.seed << " --date " << run.date
               << " --script " << dir_ << "/flight.txt\n"
               << "# seed " << run.seed << ", date " << run.date << "\n";
        if (!header) {
            ENG_LOGW("flight: cannot write %s/run.txt; this run is not recorded", dir_.c_str());
            return false;
        }
    }
    // Clears the piece numbers and the cut mark of an earlier run. It must come before openPiece,
    // which takes its path and number from here.
    record = Record{};
    std::strncpy(record.dir, dir_.c_str(), kPathSize - 1);
    if (!openPiece()) {
        record = Record{};
        return false;
    }
    started_ = true;
    active = this;
    return true;
}

void FlightRecorder::attach(eng::Director& director)
{
    director_ = &director;
    record.director = &director;
    record.lastStep = director.getTotalSteps();
    // start opened this piece before there was a step counter, so its beginning is set now. Adding
    // kRing keeps the index in range when start failed and next is still 0.
    record.pieceStart[(record.next - 1 + kRing) % kRing] = record.lastStep;
}

bool FlightRecorder::openPiece()
{
    char path[kPathSize];
    piecePath(path, record.next);
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ENG_LOGW("flight: cannot write %s: %s", path, std::strerror(errno));
        return false;
    }
    // The old piece is closed only once the new one is open, so a failed open leaves fd_ usable.
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = fd;
    record.pieceStart[record.next % kRing] = director_ ? director_->getTotalSteps() : 0;
    ++record.next;
    return true;
}

void FlightRecorder::line(const std::string& text)
{
    if (!started_ || director_ == nullptr) {
        return;
    }
    uint64_t step = director_->getTotalSteps();
    // A piece changes only when a line arrives, so a quiet spell makes it longer than 3600 steps.
    // If the new piece can't be opened this line is dropped, and the next line tries again.
    if (step - record.pieceStart[(record.next - 1) % kRing] >= kPieceSteps && !openPiece()) {
        return;
    }
    // A piece goes once the one after it began more than the kept time ago.
    while (record.next - record.first > 1 &&
           record.pieceStart[(record.first + 1) % kRing] + kKeptSteps <= step) {
        // If piece 1 began at step 3600, piece 0 goes with the first line at step 39600 or later.
        // The loop stops at one piece, so the one being written is never deleted.
        char path[kPathSize];
        piecePath(path, record.first);
        ::unlink(path);
        ++record.first;
        record.cut = true;
    }
    std::string out;
    // Inputs of the same step get no wait between them; from step 100 to 130 the line is preceded
    // by "wait 30".
    if (step > record.lastStep) {
        out = "wait " + std::to_string(step - record.lastStep) + "\n";
    }
    out += text + "\n";
    // Straight to the file: a crash a moment later loses none of it.
    if (!putAll(fd_, out.data(), out.size())) {
        // lastStep stays as it was, so the next line's wait also covers the time before the lost
        // one.
        ENG_LOGW("flight: a line could not be written: %s", std::strerror(errno));
        return;
    }
    record.lastStep = step;
}

void FlightRecorder::input(const eng::EventDispatcher::QueuedInput& in)
{
    std::string text = InputRecorder::lineFor(in);
    // An empty text means the input has no script line, and nothing is recorded.
    if (!text.empty()) {
        line(text);
    }
}

void FlightRecorder::hostEvent(HostEvent event) { line(scriptWords(event)); }

std::string FlightRecorder::scriptPath() const { return dir_ + "/flight.txt"; }

bool FlightRecorder::writeOut(const char* why)
{
    if (!started_) {
        return false;
    }
    if (!assemble(why)) {
        ENG_LOGE("flight: the record could not be written to %s", scriptPath().c_str());
        return false;
    }
    ENG_LOGI("flight: record written (%s): %s", why, scriptPath().c_str());
    return true;
}

void FlightRecorder::catchFatalSignals()
{
    // A second call would save our own handler as the previous one, and stop would then put that
    // back.
    if (!started_ || caught) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action on entry, and SA_NODEFER leaves the signal
    // unblocked, so the raise at the handler's end takes effect at once and doesn't call the
    // handler again.
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i) {
        sigaction(kFatalSignals[i], &action, &previous[i]);
    }
    caught = true;
}

void FlightRecorder::stop()
{
    // Must come before active is cleared below, as the test depends on it.
    if (active == this && caught) {
        for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i) {
            sigaction(kFatalSignals[i], &previous[i], nullptr);
        }
        caught = false;
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (active == this) {
        active = nullptr;
        // The director may be destroyed after this, so the record must not keep pointing to it.
        // The directory and piece numbers stay, and keptBytes still works after stop.
        record.director = nullptr;
    }
    started_ = false;
    director_ = nullptr;
}

uint64_t FlightRecorder::keptBytes() const
{
    uint64_t bytes = 0;
    char path[kPathSize];
    for (int n = record.first; n < record.next; ++n) {
        piecePath(path, n);
        std::error_code ec;
        auto size = fs::file_size(path, ec);
        // A piece whose size can't be read counts as 0.
        bytes += ec ? 0 : size;
    }
    return bytes;
}

} // namespace zerav
