/*
 * Runs one battle's screen: it builds the HUD, the shooter and the map, and routes touches and
 * keys to them. The order in init matters, since the shooter is given a HUD bar, the map loader is
 * given the shooter, and the story is given the map's enemy creator. Afterwards control comes back
 * through the shooter's hooks, the button handlers and the per-frame update. The pause, result,
 * shop, story and exit screens are tracked in members that the handlers consult before they open
 * another one. Coins, diamonds and tutorial steps are read from the saved game by key.
 */
#include "battle/GameLayer.h"

#include <cstdio>
#include <string>

#include "analytics/Tracker.h"
#include "battle/JumpLayer.h"
#include "battle/StoryLayer.h"
#include "collision/ColliderManager.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "enemies/EnemyCreator.h"
#include "enemies/MapLoader.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "services/Audio.h"
#include "services/jniTest.h"

namespace {

using Touch = eng::ui::Widget::TouchEventType;

// Higher values are drawn in front: the map at 0, the base, the seat and the shooter at 1 to 3,
// the HUD at 10, story and shop at 100, pause overlay and hints at 1000, the exit dialog at 1100.
// These count among this layer's children; where kHandZ is used inside the diamond button, it
// ranks only against that button's children.
constexpr int kUiZ = 10;
constexpr int kTipsZ = 11;
constexpr int kPlayerZ = 3;
constexpr int kSeatZ = 2;
constexpr int kBaseZ = 1;
constexpr int kMapZ = 0;
constexpr int kStoryZ = 100;
constexpr int kComboZ = 101;
constexpr int kOverlayZ = 1000;
constexpr int kShopZ = 100;
constexpr int kExitZ = 1100;
constexpr int kHintZ = 1000;
constexpr int kHandZ = 100;
constexpr int kSkillHandZ = 15;
constexpr int kHealFxZ = 15;
constexpr float kHintHideDelay = 2.0f;
constexpr float kHealFrame = 0.05f;
constexpr int kHealFrames = 10;
constexpr float kMuzzleFrame = 0.03f;

// Levels that open with a story.
constexpr int kStoryLevels[] = {1, 7, 8, 12, 13, 14, 16, 19, 25, 30};

// Sheets every battle uses, in load order.
constexpr const char* kSheets[] = {"Char01.plist",
                                   "EnemyFx.plist",
                                   "BalleryBullet.plist",
                                   "GameUIlayer2.plist",
                                   "Resourse/JumpLayer.plist",
                                   "Resourse/Menu.plist",
                                   "Resourse/GunInfo.plist",
                                   "Guns.plist",
                                   "explore1.plist",
                                   "bullets.plist",
                                   "JN01.plist",
                                   "DJ1.plist",
                                   "DJ2.plist",
                                   "DJ3.plist",
                                   "Shoot_GunEffect.plist",
                                   "JN03.plist",
                                   "DiantiExp.plist",
                                   "liudanfx.plist",
                                   "comboStuffs.plist",
                                   "comboEffect.plist",
                                   "tips.plist",
                                   "xueTiaoFx.plist",
                                   "BoShiFx.plist",
                                   "JNTishi.plist",
                                   "SkillCold.plist"};
// Only while the tutorial runs.
constexpr const char* kTutorialSheets[] = {"btn_Effect.plist", "jt_Effect.plist"};
// Only until the first heal.
constexpr const char* kTreatSheets[] = {"guide.plist", "shou_Effect.plist", "bowen_Effect.plist"};

int saved(const char* key)
{
    return DataSave::getInstance().loadGameData(key);
}

// Joins the saved "Mod" value and the level: 1 and 7 give "1_7". The same id goes to the start and
// the failure reports, so the two can be matched.
std::string levelId(int level)
{
    char id[32];
    std::snprintf(id, sizeof id, "%d_%d", DataManager::getInstance().GetIntValue("Mod"), level);
    return id;
}

// Frames are numbered from 1 to count, both included, and looked up by name, so their sheet must
// be in the cache already. Ten frames at 0.05 s make an animation of 0.5 s.
eng::RefPtr<eng::Animation> framesAnimation(const char* pattern, int count, float delay)
{
    eng::RefVector<eng::SpriteFrame> frames;
    auto& cache = eng::SpriteFrameCache::getInstance();
    for (int i = 1; i <= count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, i);
        frames.push_back(eng::RefPtr<eng::SpriteFrame>(cache.getSpriteFrameByName(name)));
    }
    return eng::Animation::createWithSpriteFrames(frames, delay);
}

