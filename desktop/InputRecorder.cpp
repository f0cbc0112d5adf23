/*
 * Writes a run's input as script lines, timed in game steps rather than seconds. start opens the
 * file and notes the current step count, input and hostEvent add a line after any wait that is
 * due, and finish closes the file. A null file_ means no recording, and then these calls do
 * nothing. The director is only borrowed and must live until finish, which still reads its step
 * count.
 */
#include "InputRecorder.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"

namespace zerav {
namespace {

// Design coordinates with two decimals, trailing zeros dropped.
std::string number(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    // "%.2f" always prints a point, so trimming cannot eat whole digits: "100.00" becomes "100."
    // and then "100". A tiny negative such as -0.001 ends as "-0" and is written as "0".
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

} // namespace

void InputRecorder::put(const std::string& line)
{
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

void InputRecorder::waitUntilNow()
{
    // Input queued during a frame's poll is dispatched before that frame's steps run, and input
    // queued between frames before the next frame's steps: either way it is heard after the
    // steps counted now.
    uint64_t step = director_->getTotalSteps();
    if (step > lastStep_) {
        put("wait " + std::to_string(step - lastStep_));
        lastStep_ = step;
    }
}

std::string InputRecorder::lineFor(const eng::EventDispatcher::QueuedInput& in)
{
    if (in.isTouch) {
        const char* verb = in.phase == eng::TouchPhase::Began   ? "down"
                           : in.phase == eng::TouchPhase::Moved ? "move"
                                                                : "up";
        std::string line = std::string(verb) + " " + number(in.location.x) + " " + number(in.location.y);
        if (in.id != 0) {
            line += " " + std::to_string(in.id);
        }
        return line;
    }
    // Only the release of Back is written; other keys give an empty line, which input() drops
    // without even a wait.
    if (in.key == eng::KeyCode::Back && !in.pressed) {
        return "key back";
    }
    return {};
}

bool InputRecorder::start(eng::Director& director, const std::string& path)
{
    // Closes a recording still running, so its file is not leaked.
    finish();
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        ENG_LOGE("record: cannot write %s", path.c_str());
        return false;
    }
    director_ = &director;
    lastStep_ = director.getTotalSteps();
    put("# recorded by zerav --record");
    return true;
}

void InputRecorder::input(const eng::EventDispatcher::QueuedInput& in)
{
    if (file_ == nullptr) {
        return;
    }
    std::string line = lineFor(in);
    if (!line.empty()) {
        waitUntilNow();
        put(line);
    }
}

void InputRecorder::hostEvent(HostEvent event)
{
    if (file_ == nullptr) {
        return;
    }
    waitUntilNow();
    put(scriptWords(event));
}

void InputRecorder::finish()
{
    if (file_ == nullptr) {
        return;
    }
    // Keeps the steps run after the last input, so the script lasts as long as the run.
    waitUntilNow();
    if (std::fclose(file_) != 0) {
        ENG_LOGE("record: the recording could not be finished");
    }
    file_ = nullptr;
    director_ = nullptr;
}

} // namespace zerav
