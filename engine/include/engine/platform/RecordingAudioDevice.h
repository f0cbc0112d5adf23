#pragma once

#include <string>
#include <vector>

#include "engine/platform/AudioDevice.h"

namespace eng {

// The headless audio device: plays nothing, keeps an ordered list of what would have been played
// and logs each entry as one line ("audio: effect Sounds/btn_2.mp3 loop=0 pitch=1 pan=0 gain=1").
// Music counts as playing from playMusic until stopMusic, looping or not. Preloading is not
// playing and is not recorded. The list holds at most kMaxEntries: at that size the oldest
// quarter is dropped (the log keeps every line).
class RecordingAudioDevice : public AudioDevice {
public:
    struct Entry {
        enum class Kind { Music, Effect, StopMusic, StopEffects, Pause, Resume };
        Kind kind = Kind::Effect;
        std::string file;  // the name as the game asked for it; empty for the stops
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;

        bool operator==(const Entry&) const = default;
    };

    bool playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    bool playEffect(const std::string& name, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopAllEffects() override;
    // Recorded as entries; the music stays playing (it is held, not stopped).
    void pauseAll() override;
    void resumeAll() override;
    bool preload(const std::string& name, const std::string& path) override;

    const std::vector<Entry>& entries() const { return entries_; }
    // Hands over the entries recorded so far and starts a new list.
    std::vector<Entry> takeEntries();
    void clear() { entries_.clear(); }

    static const char* kindName(Entry::Kind kind);

    static constexpr size_t kMaxEntries = 8192;

private:
    void record(Entry entry);

    std::vector<Entry> entries_;
    bool musicPlaying_ = false;
};

}  // namespace eng
