/*
 * Turns touches into aim, gunfire and three castable skills, and carries the shooter's health to
 * the end of the battle. A finger outside the bottom strip aims and sets fireHeld, which update()
 * passes to the gun each frame; a finger on a skill button arms or casts. Lifted and cancelled
 * touches meet in endFireTouch(), which tells firing fingers from the one that aims a skill.
 * Cooldowns run in update(), and resultShown lets only one result open, be it from death or from
 * the victory listener. The shooter must be in the battle layer before pieces are added through
 * addToBattle().
 */
#include "combat/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "analytics/Tracker.h"
#include "collision/ColliderManager.h"
#include "combat/SkillCollider.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/math/Color.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrameCache.h"
#include "services/Audio.h"

namespace {

constexpr const char* kShapePicture = "GameBG/ColliderBg.png";
const eng::Vec2 kHome{640, 38};
const eng::Vec2 kAnchor{0.5f, 0.3f};
const eng::Vec2 kGunPlace{0, 100};
const eng::Vec2 kHeadPlace{-5, 30};
const eng::Vec2 kBodyPlace{0, 30};
const eng::Vec2 kOffScreen{-500, -500};

// The button strip along the bottom edge and the three skill buttons in it (bounds inclusive).
constexpr float kStripBottom = 15;
constexpr float kStripTop = 130;
struct Span {
    float from;
    float to;
    bool holds(float v) const { return v >= from && v <= to; }
};
// The gaps belong to no button: x = 150 lies between 135 and 170, so a touch there neither arms a
// skill nor fires.
constexpr Span kSkillButtons[Player::kCastSkills] = {{20, 135}, {170, 290}, {320, 445}};

// Skill 3's four strips, bottom to top, each drawn under the one before.
struct Strip {
    float y;
    int z;
};
constexpr Strip kStrips[4] = {{150, 8}, {300, 7}, {450, 6}, {600, 5}};
constexpr float kStripSpacing = 0.3f;

constexpr int kSkillAreaZ = 5;
constexpr int kMarkerZ = 5;
constexpr int kResultZ = 100;
constexpr float kTurnTime = 0.05f;
constexpr float kFireReleaseDelay = 0.1f; // fire goes on this long after the last firing finger lifts
constexpr int kFireStopTag = 0x4652;      // the pending stop of a release
constexpr float kGuideDelay = 2.0f;

constexpr float kBodyTurn = 30; // beyond this aim the body picture turns to that side
constexpr float kHitDrop = 2;
constexpr float kHitFlash = 0.08f;
const eng::Color3B kHitColor{255, 0, 0};
constexpr float kShakeStep = 0.05f;
constexpr float kHealHintShare = 0.8f; // the heal hint comes once health falls to this share

// Cooldown display: the fill rises over kFillRise from kFillBase as the skill recharges.
constexpr float kFillBase = 7;
constexpr float kFillRise = 77;
constexpr float kFillX[Player::kCastSkills] = {86.6f, 231.8f, 374.3f};
const eng::Vec2 kReadyPlace[Player::kCastSkills] = {{86.65f, 46}, {231.84f, 46}, {374.33f, 46}};
constexpr const char* kFillAnim[Player::kCastSkills] = {"jinengfxh%d.png", "jinengfxl%d.png", "jinengfxh%d.png"};
constexpr const char* kFillFirst[Player::kCastSkills] = {"jinengfxl1.png", "jinengfxh1.png", "jinengfxl1.png"};
constexpr const char* kReadyAnim[Player::kCastSkills] = {"JNtishi%d.png", "JNtishiL%d.png", "JNtishi%d.png"};
constexpr const char* kReadyFirst[Player::kCastSkills] = {"JNtishi1.png", "JNtishiL1.png", "JNtishi1.png"};
constexpr int kFillFrames = 3;
constexpr int kStarFrames = 13;
constexpr int kReadyFrames = 12;
constexpr float kFillFrameTime = 0.1f;
constexpr float kStarFrameTime = 0.05f;
constexpr int kFillZ = 11;
constexpr int kCoverZ = 12;
constexpr int kReadyZ = 13;

constexpr int kHeadFrames = 8;
constexpr float kHeadFrameTime = 0.07f;

std::string format(const char* fmt, int n)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

eng::RefPtr<eng::Action> loopForever(const char* fmt, int first, int last, float delay)
{
    auto anim = eng::Animation::createWithFrameNames(fmt, first, last, delay);
    return eng::RepeatForever::create(eng::Animate::create(anim.get()).get());
}

bool inStrip(eng::Vec2 at)
{
    return at.y >= kStripBottom && at.y <= kStripTop;
}

// The skill button (1-3) under a point, 0 for none.
int skillButtonAt(eng::Vec2 at)
{
    if (!inStrip(at)) {
        return 0;
    }
    for (int k = 0; k < Player::kCastSkills; ++k) {
        if (kSkillButtons[k].holds(at.x)) {
            return k + 1;
        }
    }
    return 0;
}

int saved(const char* key)
{
    return DataSave::getInstance().loadGameData(key);
}

bool enginePaused()
{
    return eng::Director::getInstance().isPaused();
}

} // namespace

