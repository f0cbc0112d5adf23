#include "menus/SignLayer.h"

#include <cstdio>
#include <string>

#include "data/DailyRule.h"
#include "data/DataSave.h"
#include "data/Date.h"
#include "data/WeaponList.h"
#include "engine/base/Log.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "menus/DailyDate.h"
#include "menus/MenuGuideHost.h"
#include "panels/PanelHost.h"

namespace {

using TouchType = eng::ui::Widget::TouchEventType;
using eng::ui::TextureResType;

struct DayReward {
    int coins;
    int diamonds;
};

// Day 1 ... 7; the seventh day also grants a gun.
constexpr DayReward kRewards[SignLayer::kDays] = {{1000, 0}, {0, 1}, {5000, 0}, {0, 4}, {8000, 0}, {0, 10}, {15000, 0}};

std::string dayKey(const char* format, int day)
{
    char key[32];
    std::snprintf(key, sizeof key, format, day);
    return key;
}

void addSaved(const char* key, int amount)
{
    DataSave& save = DataSave::getInstance();
    save.changeGameData(key, save.loadGameData(key, 0) + amount);
}

} // namespace

eng::RefPtr<SignLayer> SignLayer::create()
{
    return eng::makeRef<SignLayer>();
}

bool SignLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    DataSave& save = DataSave::getInstance();
    eng::RefPtr<eng::Node> root = eng::ui::LayoutReader::createNodeWithFile("Menu/SignLayer.csb");
    addChild(root);
    // The panel waits for today's reward: a touch none of its buttons takes stops here, so
    // nothing beneath it (the map, the menu's top bar drawn above it) hears one.
    setModal(true);

    // The day first: its repair may end the cycle whose states are read below.
    signDate = dailyDate();
    repairDates(signDate);

    using Handler = void (SignLayer::*)(eng::Ref*, TouchType);
    static constexpr Handler kHandlers[kDays] = {
        &SignLayer::btn1CallBack, &SignLayer::btn2CallBack, &SignLayer::btn3CallBack, &SignLayer::btn4CallBack,
        &SignLayer::btn5CallBack, &SignLayer::btn6CallBack, &SignLayer::btn7CallBack};
    for (int k = 1; k <= kDays; ++k) {
        dayStates[k - 1] = save.loadGameData(dayKey("Sign_%d", k), 0);
        std::string buttonName = dayKey("Button_%d", k);
        std::string imageName = dayKey("Image_%d", k);
        dayButtons[k - 1] = eng::ui::seekByName<eng::ui::Button>(root, buttonName);
        dayImages[k - 1] = eng::ui::seekByName<eng::ui::ImageView>(root, imageName);
        if (!dayButtons[k - 1]) {
            ENG_LOGE("SignLayer::init: no button \"%s\" in Menu/SignLayer.csb", buttonName.c_str());
        } else {
            Handler handler = kHandlers[k - 1];
            dayButtons[k - 1]->addTouchEventListener(
                [this, handler](eng::Ref* sender, TouchType type) { (this->*handler)(sender, type); });
        }
        if (!dayImages[k - 1]) {
            ENG_LOGE("SignLayer::init: no picture \"%s\" in Menu/SignLayer.csb", imageName.c_str());
        }
    }

    const Plan plan = planFor(signDate, save.loadGameData("Today", 0), save.loadGameData("PreDate", 0), dayStates);
    rewardToday = plan.offer != Offer::Nothing;
    int x = plan.cycleDay;
    if (plan.offer == Offer::FirstDay) {
        save.changeGameData("PreDate", signDate);
    } else if (plan.offer == Offer::NewCycle) {
        for (int& state : dayStates) {
            state = 0;
        }
        this->save();
        save.changeGameData("PreDate", signDate);
    }
    cycleDay = x;

    if (!rewardToday) {
        ENG_LOGI("SignLayer: nothing to take on %d; the panel closes", signDate);
        for (auto& button : dayButtons) {
            if (button) {
                button->setTouchEnabled(false);
            }
        }
        // Nothing to take covers nothing, for the frame it stays.
        setModal(false);
        setVisible(false);
        scheduleOnce([this](float) { removeFromParent(); }, 0.0f, "signin.nothing");
        return true;
    }
    for (int k = 1; k <= x; ++k) {
        if (eng::ui::ImageView* image = dayImages[k - 1]) {
            image->loadTexture(dayStates[k - 1] != 0 ? "Received.png" : "UnReceived.png", TextureResType::PLIST);
            image->setVisible(true);
        }
        if (eng::ui::Button* button = dayButtons[k - 1]) {
            button->setTouchEnabled(false);
        }
    }
    if (eng::ui::Button* today = dayButtons[x]) {
        today->loadTextures("SignToday.png", "SignBackGround.png", "SignBackGround.png", TextureResType::PLIST);
    }
    for (int k = x + 2; k <= kDays; ++k) {
        if (eng::ui::Button* button = dayButtons[k - 1]) {
            button->setTouchEnabled(false);
        }
    }
    return true;
}

SignLayer::Plan SignLayer::planFor(int today, int lastDay, int preDate, const int (&states)[kDays])
{
    // A day counts once: a day not after the last one counted offers nothing, and the cycle
    // restarts only when today lies beyond it (positive and over six days), never when the clock
    // went back before its first day. A day of the cycle taken already is not offered again.
    if (!isCountingDay(today) || judgeStoredDay(lastDay, today) != StoredDay::Earlier) {
        return {};
    }
    if (preDate == 0) {
        return {Offer::FirstDay, 0};
    }
    if (!Date::fromInt(preDate).isKnown()) {
        return {};
    }
    const int x = Date::fromInt(today) - Date::fromInt(preDate);
    if (x > kDays - 1) {
        return {Offer::NewCycle, 0};
    }
    if (x < 0 || states[x] != 0) {
        return {};
    }
    return {Offer::CycleDay, x};
}