// Accepts a null root. A child that is missing or of another type is logged and comes back as
// null, so a changed layout costs one control and not the whole battle; code using the HUD members
// has to check them.
template <class T> eng::RefPtr<T> hudChild(eng::Node* root, const std::string& name)
{
    T* found = root ? dynamic_cast<T*>(root->getChildByName(name)) : nullptr;
    if (found == nullptr) {
        ENG_LOGE("GameLayer: the HUD layout has no \"%s\"", name.c_str());
    }
    return eng::RefPtr<T>(found);
}

} // namespace

eng::RefPtr<GameLayer> GameLayer::create()
{
    return eng::makeRef<GameLayer>();
}

GameLayer::~GameLayer() = default;

bool GameLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    exitDialogOpen = false;
    // Comes first because the tip picture is named after the saved map and the level index is read
    // from the same progress data further down.
    useKnownLevel();
    // The HUD's tip, the seat and the base are sprites made from sheet frames, so the sheets must
    // be loaded before them.
    loadSheets();
    InitStutioUI();
    Audio::getInstance()->playBGM(2);

    // The collider sweep runs before this layer's update every frame.
    ColliderManager* colliders = ColliderManager::getInstance();
    // The collider manager is one shared instance and may still hang under an earlier battle's
    // layer. A node can have only one parent, so it is detached before it is added here.
    if (colliders->getParent() != nullptr) {
        colliders->removeFromParent();
    }
    addChild(colliders);
    colliders->scheduleUpdate();

    auto& director = eng::Director::getInstance();
    const eng::Size visible = director.getVisibleSize();
    setContentSize(visible);
    DataManager::getInstance().setNowCoinNumber(-1);
    guideCreated = false;

    if (auto seat = eng::Sprite::createWithSpriteFrameName("Char_PiGu.png")) {
        seat->setAnchorPoint({0.5f, 0});
        seat->setPosition(640, 13);
        addChild(seat.get(), kSeatZ);
    }
    playerBase = eng::Sprite::createWithSpriteFrameName("player_bottom.png");
    if (playerBase) {
        playerBase->setAnchorPoint({0.5f, 0});
        playerBase->setPosition(617, 0);
        addChild(playerBase.get(), kBaseZ);
    }

    player = Player::createWithLevel(100, 10, 10, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
    if (player) {
        // The hooks and the health bar are set before the shooter joins the scene, so it can reach
        // the HUD from its first frame on.
        player->setBattleHooks(makeHooks());
        player->SetHpBar(hpBar.get());
        addChild(player.get(), kPlayerZ);
        player->initSkillCDSprite();
        // The slot is taken over before SetGunImage, which raises the picture of currentSlot.
        currentSlot = player->getCurrentSlot();
        SetGunImage(player->getGuns());
    } else {
        ENG_LOGE("GameLayer: the shooter could not be made");
    }

    levelIndex = DataManager::getInstance().NowLevel();
    storyStep = 1;
    mapLoader = MapLoader::createWithLevel(levelIndex);
    if (mapLoader) {
        addChild(mapLoader.get(), kMapZ);
        // The link carries bare pointers; this layer's members hold the references that keep the
        // bar and the shooter alive.
        SpawnerBattleLink link;
        link.enemyBar = enemyBar.get();
        link.shooter = player.get();
        link.ReFreshTextNumber = [this] { ReFreshTextNumber(); };
        mapLoader->SetgameLayerNode(this, std::move(link));
    }

    bool storyLevel = false;
    for (int level : kStoryLevels) {
        storyLevel = storyLevel || level == levelIndex;
    }
    // A level on the list plays its story only while its shown state is 0. Until the story reports
    // completion guidesAllowed stays false, which holds back the guides, the heal hint and the
    // diamond heal as well.
    if (storyLevel && DataManager::getInstance().GetStoryShowedState(levelIndex) == 0) {
        storyLayer = StoryLayer::create();
        addChild(storyLayer.get(), kStoryZ);
        storyLayer->CreatDialogue(levelIndex, storyStep);
        storyLayer->GetEnemyCreat(getEnemyCreator());
        storyLayer->setOnCompleted([this] { guidesAllowed = true; });
        guidesAllowed = false;
    } else {
        guidesAllowed = true;
    }

    touchListen();

    comboShow = ComboShow::create();
    if (comboShow) {
        comboShow->setPosition(0, 0);
        addChild(comboShow.get(), kComboZ);
    }

    // Stays behind the colliders' scheduleUpdate above; that order of registration lets their
    // sweep run first.
    scheduleUpdate();

    analytics::Tracker::startLevel(levelId(levelIndex).c_str());
    analytics::Tracker::event("into_game", nullptr);
    return true;
}

