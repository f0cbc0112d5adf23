/*
 * Shows the three missions of the day, with their progress, and pays a diamond reward for each one
 * finished. On opening, the widgets are looked up first, then GetMission() draws new missions if a
 * reset is pending and loads their ids, and CheckMission() puts each row into its state. Drawn
 * ids, counters and taken flags live in the save; the panel only keeps the ids and widgets for its
 * own lifetime. A press on a finished mission goes through takeReward(), which updates the save,
 * the row, the menu's counters and, for the first mission, the tutorial.
 */
#include "menus/MissionLayer.h"

#include <cstdio>

#include "data/DataManager.h"
#include "data/DataSave.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Helper.h"
#include "menus/LayoutLookup.h"
#include "menus/MenuGuideHost.h"
#include "panels/PanelHost.h"
#include "services/Audio.h"

namespace {

using TouchType = eng::ui::Widget::TouchEventType;

constexpr const char* kLayout = "Menu/MissionLayer.csb";
// Named in the log line of a widget missing from the layout.
constexpr const char* kScreen = "MissionLayer::initButton";
constexpr int kClickSound = 2;

// One row of the target table. Targets are above 0 for the listed ids, which lets GetMissionNum()
// use 0 to mean "no such mission".
struct MissionKind {
    int id;
    int target;
};

// Targets by id; the zombie type each counter follows is the zombies' business.
constexpr MissionKind kMissionKinds[] = {{MissionLayer::kTutorialMission, MissionLayer::kTutorialTarget},
                                         {4001, 1000},
                                         {4002, 500},
                                         {4003, 500},
                                         {4004, 100},
                                         {4005, 100},
                                         {4006, 100},
                                         {4007, 100},
                                         {4008, 80},
                                         {4009, 80},
                                         {4010, 80},
                                         {4011, 100},
                                         {4012, 50}};

// The pool widens with the easy mode's progress ("Mode_1_lv"): always the first five, 4007 from
// above 6, 4006 from above 12, the rest from above 18.
constexpr int kAlwaysInPool[] = {4001, 4002, 4003, 4004, 4005};
constexpr int kFromAbove6 = 4007;
constexpr int kFromAbove12 = 4006;
constexpr int kFromAbove18[] = {4008, 4009, 4010, 4011, 4012};

constexpr const char* kTaskKeys[MissionLayer::kMissions] = {"Task01", "Task02", "Task03"};
constexpr const char* kCompleteKeys[MissionLayer::kMissions] = {"Task_IsComplete_01", "Task_IsComplete_02",
                                                                "Task_IsComplete_03"};

// Puts one integer into a printf format, for instance "Task_JD_%02d" with 1 gives "Task_JD_01".
// The result is cut at 47 characters, so longer formats need a larger buffer.
std::string indexed(const char* format, int k)
{
    char name[48];
    std::snprintf(name, sizeof name, format, k);
    return name;
}

// A mission whose reward was taken: its target, reached.
std::string reachedText(int target)
{
    return indexed("%d", target) + "/" + indexed("%d", target);
}

} // namespace

eng::RefPtr<MissionLayer> MissionLayer::create()
{
    return eng::makeRef<MissionLayer>();
}

