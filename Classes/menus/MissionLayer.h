#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The daily missions: three kill missions a day, each worth 2 diamonds once its counter reaches
// its target. The day's three ids are drawn from a pool (wider as the easy mode advances) the
// first time the panel opens after the daily reset raised DataManager's missionsReset; the
// tutorial's first mission is the fixed 4000. Each mission's state (in progress, ready, done) is
// derived from the saved values at every opening.
class MissionLayer : public eng::Layer {
public:
    static constexpr int kMissions = 3;
    static constexpr int kReward = 2; // diamonds per mission
    static constexpr int kTutorialMission = 4000;

    static eng::RefPtr<MissionLayer> create();
    bool init() override;

    // Loads the layout, attaches the handlers, then GetMission and CheckMission.
    void initButton();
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
    // "Task_Close": closes the panel, except during the tutorial's missions step.
    void TurnBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // "Button_NetError": closes the panel.
    void ConfimError(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    // The saved counter a mission id reads: "TaskPecent_<id>", 4000 sharing 4001's.
    static std::string counterKey(int id);

    std::vector<int> missionPool;
    int taskIds[kMissions] = {};

    // The widgets, for the main menu's tutorial and for tests (null when the layout lacks them).
    eng::ui::Button* getCloseButton() const { return closeButton.get(); }
    eng::ui::Button* getErrorButton() const { return errorButton.get(); }
    eng::ui::Button* getTaskButton(int k) const;
    eng::Sprite* getMissionPicture(int k) const;
    eng::ui::Text* getProgressText(int k) const;
    eng::Node* getMissionBoard() const { return missionBoard.get(); }
    eng::Node* getErrorBoard() const { return errorBoard.get(); }

protected:
    ~MissionLayer() override = default;

private:
    void takeReward(int k, eng::ui::Widget::TouchEventType type);
    void close();

    eng::Size visibleSize;
    eng::RefPtr<eng::ui::Button> closeButton;
    eng::RefPtr<eng::ui::Button> errorButton;
    eng::RefPtr<eng::ui::Button> taskButtons[kMissions];
    eng::RefPtr<eng::Sprite> missionPictures[kMissions];
    eng::RefPtr<eng::ui::Text> progressTexts[kMissions];
    eng::RefPtr<eng::Node> missionBoard;
    eng::RefPtr<eng::Node> errorBoard;
};