void SignLayer::repairDates(int today)
{
    // A clock that is wrong tells nothing about what is stored.
    if (!isCountingDay(today)) {
        return;
    }
    DataSave& save = DataSave::getInstance();
    const int lastDay = save.loadGameData("Today", 0);
    if (judgeStoredDay(lastDay, today) == StoredDay::Damaged) {
        ENG_LOGW("SignLayer: the saved \"Today\" %d lies beyond every clock; it becomes %d", lastDay, today);
        save.changeGameData("Today", today);
    }
    const int preDate = save.loadGameData("PreDate", 0);
    const bool noDate = preDate != 0 && !Date::fromInt(preDate).isKnown();
    if (noDate || judgeStoredDay(preDate, today) == StoredDay::Damaged) {
        if (noDate) {
            ENG_LOGW("SignLayer::init: day %d or cycle start %d is no date, a new cycle starts", today, preDate);
        } else {
            ENG_LOGW("SignLayer: the saved \"PreDate\" %d lies beyond every clock; a new cycle starts", preDate);
        }
        for (int k = 1; k <= kDays; ++k) {
            save.changeGameData(dayKey("Sign_%d", k), 0);
        }
        save.changeGameData("PreDate", 0);
    }
}

bool SignLayer::rewardWaits(int today)
{
    repairDates(today);
    DataSave& save = DataSave::getInstance();
    int states[kDays];
    for (int k = 1; k <= kDays; ++k) {
        states[k - 1] = save.loadGameData(dayKey("Sign_%d", k), 0);
    }
    return planFor(today, save.loadGameData("Today", 0), save.loadGameData("PreDate", 0), states).offer !=
           Offer::Nothing;
}

void SignLayer::save()
{
    DataSave& save = DataSave::getInstance();
    for (int k = 1; k <= kDays; ++k) {
        save.changeGameData(dayKey("Sign_%d", k), dayStates[k - 1]);
    }
    save.changeGameData("Today", signDate);
}

eng::ui::Button* SignLayer::getDayButton(int day) const
{
    return day >= 1 && day <= kDays ? dayButtons[day - 1].get() : nullptr;
}

eng::ui::ImageView* SignLayer::getDayImage(int day) const
{
    return day >= 1 && day <= kDays ? dayImages[day - 1].get() : nullptr;
}

int SignLayer::getDayState(int day) const
{
    return day >= 1 && day <= kDays ? dayStates[day - 1] : 0;
}

void SignLayer::btn1CallBack(eng::Ref* /*sender*/, TouchType type)
{
    takeReward(1, type);
}
void SignLayer::btn2CallBack(eng::Ref* /*sender*/, TouchType type)
{
    takeReward(2, type);
}
void SignLayer::btn3CallBack(eng::Ref* /*sender*/, TouchType type)
{
    takeReward(3, type);
}
void SignLayer::btn4CallBack(eng::Ref* /*sender*/, TouchType type)
{
    takeReward(4, type);
}
void SignLayer::btn5CallBack(eng::Ref* /*sender*/, TouchType type)
{
    takeReward(5, type);
}
void SignLayer::btn6CallBack(eng::Ref* /*sender*/, TouchType type)
{
    takeReward(6, type);
}
void SignLayer::btn7CallBack(eng::Ref* /*sender*/, TouchType type)
{
    takeReward(7, type);
}

void SignLayer::takeReward(int day, TouchType type)
{
    // Only today's day, once.
    if (type != TouchType::ENDED || !rewardToday || day != cycleDay + 1 || dayStates[day - 1] != 0) {
        return;
    }
    // Removing the panel below may release its last owner.
    eng::RefPtr<SignLayer> keepAlive(this);
    DataSave& save = DataSave::getInstance();
    const DayReward& reward = kRewards[day - 1];
    // The gun is stored first: a day is marked taken only once everything it gives is kept.
    if (day == kDays && !addGunToOwnList(kDaySevenGun)) {
        ENG_LOGE("SignLayer: day %d's gun %d could not be granted; the day stays open", day, kDaySevenGun);
        return;
    }
    if (reward.coins != 0) {
        addSaved("Coin", reward.coins);
    }
    if (reward.diamonds != 0) {
        addSaved("Diamond", reward.diamonds);
    }
    if (eng::ui::ImageView* image = dayImages[day - 1]) {
        image->loadTexture("Received.png", TextureResType::PLIST);
        image->setVisible(true);
    }
    dayStates[day - 1] = 1;
    this->save();
    if (auto* host = dynamic_cast<MenuHost*>(getParent())) {
        host->updatemoney();
    } else {
        ENG_LOGI("SignLayer: no main menu above the panel, counters not updated");
    }
    // The tutorial's last step is its sign-in, whichever day of the cycle it falls on.
    if (save.loadGameData("guide21", 0) == 1 && save.loadGameData("guide", 0) == 0) {
        save.changeGameData("guide", 1);
        if (auto* guide = dynamic_cast<MenuGuideHost*>(getParent())) {
            guide->removeguide();
        } else {
            ENG_LOGI("SignLayer: no main menu above the panel, tutorial step skipped");
        }
    }
    removeFromParent();
}