void MissionLayer::initButton()
{
    // closeWithClick() lowers this flag, so the menu can open another panel afterwards.
    openFlag = &MenuHost::oped;
    eng::Node* root = addLayout(kLayout, -1);

    eng::Node* frame = findInLayout<eng::Node>(root, "FrameSprite_Task", kScreen);
    missionBoard = findInLayout<eng::Node>(frame, "Sprite_TaskBG", kScreen);
    errorBoard = findInLayout<eng::Node>(frame, "Error", kScreen);
    if (errorBoard) {
        errorBoard->setVisible(false);
    }
    if (missionBoard) {
        missionBoard->setVisible(true);
    }

    errorButton = findInLayout<eng::ui::Button>(errorBoard, "Button_NetError", kScreen);
    if (errorButton) {
        errorButton->addTouchEventListener([this](eng::Ref* s, TouchType t) { ConfimError(s, t); });
    }
    attachCloseButton(frame, "Task_Close", kScreen);

    using Handler = void (MissionLayer::*)(eng::Ref*, TouchType);
    // Indexed from 0 while the layout names and takeReward() count from 1, so the order here must
    // follow the row order.
    static constexpr Handler kHandlers[kMissions] = {&MissionLayer::Task_01, &MissionLayer::Task_02,
                                                     &MissionLayer::Task_03};
    // Each lookup starts from the widget found before it: the row in the board, the button and
    // picture in the row, the progress text in the button. Any of them may end up null, which is
    // why later code tests each one before use.
    for (int k = 1; k <= kMissions; ++k) {
        eng::Node* node = findInLayout<eng::Node>(missionBoard, indexed("Node_Task_%d", k), kScreen);
        missionRows[k - 1] = node;
        taskButtons[k - 1] = findInLayout<eng::ui::Button>(node, indexed("Task_Button_%d", k), kScreen);
        missionPictures[k - 1] = findInLayout<eng::Sprite>(node, indexed("Sprite_TaskConcent_%d", k), kScreen);
        progressTexts[k - 1] = findInLayout<eng::ui::Text>(taskButtons[k - 1], indexed("Task_JD_%02d", k), kScreen);
        if (taskButtons[k - 1]) {
            Handler handler = kHandlers[k - 1];
            taskButtons[k - 1]->addTouchEventListener(
                [this, handler](eng::Ref* s, TouchType t) { (this->*handler)(s, t); });
        }
    }

    // The order matters: CheckMission() reads the ids GetMission() loads and writes to the widgets
    // found above.
    GetMission();
    CheckMission();
}

// Draws three missions when a reset is pending, then loads the ids from the save in either case.
// Without a reset, reopening the panel shows the same missions again.
void MissionLayer::GetMission()
{
    DataSave& save = DataSave::getInstance();
    DataManager& manager = DataManager::getInstance();
    if (manager.missionsReset != 0) {
        // Lowered at once so that the next opening does not draw again and replace missions
        // already in progress.
        manager.missionsReset = 0;
        missionPool.clear();
        missionPool.assign(std::begin(kAlwaysInPool), std::end(kAlwaysInPool));
        int progress = save.loadGameData("Mode_1_lv", 0);
        // The steps are nested, so each one adds to those before it. Progress 6 leaves five ids,
        // 13 gives seven (4001 to 4005, 4007, 4006) and 19 gives all twelve.
        if (progress > 6) {
            missionPool.push_back(kFromAbove6);
            if (progress > 12) {
                missionPool.push_back(kFromAbove12);
                if (progress > 18) {
                    missionPool.insert(missionPool.end(), std::begin(kFromAbove18), std::end(kFromAbove18));
                }
            }
        }
        // During the tutorial the first mission is the fixed one, which the pool never holds.
        int first = save.loadGameData("guide21", 0) > 0 ? GetRandMissionID() : kTutorialMission;
        save.changeGameData(kTaskKeys[0], first);
        // Each draw removes its id from the pool, so no two slots get the same mission. Even the
        // smallest pool of five covers three draws.
        save.changeGameData(kTaskKeys[1], GetRandMissionID());
        save.changeGameData(kTaskKeys[2], GetRandMissionID());
    }
    // An id of 0 means the slot was never drawn, and CheckMission() treats it so.
    for (int k = 0; k < kMissions; ++k) {
        taskIds[k] = save.loadGameData(kTaskKeys[k], 0);
    }
}

// Takes a random id out of the pool and returns it. An empty pool gives 0, the same value as a
// slot never drawn, so the panel would show its error board.
int MissionLayer::GetRandMissionID()
{
    if (missionPool.empty()) {
        ENG_LOGE("MissionLayer::GetRandMissionID: the pool is empty");
        return 0;
    }
    int index = eng::Random::intBetween(0, static_cast<int>(missionPool.size()) - 1);
    int id = missionPool[static_cast<size_t>(index)];
    missionPool.erase(missionPool.begin() + index);
    return id;
}

