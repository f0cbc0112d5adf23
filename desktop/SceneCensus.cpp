/*
 * Walks the visible nodes of the scene on show once and records which screens, touchable widgets
 * and exit buttons it finds, then answers questions about that record. takeCensus settles first
 * which scene counts during a fade and which modal node is on top, because the walk needs both to
 * judge whether a touch can reach a widget. The query methods read only the record and the
 * geometry of the widgets in it, so they hold for the frame it was taken after. One table of
 * screen kinds serves both the walk and the names used in reports.
 */
#include "SceneCensus.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "battle/GameLayer.h"
#include "battle/JumpLayer.h"
#include "battle/StoryLayer.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "menus/ConfirmLayer.h"
#include "menus/LevelLayer.h"
#include "menus/LuckyLayer.h"
#include "menus/MissionLayer.h"
#include "menus/ModeLayer.h"
#include "menus/RewardLayer.h"
#include "menus/SettingLayer.h"
#include "menus/ShopLayer.h"
#include "menus/SignLayer.h"

namespace zerav {
namespace {

constexpr float kDesignWidth = 1280;
constexpr float kDesignHeight = 720;
// The exit dialogs' frame and the button in it that ends the program.
constexpr const char* kExitFrame = "ExitBG";
constexpr const char* kQuitButton = "Button_Confim";

struct KindOfScreen {
    ScreenKind kind;
    const char* description;
    const std::type_info* type; // null: found by name
};

// describe() indexes this table with the enum value, so the rows must stand in ScreenKind order:
// Shop has the value 2 and is the third row. The walk and nameOf compare exact types, so a class
// derived from one listed here would not match its row.
const KindOfScreen kKinds[kScreenKinds] = {
    {ScreenKind::BattleOverlay, "pause or result overlay", &typeid(JumpLayer)},
    {ScreenKind::Story, "story dialogue", &typeid(StoryLayer)},
    {ScreenKind::Shop, "shop", &typeid(ShopLayer)},
    {ScreenKind::Confirm, "confirm dialog", &typeid(ConfirmLayer)},
    {ScreenKind::SignIn, "sign-in panel", &typeid(SignLayer)},
    {ScreenKind::Missions, "missions panel", &typeid(MissionLayer)},
    {ScreenKind::LuckyDraw, "lucky draw", &typeid(LuckyLayer)},
    {ScreenKind::Settings, "settings panel", &typeid(SettingLayer)},
    {ScreenKind::Reward, "reward screen", &typeid(RewardLayer)},
    {ScreenKind::ModeList, "mode list", &typeid(ModeLayer)},
    {ScreenKind::LevelList, "level list", &typeid(LevelLayer)},
    {ScreenKind::ExitDialog, "exit dialog", nullptr},
};

// Looks only at the direct children's own flags: a visible child counts even when it has nothing
// visible in it.
bool showsAChild(const eng::Node* node)
{
    const auto& children = node->getChildren();
    return std::any_of(children.begin(), children.end(), [](const auto& c) { return c->isVisible(); });
}

// Fills the census depth first. The three flags travel down by value, so what a node sets holds
// for itself and its descendants but not for its siblings.
class Walker {
public:
    // While a fade runs no widget hears a touch.
    Walker(SceneCensus& out, eng::Node* topModal, bool fading) : out_(out), topModal_(topModal), fading_(fading) {}