// Positive angles are to the left, and an aim of exactly 30 or -30 keeps the middle picture.
const char* Player::bodyFrameFor(float angle)
{
    if (angle < -kBodyTurn) {
        return "Char_Body_Right.png";
    }
    if (angle > kBodyTurn) {
        return "Char_Body_Left.png";
    }
    return "Char_Body_Mid.png";
}

// The arguments are ignored: health, skills and guns come from the saved progress read in
// initWithEveryInfo().
eng::RefPtr<Player> Player::createWithLevel(float, int, int, float, float, float, float, float)
{
    eng::RefPtr<Player> p(new Player());
    if (!p->initWithPoint(kShapePicture, {-100, -100}, {-100, 100}, {100, 100}, {100, -100}, tagPlayer, false)) {
        return nullptr;
    }
    if (!p->initWithEveryInfo(0, 0, 0, 0, 0, 0, 0, 0)) {
        return nullptr;
    }
    return p;
}

bool Player::initWithEveryInfo(int, int, int, float, float, float, float, float)
{
    // Skill effects have to be read before the gun is made, because applySkillsToGun() uses them
    // further down.
    initSkillinfo();
    canFire = true;
    resultShown = 0;
    fireHeld = skill1Armed = skill2Armed = aimMarkerShown = false;
    fireTouches.clear();
    aimTouchDown = false;
    treatHintShown = shaking = dead = false;
    aimAngle = 0;
    visibleSize = eng::Director::getInstance().getVisibleSize();
    setAnchorPoint(kAnchor);
    setPosition(kHome);
    // The shooter's own picture is an invisible carrier: the hit tint has to reach the head,
    // body and gun to be seen.
    setCascadeColorEnabled(true);
    // The callbacks use gun, which is made further down, so no touch may be delivered before this
    // method is done.
    touchListen();
    SetGunsInfo();

    currentSlot = 0;
    // The first slot that is not -1 gives the starting gun: {-1, 3002, 3005, -1, -1} starts with
    // slot 1.
    for (int i = 0; i < kSlots; ++i) {
        if (guns[i] != -1) {
            currentSlot = i;
            break;
        }
    }
    gun = Gun::createWithGunNum(guns[currentSlot], this);
    if (gun) {
        addChild(gun.get(), -1);
        gun->setPosition(kGunPlace);
        applySkillsToGun();
    } else {
        ENG_LOGE("Player::initWithEveryInfo: the gun %d could not be made", guns[currentSlot]);
        return false;
    }

    head = eng::Sprite::createWithSpriteFrameName("Char_Tou1.png");
    addChild(head.get(), 1);
    head->setPosition(kHeadPlace);
    body = eng::Sprite::createWithSpriteFrameName("Char_Body_Mid.png");
    addChild(body.get(), 0);
    body->setPosition(kBodyPlace);
    SetHeadAnim();

    hpBar = nullptr;
    // The battle layer makes the shooter before any zombie is registered, so this offer is
    // dropped by the manager; it is kept for the order of things the battle relies on.
    ColliderManager::getInstance()->addTrigger(this);
    scheduleUpdate();
    return true;
}

