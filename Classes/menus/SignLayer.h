#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

// The daily sign-in: a seven-day calendar with one reward a day. The cycle starts on the saved
// "PreDate" and restarts once today lies seven days or more after it; days passed without a
// sign-in stay missed until then. The panel is modal and has no close button: taking today's
// reward removes it from its parent. Opened on a day with nothing to take, it hides at once and
// leaves its parent in the next frame. During the tutorial's sign-in step ("guide21" 1, "guide"
// 0) any day's reward taken ends the tutorial.
class SignLayer : public eng::Layer {
public:
    static constexpr int kDays = 7;
    // Granted with the coins of the seventh day.
    static constexpr int kDaySevenGun = 3005;

    static eng::RefPtr<SignLayer> create();
    bool init() override;

    // What the panel offers on a day.
    enum class Offer {
        Nothing,  // today was counted already, or lies before the cycle's first day
        FirstDay, // no cycle yet ("PreDate" 0): one starts today
        NewCycle, // the cycle is over: a new one starts today
        CycleDay, // day cycleDay + 1 of the running cycle
    };
    struct Plan {
        Offer offer = Offer::Nothing;
        int cycleDay = 0; // days from the cycle's first day to today, for CycleDay
    };
    // The offer on today (yyyymmdd) for the last day counted ("Today"), the cycle's first day
    // ("PreDate") and the seven day states.
    static Plan planFor(int today, int lastDay, int preDate, const int (&states)[kDays]);
    // Brings a saved "Today" or "PreDate" that lies beyond every clock back (see DailyRule.h):
    // "Today" becomes today, counted; a damaged "PreDate" ends the cycle, and a new one starts on
    // the next day that opens.
    static void repairDates(int today);
    // After repairDates: whether a reward waits today in the saved game.
    static bool rewardWaits(int today);

    // Writes the seven day states under "Sign_1" ... "Sign_7" and signDate under "Today".
    void save();

    // Day k's button: takes that day's reward on release.
    void btn1CallBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void btn2CallBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void btn3CallBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void btn4CallBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void btn5CallBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void btn6CallBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void btn7CallBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    // The day the panel works with (yyyymmdd); 0 until init.
    int signDate = 0;

    // Day 1 ... 7 (null outside): its button and picture, and whether its reward was taken.
    eng::ui::Button* getDayButton(int day) const;
    eng::ui::ImageView* getDayImage(int day) const;
    int getDayState(int day) const;
    // Today's day of the cycle, 1 ... 7; 0 when there is nothing to take today.
    int getToday() const { return rewardToday ? cycleDay + 1 : 0; }
    bool hasRewardToday() const { return rewardToday; }

protected:
    ~SignLayer() override = default;

private:
    void takeReward(int day, eng::ui::Widget::TouchEventType type);

    eng::RefPtr<eng::ui::Button> dayButtons[kDays];
    eng::RefPtr<eng::ui::ImageView> dayImages[kDays];
    int dayStates[kDays] = {};
    int cycleDay = 0; // days from the cycle's first day to signDate, 0 ... 6
    bool rewardToday = false;
};
