#include "InputRecorder.h"

#include <cstdio>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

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

}  // namespace

void InputRecorder::waitUntil(uint64_t frame)
{
    if (frame > lastFrame_) {
        text_ += "wait " + std::to_string(frame - lastFrame_) + "\n";
        lastFrame_ = frame;
    }
}

void InputRecorder::start(eng::Director& director)
{
    text_ = "# recorded by zerav --record\n";
    lastFrame_ = director.getTotalFrames();
    director.getEventDispatcher().setQueueObserver([this, &director](const eng::EventDispatcher::QueuedInput& in) {
        // Input queued while frame F is being run is heard in frame F: a replay queues it
        // right after frame F - 1 is drawn, which is the same frame.
        waitUntil(director.getTotalFrames());
        if (in.isTouch) {
            const char* verb = in.phase == eng::TouchPhase::Began   ? "down"
                               : in.phase == eng::TouchPhase::Moved ? "move"
                                                                    : "up";
            text_ += std::string(verb) + " " + number(in.location.x) + " " + number(in.location.y);
            if (in.id != 0) {
                text_ += " " + std::to_string(in.id);
            }
            text_ += "\n";
        } else if (in.key == eng::KeyCode::Back && !in.pressed) {
            text_ += "key back\n";
        }
    });
}

bool InputRecorder::finish(eng::Director& director, const std::string& path)
{
    director.getEventDispatcher().setQueueObserver(nullptr);
    waitUntil(director.getTotalFrames());
    if (!eng::FileUtils::writeFileAtomically(path, text_)) {
        ENG_LOGE("record: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace zerav