void GameLayer::useKnownLevel()
{
    auto& progress = DataManager::getInstance();
    const int map = progress.GetIntValue("Map");
    const int level = progress.GetIntValue("Level");
    // Both values are reset when either is out of range, since a level means nothing without its
    // map: map 2 with level 0 becomes map 1 level 1, not map 2 level 1.
    if (map < 1 || map > kMaps || level < 1 || level > kLevelsPerMap) {
        ENG_LOGW("GameLayer: map %d level %d is no level of the game; the battle is map 1 level 1", map, level);
        progress.SetIntValue("Map", 1);
        progress.SetIntValue("Level", 1);
    }
}

void GameLayer::loadSheets()
{
    auto& frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) {
        frames.addSpriteFramesWithFile(sheet);
    }
    if (saved("guide") == 0) {
        for (const char* sheet : kTutorialSheets) {
            frames.addSpriteFramesWithFile(sheet);
        }
    }
    if (saved("guideTreat") == 0) {
        for (const char* sheet : kTreatSheets) {
            frames.addSpriteFramesWithFile(sheet);
        }
    }
    auto& animations = eng::AnimationCache::getInstance();
    // The cache keeps both animations under these names for later lookup. At 0.03 s a frame, nine
    // frames last 0.27 s and fourteen last 0.42 s.
    animations.addAnimation(framesAnimation("ShootGun2_Effect%d.png", 9, kMuzzleFrame).get(), "ShootGun_Effect2");
    animations.addAnimation(framesAnimation("ShootGun1_Effect%d.png", 14, kMuzzleFrame).get(), "ShootGun_Effect1");
}

void GameLayer::InitStutioUI()
{
    eng::Director::getInstance().setContentScaleFactor(1.0f);
    uiRoot = eng::ui::LayoutReader::createNodeWithFile("GameUILayer2.csb");
    if (uiRoot) {
        addChild(uiRoot.get(), kUiZ);
    }
    char tips[32];
    // Map 3 gives "Tips3.png". useKnownLevel has already brought the map into range, so the name
    // is one for a known map.
    std::snprintf(tips, sizeof tips, "Tips%d.png", DataManager::getInstance().GetIntValue("Map"));
    if (auto tip = eng::Sprite::createWithSpriteFrameName(tips)) {
        tip->setPosition(555, 707);
        addChild(tip.get(), kTipsZ);
    }

    diamondBtn = hudChild<eng::ui::Button>(uiRoot.get(), "DiamondBtn");
    goldAddBtn = hudChild<eng::ui::Button>(uiRoot.get(), "GoldBgAddBtn");
    diamondAddBtn = hudChild<eng::ui::Button>(uiRoot.get(), "DiamondAddBtn");
    pauseBtn = hudChild<eng::ui::Button>(uiRoot.get(), "PauseBtn");
    for (int i = 0; i < kSlots; ++i) {
        char name[32];
        // The layout counts from 1 and the arrays from 0: slot 0 takes "WeapenChange01" and
        // "Gun_Sp01".
        std::snprintf(name, sizeof name, "WeapenChange0%d", i + 1);
        weaponButtons[i] = hudChild<eng::ui::Button>(uiRoot.get(), name);
        std::snprintf(name, sizeof name, "Gun_Sp0%d", i + 1);
        gunImages[i] = hudChild<eng::ui::ImageView>(uiRoot.get(), name);
    }
    selectedMarker = hudChild<eng::Node>(uiRoot.get(), "SelectedBG");
    hpBar = hudChild<eng::ui::LoadingBar>(uiRoot.get(), "HpLine");
    enemyBar = hudChild<eng::ui::LoadingBar>(uiRoot.get(), "EnemyLine");
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        skillColdBars[i] = hudChild<eng::ui::LoadingBar>(uiRoot.get(), "SkillCold_" + n);
        skillButtons[i] = hudChild<eng::ui::Widget>(uiRoot.get(), "skillBtn_0" + n);
        skillImages[i] = hudChild<eng::ui::Widget>(uiRoot.get(), "skillBtn_image0" + n);
    }
    diamondText = hudChild<eng::ui::Text>(uiRoot.get(), "DianomdNumber");
    coinText = hudChild<eng::ui::Text>(uiRoot.get(), "CoinNumber");

    // Ties a member function to a widget's touches and skips a control the layout lacks. The
    // listener captures the bare layer pointer, which suits buttons that live below this layer in
    // the scene.
    auto bind = [this](eng::ui::Widget* w, void (GameLayer::*handler)(eng::Ref*, Touch)) {
        if (w != nullptr) {
            w->addTouchEventListener([this, handler](eng::Ref* s, Touch t) { (this->*handler)(s, t); });
        }
    };
    bind(diamondBtn.get(), &GameLayer::CallBack_DiamondBtn);
    bind(goldAddBtn.get(), &GameLayer::CallBack_BinkBtn);
    bind(diamondAddBtn.get(), &GameLayer::CallBack_BinkBtn);
    bind(weaponButtons[0].get(), &GameLayer::CallBack_WeapenChangeBtn01);
    bind(weaponButtons[1].get(), &GameLayer::CallBack_WeapenChangeBtn02);
    bind(weaponButtons[2].get(), &GameLayer::CallBack_WeapenChangeBtn03);
    bind(weaponButtons[3].get(), &GameLayer::CallBack_WeapenChangeBtn04);
    bind(weaponButtons[4].get(), &GameLayer::CallBack_WeapenChangeBtn05);
    bind(pauseBtn.get(), &GameLayer::CallBack_PauseBtn);

    for (int i = 0; i < 3; ++i) {
        if (skillColdBars[i]) {
            skillColdBars[i]->setPercent(0);
        }
        // The shooter's touch zones cast the skills; the buttons are pictures.
        if (skillButtons[i]) {
            skillButtons[i]->setTouchEnabled(false);
        }
    }
    ReFreshTextNumber();
}