void Player::initSkillinfo()
{
    auto& progress = DataManager::getInstance();
    for (int k = 1; k <= kSkills; ++k) {
        skillEffect[k - 1] = static_cast<float>(progress.GetSkillEffect(k));
    }
    // Array places are one below the skill numbers, so this is the effect of skill 4. The battle
    // starts at full health.
    maxHp = hp = skillEffect[3];
    for (int k = 1; k <= kCastSkills; ++k) {
        skillLevel[k - 1] = DataSave::getInstance().loadGameData(format("Skill_%d", k), 0);
        skillCD[k - 1] = progress.GetSkillCD(k);
        skillCooling[k - 1] = false;
        skillElapsed[k - 1] = 0;
    }
}

void Player::SetGunsInfo()
{
    std::vector<int> equipped = DataSave::getInstance().ReadEquipedWeapons();
    for (int i = 0; i < kSlots; ++i) {
        // Slots past the end of the saved list get -1, the value that ChangeGun() takes as empty.
        guns[i] = i < static_cast<int>(equipped.size()) ? equipped[i] : -1;
    }
}

void Player::SetGunsInfo(const int numbers[kSlots])
{
    // Only the slot table changes; the gun in hand stays as it is until ChangeGun().
    std::copy(numbers, numbers + kSlots, guns);
}

void Player::SetGunsInfo(int g0, int g1, int g2, int g3, int g4)
{
    const int numbers[kSlots] = {g0, g1, g2, g3, g4};
    SetGunsInfo(numbers);
}

// Has to follow each initWithGunNum() exactly once: that call restores the table values, and
// applying the skills twice would compound the attack and rate bonuses.
void Player::applySkillsToGun()
{
    // Attack, fire rate, critical, pierce, stun: skills 10, 8, 7, 11, 9.
    gun->addPlayerInfoToGun(skillEffect[9], skillEffect[7], skillEffect[6], skillEffect[10], skillEffect[8]);
}

void Player::SetHeadAnim()
{
    head->runAction(loopForever("Char_Tou%d.png", 0, kHeadFrames - 1, kHeadFrameTime).get());
}

void Player::touchListen()
{
    touchListener = eng::EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so other listeners can still receive the same touch.
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return StartFire(t, e); };
    touchListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { MoveFireDir(t, e); };
    touchListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { StopFire(t, e); };
    // A finger taken away (a screen opening, the focus lost) was not lifted by the player: it
    // stops the gun like a lift but casts nothing, and an armed skill waits for the next finger.
    touchListener->onTouchCancelled = [this](eng::Touch* t, eng::Event*) { endFireTouch(t, true); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener.get(), this);
}

// Pieces are added beside the shooter and not under it, so its turn, shake and hit tint leave them
// alone.
void Player::addToBattle(eng::Node* node, int z)
{
    if (!getParent()) {
        ENG_LOGW("Player: not in a battle layer; a piece of the battle is dropped");
        return;
    }
    getParent()->addChild(node, z);
}

float Player::aimAt(eng::Vec2 location)
{
    eng::Vec2 from = getPosition();
    // From (640, 38) a touch at (340, 338) gives atan2(300, -300) = 135 degrees, so the aim is 45:
    // up is 0 and left is positive. The gun's cone test measures zombies in the same way.
    aimAngle = eng::radiansToDegrees(std::atan2(location.y - from.y, location.x - from.x)) - 90.0f;
    gun->SetAngle(aimAngle);
    return aimAngle;
}

