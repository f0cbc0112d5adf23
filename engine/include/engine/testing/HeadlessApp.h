#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vec2.h"

namespace eng {

class Director;
class RecordingAudioDevice;

struct HeadlessOptions {
    // Content search paths, in order (replace whatever was set before).
    std::vector<std::string> searchPaths;
    // The writable directory; empty = a fresh temporary directory, removed at the end.
    std::string writableDir;
    // Seconds per frame.
    double fixedStep = 1.0 / 60.0;
    // A software view (textures are made and pictures have their sizes); off = no view at all.
    bool graphics = true;
    // With a view: fill the pixels of every frame. Off, frames are visited and batched but not
    // rasterised (a NoDrawDevice), and shot() and pixels() draw the frame they need on demand.
    bool draw = true;
    int width = 1280;
    int height = 720;
    // Seeds the shared random generator, so that runs replay.
    std::optional<uint32_t> seed = 1u;

    // The program's content search paths for a build: the generated tree, then the
    // repository's content/ (tests pass ZERAV_SOURCE_DIR and ZERAV_BINARY_DIR).
    static std::vector<std::string> contentPaths(const std::string& sourceDir, const std::string& binaryDir)
    {
        return {binaryDir + "/content", sourceDir + "/content"};
    }
};

// The engine without a window, for tests and the headless runner: the director with a
// software view (optional), the recording audio device, content search paths, a writable
// directory, a fixed step. Input is injected as the event pump would deliver it: queued now,
// heard in the next frame's dispatch step. One at a time: it resets the director when made and
// when destroyed.
class HeadlessApp {
public:
    explicit HeadlessApp(HeadlessOptions options = {});
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    Director& director();
    // The recorded sounds; the device belongs to the audio engine.
    RecordingAudioDevice& audio() { return *audio_; }
    // Ends with '/'.
    const std::string& writablePath() const { return writable_; }

    // Runs frames of the fixed step; none while the frame loop is stopped (background).
    void step(int frames = 1);
    // Runs frames until the given game time (seconds) has passed.
    void advance(double seconds);

    // Fingers by id (the mouse is 0), at design coordinates (y up).
    void touchDown(int id, Vec2 at);
    void touchMove(int id, Vec2 at);
    void touchUp(int id, Vec2 at);
    // Finger 0 down, one frame, up (the up is heard in the next frame).
    void tap(Vec2 at);
    void keyPress(KeyCode key);
    void keyRelease(KeyCode key);
    // The window loses focus, the app goes to the background and comes back; these act at
    // once, as the event pump does.
    void focusLost();
    void enterBackground();
    void enterForeground();

    // The frame as it stands as a PNG (drawn for it when frames are not drawn); false (logged)
    // without a view or when writing fails.
    bool shot(const std::string& path);
    // The frame as it stands, RGBA8 rows top to bottom (drawn for it when frames are not
    // drawn); empty without a view.
    std::vector<uint8_t> pixels();
    // The running scene's tree (see TreeDump.h), as a string or written to a file.
    std::string dumpTree() const;
    bool dumpTree(const std::string& path) const;

private:
    std::string writable_;
    bool ownsWritable_ = false;
    double fixedStep_;
    RecordingAudioDevice* audio_ = nullptr;
};

}  // namespace eng