// Returns the target for an id, or 0 when the table has no such id. Callers must rule out 0 before
// comparing, because any counter from 0 up would count as having reached it.
int MissionLayer::GetMissionNum(int id)
{
    for (const MissionKind& kind : kMissionKinds) {
        if (kind.id == id) {
            return kind.target;
        }
    }
    return 0;
}

std::string MissionLayer::counterKey(int id)
{
    // The tutorial mission has no counter of its own and follows that of 4001; any other id has
    // its own, such as "TaskPecent_4008".
    return indexed("TaskPecent_%d", id == kTutorialMission ? 4001 : id);
}

// Sorts each drawn row into one of three states. With mission 4008 and its target of 80, a counter
// of 79 shows "79/80" and takes no touch. A counter of 80 with the reward untaken shows "Complete"
// and can be pressed, and once taken the row shows "80/80" on a dimmed button.
void MissionLayer::CheckMission()
{
    // The pictures set below are looked up by frame name, such as "4008.png", so the sheet has to
    // be loaded first.
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Resourse/MissionInfo.plist",
                                                                 "Resourse/MissionInfo.png");
    DataSave& save = DataSave::getInstance();
    // A day never drawn shows the error board. An id no mission has (a damaged save) leaves its
    // own row out: its target would be 0 and its reward free.
    bool drawn[kMissions];
    bool allDrawn = true;
    for (int k = 0; k < kMissions; ++k) {
        const bool known = GetMissionNum(taskIds[k]) != 0;
        drawn[k] = taskIds[k] != 0 && known;
        if (taskIds[k] != 0 && !known) {
            ENG_LOGE("MissionLayer::CheckMission: unknown mission id %d under \"%s\"", taskIds[k], kTaskKeys[k]);
            if (missionRows[k]) {
                missionRows[k]->setVisible(false);
            }
            if (taskButtons[k]) {
                taskButtons[k]->setTouchEnabled(false);
            }
        }
        // Only an id of 0 counts as not drawn. An unknown id hides its own row and leaves the
        // other missions usable.
        allDrawn = allDrawn && taskIds[k] != 0;
    }
    // One missing slot is enough to swap the whole board for the error. The loop below still fills
    // the drawn rows, which stay hidden with it.
    if (!allDrawn) {
        ShowError();
    }
    for (int k = 0; k < kMissions; ++k) {
        if (!drawn[k]) {
            continue;
        }
        int id = taskIds[k];
        if (missionPictures[k]) {
            missionPictures[k]->setSpriteFrame(ToString(id) + ".png");
        }
        int counter = save.loadGameData(counterKey(id), 0);
        int target = GetMissionNum(id);
        eng::ui::Button* button = taskButtons[k];
        eng::ui::Text* text = progressTexts[k];
        // Tested before the taken flag, so a counter below its target shows progress whatever that
        // flag says.
        if (counter < target) {
            if (button) {
                button->setBright(true);
                button->setTouchEnabled(false);
            }
            if (text) {
                text->setString(ToString(counter) + "/" + ToString(target));
            }
        } else if (save.loadGameData(kCompleteKeys[k], 0) != 0) {
            if (button) {
                button->setBright(false);
                button->setTouchEnabled(false);
            }
            if (text) {
                text->setString(reachedText(target));
            }
        } else {
            if (button) {
                button->setBright(true);
                button->setTouchEnabled(true);
            }
            if (text) {
                text->setString("Complete");
            }
        }
    }
}

// Answers from the save alone, using no state of an open panel. It is true while guide20 is 1,
// guide21 is still 0, and the first mission has reached its target with its reward untaken.
bool MissionLayer::tutorialRewardWaits()
{
    DataSave& save = DataSave::getInstance();
    if (save.loadGameData("guide20", 0) != 1 || save.loadGameData("guide21", 0) != 0) {
        return false;
    }
    // Not drawn yet, the tutorial's step draws its own mission first.
    int id = save.loadGameData(kTaskKeys[0], 0);
    if (id == 0) {
        id = kTutorialMission;
    }
    const int target = GetMissionNum(id);
    // The target test comes first because an unknown id has target 0, which a counter of 0 would
    // already satisfy.
    return target != 0 && save.loadGameData(counterKey(id), 0) >= target && save.loadGameData(kCompleteKeys[0], 0) == 0;
}