bool Player::StartFire(eng::Touch* touch, eng::Event*)
{
    lastTouch = touch->getLocation();
    // True is returned even when nothing is done, so the touch stays claimed and its release still
    // reaches StopFire().
    if (dead || enginePaused()) {
        return true;
    }
    eng::Vec2 at = lastTouch;
    // Taking over the aim does not end the method: the same finger can also fire further down,
    // which is why endFireTouch() deals with both roles.
    if ((skill1Armed || skill2Armed) && !aimTouchDown) {
        // The finger that armed the skill let go without casting it: the next one aims it.
        setAimTouch(touch);
    }
    int button = skillButtonAt(at);
    if (button == 1) {
        // A running cooldown or a saved level of 0 leaves the button without effect.
        bool ready = !skillCooling[0] && saved("Skill_1") != 0;
        if (saved("guide") != 0) {
            if (ready) {
                skill1Armed = true;
                setAimTouch(touch);
            }
        } else {
            // During the tutorial skill 1 waits for the step that introduces it.
            if (ready && saved("guide11") == 1) {
                skill1Armed = true;
                setAimTouch(touch);
            }
            if (saved("guide12") == 0 && saved("Mode_1_lv") == 2) {
                if (hooks.removeguide) {
                    hooks.removeguide();
                }
                if (hooks.removeHintPicture) {
                    hooks.removeHintPicture();
                }
                // Saving the flag makes this clean-up happen once.
                DataSave::getInstance().changeGameData("guide12", 1);
            }
        }
    } else if (button == 2) {
        if (!skillCooling[1] && saved("Skill_2") != 0) {
            skill2Armed = true;
            setAimTouch(touch);
        }
    } else if (button == 3) {
        // Skill 3 needs no aim, so it is cast by the press itself and is never armed.
        if (!skillCooling[2] && saved("Skill_3") != 0) {
            castSkill3();
        }
    } else if (!inStrip(at)) {
        float angle = aimAt(at);
        // Engine rotation runs against the aim angle, hence the minus.
        auto turn = eng::RotateTo::create(kTurnTime, -angle);
        if (gun->GetGunNum() == Gun::kShellLauncher) {
            // The shell is fired when the turn ends 0.05 s later, so the touch is kept referenced
            // until then and the shell goes to the location it reports at that moment. This finger
            // never enters fireTouches, so its lift schedules no stop.
            eng::RefPtr<eng::Touch> finger(touch);
            runAction(eng::Sequence::create(
                          turn, eng::CallFunc::create([this, finger]() { gun->Fire(finger->getLocation()); }))
                          .get());
        } else {
            // Each finger id is listed once, so one lift is enough to remove it.
            if (std::find(fireTouches.begin(), fireTouches.end(), touch->getId()) == fireTouches.end()) {
                fireTouches.push_back(touch->getId());
            }
            // Pressed again within the release delay: the fire goes on.
            stopActionByTag(kFireStopTag);
            // Every firing finger may be gone (lifted, or cancelled by a screen opening) before
            // the turn ends: then the gun does not start.
            runAction(eng::Sequence::create(turn, eng::CallFunc::create([this]() {
                                                // fireHeld is only the wish to fire; update() hands
                                                // it on to the gun.
                                                if (gun->GetAuto() == 1 && !fireTouches.empty()) {
                                                    fireHeld = true;
                                                }
                                            }))
                          .get());
        }
    }

    // The first step of the tutorial is taken only when its hint can follow: taken earlier (a
    // story on screen), the next step would never come.
    if (saved("guide02") == 0 && saved("Mode_1_lv") == 1 && hookGuidesAllowed()) {
        // Saved before the delay starts, so further touches in the next 2 s do not queue the same
        // hint again.
        DataSave::getInstance().changeGameData("guide02", 1);
        runAction(eng::Sequence::create(eng::DelayTime::create(kGuideDelay), eng::CallFunc::create([this]() {
                                            if (hooks.removeguide) {
                                                hooks.removeguide();
                                            }
                                            if (hooks.showguide) {
                                                hooks.showguide(3);
                                            }
                                        }))
                      .get());
    }
    return true;
}

void Player::castSkill3()
{
    // The strips appear at 0, 0.3, 0.6 and 0.9 s, from y = 150 up to y = 600. The damage is read
    // once, so all four carry the same value.
    eng::RefVector<eng::FiniteTimeAction> plan;
    float damage = skillEffect[2];
    for (size_t i = 0; i < std::size(kStrips); ++i) {
        if (i > 0) {
            plan.emplace_back(eng::DelayTime::create(kStripSpacing));
        }
        Strip strip = kStrips[i];
        plan.emplace_back(eng::CallFunc::create([this, strip, damage]() {
            auto area = SkillCollider::createWithInfo(3, damage, false);
            area->setPosition({kHome.x, strip.y});
            addToBattle(area.get(), strip.z);
        }));
    }
    runAction(eng::Sequence::create(plan).get());
    // Cooling starts with the cast and not after the last strip, so a second press cannot start an
    // overlapping row.
    skillCooling[2] = true;
}

