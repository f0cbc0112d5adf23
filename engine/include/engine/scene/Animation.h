#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

// A frame animation: sprite frames shown in turn, delayPerUnit seconds each, loops times over.
class Animation : public Ref {
public:
    static RefPtr<Animation> create();
    // Null entries (frames that were missing) keep their time slot but change nothing on screen.
    static RefPtr<Animation> createWithSpriteFrames(const RefVector<SpriteFrame>& frames, float delayPerUnit,
                                                    unsigned loops = 1);
    // The loaded frames named by the printf pattern (one %d) for first..last, delayPerUnit seconds
    // each; a frame that is missing keeps its time slot (and is counted as missing).
    static RefPtr<Animation> createWithFrameNames(const char* pattern, int first, int last, float delayPerUnit);

    bool init() { return true; }
    bool init(const RefVector<SpriteFrame>& frames, float delayPerUnit, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame) { frames_.push_back(RefPtr<SpriteFrame>(frame)); }
    // Adds a frame of the whole picture file (through the texture cache; a missing one keeps its slot).
    void addSpriteFrameWithFile(const std::string& file);
    const RefVector<SpriteFrame>& getFrames() const { return frames_; }

    // Seconds each frame is shown.
    float getDelayPerUnit() const { return delay_; }
    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // When set, the sprite gets back the picture it had before the animation when it stops.
    bool getRestoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }

    // Seconds for one pass over the frames.
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

    RefPtr<Animation> clone() const;

private:
    RefVector<SpriteFrame> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

}  // namespace eng
