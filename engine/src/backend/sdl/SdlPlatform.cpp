/*
 * Feeds SDL's event queue to a Director and its EventDispatcher. Each poll refreshes the frame
 * size and view fit, then drains the queue through one switch that handles quit, background,
 * window, mouse, finger and key events. Mouse and finger input both become touches in design
 * coordinates: a touch must begin inside the view, while its moves and end are clamped to it. The
 * records of held touches and of the background state are kept between polls, so a release without
 * a recorded press, or a second background notice, has no effect.
 */
#include <SDL.h>

#include <map>
#include <optional>

#include "engine/app/Director.h"
#include "engine/app/SdlPlatform.h"
#include "engine/backend/ViewFit.h"
#include "engine/base/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/render/SdlGraphics.h"

namespace eng {
namespace {

// Finger ids start at 1 in nextFingerId, so the mouse can be down together with fingers without
// sharing an id.
constexpr int kMouseTouchId = 0;

// Keys with no match give KeyCode::None, which handle drops instead of queueing.
KeyCode keyFor(SDL_Keycode sym)
{
    // The offset is carried over, so KeyCode's letters must be consecutive and in the same order:
    // SDLK_c is 2 past SDLK_a and becomes KeyCode::A + 2. The digits and function keys below rely
    // on the same layout.
    if (sym >= SDLK_a && sym <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (sym - SDLK_0));
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    }
    switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Enter;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_MENU:
        return KeyCode::Menu;
    default:
        return KeyCode::None;
    }
}

// Borrows the window, which may be null, and never destroys it. The destructor gives back the
// events subsystem, so an instance must be made only after SDL_InitSubSystem has succeeded, as
// createSdlPlatformEvents does.
class SdlPlatformEvents : public PlatformEvents {
public:
    explicit SdlPlatformEvents(SDL_Window* window) : window_(window) {}
    ~SdlPlatformEvents() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    void poll(Director& director) override
    {
        if (window_) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            director.setFrameSize(static_cast<float>(w), static_cast<float>(h));
        }
        // Taken before the queue is drained, so positions handled in this poll are mapped with the
        // current fit. Without a device the last known fit stays in use.
        if (GraphicsDevice* view = director.getGraphicsDevice()) {
            fit_ = getSdlViewFit(*view);
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            handle(director, e);
        }
    }

