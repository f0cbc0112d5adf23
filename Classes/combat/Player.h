#pragma once

#include <functional>
#include <vector>

#include "collision/Collider.h"
#include "combat/Gun.h"
#include "engine/base/Ref.h"
#include "engine/input/Event.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"

// The shooter at the bottom centre of the battle: turns towards the finger and fires the gun it
// holds. It owns the battle's touch controls (aim, fire, the three skill buttons and the aim
// marker of the two aimed skills), the five gun slots, health, the skill cooldowns with their
// fill animations, recoil and the hit flash, and both ends of a battle that start here: death
// (the lose overlay) and the touch that opens the win overlay after victory.
//
// Its parent is the battle layer: bullets, skill areas, the aim marker and the cooldown pieces
// are added to getParent(). What it needs from the battle layer beyond that goes through
// BattleHooks, which the battle layer sets right after creating it; an unset hook does nothing.
class Player : public Collider, public GunHolder {
public:
    static constexpr int kSlots = 5;
    static constexpr int kCastSkills = 3;
    static constexpr int kSkills = 11;
    static constexpr int kWinOverlay = 2;
    static constexpr int kLoseOverlay = 3;

    // Calls into the battle layer.
    struct BattleHooks {
        // Rewrites the coin and diamond texts from the saved game.
        std::function<void()> ReFreshTextNumber;
        // Whether tutorial hints may show (no story running).
        std::function<bool()> guidesAllowed;
        // Removes the tutorial pointer.
        std::function<void()> removeguide;
        // Shows tutorial hint of the given kind.
        std::function<void(int)> showguide;
        // Removes the tutorial text picture.
        std::function<void()> removeHintPicture;
        // Places the heal hint.
        std::function<void()> createguidetreat;
        // Sets the cooldown bar of skill 1-3 to a percentage.
        std::function<void(int skill, float percent)> setSkillColdBar;
        // Makes the result overlay of the kind (2 win, 3 lose), handed the battle layer and,
        // for a win, graded by hpPercent; the shooter adds it to the battle layer. Null = none.
        std::function<eng::RefPtr<eng::Node>(int kind, float hpPercent)> createResultOverlay;
        // The battle is won and the shooter now takes every touch: whatever still covers the
        // battle from before (a pause overlay on its way in) goes.
        std::function<void()> battleOver;
    };

    Player() = default;

    // The arguments are accepted and ignored. Null when the collider cannot be made.
    static eng::RefPtr<Player> createWithLevel(float a, int b, int c, float d, float e, float f, float g, float h);
    // The arguments are ignored; always true.
    bool initWithEveryInfo(int a, int b, int c, float d, float e, float f, float g, float h);
    // Skill effects, health, skill levels and cooldowns from the progress rules and saved game.
    void initSkillinfo();
    // The five slots from the equipped weapons (-1 = empty).
    void SetGunsInfo();
    void SetGunsInfo(const int numbers[kSlots]);
    void SetGunsInfo(int g0, int g1, int g2, int g3, int g4);
    // The battle layer's health bar; the percentage of health is written to it every frame.
    void SetHpBar(eng::ui::LoadingBar* bar) { hpBar = bar; }
    // The cooldown display pieces, added to the battle layer; call once after adding the shooter.
    void initSkillCDSprite();
    void SetHeadAnim();
    void touchListen();

    // The body picture for an aim angle: turned to a side beyond 30 degrees either way.
    static const char* bodyFrameFor(float angle);

    // Touch handlers; StartFire always claims the touch.
    bool StartFire(eng::Touch* touch, eng::Event* event);
    void MoveFireDir(eng::Touch* touch, eng::Event* event);
    void StopFire(eng::Touch* touch, eng::Event* event);

    // Weapon button of slot 0-4: plays the change sound and, for a filled slot, re-arms the gun.
    void ChangeGun(int slot);
    // Damage from a zombie; at 0 health the next update ends the battle.
    void BeAttack(float damage);
    // Heals by amount, up to maxHp.
    void Recover(float amount);
    // Recoil by distance pixels; ignored while one is running.
    void FireShake(float distance) override;
    // The battle's coin display, through the battle's hooks.
    void refreshCurrency() override;
    // Cooldown display of skill 1-3 at percent 0-100 (0 or 100 = ready hint shown).
    void playCDAnim(int skill, float percent);
    void update(float dt) override;

    // After victory: the shooter's controls stop and it covers the screen as a modal node, so
    // that the next touch anywhere opens the win overlay (once). Other listeners (the HUD's,
    // the back key's) stay; they hear nothing while a screen covers them.
    void setVicListener();
    bool ShowResult(eng::Touch* touch, eng::Event* event);
    void ShowResultmove(eng::Touch* touch, eng::Event* event) {}

    void setBattleHooks(BattleHooks h) { hooks = std::move(h); }
    BattleHooks& getBattleHooks() { return hooks; }