// Null when the map loader could not be made, so callers have to allow for a battle without a
// creator.
EnemyCreator* GameLayer::getEnemyCreator() const
{
    return mapLoader ? mapLoader->getCreator() : nullptr;
}

void GameLayer::ReFreshTextNumber()
{
    // The shown values are kept so that update can compare them with the saved ones and redraw the
    // texts only after a change.
    shownDiamonds = saved("Diamond");
    shownCoins = saved("Coin");
    if (diamondText) {
        diamondText->setString(std::to_string(shownDiamonds));
    }
    if (coinText) {
        coinText->setString(std::to_string(shownCoins));
    }
}

// The hooks are how the shooter reaches the HUD, the guides and the overlays without holding the
// layer. Each one captures the bare layer pointer, so they must not be called once the layer is
// gone.
Player::BattleHooks GameLayer::makeHooks()
{
    Player::BattleHooks hooks;
    hooks.ReFreshTextNumber = [this] { ReFreshTextNumber(); };
    hooks.guidesAllowed = [this] { return guidesAllowed; };
    hooks.removeguide = [this] { removeguide(); };
    hooks.showguide = [this](int kind) { showguide(kind); };
    hooks.removeHintPicture = [this] { removeHintPicture(); };
    hooks.createguidetreat = [this] { createguidetreat(); };
    hooks.setSkillColdBar = [this](int skill, float percent) {
        if (auto* bar = getSkillColdBar(skill)) {
            bar->setPercent(percent);
        }
    };
    hooks.createResultOverlay = [this](int kind, float hpPercent) { return makeResultOverlay(kind, hpPercent); };
    // The pause overlay is sent away first; an exit dialog that is open then takes the touches
    // again, ahead of the screen that ends the battle.
    hooks.battleOver = [this] {
        closePauseOverlay();
        raiseExitDialog();
    };
    return hooks;
}

eng::RefPtr<eng::Node> GameLayer::makeResultOverlay(int kind, float hpPercent)
{
    // The overlay is handed back and not added to the layer here. When it cannot be made, nothing
    // else has changed: the pause overlay, the hint and the saved files are left alone.
    eng::RefPtr<JumpLayer> overlay = JumpLayer::createWithJumpNumber(kind);
    if (!overlay) {
        return nullptr;
    }
    overlay->SetGameLayer(this);
    // Only a win is given the share of health left.
    if (kind == JumpLayer::kWin) {
        overlay->getTheResult(hpPercent);
    }
    // The battle is over: a pause overlay still sliding in goes, and so does the heal hint.
    closePauseOverlay();
    removeguidetreat();
    // From here on battleDecided is true, so neither the pause button nor an interruption opens a
    // pause overlay.
    resultOverlay = overlay;
    // The battle's end: its coins, grade and unlocks are on disk before the player moves on.
    DataSave::getInstance().flush();
    return overlay;
}

