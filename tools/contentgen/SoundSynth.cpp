/*
 * Builds a sound by adding tone and noise layers into one buffer of float samples, scales it down
 * if it is too loud, and encodes it to an MP3 file through LAME. Synthesis hands back the sample
 * rate along with the samples, and the encoder needs that same rate. Noise comes from a seeded
 * generator whose state passes from layer to layer, so a recipe's layer order affects its sound.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <lame/lame.h>

namespace contentgen {
namespace {

using Value = rapidjson::Value;

double num(const Value& v, const char* key, double fallback)
{
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : fallback;
}

std::string str(const Value& v, const char* key, const char* fallback)
{
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsString() ? it->value.GetString() : fallback;
}

// Phase counts cycles, and only its fraction matters. At 0.25 the square gives 1, the saw -0.5,
// the triangle 0 and the sine 1; an unknown shape gives a sine.
double wave(const std::string& shape, double phase)
{
    double p = phase - std::floor(phase);
    if (shape == "square") {
        return p < 0.5 ? 1.0 : -1.0;
    }
    if (shape == "saw") {
        return 2.0 * p - 1.0;
    }
    if (shape == "tri") {
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    }
    return std::sin(2.0 * M_PI * p);
}

// Attack-then-exponential-decay envelope over a layer's own time t in [0, dur].
double envelope(double t, double dur, double attack, double decay)
{
    double a = attack > 0.0 && t < attack ? t / attack : 1.0;
    // decay is a time constant: after that many seconds the level is about 0.37. It counts from
    // the layer's start, not from the end of the attack.
    double d = decay > 0.0 ? std::exp(-t / decay) : 1.0;
    double release = std::min(1.0, (dur - t) / 0.005); // avoid clicks at the end
    return a * d * std::max(0.0, release);
}

void renderLayer(const Value& layer, std::vector<float>& out, int rate, uint32_t& seed)
{
    std::string type = str(layer, "type", "tone");
    double start = num(layer, "start", 0.0);
    double dur = num(layer, "dur", 0.1);
    double amp = num(layer, "amp", 0.5);
    double attack = num(layer, "attack", 0.002);
    double decay = num(layer, "decay", 0.0);
    double f0 = num(layer, "freq", 440.0);
    double f1 = num(layer, "freq_end", f0);
    double vibrato = num(layer, "vibrato", 0.0);
    double lowpass = std::clamp(num(layer, "lowpass", 1.0), 0.001, 1.0);
    std::string shape = str(layer, "wave", "sine");
    size_t first = static_cast<size_t>(std::max(0.0, start) * rate);
    size_t count = static_cast<size_t>(dur * rate);
    // A layer may outlast the recipe's own length, so the buffer grows with silence. At 44100 Hz,
    // start 0.5 and dur 0.25 need 33075 samples.
    if (first + count > out.size()) {
        out.resize(first + count, 0.0f);
    }
    double phase = 0.0;
    double filtered = 0.0;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double k = dur > 0.0 ? t / dur : 0.0;
        double s;
        if (type == "noise") {
            // A xorshift step; it changes the caller's seed, so the next noise layer continues the
            // sequence instead of repeating it.
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            double white = static_cast<double>(seed) / 2147483648.0 - 1.0;
            // One-pole low-pass; the cut-off may sweep from lowpass to lowpass_end.
            double lp = lowpass + (std::clamp(num(layer, "lowpass_end", lowpass), 0.001, 1.0) - lowpass) * k;
            // A factor of 1 passes the noise unchanged; smaller ones follow it more slowly and
            // sound duller.
            filtered += lp * (white - filtered);
            s = filtered;
        } else {
            // Equal times give equal frequency ratios: from 220 to 880 Hz the halfway point is
            // 440, not 550.
            double f = f0 * std::pow(f1 / f0, k); // exponential sweep sounds even
            f *= 1.0 + vibrato * std::sin(2.0 * M_PI * 6.0 * t);
            // Summing the phase step by step keeps the wave continuous while the frequency
            // changes; computing it from f times t would bend the pitch.
            phase += f / rate;
            s = wave(shape, phase);
        }
        out[first + i] += static_cast<float>(s * amp * envelope(t, dur, attack, decay));
    }
}

} // namespace

std::vector<float> synthesise(const Value& recipe, int& rate, std::string& error)
{
    rate = static_cast<int>(num(recipe, "rate", 44100));
    std::vector<float> out(static_cast<size_t>(num(recipe, "dur", 0.2) * rate), 0.0f);
    uint32_t seed = static_cast<uint32_t>(num(recipe, "seed", 7)) * 2654435761u + 12345u;
    // Xorshift never leaves zero, so a zero seed would turn noise into a constant.
    if (seed == 0) {
        seed = 1;
    }
    auto layers = recipe.FindMember("layers");
    if (layers == recipe.MemberEnd() || !layers->value.IsArray() || layers->value.Empty()) {
        error += "sound recipe without layers\n";
        return out;
    }
    for (const Value& layer : layers->value.GetArray()) {
        renderLayer(layer, out, rate, seed);
    }
    // Normalise to the recipe's peak so loud layers never clip.
    float peak = 0.0f;
    for (float s : out) {
        peak = std::max(peak, std::fabs(s));
    }
    float target = static_cast<float>(num(recipe, "peak", 0.8));
    // Only ever turns the sound down: a peak of 1.6 with target 0.8 halves every sample, while
    // quieter mixes keep their level.
    if (peak > target && peak > 0.0f) {
        for (float& s : out) {
            s *= target / peak;
        }
    }
    return out;
}

std::string writeMp3(const std::vector<float>& samples, int rate, int kbps, const std::string& path)
{
    lame_global_flags* lame = lame_init();
    if (lame == nullptr) {
        return "lame_init failed";
    }
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_VBR(lame, vbr_off);
    lame_set_bWriteVbrTag(lame, 0);
    lame_set_quality(lame, 5);
    // Settings take effect here, so they must all be made before this call.
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return "lame_init_params failed";
    }
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Scaling by 32000 stays a little inside the 16-bit limit of 32767; 0.5 becomes 16000.
        pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32000.0f));
    }
    // LAME's worst case for one encode call is 1.25 times the samples plus 7200 bytes; the rest
    // leaves room for the flush, which appends after the first n bytes.
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200 + 16384);
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), mp3.data(),
                               static_cast<int>(mp3.size()));
    if (n < 0) {
        lame_close(lame);
        return "lame_encode_buffer failed";
    }
    int tail = lame_encode_flush(lame, mp3.data() + n, static_cast<int>(mp3.size()) - n);
    lame_close(lame);
    if (tail < 0) {
        return "lame_encode_flush failed";
    }
    // Opened only once encoding has succeeded, so a failed encode leaves an existing file alone.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return "cannot open " + path;
    }
    size_t total = static_cast<size_t>(n + tail);
    bool ok = std::fwrite(mp3.data(), 1, total, f) == total;
    // Buffered data may fail to reach the disk only at closing, so that result counts too. fclose
    // stands first so that it runs even after a short write.
    ok = std::fclose(f) == 0 && ok;
    return ok ? std::string() : "cannot write " + path;
}

} // namespace contentgen
