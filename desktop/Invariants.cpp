/*
 * Watches the state of a running game for broken rules and returns the first one found as a
 * sentence. input and hostEvent run between frames and note the fingers down, the time since input
 * and the widgets a touch should or should not press. afterFrame then judges the frame against
 * those notes, in the order of the checks table, and atEnd looks at the log and the saved files.
 * start must have stored the balances before the first frame. Rules with a grace period add up the
 * director's delta time for as long as their state lasts.
 */
#include "Invariants.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "battle/GameLayer.h"
#include "combat/Player.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "data/OwnedGunList.h"
#include "data/WeaponList.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace zerav {
namespace {

// The modes whose progress is saved as "Mode_<n>_lv".
constexpr int kModes = 3;

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...)
{
    // vsnprintf cuts longer text off at 511 characters and still terminates it.
    char buffer[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

std::string point(eng::Vec2 at)
{
    return format("(%g, %g)", static_cast<double>(at.x), static_cast<double>(at.y));
}

} // namespace

// The order here is the order of checking, and so decides which rule is told when several break in
// one frame. The file rule is absent because it takes no census and runs only in atEnd.
const std::vector<Invariants::Check>& Invariants::checks()
{
    static const std::vector<Check> all = {
        {"log", &Invariants::checkLog},      {"money", &Invariants::checkMoney},     {"guns", &Invariants::checkGuns},
        {"level", &Invariants::checkLevel},  {"screens", &Invariants::checkScreens}, {"modal", &Invariants::checkModal},
        {"paused", &Invariants::checkPause}, {"beneath", &Invariants::checkBeneath}, {"deaf", &Invariants::checkDeaf},
        {"fire", &Invariants::checkFire},
    };
    return all;
}

const std::vector<std::string>& Invariants::names()
{
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (const Check& c : checks()) {
            out.emplace_back(c.name);
        }
        // Added by hand, as it has no row in the table; without it firstUnknown would turn "files"
        // away.
        out.emplace_back("files");
        return out;
    }();
    return all;
}

std::optional<std::string> Invariants::firstUnknown(const std::vector<std::string>& which)
{
    for (const std::string& name : which) {
        if (std::find(names().begin(), names().end(), name) == names().end()) {
            return name;
        }
    }
    return std::nullopt;
}

void Invariants::start()
{
    // Without these the first frame would be compared with zero, and a drop in it would go unseen.
    DataSave& save = DataSave::getInstance();
    coins_ = save.loadGameData("Coin");
    diamonds_ = save.loadGameData("Diamond");
}

void Invariants::input(const eng::EventDispatcher::QueuedInput& in, const SceneCensus& census)
{
    // True only for the first input or host event since the last frame, as afterFrame sets the
    // count back to zero. Keys count as well, since a back key may close a screen before the touch
    // is heard.
    bool first = batch_++ == 0;
    sinceInput_ = 0;
    if (!in.isTouch) {
        return;
    }
    if (in.phase == eng::TouchPhase::Began) {
        fingers_.insert(in.id);
    } else if (in.phase != eng::TouchPhase::Moved) {
        // Any phase other than Began and Moved ends the touch, so a cancelled finger is lifted
        // too.
        fingers_.erase(in.id);
    }
    // Only a touch heard first in its frame meets the screens the last frame showed: input
    // before it may close them.
    if (in.phase != eng::TouchPhase::Began || !first) {
        return;
    }
    probed_.clear();
    probedAt_ = in.location;
    // A screen that is not modal may take touches its own way, pressing nothing (the modal rule
    // reports that).
    if (!census.looseScreenShown()) {
        // Widgets may overlap, and which of them takes the touch is not decided here. All that lie
        // under it are kept, and checkDeaf is content when one responds.
        for (const auto& t : census.widgets) {
            if (t.reachable && landsOn(*t.widget, in.location)) {
                if (t.widget->isHighlighted()) {
                    // Pressed already (or lit for good): this touch cannot show whether it is heard.
                    probed_.clear();
                    break;
                }
                probed_.emplace_back(t.widget);
            }
        }
    }
    if (census.topModal == nullptr) {
        return;
    }
    // The modal screen and the widgets are held by reference, because the frame in between may
    // remove them and checkBeneath still has to look at them.
    Beneath b{eng::RefPtr<eng::Node>(census.topModal), in.location, {}};
    for (const auto& t : census.widgets) {
        // A widget already highlighted is left out: its highlight after the frame would not prove
        // that this touch reached it.
        if (!t.reachable && !t.widget->isHighlighted() && landsOn(*t.widget, in.location)) {
            b.covered.emplace_back(t.widget);
        }
    }
    if (!b.covered.empty()) {
        beneath_ = std::move(b);
    }
}

