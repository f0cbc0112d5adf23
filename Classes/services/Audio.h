#pragma once

// The one place that turns game events into sounds. Both switches start on at every launch
// and are never saved; the settings screen flips them directly.
class Audio {
public:
    static Audio* getInstance();

    bool soundOn = true;  // effects play only while on
    bool musicOn = true;  // music starts only while on

    // 1 = menu music, 2 = battle music, looping; other kinds leave the music as it is.
    void playBGM(int kind);
    void stopBGM();
    // The shot of gun n; 0 is an explosion.
    void playSingleAttack(int n);
    void playChangeGun(bool left);
    // Slots above 2 switch to the left.
    void playChangeGun(int slot);
    // Button and interface sounds 1 to 7; other numbers play nothing.
    void playUIsound(int n);
    // A bullet sparking on an obstacle: one of six ricochets, equally likely.
    void playBallerySound();

    // The app leaves the foreground: the music and the effects are held where they are; nothing
    // new plays until resume(). Music asked for meanwhile is started on resume in place of the
    // held one. Twice is once.
    void pause();
    // The app is back: what was held goes on from where it was.
    void resume();
    bool isPaused() const { return paused_; }

private:
    Audio() = default;
    void playEffect(const char* file);

    // Music asked for while paused (0 = none): what resume() starts.
    int pendingMusic_ = 0;
    bool paused_ = false;
};