void Player::MoveFireDir(eng::Touch* touch, eng::Event*)
{
    lastTouch = touch->getLocation();
    if (dead || enginePaused()) {
        return;
    }
    bool armed = skill1Armed || skill2Armed;
    // With no skill armed the finger's id is not looked at, so a finger that began on the button
    // strip can turn the shooter too.
    if (!armed) {
        float angle = aimAt(lastTouch);
        body->setSpriteFrame(bodyFrameFor(angle));
        setRotation(-angle);
        return;
    }
    // An armed skill follows the finger aiming it; the others neither aim nor move the marker.
    if (!isAimTouch(touch)) {
        return;
    }
    if (aimMarker) {
        aimMarker->setPosition(lastTouch);
        return;
    }
    // The marker comes into being on the aiming finger's first move, so its presence tells
    // endFireTouch() that the finger has really aimed.
    aimMarker = eng::Sprite::create(skill1Armed ? "Aim_01.png" : "Aim_02.png");
    addToBattle(aimMarker.get(), kMarkerZ);
    aimMarkerShown = true;
    auto pulse = eng::Sequence::create(eng::ScaleTo::create(1, 0.9f), eng::ScaleTo::create(1, 1.0f));
    aimMarker->runAction(eng::RepeatForever::create(pulse.get()).get());
    if (!skill1Armed) {
        auto turn = eng::Sequence::create(eng::RotateTo::create(10, 90), eng::RotateBy::create(10, 90));
        aimMarker->runAction(eng::RepeatForever::create(turn.get()).get());
    }
}

void Player::removeAimMarker()
{
    aimMarkerShown = false;
    if (aimMarker) {
        aimMarker->removeFromParentAndCleanup(true);
        // MoveFireDir() and endFireTouch() test this pointer, so it has to be cleared together
        // with the node.
        aimMarker = nullptr;
    }
}

// False for a finger that is not on the firing list, such as one that only pressed a skill button;
// its lift then schedules no stop.
bool Player::dropFireTouch(int id)
{
    auto it = std::find(fireTouches.begin(), fireTouches.end(), id);
    if (it == fireTouches.end()) {
        return false;
    }
    fireTouches.erase(it);
    return true;
}

// With a tap of 0.06 s, fireHeld rises when the turn ends at 0.05 s and the stop falls at 0.16 s;
// the frames between let update() pass the fire on to the gun.
void Player::scheduleFireStop()
{
    // A stop still pending is replaced, so the delay counts from the latest release.
    stopActionByTag(kFireStopTag);
    auto stop = eng::Sequence::create(eng::DelayTime::create(kFireReleaseDelay), eng::CallFunc::create([this]() {
                                          if (!fireTouches.empty()) {
                                              return;
                                          }
                                          fireHeld = false;
                                          // A spread gun still waiting for its timer would
                                          // otherwise let off one more volley after the lift. A
                                          // projectile gun keeps its flag and finishes the burst,
                                          // and Gun lowers the flag at the close.
                                          if (gun->GetGunType() == Gun::kSpreadType) {
                                              gun->SetFire(false);
                                          }
                                      }));
    // The tag sits on the whole sequence, so stopping by tag drops the delay and the call
    // together.
    stop->setTag(kFireStopTag);
    runAction(stop.get());
}

void Player::StopFire(eng::Touch* touch, eng::Event*) { endFireTouch(touch, false); }