void Invariants::hostEvent(HostEvent event)
{
    // Counts as input, so that a touch queued after it in the same frame is not taken for the
    // first: the event may have changed what is on screen.
    ++batch_;
    sinceInput_ = 0;
    if (event != HostEvent::Foreground) {
        // Every finger is cancelled.
        fingers_.clear();
    }
}

bool Invariants::pressedLately() const
{
    // sinceInput_ starts at 1e9, so this is false until the first input. The window includes its
    // end: with 2 s allowed, exactly 2 s after the input still counts.
    return !fingers_.empty() || sinceInput_ <= kPressWindow;
}

std::optional<std::string> Invariants::afterFrame(const SceneCensus& census)
{
    double dt = director_.getDeltaTime();
    // Time moves on before the rules run, so they see this frame's length included. The batch is
    // closed here as well, which makes the next input the first of its frame.
    sinceInput_ += dt;
    batch_ = 0;
    for (const Check& c : checks()) {
        if (!checked(c.name)) {
            continue;
        }
        // Checking stops at the first broken rule. Rules further down the table are not run in
        // that frame, so their clocks stand still and their notes wait.
        if (auto broken = (this->*c.run)(census)) {
            return *broken + " [" + c.name + ", in " + sceneNameOf(census) + "]";
        }
    }
    return std::nullopt;
}

std::optional<std::string> Invariants::checkLog(const SceneCensus& /*census*/)
{
    // Neither count is reset here, so once one is above zero this rule fails on every later call,
    // atEnd included.
    if (eng::log::errorCount() > 0) {
        return "an error line in the log: \"" + eng::log::firstError() + "\"";
    }
    const eng::FileUtils& files = eng::FileUtils::getInstance();
    if (files.getMissingCount() > 0) {
        const auto& names = files.getMissingNames();
        return "missing content: " + (names.empty() ? std::string("?") : names.front());
    }
    return std::nullopt;
}

std::optional<std::string> Invariants::checkMoney(const SceneCensus& /*census*/)
{
    DataSave& save = DataSave::getInstance();
    struct Balance {
        const char* key;
        // A reference to coins_ or diamonds_, so that storing the new balance below changes the
        // member itself.
        int& last;
    };
    for (Balance b : {Balance{"Coin", coins_}, Balance{"Diamond", diamonds_}}) {
        int now = save.loadGameData(b.key);
        // A negative balance is wrong whatever the player did, so it is tested before the press
        // window.
        if (now < 0) {
            return format("%s is %d (it was %d)", b.key, now, b.last);
        }
        // With 100 stored and 80 now, 3 s after the last input and no finger down, the drop is
        // reported; 1 s after it, 80 becomes the new balance to compare with. A reported drop is
        // not stored, so the next frame compares with the old balance again.
        if (now < b.last && !pressedLately()) {
            return format("%s went down from %d to %d with no finger down and no input for %g s", b.key, b.last, now,
                          kPressWindow);
        }
        b.last = now;
    }
    return std::nullopt;
}

std::optional<std::string> Invariants::checkLevel(const SceneCensus& census)
{
    // Each battle is judged once, in the first frame that shows it. Later frames are passed over,
    // since the highest open level may change while it is played.
    if (census.battle == battle_) {
        return std::nullopt;
    }
    battle_ = census.battle;
    if (battle_ == nullptr) {
        return std::nullopt;
    }
    int mode = DataManager::getInstance().GetIntValue("Mod");
    // Before any mode is chosen the battle counts as the easy one.
    mode = std::max(mode, 1);
    // Only modes 1 to kModes are looked up under "Mode_<n>_lv"; for others there is nothing to
    // compare with.
    if (mode > kModes) {
        return std::nullopt;
    }
    int open = DataSave::getInstance().loadGameData(format("Mode_%d_lv", mode));
    int level = census.battle->getLevelIndex();
    // With level 5 open, a battle of level 5 passes and one of level 6 is reported.
    if (level > open) {
        return format("a battle of level %d started in mode %d, where level %d is the highest open", level, mode, open);
    }
    return std::nullopt;
}

