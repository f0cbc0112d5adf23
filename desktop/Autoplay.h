#pragma once

#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "AutoplayPolicy.h"
#include "HostEvent.h"
#include "InputScript.h"
#include "SceneCensus.h"
#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace eng {
class Director;
namespace ui {
class Widget;
}
} // namespace eng

namespace zerav {

// Plays a mode through, level by level, as a person with a plain strategy would: the logo and
// its tutorial shortcut, the day's sign-in and the gift, the mode, map and level pages, the
// upgrade hub (spending by AutoplayPolicy), the battle (a held finger on the most pressing
// zombie, the gun that suits the crowd, the skills when ready, a heal when low) and the result
// overlay (back to the hub after a win, a retry after a loss, twice at most). It sees only what
// the scene shows and the saved game holds, and its input goes into the director's queue like a
// script's. One JSON line per level attempt goes to the report.
class Autoplay {
public:
    using HostEvents = std::function<void(HostEvent)>;

    struct Settings {
        int mode = 1;
        // Levels of the mode to play (won or given up) before the run ends.
        int levels = 30;
        // The report file; none when empty.
        std::string reportFile;
        // The data directory, copied aside when a mode unlocks.
        std::string dataDir;
    };

    explicit Autoplay(Settings settings);

    // After every drawn frame: queues what is due now, deciding the next move when the last one
    // is done.
    void act(eng::Director& director, const SceneCensus& census, const HostEvents& hostEvents);

    // The run is over: the levels are played, the mode is done, a level was lost three times,
    // or the player is stuck.
    bool finished() const { return finished_; }
    bool stuck() const { return stuck_; }
    // Writes the report's last line and logs the summary.
    void conclude(double wallSeconds);

private:
    // Tells apart the objects a frame shows in one place (the scene, the battle, the result
    // overlay) by when each appeared rather than by its address: a new object may be allocated
    // where an earlier one was freed, and whether it is depends on the allocator's state, which
    // other threads change at their own pace. Fed every frame, it numbers each new sighting;
    // comparing with the last frame is sound, as each of these is created while the one it
    // replaces is still alive.
    class Sighting {
    public:
        void see(const void* object)
        {
            if (object != last_) {
                last_ = object;
                ++number_;
            }
        }
        uint64_t number() const { return number_; }

    private:
        const void* last_ = nullptr;
        uint64_t number_ = 0;
    };

    struct Step {
        ScriptCommand::Kind kind = ScriptCommand::Kind::Down;
        uint64_t tick = 0;
        int finger = 0;
        eng::Vec2 at;
    };
    // One level attempt, from the battle's start to its result.
    struct Attempt {
        // The battle's sighting number.
        uint64_t battle = 0;
        int map = 0;
        int level = 0;
        int index = 0;
        int tryNumber = 1;
        double gameSeconds = 0;
        int coinsBefore = 0;
        // Coins spent in the hub since the battle before.
        int coinsUpgrades = 0;
        int coinsGuns = 0;
        int kills = 0;
        bool noCoinsToFire = false;
        bool reported = false;
    };

    void add(ScriptCommand::Kind kind, uint64_t after, int finger = 0, eng::Vec2 at = {});
    void tap(eng::Vec2 at, uint64_t after = 0, int finger = 0);
    // Taps the reachable widget of that name; false when there is none on the screen.
    bool tapWidget(const SceneCensus& census, const std::string& name);
    void wait(uint64_t frames) { nextDecision_ = tick_ + frames; }

    void decide(const SceneCensus& census);
    void decideBattle(const SceneCensus& census);
    void decideHub(const SceneCensus& census);
    void decideMenu(const SceneCensus& census);
    // Opens the weapon tab and scrolls its list until the named button of the gun's item is in
    // view; true with button set (null: the item has no such button showing) when there is
    // nothing more to do first.
    bool weaponTab(const SceneCensus& census, int gun, const std::string& buttonName, eng::ui::Widget*& button);
    void fight(const SceneCensus& census);
    void releaseFire();

    void watchBattle(eng::Director& director, const SceneCensus& census);
    void reportAttempt(bool won, float hpLeft);
    void watchProgress(eng::Director& director, const SceneCensus& census);
    void watchModes();
    // The progress value of the mode played ("Mode_M_lv").
    int progress() const;
    autoplay::State readState() const;
    const autoplay::Catalogue& catalogue();

    Settings settings_;
    std::ofstream report_;
    std::deque<Step> steps_;
    uint64_t tick_ = 0;
    uint64_t nextDecision_ = 0;
    Sighting sceneSeen_;
    Sighting battleSeen_;
    Sighting resultSeen_;
    double gameSeconds_ = 0;
    bool finished_ = false;
    bool stuck_ = false;

    // Stuck watch: what the screen showed last and for how long it has not changed.
    std::string lastLook_;
    double unchangedSeconds_ = 0;

    // The battle.
    Attempt attempt_;
    bool attemptOpen_ = false;
    int lostInARow_ = 0;
    int levelsDone_ = 0;
    int levelsWon_ = 0;
    double battleSeconds_ = 0;
    bool fireDown_ = false;
    eng::Vec2 aim_;
    // The zombies seen dead this battle, held so that no new zombie can take a dead one's
    // address (which would make the count depend on the allocator).
    std::set<const void*> deadSeen_;
    // Resident memory out of battle after the first level and after the last (0: not read yet).
    long firstLevelKb_ = 0;
    long endKb_ = 0;
    // The same moments' bytes held allocated (kB).
    long firstLevelHeapKb_ = 0;
    long endHeapKb_ = 0;
    // The last level is won; the player leaves the battle and the run ends.
    bool homeward_ = false;
    std::vector<eng::RefPtr<eng::Node>> deadHeld_;
    uint64_t lastHeal_ = 0;
    uint64_t lastSkill_ = 0;
    uint64_t lastSwitch_ = 0;
    // The result overlay the last decision waited for, by its sighting number (0: none).
    uint64_t resultWaited_ = 0;

    // Spending in the hub, counted into the next attempt.
    int spentUpgrades_ = 0;
    int spentGuns_ = 0;
    autoplay::Purchase pending_;
    int pendingCoins_ = 0;
    int pendingLevel_ = 0;
    int selectedSkill_ = 0;
    int hubPurchases_ = 0;
    int equipMoves_ = 0;
    // The scene of the hub visit under way, by its sighting number (0: none).
    uint64_t hubScene_ = 0;
    std::set<int> refused_;

    // The menus and the tutorial.
    bool shortcutSent_ = false;
    int modeProgress_[4] = {};
    bool catalogueRead_ = false;
    autoplay::Catalogue catalogue_;
};

} // namespace zerav
