/*
 * Plays the game with random gestures. act is meant to run once per game step: when no steps are
 * left and the pause is over, plan draws a gesture by weight and lays it out as steps stamped with
 * ticks, and act then delivers those that are due through the script's own path. A new gesture is
 * planned only once the queue is empty, so gestures do not overlap. Choices come from below and
 * between, so adding, removing or reordering a draw changes all that follows it.
 */
#include "Monkey.h"

#include "ScriptRunner.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "engine/ui/Widget.h"

namespace zerav {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// How often each gesture is chosen, out of the sum.
enum class Gesture { Tap, DoubleTap, LongPress, Drag, TwoFingers, Back, FocusLost, Background, Idle };
struct Weight {
    Gesture gesture;
    int weight;
};
// The weights add up to 1000, so a tap comes up 38 times in 100. plan adds them up itself, so they
// may change freely without keeping that sum.
constexpr Weight kGestures[] = {
    {Gesture::Tap, 380},      {Gesture::DoubleTap, 120}, {Gesture::LongPress, 70},
    {Gesture::Drag, 150},     {Gesture::TwoFingers, 70}, {Gesture::Back, 90},
    {Gesture::FocusLost, 25}, {Gesture::Background, 25}, {Gesture::Idle, 70},
};

// Touches land on whole design units inside the screen, so that the recorded script replays
// them exactly.
eng::Vec2 whole(eng::Vec2 p)
{
    return {std::clamp(std::round(p.x), 0.0f, static_cast<float>(kWidth - 1)),
            std::clamp(std::round(p.y), 0.0f, static_cast<float>(kHeight - 1))};
}

} // namespace

std::string Monkey::progress() const
{
    return std::to_string(battles_) + (battles_ == 1 ? " battle, " : " battles, ") + std::to_string(scenes_) +
           (scenes_ == 1 ? " scene, " : " scenes, ") + std::to_string(gestures_) + " gestures";
}

void Monkey::add(ScriptCommand::Kind kind, uint64_t tick, int finger, eng::Vec2 at)
{
    Step s;
    s.kind = kind;
    s.tick = tick;
    s.finger = finger;
    // Every planned position is rounded and clamped here, so callers may pass points between units
    // or off the screen, as the trembling finger can near an edge.
    s.at = whole(at);
    steps_.push_back(s);
}

void Monkey::addHost(HostEvent event, uint64_t tick)
{
    Step s;
    s.kind = ScriptCommand::Kind::Host;
    s.tick = tick;
    s.event = event;
    steps_.push_back(s);
}

