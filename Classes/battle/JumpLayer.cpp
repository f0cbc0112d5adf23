/*
 * Builds and runs the overlay shown over a battle: the pause screen, or the result of a won or
 * lost one. The kind given at creation picks one of three setups, which load a layout, look its
 * widgets up by name and wire the buttons. The pause overlay slides in, then holds the director
 * paused until it is resumed or left; a result overlay fades in, and its buttons lead to another
 * scene. Both kinds share the leaving flag, which lets the first way out win and turns later
 * presses into no-ops. Progress, coins and grades go through DataManager, tutorial marks through
 * DataSave, and the battle is reached through the gameLayer host, which may be null.
 */
#include "battle/JumpLayer.h"

#include <cstdio>
#include <string>

#include "analytics/Tracker.h"
#include "collision/ColliderManager.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "services/Audio.h"
#include "services/SceneChain.h"

namespace {

using Touch = eng::ui::Widget::TouchEventType;

constexpr int kPauseLayoutZ = 10;
constexpr int kResultLayoutZ = 1000;
// Negative, so the picture of the battle lies behind the layout of either kind (10 or 1000).
constexpr int kSnapshotZ = -10;
// Tints the picture to 75/255, about 29% of its brightness; the opacity below makes it about 59%
// opaque.
constexpr uint8_t kSnapshotShade = 75;
constexpr uint8_t kSnapshotOpacity = 150;
constexpr int kLastLevel = 30;
constexpr int kGuideHandZ = 100;
// The grade stamp lands by shrinking from twice its size to 0.8 within kStampTime seconds.
constexpr float kStampStart = 2.0f;
constexpr float kStampEnd = 0.8f;
constexpr float kStampTime = 0.6f;
constexpr float kFxDelay = 0.5f;
constexpr float kFxFrame = 0.08f;
constexpr int kFxFrames = 12;
constexpr float kLightTurnTime = 5.0f;

// The first grade rule that holds, best first; a perfect run is the only S.
struct GradeRule {
    // Lower bound, inclusive, of the health percentage for this grade.
    float atLeast;
    const char* frame;
    int grade;
};
// Must stay sorted from the highest bound down, since gradeFor takes the first match. Grades 7
// (perfect) and 1 (below 20) have no row; gradeFor and getTheResult handle them apart.
constexpr GradeRule kGrades[] = {
    {95, "Res_A.png", 6}, {75, "Res_B.png", 5}, {60, "Res_C.png", 4}, {40, "Res_D.png", 3}, {20, "Res_E.png", 2}};
constexpr float kPerfect = 100;

// Accepts a null root, so a layout that failed to load gives null widgets and a log line each
// rather than a crash. Callers therefore test each result before using it.
template <class T> T* childOf(eng::Node* root, const char* name)
{
    T* found = root ? eng::ui::seekByName<T>(root, name) : nullptr;
    if (found == nullptr) {
        ENG_LOGE("JumpLayer: the layout has no \"%s\"", name);
    }
    return found;
}

// Mode and level joined by an underscore: mode 2, level 7 gives "2_7". Two ints of up to 11
// characters, the underscore and the terminator need 24 bytes, so the buffer cannot overflow.
std::string levelId()
{
    auto& progress = DataManager::getInstance();
    char id[32];
    std::snprintf(id, sizeof id, "%d_%d", progress.GetIntValue("Mod"), progress.NowLevel());
    return id;
}

} // namespace

// The kind has to be stored before init runs, because init chooses the setup from it. Returns null
// if init fails; an unknown kind is only logged and still yields a modal layer, without widgets.
eng::RefPtr<JumpLayer> JumpLayer::createWithJumpNumber(int kind)
{
    eng::RefPtr<JumpLayer> layer(new JumpLayer());
    layer->jumpNumber = kind;
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

bool JumpLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    // Set before the setups run: the slide starts from this height, and the snapshot takes its
    // size from here.
    setContentSize(eng::Director::getInstance().getVisibleSize());
    // Every kind covers the battle: a touch its own buttons do not take goes no further.
    setModal(true);
    switch (jumpNumber) {
    case kPause:
        initPauseIamges();
        break;
    case kWin:
        initWinImages();
        break;
    case kLose:
        initLoseImages();
        break;
    default:
        ENG_LOGW("JumpLayer: no overlay of kind %d", jumpNumber);
        break;
    }
    return true;
}

