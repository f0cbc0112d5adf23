#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "HostEvent.h"
#include "SceneCensus.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Widget.h"

namespace eng {
class Director;
}

class GameLayer;

namespace zerav {

// What must hold after every frame of the game, whatever the player's hands do (the monkey
// checks them; a scripted run may too). A broken one is told as a sentence ending in its name:
// - log: no error line in the log, no missing content;
// - money: Coin and Diamond never negative, and never lower than in the frame before unless a
//   finger is down or input came within the last two seconds;
// - guns: at least one gun owned and equipped;
// - level: no battle of a level beyond the one its mode has open;
// - screens: at most one screen of each kind showing (two may meet for half a second);
// - modal: every screen that covers the game is modal (within half a second of showing), and
//   the topmost modal screen shows something;
// - paused: never paused for two seconds with no widget a touch can reach, nor with no screen
//   showing that could have paused it;
// - beneath: no touch that begins beneath the topmost modal screen reaches a widget outside it;
// - fire: in a battle the gun is not held firing for half a second with no finger down;
// - deaf: touches that begin on widgets a touch can reach do not all go unheard for ten seconds
//   (twenty touches or more): something unseen is not taking them;
// - files, at the end of the run once the writer has flushed: Zombe.json is a whole saved game,
//   OwnList.json reads without repair, keyvalues.json is an object.
class Invariants {
public:
    // Seconds of game time the rules allow before a state counts as stuck or unpaid.
    static constexpr double kPressWindow = 2.0;
    static constexpr double kPausedLimit = 2.0;
    static constexpr double kScreenGrace = 0.5;
    static constexpr double kDeafTime = 10.0;
    static constexpr double kFireWithoutFinger = 0.5;
    static constexpr int kDeafTouches = 20;

    explicit Invariants(eng::Director& director) : director_(director) {}

    // The names above, in checking order.
    static const std::vector<std::string>& names();
    // The first name that is none of them.
    static std::optional<std::string> firstUnknown(const std::vector<std::string>& which);
    // Leaves the named invariants unchecked (faults known and being mended); unknown names are
    // passed over.
    void ignore(const std::vector<std::string>& which) { ignored_.insert(which.begin(), which.end()); }

    // After the launch, before the first frame: the balances to compare with.
    void start();
    // A piece of input as it is queued; census is what the last frame showed.
    void input(const eng::EventDispatcher::QueuedInput& in, const SceneCensus& census);
    void hostEvent(HostEvent event);
    // After each frame, with what it shows.
    std::optional<std::string> afterFrame(const SceneCensus& census);
    // At the end of the run (the background writer flushed first).
    std::optional<std::string> atEnd();

private:
    std::optional<std::string> checkLog(const SceneCensus& census);
    std::optional<std::string> checkMoney(const SceneCensus& census);
    std::optional<std::string> checkGuns(const SceneCensus& census);
    std::optional<std::string> checkLevel(const SceneCensus& census);
    std::optional<std::string> checkScreens(const SceneCensus& census);
    std::optional<std::string> checkModal(const SceneCensus& census);
    std::optional<std::string> checkPause(const SceneCensus& census);
    std::optional<std::string> checkBeneath(const SceneCensus& census);
    std::optional<std::string> checkDeaf(const SceneCensus& census);
    std::optional<std::string> checkFire(const SceneCensus& census);
    std::optional<std::string> checkFiles();
    bool pressedLately() const;
    bool checked(const std::string& name) const { return ignored_.count(name) == 0; }

    struct Check {
        const char* name;
        std::optional<std::string> (Invariants::*run)(const SceneCensus&);
    };
    static const std::vector<Check>& checks();

    // A touch that began beneath a modal screen, and the widgets outside it that lay under it.
    struct Beneath {
        eng::RefPtr<eng::Node> modal;
        eng::Vec2 at;
        std::vector<eng::RefPtr<eng::ui::Widget>> covered;
    };

    eng::Director& director_;
    std::set<std::string> ignored_;
    int coins_ = 0;
    int diamonds_ = 0;
    std::set<int> fingers_;
    double sinceInput_ = 1e9;
    // Input queued since the last frame.
    int batch_ = 0;
    std::optional<Beneath> beneath_;
    // The widgets a touch that began on a reachable widget lay on; one of them should be pressed.
    std::vector<eng::RefPtr<eng::ui::Widget>> probed_;
    eng::Vec2 probedAt_;
    int deafTouches_ = 0;
    double deafTime_ = 0;
    double fireWithoutFinger_ = 0;
    // The battle last checked; forgotten in a frame without one, so that a new battle at the
    // same address is still a new one.
    const GameLayer* battle_ = nullptr;
    std::array<double, kScreenKinds> crowded_{};
    std::array<double, kScreenKinds> notModal_{};
    double emptyModal_ = 0;
    double pausedUnreachable_ = 0;
    double pausedUnowned_ = 0;
};

} // namespace zerav
