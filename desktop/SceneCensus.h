#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace eng {
class Director;
class Node;
class Scene;
namespace ui {
class Widget;
}
} // namespace eng

class GameLayer;

namespace zerav {

// The screens that cover the game, one entry per kind; at most one of each may show.
enum class ScreenKind {
    BattleOverlay, // the pause, victory and defeat overlays
    Story,
    Shop,
    Confirm,
    SignIn,
    Missions,
    LuckyDraw,
    Settings,
    Reward,
    ModeList,
    LevelList,
    ExitDialog,
};
constexpr int kScreenKinds = 12;
// How the kind is named in the monkey's reports ("pause or result overlay", "shop", ...).
const char* describe(ScreenKind kind);

// What the scene shows after a frame, gathered in one walk over its shown nodes (the scene a
// fade shows while one runs). Pointers are valid until the next frame runs.
struct SceneCensus {
    struct Touchable {
        eng::ui::Widget* widget;
        // Inside the topmost modal screen (or there is none): a touch can reach it.
        bool reachable;
    };
    struct Screen {
        eng::Node* node;
        // It or an ancestor is modal.
        bool modal;
        // Nothing in it shows (a panel emptied when it closed, left in the scene).
        bool empty;
    };

    eng::Scene* scene = nullptr;
    bool fading = false;
    // The dispatcher's topmost modal screen, when it is in the walked scene.
    eng::Node* topModal = nullptr;
    // Nothing in the topmost modal screen shows.
    bool topModalEmpty = false;
    // Shown, enabled, touch-enabled widgets, in tree order.
    std::vector<Touchable> widgets;
    // Buttons that end the program (the exit dialogs' "confirm"): the monkey keeps off them.
    std::vector<eng::ui::Widget*> quitButtons;
    std::array<std::vector<Screen>, kScreenKinds> screens;
    // The battle layer of the scene, or of the scene a fade leads to.
    GameLayer* battle = nullptr;

    // A screen with something in it, or a modal one, shows.
    bool anyScreenShown() const;
    // A screen with something in it shows without being modal: it takes touches its own way.
    bool looseScreenShown() const;
    // A widget a touch can reach whose centre is on the screen.
    bool hasReachableWidget() const;
};

SceneCensus takeCensus(eng::Director& director);

// The world position of a widget's centre.
eng::Vec2 centreOf(const eng::ui::Widget& widget);
// A touch at the point lands on the widget: inside it and inside the window of every scroll view
// around it.
bool landsOn(const eng::ui::Widget& widget, eng::Vec2 at);
// Inside the design area (1280 x 720).
bool onScreen(eng::Vec2 at);
// Which scene it is, for reports: "the battle", or the name of its first named layer.
std::string sceneNameOf(const SceneCensus& census);
// A short name for reports: the node's name, else its kind of screen, else its class.
std::string nameOf(const eng::Node* node);

} // namespace zerav