// The array holds one gun id for each slot, with -1 for an empty one, whose button is switched
// off. Other ids name their picture by subtracting 3000, so 3004 loads "4.png".
void GameLayer::SetGunImage(const int guns[kSlots])
{
    if (validSlot(currentSlot)) {
        selectSlot(currentSlot);
    }
    for (int i = 0; i < kSlots; ++i) {
        if (guns[i] == -1) {
            if (weaponButtons[i]) {
                weaponButtons[i]->setEnabled(false);
            }
            continue;
        }
        if (gunImages[i]) {
            gunImages[i]->loadTexture(std::to_string(guns[i] - 3000) + ".png", eng::ui::TextureResType::PLIST);
        }
    }
}

// Moves the highlight only: the chosen picture is raised, the others go back to rest, and the
// marker takes the chosen picture's x. Changing the gun itself is up to weaponPressed. A slot out
// of range leaves the selection as it was.
void GameLayer::selectSlot(int slot)
{
    if (!validSlot(slot)) {
        return;
    }
    currentSlot = slot;
    for (int i = 0; i < kSlots; ++i) {
        if (gunImages[i]) {
            gunImages[i]->setPositionY(i == slot ? kGunRaisedY : kGunRestY);
        }
    }
    if (selectedMarker && gunImages[slot]) {
        selectedMarker->setPosition(gunImages[slot]->getPositionX(), 0);
    }
}

void GameLayer::weaponPressed(int slot, Touch type)
{
    // The gun changes as the finger goes down; the later events of the same touch are ignored, so
    // one press makes one change.
    if (type != Touch::BEGAN) {
        return;
    }
    if (player) {
        player->ChangeGun(slot);
    }
    selectSlot(slot);
}

void GameLayer::CallBack_WeapenChangeBtn01(eng::Ref* /*sender*/, Touch type)
{
    weaponPressed(0, type);
}

void GameLayer::CallBack_WeapenChangeBtn02(eng::Ref* /*sender*/, Touch type)
{
    weaponPressed(1, type);
    // On level 2 the first press of this slot completes a tutorial step. The order counts:
    // showguide(2) requires guide11 to be 1 already, and the old hand must be removed before
    // showguide puts a new one into guideHand.
    if (type == Touch::BEGAN && saved("guide11") == 0 && saved("Mode_1_lv") == 2) {
        DataSave::getInstance().changeGameData("guide11", 1);
        removeguide();
        showguide(2);
    }
}

void GameLayer::CallBack_WeapenChangeBtn03(eng::Ref* /*sender*/, Touch type)
{
    weaponPressed(2, type);
}

void GameLayer::CallBack_WeapenChangeBtn04(eng::Ref* /*sender*/, Touch type)
{
    weaponPressed(3, type);
}

void GameLayer::CallBack_WeapenChangeBtn05(eng::Ref* /*sender*/, Touch type)
{
    weaponPressed(4, type);
}

void GameLayer::CallBack_PauseBtn(eng::Ref* /*sender*/, Touch type)
{
    if (type != Touch::BEGAN || saved("guide") == 0) {
        return;
    }
    // One pause overlay at a time, from its slide in to the end of its fade out; none over a
    // battle that is already won or lost.
    if (pauseOverlay || battleDecided()) {
        return;
    }
    Audio::getInstance()->playUIsound(2);
    openPauseOverlay();
}

void GameLayer::pauseForInterruption()
{
    // The tutorial's battle has no pause (its zombies do no harm); nothing opens over the story,
    // an overlay, the shop or the exit dialog.
    const bool shopOpen = shopLayer && shopLayer->getParent() == this && shopLayer->isModal();
    const bool storyRunning = storyLayer && !storyLayer->isCompleted();
    // This asks about more screens than the pause button does. Screens over the battle take the
    // touches before they reach the button, but this call comes from the application and passes
    // them by.
    if (saved("guide") == 0 || pauseOverlay || battleDecided() || resultOverlay || shopOpen || exitDialogOpen ||
        storyRunning) {
        return;
    }
    openPauseOverlay();
}

void GameLayer::openPauseOverlay()
{
    auto overlay = JumpLayer::createWithJumpNumber(JumpLayer::kPause);
    if (overlay) {
        // The overlay needs the layer to report back through pauseOverlayGone when it has left.
        overlay->SetGameLayer(this);
        pauseOverlay = overlay;
        if (pauseBtn) {
            // The button stays off for as long as the overlay exists; pauseOverlayGone switches it
            // on again.
            pauseBtn->setEnabled(false);
        }
        addChild(overlay.get(), kOverlayZ);
        refreshTreatHint();
    }
}

void GameLayer::disablePauseButton()
{
    if (pauseBtn) {
        pauseBtn->setEnabled(false);
    }
}