void Player::endFireTouch(eng::Touch* touch, bool cancelled)
{
    lastTouch = touch->getLocation();
    // Ended and cancelled alike: a finger that fired stops the gun once no other is down, and
    // only the finger aiming an armed skill calls it off, leaves it waiting or casts it.
    const bool aiming = isAimTouch(touch);
    // Once this is cleared, a skill that stays armed can be taken over by the next finger in
    // StartFire().
    if (aiming) {
        aimTouchDown = false;
    }
    // The order in this test matters: the id has to be removed first, and only then does the list
    // show whether another finger is still firing.
    if (dropFireTouch(touch->getId()) && fireTouches.empty()) {
        scheduleFireStop();
    }
    // A tap without a move has no marker, so it casts nothing and the skill stays armed. A
    // cancelled touch loses its marker but leaves the skill armed as well.
    if (aiming && aimMarker) {
        if (cancelled) {
            removeAimMarker();
        } else {
            endAim(lastTouch);
        }
    }
}

void Player::endAim(eng::Vec2 at)
{
    if (inStrip(at)) {
        // Released on a skill button: that skill is called off. Anywhere else in the strip the
        // armed skill waits on.
        int button = skillButtonAt(at);
        if (button == 1) {
            skill1Armed = false;
            removeAimMarker();
        } else if (button == 2) {
            skill2Armed = false;
            removeAimMarker();
        }
        // After a release in a gap or on button 3 the marker stays in place, and the next finger
        // to aim moves it on.
        return;
    }
    // With both skills armed one release casts skill 1 alone, and skill 2 waits for the next
    // finger.
    if (skill1Armed) {
        if (saved("guide05") == 0 && saved("Mode_1_lv") == 1 && hookGuidesAllowed()) {
            if (hooks.removeHintPicture) {
                hooks.removeHintPicture();
            }
            DataSave::getInstance().changeGameData("guide05", 1);
        }
        auto area = SkillCollider::createWithInfo(1, skillEffect[0], false);
        area->setPosition(at);
        addToBattle(area.get(), kSkillAreaZ);
        skill1Armed = false;
        // Only the flag is set here; update() counts the time and clears it.
        skillCooling[0] = true;
        removeAimMarker();
    } else if (skill2Armed) {
        auto area = SkillCollider::createWithInfo(2, skillEffect[1], true);
        area->setPosition(at);
        addToBattle(area.get(), kSkillAreaZ);
        skill2Armed = false;
        skillCooling[1] = true;
        removeAimMarker();
    }
}

void Player::ChangeGun(int slot)
{
    if (slot < 0 || slot >= kSlots) {
        ENG_LOGW("Player::ChangeGun: slot %d is not 0 to 4; treated as empty", slot);
        Audio::getInstance()->playChangeGun(1);
        return;
    }
    if (guns[slot] == -1) {
        Audio::getInstance()->playChangeGun(1);
        return;
    }
    Audio::getInstance()->playChangeGun(slot);
    // The same Gun object is set up anew, which lowers its firing flag. If fireHeld is still set,
    // update() raises it again, so a held finger goes on firing with the new gun.
    gun->initWithGunNum(guns[slot], this);
    applySkillsToGun();
}

void Player::BeAttack(float damage)
{
    hp -= damage;
    // With a maximum of 200 the hint comes at 160 or less. treatHintShown is tested first, so the
    // saved flags are no longer read once the hint has been given.
    if (!treatHintShown && saved("guideTreat") == 0 && saved("guide") != 0 && hp <= maxHp * kHealHintShare) {
        treatHintShown = true;
        if (hooks.createguidetreat) {
            hooks.createguidetreat();
        }
    }
    if (hp <= 0) {
        hp = 0;
        // Death is only marked here; update() stops the gun, clears the colliders and opens the
        // result on its next run.
        dead = true;
    }
    // The drop and its return are relative moves, so hits that overlap each undo their own 2
    // pixels.
    setPosition(getPosition() - eng::Vec2(0, kHitDrop));
    setColor(kHitColor);
    runAction(eng::Sequence::create(eng::DelayTime::create(kHitFlash), eng::CallFunc::create([this]() {
                                        setPosition(getPosition() + eng::Vec2(0, kHitDrop));
                                        setColor(eng::Color3B::white());
                                    }))
                  .get());
}

void Player::Recover(float amount)
{
    // dead is left alone, so healing cannot undo a fatal hit in the time before update() ends the
    // battle.
    hp = std::min(hp + amount, maxHp);
}