void MissionLayer::ShowError()
{
    if (errorBoard) {
        errorBoard->setVisible(true);
    }
    if (missionBoard) {
        missionBoard->setVisible(false);
    }
}

std::string MissionLayer::ToString(int n)
{
    return indexed("%d", n);
}

eng::ui::Button* MissionLayer::getTaskButton(int k) const
{
    return nth(taskButtons, k);
}

eng::Node* MissionLayer::getMissionRow(int k) const
{
    return nth(missionRows, k);
}

eng::Sprite* MissionLayer::getMissionPicture(int k) const
{
    return nth(missionPictures, k);
}

eng::ui::Text* MissionLayer::getProgressText(int k) const
{
    return nth(progressTexts, k);
}

void MissionLayer::Task_01(eng::Ref* /*sender*/, TouchType type)
{
    takeReward(1, type);
}
void MissionLayer::Task_02(eng::Ref* /*sender*/, TouchType type)
{
    takeReward(2, type);
}
void MissionLayer::Task_03(eng::Ref* /*sender*/, TouchType type)
{
    takeReward(3, type);
}

// Pays the reward of row k, counted from 1, when the button is released. It does not check the
// counter itself: it relies on CheckMission() having left only finished, untaken rows touchable.
void MissionLayer::takeReward(int k, TouchType type)
{
    if (type != TouchType::ENDED) {
        return;
    }
    DataSave& save = DataSave::getInstance();
    Audio::getInstance()->playUIsound(kClickSound);
    save.changeGameData("Diamond", save.loadGameData("Diamond", 0) + kReward);
    if (eng::ui::Button* button = taskButtons[k - 1]) {
        // Turned off here because CheckMission() does not run again while the panel is open, and a
        // second press would pay again.
        button->setBright(false);
        button->setTouchEnabled(false);
    }
    if (eng::ui::Text* text = progressTexts[k - 1]) {
        text->setString(reachedText(GetMissionNum(taskIds[k - 1])));
    }
    // Keeps the reward from being offered at the next opening, when the counter is still at its
    // target.
    save.changeGameData(kCompleteKeys[k - 1], 1);
    // Comes after the new diamond total is saved, since the menu's counters show the saved value.
    // The cast gives null when the parent is no MenuHost or there is none; the reward is kept all
    // the same.
    if (auto* host = dynamic_cast<MenuHost*>(getParent())) {
        host->updatemoney();
    } else {
        ENG_LOGI("MissionLayer: no main menu above the panel, counters not updated");
    }
    // The tutorial's missions step ends with the first reward and moves on to the sign-in.
    if (k == 1 && save.loadGameData("guide20", 0) == 1 && save.loadGameData("guide21", 0) == 0) {
        if (auto* guide = dynamic_cast<MenuGuideHost*>(getParent())) {
            guide->showguide();
        } else {
            ENG_LOGI("MissionLayer: no main menu above the panel, tutorial step skipped");
        }
        // Set even when no guide host was found, so the step runs once. From then on GetMission()
        // draws the first mission from the pool like the others.
        save.changeGameData("guide21", 1);
    }
}

// Unlike the base handler, does everything on release. A press that slides off the button changes
// nothing, so the flag stays raised for as long as the panel shows.
void MissionLayer::TurnBack(eng::Ref* /*sender*/, TouchType type)
{
    // Also during the tutorial's missions step: the player is never held by the panel, and the
    // menu keeps pointing at the reward while it waits.
    if (type == TouchType::ENDED) {
        closeWithClick();
    }
}

// The error board's button closes the whole panel; it does not try to draw the missions again.
void MissionLayer::ConfimError(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::ENDED) {
        closeWithClick();
    }
}