void GameLayer::pauseOverlayGone(JumpLayer* overlay)
{
    // Only the overlay now held may clear the state. A report from any other one would otherwise
    // enable the button while a pause is still showing.
    if (overlay == nullptr || overlay != pauseOverlay.get()) {
        return;
    }
    pauseOverlay = nullptr;
    if (pauseBtn) {
        pauseBtn->setEnabled(true);
    }
    refreshTreatHint();
}

void GameLayer::closePauseOverlay()
{
    // An overlay already on its way out is not told twice. The member is not cleared here:
    // pauseOverlayGone does that when the overlay reports back, so until then it still counts as
    // open.
    if (pauseOverlay && !pauseOverlay->isLeaving()) {
        pauseOverlay->getOut();
    }
}

bool GameLayer::battleDecided() const
{
    // A missing shooter counts as decided too, as does one that is dead or can no longer fire, so
    // no pause opens over such a battle.
    return !player || player->isDead() || !player->getCanFire() || resultOverlay;
}

bool GameLayer::shopShowing() const
{
    // A closed shop leaves its empty layer behind; it stops being modal when it closes.
    return shopLayer && shopLayer->getParent() == this && shopLayer->isModal();
}

void GameLayer::raiseExitDialog()
{
    if (exitDialogOpen && exitDialog && exitDialog->getParent() != nullptr) {
        // The screen made modal last takes the touches; the dialog is drawn on top of all.
        exitDialog->setModal(false);
        exitDialog->setModal(true);
    }
}

// Only the visibility changes; the hint's nodes stay and show again once the cover has gone. It
// runs each frame and also right after a cover opens or a pause ends, so the hint does not wait
// for the next update.
void GameLayer::refreshTreatHint()
{
    const bool covered = pauseOverlay || resultOverlay || shopShowing();
    if (treatPicture) {
        treatPicture->setVisible(!covered);
    }
    if (treatHand) {
        treatHand->setVisible(!covered);
    }
}

void GameLayer::CallBack_DiamondBtn(eng::Ref* /*sender*/, Touch type)
{
    ENG_LOGI("i am here");
    if (type == Touch::BEGAN) {
        Audio::getInstance()->playUIsound(1);
        return;
    }
    if (type != Touch::ENDED) {
        return;
    }
    auto& data = DataSave::getInstance();
    const int diamonds = data.loadGameData("Diamond");
    // Nothing is spent at full health, with no shooter or while a story holds the guides back.
    // With 0 or 1 diamonds the touch is refused, so healing starts at 2 in hand.
    if (diamonds <= 1 || !player || player->getHp() >= player->getMaxHp() || !guidesAllowed) {
        return;
    }
    // Screens over the battle take the touches themselves; these are the moments none covers:
    // the frame between death and the defeat overlay, and a frozen battle.
    if (player->isDead() || eng::Director::getInstance().isPaused()) {
        return;
    }
    data.changeGameData("Diamond", diamonds - kHealCost);
    player->Recover(kHealAmount);

    if (auto flash = eng::Sprite::createWithSpriteFrameName("xuetiao1.png")) {
        flash->setPosition(224.64f, 660.77f);
        addChild(flash.get(), kHealFxZ);
        auto glow = framesAnimation("xuetiao%d.png", kHealFrames, kHealFrame);
        // The sprite removes itself after its ten frames, 0.5 s in all, so no member has to keep
        // track of it.
        flash->runAction(eng::Sequence::create(eng::Animate::create(glow.get()), eng::RemoveSelf::create()).get());
    }
    ReFreshTextNumber();
    // The first heal ends this lesson for good: the saved flag also keeps later battles from
    // loading the heal hint's sheets.
    if (data.loadGameData("guideTreat") == 0) {
        data.changeGameData("guideTreat", 1);
        removeguidetreat();
    }
}

