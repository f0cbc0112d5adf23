#pragma once

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/MenuPanel.h"

// The daily missions: three kill missions a day, each worth 2 diamonds once its counter reaches
// its target. The day's three ids are drawn from a pool (wider as the easy mode advances) the
// first time the panel opens after the daily reset raised DataManager's missionsReset; the
// tutorial's first mission is the fixed 4000. Each mission's state (in progress, ready, done) is
// derived from the saved values at every opening; a mission whose reward was taken shows its
// target reached. A saved id no mission has leaves its own row out. A modal panel (MenuPanel)
// that its close button closes, also during the tutorial.
class MissionLayer : public MenuPanel {
public:
    static constexpr int kMissions = 3;
    static constexpr int kReward = 2; // diamonds per mission
    static constexpr int kTutorialMission = 4000;
    // The tutorial's mission asks for fewer kills than its three levels give (54 when each is won
    // once), so that it is ready when the tutorial sends the player to it.
    static constexpr int kTutorialTarget = 50;

    static eng::RefPtr<MissionLayer> create();

    // Loads the layout, attaches the handlers, then GetMission and CheckMission.
    void initButton() override;
    // Draws today's missions when the reset flag is raised; then reads the three ids.
    void GetMission();
    // Takes one id out of missionPool, uniformly at random (the pool must not be empty).
    int GetRandMissionID();
    // The kill target of a mission id; 0 for an unknown id.
    static int GetMissionNum(int id);
    // Shows the three missions and their states.
    void CheckMission();
    // Shows the error board instead of the mission board.
    void ShowError();
    static std::string ToString(int n);

    // Mission k's reward button: 2 diamonds, once.
    void Task_01(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Task_02(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Task_03(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // "Task_Close": at the release, clicks, lowers MenuLayer::oped and closes the panel (also
    // during the tutorial's missions step).
    void TurnBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type) override;
    // "Button_NetError": closes the panel.
    void ConfimError(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    // The saved counter a mission id reads: "TaskPecent_<id>", 4000 sharing 4001's.
    static std::string counterKey(int id);
    // The tutorial's missions step ("guide20" 1, "guide21" 0) with its reward ready: mission 1
    // (the tutorial's own while none is drawn) has reached its target and was not taken.
    static bool tutorialRewardWaits();

    std::vector<int> missionPool;
    int taskIds[kMissions] = {};

    // The widgets, for the main menu's tutorial and for tests (null when the layout lacks them).
    eng::ui::Button* getErrorButton() const { return errorButton.get(); }
    eng::ui::Button* getTaskButton(int k) const;
    eng::Sprite* getMissionPicture(int k) const;
    // Mission k's row: its picture and its button.
    eng::Node* getMissionRow(int k) const;
    eng::ui::Text* getProgressText(int k) const;
    eng::Node* getMissionBoard() const { return missionBoard.get(); }
    eng::Node* getErrorBoard() const { return errorBoard.get(); }

protected:
    ~MissionLayer() override = default;

private:
    void takeReward(int k, eng::ui::Widget::TouchEventType type);

    eng::RefPtr<eng::ui::Button> errorButton;
    eng::RefPtr<eng::ui::Button> taskButtons[kMissions];
    eng::RefPtr<eng::Sprite> missionPictures[kMissions];
    eng::RefPtr<eng::Node> missionRows[kMissions];
    eng::RefPtr<eng::ui::Text> progressTexts[kMissions];
    eng::RefPtr<eng::Node> missionBoard;
    eng::RefPtr<eng::Node> errorBoard;
};