std::optional<std::string> Invariants::checkScreens(const SceneCensus& census)
{
    double dt = director_.getDeltaTime();
    for (int k = 0; k < kScreenKinds; ++k) {
        const auto& shown = census.screens[k];
        // Screens marked empty cover nothing, so they do not count as copies.
        auto showing = std::count_if(shown.begin(), shown.end(), [](const SceneCensus::Screen& s) { return !s.empty; });
        // A screen fading out may meet the next one of its kind for a moment.
        crowded_[k] = showing > 1 ? crowded_[k] + dt : 0;
        if (crowded_[k] > kScreenGrace) {
            return format("%d copies of the %s show at once (for %g s)", static_cast<int>(showing),
                          describe(static_cast<ScreenKind>(k)), kScreenGrace);
        }
    }
    return std::nullopt;
}

std::optional<std::string> Invariants::checkModal(const SceneCensus& census)
{
    double dt = director_.getDeltaTime();
    // The clock belongs to the kind, not to one screen: if a loose screen gives way to another
    // loose one of the same kind, the time goes on adding up.
    for (int k = 0; k < kScreenKinds; ++k) {
        const auto& shown = census.screens[k];
        bool loose =
            std::any_of(shown.begin(), shown.end(), [](const SceneCensus::Screen& s) { return !s.modal && !s.empty; });
        notModal_[k] = loose ? notModal_[k] + dt : 0;
        if (notModal_[k] > kScreenGrace) {
            return format("the %s shows without being modal (for %g s)", describe(static_cast<ScreenKind>(k)),
                          kScreenGrace);
        }
    }
    // An emptied screen that stays modal takes every touch and shows nothing.
    emptyModal_ = census.topModalEmpty ? emptyModal_ + dt : 0;
    if (emptyModal_ > kScreenGrace) {
        return format("the topmost modal screen, %s, shows nothing (for %g s)", nameOf(census.topModal).c_str(),
                      kScreenGrace);
    }
    return std::nullopt;
}

std::optional<std::string> Invariants::checkPause(const SceneCensus& census)
{
    // Both clocks measure one unbroken pause; resuming for a single frame starts them again.
    if (!director_.isPaused()) {
        pausedUnreachable_ = 0;
        pausedUnowned_ = 0;
        return std::nullopt;
    }
    double dt = director_.getDeltaTime();
    // Two separate clocks, because either fault can occur alone: a pause screen may show with
    // nothing to press, or a widget may be reachable though no screen accounts for the pause.
    pausedUnreachable_ = census.hasReachableWidget() ? 0 : pausedUnreachable_ + dt;
    if (pausedUnreachable_ > kPausedLimit) {
        return format("paused for %g s with no widget a touch can reach (top screen: %s)", kPausedLimit,
                      nameOf(census.topModal ? census.topModal : static_cast<eng::Node*>(census.scene)).c_str());
    }
    pausedUnowned_ = census.anyScreenShown() ? 0 : pausedUnowned_ + dt;
    if (pausedUnowned_ > kPausedLimit) {
        return format("paused for %g s with no screen showing that could have paused it (%zu pause owners)",
                      kPausedLimit, director_.getPauseOwnerCount());
    }
    return std::nullopt;
}

std::optional<std::string> Invariants::checkBeneath(const SceneCensus& census)
{
    if (!beneath_) {
        return std::nullopt;
    }
    // Taken out before it is judged, so that one touch is checked against one frame only. A
    // highlight in a later frame may come from another touch.
    Beneath b = std::move(*beneath_);
    beneath_.reset();
    // If the modal screen has closed or another lies on top, a widget outside the old one may
    // rightly be pressed, so nothing is concluded.
    if (census.topModal != b.modal.get()) {
        return std::nullopt;
    }
    for (const auto& w : b.covered) {
        if (w->isRunning() && w->isHighlighted()) {
            return "a touch at " + point(b.at) + " beneath the " + nameOf(b.modal.get()) + " reached " +
                   nameOf(w.get()) + " outside it";
        }
    }
    return std::nullopt;
}