void GameLayer::CallBack_BinkBtn(eng::Ref* /*sender*/, Touch type)
{
    if (type == Touch::BEGAN) {
        Audio::getInstance()->playUIsound(1);
        return;
    }
    // The shop stays shut during the tutorial, and a shop already open is not opened again.
    if (type != Touch::ENDED || saved("guide") == 0 || shopShowing()) {
        return;
    }
    // GameScene::createScene supplies the maker; a battle layer made without it still runs, but
    // has no shop.
    if (!shopMaker) {
        ENG_LOGW("GameLayer: no shop was given to the battle; the shop button does nothing");
        return;
    }
    auto shop = shopMaker();
    // Checked before the pause below: a battle paused for a shop that does not exist would have no
    // close button to lift the pause.
    if (!shop) {
        return;
    }
    if (shopLayer && shopLayer->getParent() == this) {
        // The empty layer of the shop closed before.
        shopLayer->removeFromParent();
    }
    shopLayer = shop;
    // The shop owns this pause; its close button lifts it.
    eng::Director::getInstance().pause(shop.get());
    // The tag marks the shop as opened from the battle; GameScene.cpp checks at compile time that
    // it equals the shop's own constant.
    shop->setTag(kShopTag);
    addChild(shop.get(), kShopZ);
    // Hidden at once, because the pause stops the updates that would otherwise do it.
    refreshTreatHint();
}

void GameLayer::touchListen()
{
    keyListener = eng::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) { onKeyReleased(key, event); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keyListener.get(), this);
}

void GameLayer::onKeyReleased(eng::KeyCode key, eng::Event* /*event*/)
{
    // While the dialog is open, further releases of the back key are ignored, so only one dialog
    // exists at a time.
    if (key != eng::KeyCode::Back || exitDialogOpen) {
        return;
    }
    exitDialog = eng::ui::LayoutReader::createNodeWithFile("Menu/ExitLayer.csb");
    if (!exitDialog) {
        return;
    }
    eng::Node* panel = exitDialog->getChildByName("ExitBG");
    if (panel == nullptr) {
        ENG_LOGE("GameLayer: the exit dialog has no \"ExitBG\"");
    }
    auto* confirm = panel ? eng::ui::seekByName<eng::ui::Widget>(panel, "Button_Confim") : nullptr;
    auto* cancel = panel ? eng::ui::seekByName<eng::ui::Widget>(panel, "Button_Cancle") : nullptr;
    if (confirm != nullptr) {
        confirm->addTouchEventListener([this](eng::Ref* s, Touch t) { exitConfim(s, t); });
    }
    if (cancel != nullptr) {
        cancel->addTouchEventListener([this](eng::Ref* s, Touch t) { exitCancle(s, t); });
    }
    exitDialog->setModal(true);
    addChild(exitDialog.get(), kExitZ);
    // Set only once the dialog is in the scene. When the layout cannot be loaded the flag stays
    // false, and the next back key tries again.
    exitDialogOpen = true;
}

void GameLayer::exitConfim(eng::Ref* /*sender*/, Touch /*type*/)
{
    // Leaving in the middle of a battle is reported as a failed level. The report goes out before
    // the tracker is ended, and the exit is asked for last.
    analytics::Tracker::failLevel(levelId(levelIndex).c_str());
    analytics::Tracker::end();
    if (auto bridge = jniTest::create()) {
        bridge->JavaExit();
    }
}

void GameLayer::exitCancle(eng::Ref* /*sender*/, Touch /*type*/)
{
    if (!exitDialogOpen) {
        return;
    }
    // The dialog's own button is calling.
    eng::RefPtr<eng::Node> keep = exitDialog;
    if (exitDialog) {
        exitDialog->removeFromParent();
    }
    exitDialog = nullptr;
    exitDialogOpen = false;
}

void GameLayer::update(float /*dt*/)
{
    // The counters follow the saved coins and diamonds whatever changed them (a burst paid, a
    // kill's reward, a purchase), not only where a caller remembers to refresh them.
    if (saved("Coin") != shownCoins || saved("Diamond") != shownDiamonds) {
        ReFreshTextNumber();
    }
    // After a story this first holds true in the frame following its completion. The flag is set
    // even when createguide finds no step to show, so the saved steps are not looked up again each
    // frame.
    if (guidesAllowed && !guideCreated) {
        createguide();
        guideCreated = true;
    }
    refreshTreatHint();
}

