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
    // Input queued while frame F is being run is heard in frame F: a replay queues it right
    // after frame F - 1 is drawn, which is the same frame.
    uint64_t frame = director_->getTotalFrames();
    if (frame > lastFrame_) {
        put("wait " + std::to_string(frame - lastFrame_));
        lastFrame_ = frame;
    }
}

bool InputRecorder::start(eng::Director& director, const std::string& path)
{
    finish();
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        ENG_LOGE("record: cannot write %s", path.c_str());
        return false;
    }
    director_ = &director;
    lastFrame_ = director.getTotalFrames();
    put("# recorded by zerav --record");
    return true;
}

void InputRecorder::input(const eng::EventDispatcher::QueuedInput& in)
{
    if (file_ == nullptr) {
        return;
    }
    if (in.isTouch) {
        waitUntilNow();
        const char* verb = in.phase == eng::TouchPhase::Began   ? "down"
                           : in.phase == eng::TouchPhase::Moved ? "move"
                                                                : "up";
        std::string line = std::string(verb) + " " + number(in.location.x) + " " + number(in.location.y);
        if (in.id != 0) {
            line += " " + std::to_string(in.id);
        }
        put(line);
    } else if (in.key == eng::KeyCode::Back && !in.pressed) {
        waitUntilNow();
        put("key back");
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
    waitUntilNow();
    if (std::fclose(file_) != 0) {
        ENG_LOGE("record: the recording could not be finished");
    }
    file_ = nullptr;
    director_ = nullptr;
}

} // namespace zerav
