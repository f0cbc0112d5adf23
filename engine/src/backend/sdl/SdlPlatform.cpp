#include <SDL.h>

#include <map>

#include "engine/app/Director.h"
#include "engine/app/SdlPlatform.h"
#include "engine/base/Log.h"
#include "engine/input/KeyCode.h"

namespace eng {
namespace {

constexpr int kMouseTouchId = 0;

KeyCode keyFor(SDL_Keycode sym)
{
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
        case SDL_APP_WILLENTERBACKGROUND:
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
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (down != mouseDown_) {
                    mouseDown_ = down;
                    input.queueTouch(down ? TouchPhase::Began : TouchPhase::Ended, kMouseTouchId,
                                     director.convertFrameToDesign(Vec2(float(e.button.x), float(e.button.y))));
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                input.queueTouch(TouchPhase::Moved, kMouseTouchId,
                                 director.convertFrameToDesign(Vec2(float(e.motion.x), float(e.motion.y))));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(director, e.tfinger, e.type);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) {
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
            // A minimised desktop window is the phone's background.
            enterBackground(director);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            enterForeground(director);
            break;
        default:
            break;
        }
    }

    void handleFinger(Director& director, const SDL_TouchFingerEvent& f, Uint32 type)
    {
        // Finger positions come normalised to the window (0..1, y down).
        const Size& design = director.getDesignResolutionSize();
        Vec2 at(f.x * design.width, (1.0f - f.y) * design.height);
        EventDispatcher& input = director.getEventDispatcher();
        if (type == SDL_FINGERDOWN) {
            int id = nextFingerId();
            fingers_[f.fingerId] = id;
            input.queueTouch(TouchPhase::Began, id, at);
            return;
        }
        auto it = fingers_.find(f.fingerId);
        if (it == fingers_.end()) {
            return;
        }
        if (type == SDL_FINGERMOTION) {
            input.queueTouch(TouchPhase::Moved, it->second, at);
        } else {
            input.queueTouch(TouchPhase::Ended, it->second, at);
            fingers_.erase(it);
        }
    }

    // The smallest id from 1 up that no finger holds (ids stay small, like the phone's).
    int nextFingerId() const
    {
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

    void enterForeground(Director& director)
    {
        if (!background_) {
            return;
        }
        background_ = false;
        director.handleEnterForeground();
    }

    SDL_Window* window_;
    bool mouseDown_ = false;
    bool background_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace

std::unique_ptr<PlatformEvents> createSdlPlatformEvents(void* sdlWindow)
{
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        ENG_LOGE("platform: SDL events unavailable: %s", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlPlatformEvents>(static_cast<SDL_Window*>(sdlWindow));
}

}  // namespace eng