void Player::refreshCurrency()
{
    if (hooks.ReFreshTextNumber) {
        hooks.ReFreshTextNumber();
    }
}

void Player::FireShake(float distance)
{
    // A kick during a running one is ignored, since it would start from a displaced position. A
    // recoil of 1.5 takes the shooter from y = 38 to 36.5 and back to kHome in 0.1 s.
    if (shaking) {
        return;
    }
    shaking = true;
    eng::Vec2 at = getPosition();
    runAction(eng::Sequence::create(eng::MoveTo::create(kShakeStep, {at.x, at.y - distance}),
                                    eng::MoveTo::create(kShakeStep, kHome),
                                    eng::CallFunc::create([this]() { shaking = false; }))
                  .get());
}

void Player::initSkillCDSprite()
{
    // The shooter has to be in the battle layer by now, or addToBattle() drops every piece. The
    // pieces start off screen and playCDAnim() brings them into place.
    for (int k = 0; k < kCastSkills; ++k) {
        skillFill[k] = eng::Sprite::createWithSpriteFrameName(kFillFirst[k]);
        skillFill[k]->setPosition(kOffScreen);
        skillFill[k]->runAction(loopForever(kFillAnim[k], 1, kFillFrames, kFillFrameTime).get());
        addToBattle(skillFill[k].get(), kFillZ);

        skillStar[k] = eng::Sprite::createWithSpriteFrameName("xingfx1.png");
        // Anchored at its top centre, the star hangs down from the point it shares with the fill.
        skillStar[k]->setAnchorPoint({0.5f, 1.0f});
        skillStar[k]->setPosition(kOffScreen);
        skillStar[k]->runAction(loopForever("xingfx%d.png", 1, kStarFrames, kStarFrameTime).get());
        addToBattle(skillStar[k].get(), kFillZ);

        skillReady[k] = eng::Sprite::createWithSpriteFrameName(kReadyFirst[k]);
        skillReady[k]->setPosition(kOffScreen);
        skillReady[k]->runAction(loopForever(kReadyAnim[k], 1, kReadyFrames, kStarFrameTime).get());
        addToBattle(skillReady[k].get(), kReadyZ);
    }
    // The cover is drawn over the fills and stars (11) and under the ready pictures (13).
    auto cover = eng::Sprite::create("BottomCover.png");
    cover->setAnchorPoint({0, 0});
    cover->setPosition({0, 0});
    addToBattle(cover.get(), kCoverZ);
}

void Player::playCDAnim(int skill, float percent)
{
    // The second test covers the time before initSkillCDSprite() has run, so update() may call
    // this from the first frame on.
    if (!validCast(skill) || !skillFill[skill - 1]) {
        return;
    }
    int k = skill - 1;
    if (percent > 0 && percent < 100) {
        skillReady[k]->setPosition(kOffScreen);
        // At 50 percent the height is 50 * 77 / 100 + 7 = 45.5.
        skillFill[k]->setPosition({kFillX[k], percent * kFillRise / 100 + kFillBase});
        skillStar[k]->setPosition(skillFill[k]->getPosition());
        // The fill narrows as it nears the top of the round button.
        float s = percent >= 50 ? (150 - percent) / 100 : 1.0f;
        // The scale has no jump where it starts to shrink: 50 percent gives 1.0, 75 gives 0.75,
        // and just below 100 it is about 0.5.
        skillFill[k]->setScale(s);
        skillStar[k]->setScale(s);
    } else {
        skillFill[k]->setPosition(kOffScreen);
        skillReady[k]->setPosition(kReadyPlace[k]);
    }
}

void Player::openResult(int kind, float hpPercent)
{
    // Both callers raise resultShown in either case, so a result without an overlay is not tried
    // again.
    if (!hooks.createResultOverlay) {
        ENG_LOGW("Player: no result overlay to open (kind %d)", kind);
        return;
    }
    eng::RefPtr<eng::Node> overlay = hooks.createResultOverlay(kind, hpPercent);
    if (overlay) {
        addToBattle(overlay.get(), kResultZ);
    }
}

