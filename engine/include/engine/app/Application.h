#pragma once

namespace eng {

// Frame-buffer attributes the program asks for before the view is made (bits per channel).
struct FrameBufferAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

// The program's side of the host: the host calls these. One per process, made by the host
// (desktop main, later the phone shell) and living until the process ends.
class Application {
public:
    virtual ~Application() = default;

    // Asked before the view is made.
    virtual FrameBufferAttributes getFrameBufferAttributes() const { return {}; }
    // Once at launch, before the first frame: set up and run the first scene. False ends the
    // program.
    virtual bool applicationDidFinishLaunching() = 0;
    // The app left the foreground (the phone's home button, a call; the desktop window
    // minimised or hidden). Touches have been cancelled; once this returns, pending saved-file
    // writes are flushed. By default the frame loop stops.
    virtual void applicationDidEnterBackground();
    // The app came back. By default the frame loop starts again.
    virtual void applicationWillEnterForeground();
    // The window lost the keyboard and pointer focus (another window was clicked) while the app
    // stays in the foreground; touches have been cancelled. By default nothing more happens.
    virtual void applicationDidLoseFocus() {}
};

}  // namespace eng