eng::Vec2 Monkey::anywhere()
{
    // Drawn in two statements so that x always comes before y.
    int x = below(kWidth);
    int y = below(kHeight);
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Looks for a point to begin a touch on, in at most eight attempts. On false, at is untouched and
// the callers plan nothing for that finger.
bool Monkey::pickStart(const SceneCensus& census, eng::Vec2& at)
{
    // Decided once for all attempts: a search that aims at widgets keeps to them, unless the
    // census has none.
    bool onWidget = below(2) == 0;
    std::vector<eng::ui::Widget*> reachable;
    for (const auto& t : census.widgets) {
        if (t.reachable) {
            reachable.push_back(t.widget);
        }
    }
    for (int attempt = 0; attempt < 8; ++attempt) {
        eng::Vec2 p;
        if (onWidget && !census.widgets.empty()) {
            // Mostly what a touch can reach; now and then something beneath the top screen.
            eng::ui::Widget* w = !reachable.empty() && below(100) < 85
                                     ? reachable[below(static_cast<int>(reachable.size()))]
                                     : census.widgets[below(static_cast<int>(census.widgets.size()))].widget;
            p = whole(centreOf(*w));
            // Off the screen, or scrolled out of its list's window.
            if (!onScreen(centreOf(*w)) || !landsOn(*w, p)) {
                continue;
            }
        } else {
            p = anywhere();
        }
        // A touch on a quit button could end the run, so such a point is drawn again.
        bool quits = std::any_of(census.quitButtons.begin(), census.quitButtons.end(),
                                 [&](const eng::ui::Widget* q) { return q->hitTest(p); });
        if (!quits) {
            at = p;
            return true;
        }
    }
    return false;
}

void Monkey::planTap(eng::Vec2 at, uint64_t start, int finger)
{
    add(ScriptCommand::Kind::Down, start, finger, at);
    // At least one tick after the Down, so that a step runs while the finger is pressed.
    add(ScriptCommand::Kind::Up, start + static_cast<uint64_t>(between(1, 4)), finger, at);
}

void Monkey::plan(const SceneCensus& census)
{
    int total = 0;
    for (const Weight& w : kGestures) {
        total += w.weight;
    }
    // The roll is reduced by each weight it passes. A roll of 450 is not below Tap's 380, leaves
    // 70, and 70 is below 120: DoubleTap.
    int roll = below(total);
    Gesture gesture = Gesture::Idle;
    for (const Weight& w : kGestures) {
        if (roll < w.weight) {
            gesture = w.gesture;
            break;
        }
        roll -= w.weight;
    }
    const uint64_t t = tick_;
    uint64_t idle = 0;
    eng::Vec2 a;
    eng::Vec2 b;
    switch (gesture) {
    case Gesture::Tap:
        if (pickStart(census, a)) {
            planTap(a, t);
        }
        break;
    case Gesture::DoubleTap:
        if (pickStart(census, a)) {
            add(ScriptCommand::Kind::Down, t, 0, a);
            uint64_t up = t + static_cast<uint64_t>(between(1, 2));
            add(ScriptCommand::Kind::Up, up, 0, a);
            planTap(a, up + static_cast<uint64_t>(between(2, 8)));
        }
        break;
    case Gesture::LongPress:
        if (pickStart(census, a)) {
            uint64_t hold = static_cast<uint64_t>(between(40, 150));
            add(ScriptCommand::Kind::Down, t, 0, a);
            if (below(5) == 0) {
                // A trembling finger.
                for (uint64_t at = 10; at < hold; at += 10) {
                    // One draw a statement: the order of a call's arguments is not fixed.
                    float dx = static_cast<float>(between(-3, 3));
                    float dy = static_cast<float>(between(-3, 3));
                    add(ScriptCommand::Kind::Move, t + at, 0, a + eng::Vec2(dx, dy));
                }
            }
            if (below(20) == 0) {
                // Falls in the middle of the press; the Up is still sent, so the game also meets a
                // release after losing focus. The sort below puts this among the moves added
                // before it.
                addHost(HostEvent::FocusLost, t + hold / 2);
            }
            add(ScriptCommand::Kind::Up, t + hold, 0, a);
        }
        break;
    case Gesture::Drag:
        if (pickStart(census, a)) {
            // Now and then the finger slides onto a widget: a press moved from one button to the next.
            eng::Vec2 onto;
            b = below(10) < 3 && pickStart(census, onto) ? onto : anywhere();
            int moves = between(3, 30);
            uint64_t at = t;
            add(ScriptCommand::Kind::Down, at, 0, a);
            for (int i = 1; i <= moves; ++i) {
                at += static_cast<uint64_t>(between(1, 2));
                // Runs from 1/moves to 1, so the last Move lands on b and the Up follows there a
                // tick later.
                float f = static_cast<float>(i) / static_cast<float>(moves);
                add(ScriptCommand::Kind::Move, at, 0, a + (b - a) * f);
            }
            if (below(20) == 0) {
                addHost(HostEvent::FocusLost, at);
            }
            add(ScriptCommand::Kind::Up, at + 1, 0, b);
        }
        break;
    case Gesture::TwoFingers:
        // Both starting points are needed; if either search fails, neither finger goes down.
        if (pickStart(census, a) && pickStart(census, b)) {
            uint64_t second = t + static_cast<uint64_t>(between(0, 5));
            uint64_t end = second + static_cast<uint64_t>(between(5, 60));
            add(ScriptCommand::Kind::Down, t, 0, a);
            add(ScriptCommand::Kind::Down, second, 1, b);
            eng::Vec2 driftA = anywhere();
            eng::Vec2 driftB = anywhere();
            // Each finger strays at most 0.9 * 0.3, or 27%, of the way to its drift point. A Move
            // of the second finger can fall on the end tick itself, but it is added before the Ups
            // and so stays ahead of them.
            for (uint64_t at = second + 2; at < end; at += 4) {
                float f = 0.1f * static_cast<float>(below(10));
                add(ScriptCommand::Kind::Move, at, 0, a + (driftA - a) * f * 0.3f);
                add(ScriptCommand::Kind::Move, at + 1, 1, b + (driftB - b) * f * 0.3f);
            }
            bool firstUpFirst = below(2) == 0;
            add(ScriptCommand::Kind::Up, end, firstUpFirst ? 0 : 1, firstUpFirst ? a : b);
            add(ScriptCommand::Kind::Up, end + static_cast<uint64_t>(between(0, 3)), firstUpFirst ? 1 : 0,
                firstUpFirst ? b : a);
        }
        break;
    case Gesture::Back:
        add(ScriptCommand::Kind::KeyBack, t);
        break;
    case Gesture::FocusLost:
        addHost(HostEvent::FocusLost, t);
        break;
    case Gesture::Background:
        // On a phone: the focus goes, then the app; no frame runs until it is back.
        addHost(HostEvent::FocusLost, t);
        addHost(HostEvent::Background, t);
        addHost(HostEvent::Foreground, t);
        break;
    case Gesture::Idle:
        // Hands off for a while: the battle goes on by itself.
        idle = static_cast<uint64_t>(between(30, 180));
        break;
    }
    // The sort must be stable: steps of one tick keep the order they were added in, on which the
    // focus, background and foreground events at tick t depend.
    std::stable_sort(steps_.begin(), steps_.end(), [](const Step& x, const Step& y) { return x.tick < y.tick; });
    // The pause before the next gesture: mostly short, sometimes none at all (an impatient
    // player), now and then long.
    int pause = below(100);
    // Of 100 rolls, 10 give no gap, 70 a short one, 15 a middling one and 5 a long one.
    int gap = pause < 10 ? 0 : pause < 80 ? between(2, 15) : pause < 95 ? between(15, 60) : between(60, 240);
    // With no steps, after Idle or a failed search, the pause is counted from now. The 1 added
    // below puts the next gesture at least a tick after the last step: last 100 and gap 0 give
    // 101.
    uint64_t last = steps_.empty() ? t + idle : steps_.back().tick;
    nextGesture_ = last + static_cast<uint64_t>(gap) + 1;
}

void Monkey::act(eng::Director& director, const SceneCensus& census, const HostEvents& hostEvents)
{
    // Told apart by address. A frame without a scene clears scene_, so the next one counts as new
    // even at the same address; battles are counted likewise.
    if (census.scene != nullptr && census.scene != scene_) {
        ++scenes_;
    }
    scene_ = census.scene;
    if (census.battle != nullptr && census.battle != battle_) {
        ++battles_;
    }
    battle_ = census.battle;
    // Planned before the delivery below, so that a step stamped with the current tick goes out in
    // this same call. The gesture counts even if no starting point was found.
    if (steps_.empty() && tick_ >= nextGesture_) {
        plan(census);
        ++gestures_;
    }
    // Several steps may share a tick and all go out in this call. The queue is in tick order, so
    // the first step not yet due ends the loop.
    while (!steps_.empty() && steps_.front().tick <= tick_) {
        Step s = steps_.front();
        steps_.pop_front();
        // Through the script's own delivery: a monkey run is a script written as it goes.
        ScriptCommand c;
        c.kind = s.kind;
        c.finger = s.finger;
        c.at = s.at;
        c.event = s.event;
        queueScriptInput(director, c, hostEvents);
    }
    // Advances once per call, whether or not anything was sent; planned times are counted in these
    // calls.
    ++tick_;
}

} // namespace zerav