void Player::update(float dt)
{
    if (dead) {
        // Unscheduling and counting make this block run once; a victory result that is already
        // open keeps it from running.
        if (resultShown == 0) {
            gun->SetFire(false);
            ColliderManager::getInstance()->clearColliderManager();
            unscheduleUpdate();
            openResult(kLoseOverlay, 0);
            ++resultShown;
            auto& progress = DataManager::getInstance();
            char id[32];
            // Mod 1 and level 5 give the id "1_5".
            std::snprintf(id, sizeof id, "%d_%d", progress.GetIntValue("Mod"), progress.NowLevel());
            analytics::Tracker::failLevel(id);
        }
        return;
    }

    if (!enginePaused()) {
        for (int skill = 1; skill <= kCastSkills; ++skill) {
            int k = skill - 1;
            float bar = 0;
            if (skillCooling[k]) {
                // With a cooldown of 10 s, 9.99 s plus a frame of 0.02 s makes 100.1 percent,
                // which playCDAnim() shows as ready; the skill itself is freed one frame later. A
                // cooldown of 0 goes straight to the reset, so the division never meets it.
                if (skillElapsed[k] < static_cast<float>(skillCD[k])) {
                    skillElapsed[k] += dt;
                    bar = skillElapsed[k] / static_cast<float>(skillCD[k]) * 100;
                    playCDAnim(skill, bar);
                } else {
                    skillElapsed[k] = 0;
                    skillCooling[k] = false;
                    continue;
                }
            } else if (skillLevel[k] < 1) {
                // playCDAnim() is not called for a skill without a level, so its pictures stay off
                // screen.
                bar = 0;
            } else {
                bar = 100;
                // In the first tutorial level skill 1 is shown empty until the tutorial gets to it.
                if (skill == 1 && saved("guide") == 0 && saved("Mode_1_lv") == 1) {
                    bar = 0;
                }
                playCDAnim(skill, 100);
            }
            if (hooks.setSkillColdBar) {
                hooks.setSkillColdBar(skill, bar);
            }
        }
    }

    // Repeated on every frame, because the gun lowers its flag after each volley and each finished
    // burst; this is what keeps held fire going.
    if (canFire && fireHeld) {
        gun->SetFire(true);
    }
    if (hpBar) {
        hpBar->setPercent(maxHp > 0 ? hp / maxHp * 100 : 0);
    }
}

void Player::setVicListener()
{
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    if (touchListener) {
        // The firing listener has to be removed before the pointer is replaced, or it would go on
        // receiving touches beside the new one.
        dispatcher.removeEventListener(touchListener.get());
    }
    // The battle is won: a finger still down fires no more (its release goes to the victory), and
    // a burst under way ends here.
    stopActionByTag(kFireStopTag);
    fireTouches.clear();
    fireHeld = false;
    if (gun) {
        gun->SetFire(false);
    }
    touchListener = eng::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return ShowResult(t, e); };
    touchListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { ShowResultmove(t, e); };
    touchListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { ShowResultmove(t, e); };
    touchListener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { ShowResultmove(t, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(touchListener.get(), this);
    // A touch anywhere, the HUD's buttons included, is the one that opens the result.
    setModal(true);
    if (hooks.battleOver) {
        hooks.battleOver();
    }
}

bool Player::ShowResult(eng::Touch*, eng::Event*)
{
    // The count is shared with the death branch of update(), so a touch after a result opens no
    // second one.
    if (resultShown != 0) {
        return true;
    }
    float percent = 0;
    if (hpBar) {
        percent = hpBar->getPercent();
    } else {
        ENG_LOGW("Player::ShowResult: no health bar; the result is graded from 0");
    }
    // With update() stopped, a late fatal hit can no longer open the losing result over this one.
    unscheduleUpdate();
    openResult(kWinOverlay, percent);
    ++resultShown;
    // The overlay covers the battle now.
    setModal(false);
    // The string made by format() lives until the whole call has returned, so the pointer from
    // c_str() stays valid inside it.
    analytics::Tracker::finishLevel(format("%d", DataManager::getInstance().NowLevel()).c_str());
    return true;
}