private:
    void handle(Director& director, const SDL_Event& e)
    {
        EventDispatcher& input = director.getEventDispatcher();
        switch (e.type) {
        case SDL_QUIT:
            director.handleQuitRequest();
            break;
        // SDL can send both notices for one switch; background_ makes the second do nothing.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            enterBackground(director);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground(director);
            break;
        case SDL_WINDOWEVENT:
            handleWindow(director, e.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL synthesises from touches are skipped, since the finger events
            // already report them and the same press would count twice.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                Vec2 at(float(e.button.x), float(e.button.y));
                if (e.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
                    // A press on a bar reaches nothing, nor does its release.
                    if (auto design = toDesign(director, at)) {
                        mouseDown_ = true;
                        input.queueTouch(TouchPhase::Began, kMouseTouchId, *design);
                    }
                } else if (e.type == SDL_MOUSEBUTTONUP && mouseDown_) {
                    // The clamped position lets a drag that began in the view end properly even
                    // when the button is released over a bar.
                    mouseDown_ = false;
                    input.queueTouch(TouchPhase::Ended, kMouseTouchId, toDesignClamped(director, at));
                }
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion with no recorded press is dropped, so hovering queues nothing.
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                input.queueTouch(TouchPhase::Moved, kMouseTouchId,
                                 toDesignClamped(director, Vec2(float(e.motion.x), float(e.motion.y))));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(director, e.tfinger, e.type);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key queues one press, not a stream of them.
            if (e.key.repeat) {
                break;
            }
            // F11 and Alt+Enter toggle fullscreen; the game hears neither.
            bool altEnter = (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                            (e.key.keysym.mod & KMOD_ALT) != 0;
            if (e.key.keysym.sym == SDLK_F11 || altEnter) {
                // Only the press toggles; acting on the release as well would switch straight
                // back.
                if (e.type == SDL_KEYDOWN) {
                    toggleFullscreen(director);
                }
                break;
            }
            KeyCode key = keyFor(e.key.keysym.sym);
            if (key != KeyCode::None) {
                input.queueKey(key, e.type == SDL_KEYDOWN);
            }
            break;
        }
        default:
            break;
        }
    }

    void handleWindow(Director& director, const SDL_WindowEvent& w)
    {
        switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Held touches are forgotten without queueing an end, so their later moves and
            // releases are ignored until a new press.
            mouseDown_ = false;
            fingers_.clear();
            director.handleFocusLost();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            director.handleFocusGained();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            director.setFrameSize(static_cast<float>(w.data1), static_cast<float>(w.data2));
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // A minimised or hidden desktop window is the phone's background.
            enterBackground(director);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            enterForeground(director);
            break;
        default:
            break;
        }
    }

    // Scales by the window size first: x = 0.25 in a frame 800 wide gives 200, the same units as
    // mouse positions.
    void handleFinger(Director& director, const SDL_TouchFingerEvent& f, Uint32 type)
    {
        // Finger positions come normalised to the window (0..1, y down).
        Size frame = frameSize(director);
        Vec2 point(f.x * frame.width, f.y * frame.height);
        EventDispatcher& input = director.getEventDispatcher();
        if (type == SDL_FINGERDOWN) {
            auto design = toDesign(director, point);
            if (!design) {
                return;  // on a bar: this finger reaches nothing until it is lifted
            }
            Vec2 at = *design;
            int id = nextFingerId();
            // Recorded only once the press is known to be in the view. A finger that went down on
            // a bar has no entry, so the lookup below discards the rest of its events.
            fingers_[f.fingerId] = id;
            input.queueTouch(TouchPhase::Began, id, at);
            return;
        }
        auto it = fingers_.find(f.fingerId);
        if (it == fingers_.end()) {
            return;
        }
        Vec2 at = toDesignClamped(director, point);
        if (type == SDL_FINGERMOTION) {
            input.queueTouch(TouchPhase::Moved, it->second, at);
        } else {
            input.queueTouch(TouchPhase::Ended, it->second, at);
            // Erased after the end is queued, because the id is read from this entry; from here on
            // the id can be given to another finger.
            fingers_.erase(it);
        }
    }

    // The window's size in its event units (the director's frame size without a window).
    Size frameSize(const Director& director) const
    {
        // Asks the window directly, so the size is current even if it changed while the queue was
        // being drained.
        if (window_) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            return Size(static_cast<float>(w), static_cast<float>(h));
        }
        return director.getFrameSize();
    }

    std::optional<Vec2> toDesign(const Director& director, Vec2 point) const
    {
        return frameToDesign(fit_, director.getDesignResolutionSize(), frameSize(director), point);
    }

    Vec2 toDesignClamped(const Director& director, Vec2 point) const
    {
        return frameToDesignClamped(fit_, director.getDesignResolutionSize(), frameSize(director), point);
    }

    void toggleFullscreen(Director& director)
    {
        GraphicsDevice* view = director.getGraphicsDevice();
        if (view && window_) {
            // Reads the present state from the device instead of keeping a flag here, so the
            // toggle stays right if fullscreen was changed elsewhere.
            bool on = !isSdlFullscreen(*view);
            if (setSdlFullscreen(*view, on)) {
                ENG_LOGI("platform: fullscreen %s", on ? "on" : "off");
            }
        }
    }

    // The smallest id from 1 up that no finger holds (ids stay small, like the phone's).
    int nextFingerId() const
    {
        // With ids 1 and 3 held, 1 is taken and 2 is returned. The loop ends because fingers_
        // holds finitely many ids.
        for (int id = 1;; ++id) {
            bool taken = false;
            for (const auto& [finger, used] : fingers_) {
                taken = taken || used == id;
            }
            if (!taken) {
                return id;
            }
        }
    }

    // Minimising, hiding and the app notices all arrive here, and the director hears only the
    // first until enterForeground resets the flag.
    void enterBackground(Director& director)
    {
        if (background_) {
            return;
        }
        background_ = true;
        mouseDown_ = false;
        fingers_.clear();
        director.handleEnterBackground();
    }

    // Does nothing unless a background notice came first, so a window merely being shown at
    // startup does not reach the director as a return.
    void enterForeground(Director& director)
    {
        if (!background_) {
            return;
        }
        background_ = false;
        director.handleEnterForeground();
    }

    SDL_Window* window_;
    ViewFit fit_ = ViewFit::Exact;
    bool mouseDown_ = false;
    bool background_ = false;
    // SDL's finger id to the touch id queued for it, for fingers now down that began in the view.
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace

// sdlWindow must be an SDL_Window pointer or null, and must outlive the result. Returns null if
// the events subsystem can't start.
std::unique_ptr<PlatformEvents> createSdlPlatformEvents(void* sdlWindow)
{
    // Both hints turn off SDL's conversion between mouse and touch, so one physical press yields
    // one kind of event.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        ENG_LOGE("platform: SDL events unavailable: %s", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlPlatformEvents>(static_cast<SDL_Window*>(sdlWindow));
}

}  // namespace eng