std::optional<std::string> Invariants::checkDeaf(const SceneCensus& census)
{
    // Runs in every frame, with or without a probe, so it measures the time since a touch was last
    // heard, or since the start.
    deafTime_ += director_.getDeltaTime();
    if (probed_.empty()) {
        return std::nullopt;
    }
    // A widget that has left the running scene counts as having heard the touch, since the press
    // may have closed its screen.
    bool heard = std::any_of(probed_.begin(), probed_.end(),
                             [](const auto& w) { return w->isHighlighted() || !w->isRunning(); });
    std::string on = nameOf(probed_.front().get());
    probed_.clear();
    if (heard) {
        deafTouches_ = 0;
        deafTime_ = 0;
        return std::nullopt;
    }
    // Both limits must be reached: 20 unheard touches in 3 s are not enough, nor are 5 in 12 s.
    // The increment has to stand left of the &&, so that each unheard touch is counted even while
    // the time is short.
    if (++deafTouches_ >= kDeafTouches && deafTime_ >= kDeafTime) {
        return format("no touch on a widget a touch can reach was heard for %g s (%d touches, the last at %s on %s; "
                      "top screen: %s)",
                      kDeafTime, deafTouches_, point(probedAt_).c_str(), on.c_str(), nameOf(census.topModal).c_str());
    }
    return std::nullopt;
}

std::optional<std::string> Invariants::checkFire(const SceneCensus& census)
{
    const Player* player = census.battle ? census.battle->getPlayer() : nullptr;
    // Lifting the finger, putting one down or pausing starts the count afresh, so only an unbroken
    // stretch of firing without a finger is reported.
    if (player == nullptr || !player->isFireHeld() || !fingers_.empty() || director_.isPaused()) {
        fireWithoutFinger_ = 0;
        return std::nullopt;
    }
    fireWithoutFinger_ += director_.getDeltaTime();
    if (fireWithoutFinger_ > kFireWithoutFinger) {
        return format("the gun has fired for %g s with no finger down", kFireWithoutFinger);
    }
    return std::nullopt;
}

std::optional<std::string> Invariants::checkGuns(const SceneCensus& /*census*/)
{
    const std::vector<OwnedGun>& guns = OwnedGunList::forFile(kOwnListName).guns();
    if (guns.empty()) {
        return std::string("no gun is owned");
    }
    // A slot of zero or more marks a gun as equipped.
    if (std::none_of(guns.begin(), guns.end(), [](const OwnedGun& g) { return g.slot >= 0; })) {
        return format("none of the %zu guns owned is equipped", guns.size());
    }
    return std::nullopt;
}

std::optional<std::string> Invariants::atEnd()
{
    if (checked("log")) {
        // checkLog does not use its census, so an empty one will do. This catches errors logged
        // after the last frame was checked.
        if (auto broken = checkLog(SceneCensus())) {
            return *broken + " [log, at the end]";
        }
    }
    if (checked("files")) {
        if (auto broken = checkFiles()) {
            return *broken + " [files, at the end]";
        }
    }
    return std::nullopt;
}

std::optional<std::string> Invariants::checkFiles()
{
    const std::string zombe = DataSave::getInstance().getFilePath();
    // Reads back what is on disk, not the state in memory, so the background writer must have been
    // flushed first or an old or absent file would be judged.
    auto text = eng::FileUtils::readWholeFile(zombe);
    if (!text) {
        return std::string("Zombe.json is not on disk at the end");
    }
    rapidjson::Document doc;
    doc.Parse(text->c_str(), text->size());
    if (doc.HasParseError() || !DataSave::isGoodDocument(doc)) {
        return std::string("Zombe.json on disk is not a whole saved game at the end");
    }

    const std::string owned = eng::FileUtils::getInstance().getWritablePath() + kOwnListName;
    // A file that is there must be valid without repair. A missing one is a fault only if the list
    // says it was stored: a run that never stored its guns may end without the file.
    if (auto list = eng::FileUtils::readWholeFile(owned)) {
        bool repaired = false;
        if (!OwnedGunList::validate(*list, "monkey", &repaired)) {
            return std::string("OwnList.json on disk is no list of guns at the end");
        }
        if (repaired) {
            return std::string("OwnList.json on disk needed repair at the end");
        }
    } else if (OwnedGunList::forFile(kOwnListName).isStored()) {
        return std::string("OwnList.json is not on disk at the end, though it was stored");
    }

    // A missing file is accepted; only one that exists and does not parse to an object is
    // reported.
    if (auto values = eng::FileUtils::readWholeFile(eng::KeyValueStore::getInstance().getFilePath())) {
        rapidjson::Document kv;
        kv.Parse(values->c_str(), values->size());
        if (kv.HasParseError() || !kv.IsObject()) {
            return std::string("keyvalues.json on disk is not a JSON object at the end");
        }
    }
    return std::nullopt;
}

} // namespace zerav