// Entering puts a new modal layer over the battle, so the host is asked to bring an open exit
// dialog back in front. This needs gameLayer to be set before the overlay is added.
void JumpLayer::onEnter()
{
    eng::Layer::onEnter();
    if (gameLayer != nullptr) {
        gameLayer->raiseExitDialog();
    }
}

void JumpLayer::onExit()
{
    eng::Layer::onExit();
    // Covers an overlay removed without going through getOut, for example when the battle is
    // emptied: its hold on the director must not outlive it.
    eng::Director::getInstance().resume(this);
}

// Puts a darkened still of the parent behind the layout. It is taken at most once, and needs the
// overlay to have a parent already, which is why it runs from an action and not from init. If the
// texture or sprite cannot be made, the overlay goes on without a picture.
void JumpLayer::CutTheScreenShot()
{
    eng::Node* battle = getParent();
    if (battle == nullptr || snapshot) {
        return;
    }
    const eng::Size size = getContentSize();
    auto texture = eng::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!texture) {
        return;
    }
    texture->drawNode(battle);
    snapshot = eng::Sprite::createWithTexture(texture->getTexture());
    if (!snapshot) {
        return;
    }
    snapshot->setPosition(size.width * 0.5f, size.height * 0.5f);
    // The texture comes out bottom row first.
    snapshot->setFlippedY(true);
    snapshot->setColor({kSnapshotShade, kSnapshotShade, kSnapshotShade});
    snapshot->setOpacity(kSnapshotOpacity);
    addChild(snapshot.get(), kSnapshotZ);
}

// ---------------------------------------------------------------------------------------------
// Pause

void JumpLayer::initPauseIamges()
{
    eng::Director::getInstance().setContentScaleFactor(1.0f);
    layoutRoot = eng::ui::LayoutReader::createNodeWithFile("PauseLayer.csb");
    if (layoutRoot) {
        addChild(layoutRoot.get(), kPauseLayoutZ);
    }
    resumeBtn = childOf<eng::ui::Button>(layoutRoot.get(), "Btn_Resume");
    quitBtn = childOf<eng::ui::Button>(layoutRoot.get(), "Btn_Quit");
    if (resumeBtn) {
        resumeBtn->addTouchEventListener([this](eng::Ref* s, Touch t) { Pause_Resume(s, t); });
    }
    if (quitBtn) {
        quitBtn->addTouchEventListener([this](eng::Ref* s, Touch t) { Pause_Quit(s, t); });
    }
    ShowFromUp();
}

// Starts one screen height up and slides down to (0, 0).
void JumpLayer::ShowFromUp()
{
    setPosition(0, getContentSize().height);
    // The buttons work while the overlay slides; the battle freezes once it is in place.
    runAction(eng::Sequence::create(eng::MoveTo::create(kSlideTime, {0, 0}), eng::CallFunc::create([this] {
                                        // Second guard beside the stopAllActions in getOut: once
                                        // the overlay is leaving, pausing here would leave a hold
                                        // that getOut has already released.
                                        if (leaving) {
                                            return;
                                        }
                                        CutTheScreenShot();
                                        if (gameLayer != nullptr) {
                                            gameLayer->disablePauseButton();
                                        }
                                        // Last in the callback, after the still is drawn and the
                                        // pause button disabled. The pause is held in this
                                        // overlay's name, so resume must be given the same
                                        // pointer.
                                        eng::Director::getInstance().pause(this);
                                    }))
                  .get());
}

// Acts on the press itself, unlike the result buttons, which wait for the release.
void JumpLayer::Pause_Resume(eng::Ref* /*sender*/, Touch type)
{
    if (type != Touch::BEGAN || leaving) {
        return;
    }
    Audio::getInstance()->playUIsound(2);
    getOut();
}

// Closes the pause overlay once, however often it is called. The director is released before the
// fade starts, so the battle runs on while the overlay fades out.
void JumpLayer::getOut()
{
    if (leaving) {
        return;
    }
    leaving = true;
    // A slide still running must not reach its end, which would freeze the battle again.
    stopAllActions();
    eng::Director::getInstance().resume(this);
    BattleOverlayHost* battle = gameLayer;
    // The host is told before RemoveSelf: the parent still holds the overlay then, so the pointer
    // passed is valid even if the host drops its own reference.
    runAction(eng::Sequence::create(eng::FadeTo::create(kOutTime, 0), eng::CallFunc::create([this, battle] {
                                        if (battle != nullptr) {
                                            battle->pauseOverlayGone(this);
                                        }
                                    }),
                                    eng::RemoveSelf::create())
                  .get());
}

