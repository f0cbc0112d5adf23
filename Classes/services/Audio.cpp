/*
 * Picks a sound file for each game event and hands it to the engine's audio player, subject to the
 * two switches and the pause state. Effects and music differ during a pause: an effect is dropped,
 * while the latest music asked for is remembered and started by resume().
 */
#include "services/Audio.h"

#include <cstdio>

#include "engine/base/Random.h"
#include "engine/platform/AudioEngine.h"

Audio* Audio::getInstance()
{
    // Created on the first call and never deleted, so the pointer stays valid until the program
    // ends.
    static Audio* instance = new Audio();
    return instance;
}

void Audio::playEffect(const char* file)
{
    if (!soundOn || paused_) {
        return;
    }
    eng::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void Audio::playBGM(int kind)
{
    // The switch is tested before the pause, so music asked for while it is off is not remembered
    // for resume() either.
    if (!musicOn || (kind != 1 && kind != 2)) {
        return;
    }
    if (paused_) {
        // Started on resume, in place of the music held.
        pendingMusic_ = kind;
        return;
    }
    eng::AudioEngine::getInstance().playBackgroundMusic(kind == 1 ? "Sounds/UIBGM.mp3" : "Sounds/BGM.mp3", true);
}

void Audio::stopBGM()
{
    // Forgetting the waiting music keeps resume() from starting it after a stop made during the
    // pause.
    pendingMusic_ = 0;
    eng::AudioEngine::getInstance().stopBackgroundMusic();
}

void Audio::pause()
{
    if (paused_) {
        return;
    }
    paused_ = true;
    eng::AudioEngine::getInstance().pauseAll();
}

void Audio::resume()
{
    if (!paused_) {
        return;
    }
    // Must be cleared before playBGM() below, which would otherwise only store the kind again.
    paused_ = false;
    eng::AudioEngine::getInstance().resumeAll();
    // playBGM() tests musicOn again, so waiting music is dropped if the switch went off during the
    // pause.
    if (int kind = pendingMusic_; kind != 0) {
        pendingMusic_ = 0;
        playBGM(kind);
    }
}

void Audio::playSingleAttack(int n)
{
    // Guns without a case of their own, such as 3008, keep this file.
    const char* file = "Sounds/M4A1.mp3";
    switch (n) {
    case 0: file = "Sounds/explode3.mp3"; break;
    case 3001: file = "Sounds/SG2.mp3"; break;
    case 3002: file = "Sounds/uzi.mp3"; break;
    case 3003:
    case 3011: file = "Sounds/xiandan.mp3"; break;
    case 3004: file = "Sounds/mp5-1.mp3"; break;
    case 3005:
    case 3012: file = "Sounds/AWP.mp3"; break;
    case 3006: file = "Sounds/deagle-1.mp3"; break;
    case 3007:
    case 3016: file = "Sounds/ak47-1.mp3"; break;
    case 3009: file = "Sounds/m249-1.mp3"; break;
    case 3013: file = "Sounds/MachineGun.mp3"; break;
    default: break;
    }
    playEffect(file);
}

void Audio::playChangeGun(bool left)
{
    playEffect(left ? "Sounds/ChangeWapenLeft.mp3" : "Sounds/ChangeWapenRight.mp3");
}

// The comparison yields a bool, which selects the other overload: slot 2 plays the right sound,
// slot 3 the left.
void Audio::playChangeGun(int slot) { playChangeGun(slot > 2); }

void Audio::playUIsound(int n)
{
    static const char* const files[] = {"Sounds/btn_1.mp3",    "Sounds/btn_2.mp3",   "Sounds/click_1.mp3",
                                        "Sounds/click_2.mp3",  "Sounds/change_1.mp3", "Sounds/change_2.mp3",
                                        "Sounds/luckysound.mp3"};
    if (n >= 1 && n <= 7) {
        playEffect(files[n - 1]);
    }
}

void Audio::playBallerySound()
{
    // Redrawing the top four values of the 32-bit range makes the six outcomes exactly equal.
    constexpr uint32_t kLimit = 4294967292u;
    // One sixth of kLimit, so value / kBucket runs from 0 to 5 and the file number from 1 to 6;
    // the largest accepted value, 4294967291, gives 6.
    constexpr uint32_t kBucket = 715827882u;
    // With effects off no random number is drawn. During a pause one still is, though playEffect()
    // then drops the sound.
    if (!soundOn) {
        return;
    }
    uint32_t value = 0;
    do {
        value = static_cast<uint32_t>(eng::Random::engine()());
    } while (value >= kLimit);
    char file[32];
    std::snprintf(file, sizeof file, "Sounds/Miss0%u.mp3", value / kBucket + 1);
    playEffect(file);
}