    void walk(eng::Node* node, bool inModal, bool inTop, bool inExit)
    {
        // A hidden node hides its whole subtree, so nothing below it is visited, even children
        // whose own flag says visible.
        if (!node->isVisible()) {
            return;
        }
        inModal = inModal || node->isModal();
        inTop = inTop || node == topModal_;
        const std::string& name = node->getName();
        bool exitFrame = name == kExitFrame;
        inExit = inExit || exitFrame;
        const std::type_info& type = typeid(*node);
        for (const KindOfScreen& k : kKinds) {
            // The row without a type matches by the frame's name. It stands last, so a node of a
            // listed type that bears this name is filed under its type, while its subtree still
            // counts as an exit dialog. Entries are appended, so two screens of one kind both stay
            // in the record.
            if (k.type ? *k.type == type : exitFrame) {
                out_.screens[static_cast<int>(k.kind)].push_back({node, inModal, !showsAChild(node)});
                break;
            }
        }
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(node)) {
            if (widget->isEnabled() && widget->isTouchEnabled()) {
                // With a modal node on top, only widgets in its subtree are reachable; with none,
                // all are, unless a fade runs. Unreachable ones are still listed, marked as such.
                out_.widgets.push_back({widget, !fading_ && (topModal_ == nullptr || inTop)});
                // The button's name counts only beneath the exit frame; a button of the same name
                // in another dialog is an ordinary widget.
                if (inExit && name == kQuitButton) {
                    out_.quitButtons.push_back(widget);
                }
            }
        }
        for (const auto& child : node->getChildren()) {
            walk(child.get(), inModal, inTop, inExit);
        }
    }

private:
    SceneCensus& out_;
    eng::Node* topModal_;
    bool fading_;
};

// Searches the scene's direct children only. A null scene is allowed: takeCensus passes one when
// no fade runs.
GameLayer* battleIn(eng::Scene* scene)
{
    if (scene == nullptr) {
        return nullptr;
    }
    for (const auto& child : scene->getChildren()) {
        if (typeid(*child) == typeid(GameLayer)) {
            return static_cast<GameLayer*>(child.get());
        }
    }
    return nullptr;
}

// A node counts as inside itself, so a scene that is itself the top modal node passes.
bool isInside(const eng::Node* node, const eng::Node* ancestor)
{
    for (; node != nullptr; node = node->getParent()) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

const char* describe(ScreenKind kind)
{
    return kKinds[static_cast<int>(kind)].description;
}

bool SceneCensus::anyScreenShown() const
{
    // Tested first because a modal node need not be of a listed kind, and it counts even when it
    // is empty.
    if (topModal != nullptr) {
        return true;
    }
    for (const auto& shown : screens) {
        if (std::any_of(shown.begin(), shown.end(), [](const Screen& s) { return !s.empty; })) {
            return true;
        }
    }
    return false;
}

bool SceneCensus::looseScreenShown() const
{
    for (const auto& shown : screens) {
        if (std::any_of(shown.begin(), shown.end(), [](const Screen& s) { return !s.empty && !s.modal; })) {
            return true;
        }
    }
    return false;
}

bool SceneCensus::hasReachableWidget() const
{
    for (const Touchable& t : widgets) {
        eng::Vec2 centre = centreOf(*t.widget);
        // landsOn also rules out a widget scrolled out of its scroll view's window, whose centre
        // may still be on the screen.
        if (t.reachable && onScreen(centre) && landsOn(*t.widget, centre)) {
            return true;
        }
    }
    return false;
}

SceneCensus takeCensus(eng::Director& director)
{
    SceneCensus out;
    eng::Scene* running = director.getRunningScene();
    eng::Scene* next = nullptr;
    if (auto* fade = dynamic_cast<eng::TransitionFade*>(running)) {
        out.fading = true;
        next = fade->getInScene();
        // Before its half the fade shows the scene being left.
        running = next != nullptr && next->isRunning() ? next : fade->getOutScene();
    }
    out.scene = running;
    if (running == nullptr) {
        return out;
    }
    eng::Node* top = director.getEventDispatcher().getTopModal();
    // The dispatcher's top modal node may belong to a scene that is not being walked. Keeping it
    // would mark each widget here as unreachable, so it is dropped.
    out.topModal = top != nullptr && isInside(top, running) ? top : nullptr;
    Walker(out, out.topModal, out.fading).walk(running, false, false, false);
    out.topModalEmpty = out.topModal != nullptr && !showsAChild(out.topModal);
    out.battle = battleIn(running);
    // Early in a fade the battle may exist only in the incoming scene. battle can therefore belong
    // to a scene other than out.scene, which sceneNameOf has to check.
    if (out.battle == nullptr) {
        out.battle = battleIn(next);
    }
    return out;
}

eng::Vec2 centreOf(const eng::ui::Widget& widget)
{
    const eng::Size& size = widget.getContentSize();
    // The centre is worked out in the widget's own space, so a 200 by 80 widget gives (100, 40)
    // before the conversion to world space.
    return widget.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

bool landsOn(const eng::ui::Widget& widget, eng::Vec2 at)
{
    if (!widget.hitTest(at)) {
        return false;
    }
    // Climbs all the way to the root because scroll views can be nested: a point inside the inner
    // window may lie outside the outer one.
    for (const eng::Node* n = widget.getParent(); n != nullptr; n = n->getParent()) {
        if (auto* scroll = dynamic_cast<const eng::ui::ScrollView*>(n); scroll != nullptr && !scroll->hitTest(at)) {
            return false;
        }
    }
    return true;
}

// The upper edges are excluded: x = 1279.5 is on the screen, x = 1280 is not.
bool onScreen(eng::Vec2 at)
{
    return at.x >= 0 && at.x < kDesignWidth && at.y >= 0 && at.y < kDesignHeight;
}

std::string sceneNameOf(const SceneCensus& census)
{
    if (census.scene == nullptr) {
        return "no scene";
    }
    // The parent test keeps a battle that a fade only leads to from naming the scene still on
    // show.
    if (census.battle != nullptr && census.battle->getParent() == census.scene) {
        return "the battle";
    }
    // The first name on the top two levels: "menu", "UpgradeScene", ...
    for (const auto& child : census.scene->getChildren()) {
        if (!child->getName().empty()) {
            return "the scene \"" + child->getName() + "\"";
        }
        // Each child's own children are searched before the next child, so a name inside the first
        // child wins over the second child's own name.
        for (const auto& grandchild : child->getChildren()) {
            if (!grandchild->getName().empty()) {
                return "the scene \"" + grandchild->getName() + "\"";
            }
        }
    }
    return "a scene with no named layer";
}

std::string nameOf(const eng::Node* node)
{
    if (node == nullptr) {
        return "none";
    }
    const std::type_info& type = typeid(*node);
    for (const KindOfScreen& k : kKinds) {
        // The exit dialog's row has no type and is skipped; such a frame is reported by its node
        // name below.
        if (k.type != nullptr && *k.type == type) {
            return node->getName().empty() ? k.description
                                           : std::string(k.description) + " \"" + node->getName() + "\"";
        }
    }
    if (!node->getName().empty()) {
        return "\"" + node->getName() + "\"";
    }
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer that the caller must release with free, hence the
    // deleter. On failure it returns null, and the raw type name is used instead.
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      &std::free);
    return std::string("a nameless ") + (status == 0 && plain ? plain.get() : type.name());
}

} // namespace zerav