// Shows at most one opening hint: one for level 1 while guide02 is unset, another for level 2
// while guide11 is unset. Places are shares of the visible size, so at 1280 by 720 the picture
// sits at (640, 576) and the first hand at (896, 432).
void GameLayer::createguide()
{
    if (!guidesAllowed) {
        return;
    }
    const eng::Size size = eng::Director::getInstance().getVisibleSize();
    const int level = saved("Mode_1_lv");
    if (saved("guide02") == 0 && level == 1) {
        hintPicture = eng::Sprite::createWithSpriteFrameName("guide2.png");
        if (hintPicture) {
            hintPicture->setPosition(0.5f * size.width, 0.8f * size.height);
            addChild(hintPicture.get(), kHintZ);
        }
        guideHand = NewPlayerGuide::createWithInfo(4);
        if (guideHand) {
            guideHand->setPosition(0.7f * size.width, 0.6f * size.height);
            addChild(guideHand.get(), kHandZ);
        }
    } else if (saved("guide11") == 0 && level == 2) {
        // This step asks for the second weapon slot; its button handler takes the step and removes
        // the hand.
        hintPicture = eng::Sprite::createWithSpriteFrameName("guide8.png");
        if (hintPicture) {
            hintPicture->setPosition(0.5f * size.width, 0.8f * size.height);
            addChild(hintPicture.get(), kHintZ);
        }
        guideHand = NewPlayerGuide::createWithInfo(2);
        if (guideHand) {
            guideHand->setRotation(90);
            guideHand->setPosition(0.72f * size.width, 0.3f * size.height);
            addChild(guideHand.get(), kHandZ);
        }
    }
}

// Moves a running tutorial on by changing the picture that createguide put up. Each kind checks
// the saved steps and the level, so a call that comes too early, too late or on another level
// changes nothing.
void GameLayer::showguide(int kind)
{
    if (!guidesAllowed) {
        return;
    }
    const int level = saved("Mode_1_lv");
    if (kind == 2 && saved("guide11") == 1 && saved("guide12") == 0 && level == 2) {
        // With no picture left to change, the hand is not shown either.
        if (!hintPicture) {
            return;
        }
        hintPicture->setSpriteFrame("guide4.png");
        guideHand = NewPlayerGuide::createWithInfo(6);
        if (guideHand && skillButtons[0]) {
            guideHand->setPosition(skillButtons[0]->getPositionX() + 50, skillButtons[0]->getPositionY() - 100);
            addChild(guideHand.get(), kSkillHandZ);
        }
    } else if (kind == 3 && saved("guide03") == 0 && level == 1) {
        // The step is taken with or without its picture: the next ones wait for it.
        DataSave::getInstance().changeGameData("guide03", 1);
        if (!hintPicture) {
            return;
        }
        hintPicture->setSpriteFrame("guide3.png");
        // The delayed callback keeps its own reference to this picture and compares it with the
        // member, so a newer picture put there within the 2 s is not dropped by mistake.
        eng::RefPtr<eng::Sprite> shown = hintPicture;
        hintPicture->runAction(eng::Sequence::create(eng::DelayTime::create(kHintHideDelay),
                                                     eng::CallFunc::create([this, shown] {
                                                         if (hintPicture == shown) {
                                                             hintPicture = nullptr;
                                                         }
                                                     }),
                                                     eng::RemoveSelf::create())
                                   .get());
    }
}

// Takes away the hand alone. The picture has to stay, because showguide changes it for the next
// step right after the hand has gone.
void GameLayer::removeguide()
{
    if (guideHand) {
        guideHand->removeFromParent();
        guideHand = nullptr;
    }
}

// Clearing the member also tells showguide that there is no picture left to change.
void GameLayer::removeHintPicture()
{
    if (hintPicture) {
        hintPicture->removeFromParent();
        hintPicture = nullptr;
    }
}

void GameLayer::createguidetreat()
{
    // Too late once the battle is lost (the defeat overlay is coming) or over.
    if (!guidesAllowed || !player || player->isDead() || resultOverlay) {
        return;
    }
    const eng::Size size = eng::Director::getInstance().getVisibleSize();
    // An earlier hint is removed first, so asking twice does not leave two pictures or two hands
    // behind.
    removeguidetreat();
    treatPicture = eng::Sprite::createWithSpriteFrameName("guide13.png");
    if (treatPicture) {
        treatPicture->setPosition(0.5f * size.width, 0.8f * size.height);
        addChild(treatPicture.get(), kHintZ);
    }
    treatHand = NewPlayerGuide::createWithInfo(5);
    if (treatHand && diamondBtn) {
        // The place is measured within the diamond button, the hand's parent, so the hand follows
        // the button and not the screen.
        treatHand->setPosition(28, 23);
        diamondBtn->addChild(treatHand.get(), kHandZ);
    }
    // Asked for under the pause overlay's slide: it shows once the overlay has gone.
    refreshTreatHint();
}

// Each part is checked on its own, so this also works when the hint is absent or only half of it
// could be made. It serves the first heal, the end of the battle and the rebuilding of the hint.
void GameLayer::removeguidetreat()
{
    if (treatPicture) {
        treatPicture->removeFromParent();
        treatPicture = nullptr;
    }
    if (treatHand) {
        treatHand->removeFromParent();
        treatHand = nullptr;
    }
}
