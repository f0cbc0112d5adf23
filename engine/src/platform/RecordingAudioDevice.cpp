/*
 * Stands in for an audio backend by logging each music, effect, stop, pause and resume request and
 * keeping it in a list, without producing sound. These calls build an Entry and pass it to
 * record(), which logs, trims and appends; takeEntries() then hands the list over. Paths are
 * ignored, so playing and preloading report success whatever the file.
 */
#include "engine/platform/RecordingAudioDevice.h"

#include "engine/base/Log.h"

namespace eng {

const char* RecordingAudioDevice::kindName(Entry::Kind kind)
{
    switch (kind) {
    case Entry::Kind::Music: return "music";
    case Entry::Kind::Effect: return "effect";
    case Entry::Kind::StopMusic: return "stop music";
    case Entry::Kind::StopEffects: return "stop effects";
    case Entry::Kind::Pause: return "pause";
    case Entry::Kind::Resume: return "resume";
    }
    return "?";
}

void RecordingAudioDevice::record(Entry entry)
{
    if (entry.kind == Entry::Kind::Music || entry.kind == Entry::Kind::Effect) {
        ENG_LOGI("audio: %s %s loop=%d pitch=%g pan=%g gain=%g", kindName(entry.kind), entry.file.c_str(),
                 entry.loop ? 1 : 0, static_cast<double>(entry.pitch), static_cast<double>(entry.pan),
                 static_cast<double>(entry.gain));
    } else {
        ENG_LOGI("audio: %s", kindName(entry.kind));
    }
    // A long run (a campaign, a soak) plays sounds without end: only the latest entries are kept.
    if (entries_.size() >= kMaxEntries) {
        // Dropping a quarter at once keeps the costly shift of the vector rare: with a limit of
        // 1000, the 250 oldest go and the next trim comes 250 records later.
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(kMaxEntries / 4));
    }
    entries_.push_back(std::move(entry));
}

bool RecordingAudioDevice::playMusic(const std::string& name, const std::string& /*path*/, bool loop)
{
    record({Entry::Kind::Music, name, loop, 1.0f, 0.0f, 1.0f});
    // Stays set after a track that does not loop, as there is no playback that could reach an end;
    // stopMusic() clears it.
    musicPlaying_ = true;
    return true;
}

void RecordingAudioDevice::stopMusic()
{
    record({Entry::Kind::StopMusic, {}, false, 1.0f, 0.0f, 1.0f});
    musicPlaying_ = false;
}

void RecordingAudioDevice::pauseAll()
{
    record({Entry::Kind::Pause, ""});
}

void RecordingAudioDevice::resumeAll()
{
    record({Entry::Kind::Resume, ""});
}

bool RecordingAudioDevice::playEffect(const std::string& name, const std::string& /*path*/, bool loop, float pitch,
                                      float pan, float gain)
{
    record({Entry::Kind::Effect, name, loop, pitch, pan, gain});
    return true;
}

void RecordingAudioDevice::stopAllEffects()
{
    record({Entry::Kind::StopEffects, {}, false, 1.0f, 0.0f, 1.0f});
}

bool RecordingAudioDevice::preload(const std::string& /*name*/, const std::string& /*path*/)
{
    return true;
}

std::vector<RecordingAudioDevice::Entry> RecordingAudioDevice::takeEntries()
{
    std::vector<Entry> out;
    // The swap hands over the storage without copying, so a second call returns just what was
    // recorded in between.
    out.swap(entries_);
    return out;
}

}  // namespace eng