// Leaves the level for the menu and reports it as failed. The leaving flag is set inside getOut,
// so a second press finds it set and cannot report the failure twice. getOut also gives up the
// hold on the director that the overlay may have taken.
void JumpLayer::Pause_Quit(eng::Ref* /*sender*/, Touch type)
{
    if (type != Touch::BEGAN || leaving) {
        return;
    }
    Audio::getInstance()->playUIsound(2);
    ColliderManager::getInstance()->clearColliderManager();
    Audio::getInstance()->stopBGM();
    if (auto menu = scene_chain::menu()) {
        eng::Director::getInstance().replaceScene(eng::TransitionFade::create(kSceneFade, menu.get()).get());
    }
    getOut();
    analytics::Tracker::failLevel(levelId().c_str());
}

// ---------------------------------------------------------------------------------------------
// Results

void JumpLayer::loadResultLayout()
{
    eng::Director::getInstance().setContentScaleFactor(1.0f);
    layoutRoot = eng::ui::LayoutReader::createNodeWithFile("Game/GameResultLayer.csb");
    if (layoutRoot) {
        addChild(layoutRoot.get(), kResultLayoutZ);
    }
    retryBtn = childOf<eng::ui::Button>(layoutRoot.get(), "Button_Retry");
    nextBtn = childOf<eng::ui::Button>(layoutRoot.get(), "Button_Next");
    backBtn = childOf<eng::ui::Button>(layoutRoot.get(), "Button_Back");
    if (retryBtn) {
        retryBtn->addTouchEventListener([this](eng::Ref* s, Touch t) { Win_Retry(s, t); });
    }
    if (nextBtn) {
        nextBtn->addTouchEventListener([this](eng::Ref* s, Touch t) { Win_Next(s, t); });
    }
    if (backBtn) {
        backBtn->addTouchEventListener([this](eng::Ref* s, Touch t) { Win_Back(s, t); });
    }
}

// Call after the text widgets and nextBtn have been looked up; those that are null are skipped. On
// level 30 there is no next level, so that button is disabled.
void JumpLayer::fillResultTexts()
{
    if (coinText) {
        coinText->setString(std::to_string(DataManager::getInstance().getNowCoinNumber()));
    }
    if (diamondText) {
        diamondText->setString("0");
    }
    if (DataManager::getInstance().NowLevel() == kLastLevel && nextBtn) {
        nextBtn->setEnabled(false);
    }
}

// The still is taken once the fade has ended. Unlike the pause overlay, this one takes no hold on
// the director.
void JumpLayer::fadeInThenSnapshot()
{
    setPosition(0, 0);
    setOpacity(0);
    runAction(eng::Sequence::create(eng::FadeTo::create(kFadeTime, 255),
                                    eng::CallFunc::create([this] { CutTheScreenShot(); }))
                  .get());
}

