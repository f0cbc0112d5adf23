#pragma once

#include <functional>

#include "battle/NewPlayerGuide.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

class JumpLayer;

// What the pause and result overlays ask of the battle they cover. The battle layer implements
// it; an overlay knows no more of the battle than this.
class BattleOverlayHost {
public:
    // The back key's exit dialog over the battle.
    virtual void raiseExitDialog() = 0;
    // The overlay is in place: the battle's pause button takes no press until it goes.
    virtual void disablePauseButton() = 0;
    // The pause overlay has faded out and is about to be removed.
    virtual void pauseOverlayGone(JumpLayer* overlay) = 0;
    // The battle is left: its pieces go before the next scene fades in.
    virtual void clearBattle() = 0;

protected:
    virtual ~BattleOverlayHost() = default;
};

// The overlay over a battle: the pause menu (kind 1), the victory screen (2) or the defeat
// screen (3). It shows a darkened frozen picture of the battle behind its own buttons and is
// modal: nothing beneath hears a touch while it shows. The pause kind stops the engine while it
// shows, as the owner of that pause (so nothing else can lift it, and it lifts nothing else's);
// the result kinds grade the run and lead out of it. Each way out acts once.
class JumpLayer : public eng::Layer {
public:
    static constexpr int kPause = 1;
    static constexpr int kWin = 2;
    static constexpr int kLose = 3;

    // Null when initialisation fails.
    static eng::RefPtr<JumpLayer> createWithJumpNumber(int kind);
    // The battle layer (not owned); set right after creation.
    void SetGameLayer(BattleOverlayHost* layer) { gameLayer = layer; }
    bool init() override;

    void initPauseIamges();
    void initWinImages();
    void initLoseImages();
    // Grades a victory by the health left (percent, 0-100) and records the grade.
    void getTheResult(float healthPercent);
    // The grade (1 F ... 7 S) for a health percentage.
    static int gradeFor(float healthPercent);

    void Pause_Resume(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Pause_Quit(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Win_Retry(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Win_Next(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void Win_Back(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    // A darkened picture of the battle layer behind the overlay; nothing without a view.
    void CutTheScreenShot();
    // Slides the pause overlay in from above, then freezes the battle (unless it is already
    // on its way out).
    void ShowFromUp();
    // Resumes the battle and fades the pause overlay out; once only.
    void getOut();
    // True once a way out was taken: the overlay's buttons do nothing more.
    bool isLeaving() const { return leaving; }

    void onEnter() override;
    // An overlay that leaves the scene, however it goes, holds no pause.
    void onExit() override;

    int getJumpNumber() const { return jumpNumber; }
    int getGrade() const { return grade; }
    eng::Node* getLayoutRoot() const { return layoutRoot.get(); }
    eng::ui::Button* getResumeBtn() const { return resumeBtn.get(); }
    eng::ui::Button* getQuitBtn() const { return quitBtn.get(); }
    eng::ui::Button* getRetryBtn() const { return retryBtn.get(); }
    eng::ui::Button* getNextBtn() const { return nextBtn.get(); }
    eng::ui::Button* getBackBtn() const { return backBtn.get(); }
    eng::ui::Text* getCoinText() const { return coinText.get(); }
    eng::ui::Text* getDiamondText() const { return diamondText.get(); }
    eng::Sprite* getGradeStamp() const { return gradeStamp.get(); }
    NewPlayerGuide* getGuideHand() const { return guideHand.get(); }
    eng::Sprite* getSnapshot() const { return snapshot.get(); }

    static constexpr float kSlideTime = 0.2f;
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kOutTime = 0.2f;
    static constexpr float kSceneFade = 0.5f;

protected:
    ~JumpLayer() override = default;

private:
    // Loads the result layout and finds its buttons and texts.
    void loadResultLayout();
    void fillResultTexts();
    void fadeInThenSnapshot();
    // The end of a result button: empty the collider manager and the battle layer, then go to
    // the scene made by makeNext. Once only: later presses do nothing (and make no scene).
    void leaveBattle(const std::function<eng::RefPtr<eng::Scene>()>& makeNext);
    // Whether the level after the current one is unlocked in the current mode; logged if not.
    static bool nextLevelUnlocked();

    int jumpNumber = 0;
    int grade = 0;
    BattleOverlayHost* gameLayer = nullptr; // not owned
    eng::RefPtr<eng::Node> layoutRoot;
    eng::RefPtr<eng::ui::Button> resumeBtn;
    eng::RefPtr<eng::ui::Button> quitBtn;
    eng::RefPtr<eng::ui::Button> retryBtn;
    eng::RefPtr<eng::ui::Button> nextBtn;
    eng::RefPtr<eng::ui::Button> backBtn;
    eng::RefPtr<eng::ui::Text> coinText;
    eng::RefPtr<eng::ui::Text> diamondText;
    eng::RefPtr<eng::Sprite> gradeStamp;
    eng::RefPtr<eng::Sprite> fxSprite;
    eng::RefPtr<eng::Sprite> lightSprite;
    eng::RefPtr<NewPlayerGuide> guideHand;
    eng::RefPtr<eng::Sprite> snapshot;
    bool leaving = false;
};