    // The wave spawner clears this at victory.
    void setCanFire(bool on) { canFire = on; }
    bool getCanFire() const { return canFire; }
    bool isFireHeld() const { return fireHeld; }
    bool isDead() const { return dead; }
    float getHp() const { return hp; }
    float getMaxHp() const { return maxHp; }
    float getAimAngle() const { return aimAngle; }
    Gun* getGun() const { return gun.get(); }
    int getCurrentSlot() const { return currentSlot; }
    // Gun number of slot 0-4; -1 when empty or out of range.
    int getSlotGun(int slot) const { return slot >= 0 && slot < kSlots ? guns[slot] : -1; }
    const int* getGuns() const { return guns; }
    eng::Sprite* getHead() const { return head.get(); }
    eng::Sprite* getBody() const { return body.get(); }
    eng::ui::LoadingBar* getHpBar() const { return hpBar.get(); }
    bool isSkill1Armed() const { return skill1Armed; }
    bool isSkill2Armed() const { return skill2Armed; }
    bool isAimMarkerShown() const { return aimMarkerShown; }
    eng::Sprite* getAimMarker() const { return aimMarker.get(); }
    eng::Vec2 getLastTouch() const { return lastTouch; }
    // Skill 1-3; false / 0 out of range.
    bool isSkillCooling(int skill) const { return validCast(skill) && skillCooling[skill - 1]; }
    float getSkillElapsed(int skill) const { return validCast(skill) ? skillElapsed[skill - 1] : 0.0f; }
    int getSkillCD(int skill) const { return validCast(skill) ? skillCD[skill - 1] : 0; }
    int getSkillLevel(int skill) const { return validCast(skill) ? skillLevel[skill - 1] : 0; }
    // Skill 1-11; 0 out of range.
    float getSkillEffect(int skill) const { return skill >= 1 && skill <= kSkills ? skillEffect[skill - 1] : 0.0f; }
    int getResultShown() const { return resultShown; }
    bool isShaking() const { return shaking; }
    eng::Sprite* getSkillFill(int skill) const { return validCast(skill) ? skillFill[skill - 1].get() : nullptr; }
    eng::Sprite* getSkillStar(int skill) const { return validCast(skill) ? skillStar[skill - 1].get() : nullptr; }
    eng::Sprite* getSkillReady(int skill) const { return validCast(skill) ? skillReady[skill - 1].get() : nullptr; }

protected:
    ~Player() override = default;

private:
    static bool validCast(int skill) { return skill >= 1 && skill <= kCastSkills; }
    // Aim angle towards a screen point, stored and handed to the gun.
    float aimAt(eng::Vec2 location);
    // Skill 7-11 bonuses onto the freshly initialised gun.
    void applySkillsToGun();
    void castSkill3();
    void removeAimMarker();
    bool isAimTouch(const eng::Touch* touch) const { return aimTouchDown && touch->getId() == aimTouch; }
    void setAimTouch(const eng::Touch* touch)
    {
        aimTouchDown = true;
        aimTouch = touch->getId();
    }
    // Forgets a finger that fired; true when it was one.
    bool dropFireTouch(int id);
    // The last firing finger is up: after the release delay fire stops, unless a finger
    // pressed the field again meanwhile.
    void scheduleFireStop();
    // A finger's touch ended (StopFire) or was cancelled: the fire and aim rules of both.
    void endFireTouch(eng::Touch* touch, bool cancelled);
    // The aiming finger let go at a point with the marker up: calls off, leaves waiting or casts
    // the armed skill.
    void endAim(eng::Vec2 at);
    // Adds to the battle layer; does nothing without one.
    void addToBattle(eng::Node* node, int z);
    bool hookGuidesAllowed() const { return hooks.guidesAllowed && hooks.guidesAllowed(); }
    void openResult(int kind, float hpPercent);

    BattleHooks hooks;

    bool fireHeld = false;
    // Fingers (touch ids) that pressed the field to fire and are down now: fire lasts while
    // one of them is.
    std::vector<int> fireTouches;
    // The finger that aims the armed skill: the one that armed it, or, when that one let go
    // with the skill still armed, the next finger to go down. Only it moves the marker and
    // casts. Meaningless while aimTouchDown is false.
    bool aimTouchDown = false;
    int aimTouch = 0;
    bool canFire = false;
    bool skill1Armed = false;
    bool skill2Armed = false;
    bool aimMarkerShown = false;
    eng::RefPtr<eng::Sprite> aimMarker;
    eng::Vec2 lastTouch;
    bool skillCooling[kCastSkills] = {};
    int skillCD[kCastSkills] = {};
    float skillElapsed[kCastSkills] = {};
    bool treatHintShown = false;
    float skillEffect[kSkills] = {};
    int guns[kSlots] = {-1, -1, -1, -1, -1};
    int currentSlot = 0;
    float maxHp = 0;
    float hp = 0;
    eng::RefPtr<eng::EventListenerTouchOneByOne> touchListener;
    bool shaking = false;
    eng::RefPtr<eng::Sprite> head;
    eng::RefPtr<eng::Sprite> body;
    float aimAngle = 0;
    eng::RefPtr<Gun> gun;
    bool dead = false;
    eng::Size visibleSize;
    eng::RefPtr<eng::ui::LoadingBar> hpBar;
    int resultShown = 0;
    eng::RefPtr<eng::Sprite> skillFill[kCastSkills];
    eng::RefPtr<eng::Sprite> skillStar[kCastSkills];
    eng::RefPtr<eng::Sprite> skillReady[kCastSkills];
    int skillLevel[kCastSkills] = {};
};