// Sets up the winning screen, with the stamp, burst and light animations running while the layer
// fades in. The grade itself is not known here; getTheResult supplies it later.
void JumpLayer::initWinImages()
{
    loadResultLayout();
    // A "guide" value of 0 means the tutorial is not finished; Win_Back tests the same value.
    if (DataSave::getInstance().loadGameData("guide") == 0) {
        // The first battle can only lead back to the menu.
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("shou_Effect.plist");
        if (retryBtn) {
            retryBtn->setTouchEnabled(false);
        }
        if (nextBtn) {
            nextBtn->setTouchEnabled(false);
        }
        guideHand = NewPlayerGuide::createWithInfo(3);
        if (guideHand && backBtn) {
            guideHand->setPosition(100, -90);
            backBtn->addChild(guideHand.get(), kGuideHandZ);
        }
    }
    coinText = childOf<eng::ui::Text>(layoutRoot.get(), "Coin_Num");
    diamondText = childOf<eng::ui::Text>(layoutRoot.get(), "Diamond_Num");
    gradeStamp = childOf<eng::Sprite>(layoutRoot.get(), "mission_Score");
    if (gradeStamp) {
        gradeStamp->setVisible(false);
    }
    fxSprite = childOf<eng::Sprite>(layoutRoot.get(), "fx");
    lightSprite = childOf<eng::Sprite>(layoutRoot.get(), "Light");
    fillResultTexts();
    setPosition(0, 0);
    setOpacity(0);

    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("GameResultFX.plist");
    if (fxSprite) {
        // Frames dengjifx1.png to dengjifx12.png at 0.08 s make 0.96 s. After the 0.5 s delay the
        // burst is hidden at about 1.46 s, so its last frame does not stay on screen.
        eng::RefVector<eng::SpriteFrame> frames;
        for (int i = 1; i <= kFxFrames; ++i) {
            frames.push_back(eng::RefPtr<eng::SpriteFrame>(
                eng::SpriteFrameCache::getInstance().getSpriteFrameByName("dengjifx" + std::to_string(i) + ".png")));
        }
        auto burst = eng::Animation::createWithSpriteFrames(frames, kFxFrame);
        fxSprite->runAction(eng::Sequence::create(eng::DelayTime::create(kFxDelay), eng::Animate::create(burst.get()),
                                                  eng::Hide::create())
                                .get());
    }
    if (lightSprite) {
        // A full turn in 5 s, 72 degrees a second, until the sprite goes.
        lightSprite->runAction(eng::RepeatForever::create(eng::RotateBy::create(kLightTurnTime, 360)).get());
    }
    if (gradeStamp) {
        gradeStamp->setScale(kStampStart);
        gradeStamp->setVisible(true);
        gradeStamp->runAction(eng::ScaleTo::create(kStampTime, kStampEnd).get());
    }
    fadeInThenSnapshot();
}

// Maps remaining health in percent to a grade from 7 down to 1. Exactly 100 gives 7; 99.5 passes
// the 95 row and gives 6; 80 fails 95 but passes 75 and gives 5; 19 passes no row and gives 1.
int JumpLayer::gradeFor(float p)
{
    if (p == kPerfect) {
        return 7;
    }
    for (const GradeRule& rule : kGrades) {
        if (p >= rule.atLeast) {
            return rule.grade;
        }
    }
    return 1;
}

// Call after creation, when init has looked up the stamp. Swaps in the picture for the grade and
// hands the grade to DataManager, even when the layout has no stamp.
void JumpLayer::getTheResult(float healthPercent)
{
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Resourse/MapLevel.plist");
    grade = gradeFor(healthPercent);
    // Stays for grade 1, which matches no row below. Grade 7 matches none either, so the S picture
    // set next is kept too.
    const char* frame = "Res_F.png";
    if (grade == 7) {
        frame = "Res_S.png";
    }
    for (const GradeRule& rule : kGrades) {
        if (rule.grade == grade) {
            frame = rule.frame;
        }
    }
    if (gradeStamp) {
        gradeStamp->setSpriteFrame(frame);
    }
    DataManager::getInstance().Rank(grade);
}

// The losing screen reuses the winning layout: the next button is greyed and dead, the stamp stays
// hidden, and the headline picture is replaced.
void JumpLayer::initLoseImages()
{
    loadResultLayout();
    if (nextBtn) {
        nextBtn->setBright(false);
        nextBtn->setTouchEnabled(false);
    }
    coinText = childOf<eng::ui::Text>(layoutRoot.get(), "Coin_Num");
    diamondText = childOf<eng::ui::Text>(layoutRoot.get(), "Diamond_Num");
    gradeStamp = childOf<eng::Sprite>(layoutRoot.get(), "mission_Score");
    if (gradeStamp) {
        gradeStamp->setVisible(false);
    }
    if (auto* words = childOf<eng::ui::ImageView>(layoutRoot.get(), "Win_wrod")) {
        // PLIST looks the name up among the sprite frames already loaded; this method loads no
        // sheet itself.
        words->loadTexture("Defate.png", eng::ui::TextureResType::PLIST);
    }
    fillResultTexts();
    fadeInThenSnapshot();
}

// Compares the level after the current one with the saved count for the mode. With 5 unlocked,
// level 4 may go on to 5, but level 5 may not go on to 6. Level 30 is refused whatever is saved.
bool JumpLayer::nextLevelUnlocked()
{
    auto& progress = DataManager::getInstance();
    const int mode = progress.GetIntValue("Mod");
    const int next = progress.NowLevel() + 1;
    // Stays 0 for a mode outside 1 to 3, which has no saved key, so the next level is then
    // refused.
    int unlocked = 0;
    if (mode >= 1 && mode <= 3) {
        char key[16];
        std::snprintf(key, sizeof key, "Mode_%d_lv", mode);
        unlocked = DataSave::getInstance().loadGameData(key);
    }
    if (next > kLastLevel || next > unlocked) {
        ENG_LOGW("JumpLayer: level %d of mode %d is not unlocked (up to %d); next does nothing", next, mode, unlocked);
        return false;
    }
    return true;
}

// Common way out of a result screen. makeNext is called after the leaving check, so its side
// effects happen at most once, and while the battle's nodes still exist.
void JumpLayer::leaveBattle(const std::function<eng::RefPtr<eng::Scene>()>& makeNext)
{
    if (leaving) {
        return;
    }
    leaving = true;
    // Emptying the battle layer releases this overlay, whose button is calling.
    eng::RefPtr<JumpLayer> keep(this);
    // Cleared before makeNext, so colliders that the next scene may register while being built are
    // not wiped.
    ColliderManager::getInstance()->clearColliderManager();
    eng::RefPtr<eng::Scene> scene = makeNext();
    if (gameLayer != nullptr) {
        gameLayer->clearBattle();
    } else if (getParent() != nullptr) {
        getParent()->removeAllChildren();
    }
    if (scene) {
        eng::Director::getInstance().replaceScene(eng::TransitionFade::create(kSceneFade, scene.get()).get());
    }
}

// The result buttons click when pressed and act when released over them, once: a press slid
// off or cancelled does nothing, and after the first way out the others are dead.
void JumpLayer::Win_Retry(eng::Ref* /*sender*/, Touch type)
{
    if (type == Touch::BEGAN) {
        Audio::getInstance()->playUIsound(2);
    } else if (type == Touch::ENDED) {
        // Needs no leaving test of its own, since leaveBattle makes it.
        leaveBattle([] { return scene_chain::battle(); });
    }
}

void JumpLayer::Win_Next(eng::Ref* /*sender*/, Touch type)
{
    if (type == Touch::BEGAN) {
        Audio::getInstance()->playUIsound(2);
        return;
    }
    // The unlock test comes last, so cancelled or repeated touches do not log a refusal.
    if (type != Touch::ENDED || leaving || !nextLevelUnlocked()) {
        return;
    }
    leaveBattle([] {
        // Advances the level before the battle scene is built, so that scene starts from the new
        // level. Being inside the callback, it is skipped if the overlay is already leaving.
        DataManager::getInstance().NextLevel();
        return scene_chain::battle();
    });
}

void JumpLayer::Win_Back(eng::Ref* /*sender*/, Touch type)
{
    if (type == Touch::BEGAN) {
        Audio::getInstance()->playUIsound(2);
        return;
    }
    if (type != Touch::ENDED || leaving) {
        return;
    }
    // The marks are written before leaveBattle, so they are already stored when the menu scene is
    // built.
    auto& data = DataSave::getInstance();
    if (data.loadGameData("guide") == 0) {
        // The tutorial steps this level has taken the player through.
        static const char* const kLevel1[] = {"guide01", "guide02"};
        static const char* const kLevel2[] = {"guide03", "guide04", "guide05", "guide06", "guide07",
                                              "guide08", "guide09", "guide10", "guide11", "guide12"};
        static const char* const kLevel3[] = {"guide13", "guide14", "guide20"};
        // Takes the array by reference to keep its length; as a plain pointer the loop below could
        // not walk it.
        auto mark = [&data](const auto& keys) {
            for (const char* key : keys) {
                data.changeGameData(key, 1);
            }
        };
        // Chosen by the saved mode 1 progress, which is one ahead of the level just won: 2 marks
        // the steps of level 1, and 4 those of level 3. Other values mark nothing.
        switch (data.loadGameData("Mode_1_lv")) {
        case 2:
            mark(kLevel1);
            break;
        case 3:
            mark(kLevel2);
            break;
        case 4:
            mark(kLevel3);
            break;
        default:
            break;
        }
    }
    leaveBattle([] { return scene_chain::menuWithLoading(); });
}
