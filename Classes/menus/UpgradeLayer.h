#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/CurrencyBar.h"
#include "panels/PanelHost.h"

class SkillLayer;
class WeaponLayer;
class ShopLayer;
class SettingLayer;
class NewPlayerGuide;

// The upgrade hub between the level list and the battle: coin and diamond counters, the skills
// and weapons tabs, the shop and settings, back to the main menu and the start button. During
// the first-time tutorial it shows the hub's steps: a hint picture, a spotlight on the button
// to press next over a dark cover, and a pointing hand, moved on by the panels' events.
//
// The skill and weapon panels sit in the layout root (z 5); they reach the hub as their
// grandparent through UpgradeHost, as does a shop opened here (tag 1).
//
// Entering the hub during the tutorial first brings its flags back to a whole step
// (TutorialCheckpoint.h), and the button a step points at always works: the start button under
// its spotlight, the weapon tab under its own. When the coins do not reach the gun the weapon
// step asks for, the step points at the start button instead.
//
// Every step's hint names the button it points at by the button's own label, and a step that
// is done takes its hint and pointer with it. The hint box goes beside the button and the
// pointer, never over them, where it covers the fewest other buttons and texts.
class UpgradeLayer : public eng::Layer, public UpgradeHost {
public:
    static constexpr int kTag = 12806;
    static constexpr float kFade = 0.5f;
    enum Tab { kSkillTab = 1, kWeaponTab = 2 };

    static eng::RefPtr<UpgradeLayer> create();
    bool init() override;
    // Layouts, handlers, counters, the tutorial sheets and the first tutorial step.
    void initBackGround();

    // "Coin" into "Upgrade_Text_Money", "Diamond" into "Upgrade_Text_Gold".
    void updatemoney() override;
    // Runs the first tutorial step whose condition holds, and only that one.
    void showguide() override;
    // Takes away the current pointing hand.
    void removeguide() override;

    // Button handlers.
    // Start: the battle of the level chosen in DataManager fades in (not every tutorial step
    // allows it).
    void godie(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void changeskill(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void weapon(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void showshop(eng::Ref* sender, eng::ui::Widget::TouchEventType type) override;
    void showsetting(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Back to a main menu without the loading cover, once the tutorial is over.
    void TurnBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    int getActiveTab() const { return activeTab; }
    eng::Node* getLayoutRoot() const { return layoutRoot.get(); }
    SkillLayer* getSkillPanel() const { return skillPanel.get(); }
    WeaponLayer* getWeaponPanel() const { return weaponPanel.get(); }
    ShopLayer* getShopPanel() const { return shopPanel.get(); }
    SettingLayer* getSettingPanel() const { return settingPanel.get(); }
    eng::ui::Button* getButton(const std::string& name) const;
    // Tutorial nodes; null when not showing.
    eng::Sprite* getHint() const { return hint.get(); }
    NewPlayerGuide* getHand() const { return hand.get(); }
    eng::Sprite* getDarkCover() const { return darkCover.get(); }
    eng::Sprite* getStartSpotlight() const { return startSpotlight.get(); }
    eng::Sprite* getWeaponSpotlight() const { return weaponSpotlight.get(); }
    // The tutorial step shown last (1 to 9), 0 before any.
    int getGuideStep() const { return guideStep; }
    // The control the current step points at; null when none.
    eng::Node* getGuideTarget() const { return guideTarget.get(); }
    // The hint box's place on the screen (design units); empty while no hint shows.
    eng::Rect getHintRect() const;
    // Where a node's content lies on the screen (the box around its four corners).
    static eng::Rect screenRect(const eng::Node* node);

protected:
    ~UpgradeLayer() override;

private:
    void attachHint(const char* frame);
    void showHintFrame(const char* frame);
    void addHand(int kind, float x, float y, float rotation);
    void addStartSpotlight();
    void addWeaponSpotlight();
    void addDarkCover();
    void removeDarkCover();
    bool startAllowed() const;
    bool startShown() const;
    // The weapon step's gun is neither owned nor affordable.
    bool tutorialGunOutOfReach() const;
    void goOnWithoutTutorialGun();
    // The control the current step points at; null when none.
    eng::Node* stepTarget() const;
    eng::Node* tutorialGunButton(const char* name) const;
    eng::Node* skillPanelButton(const char* name) const;
    // Puts the hint box beside the step's target and pointer.
    void placeHint();
    void removeWeaponSpotlight();

    eng::Size visibleSize;
    int activeTab = kSkillTab;
    eng::RefPtr<eng::Node> layoutRoot;
    eng::RefPtr<eng::Node> buttonLayout;
    eng::RefPtr<SkillLayer> skillPanel;
    eng::RefPtr<WeaponLayer> weaponPanel;
    eng::RefPtr<ShopLayer> shopPanel;
    eng::RefPtr<SettingLayer> settingPanel;
    eng::RefPtr<eng::ui::Button> backButton, weaponButton, settingButton, skillButton, startButton;
    CurrencyBar currency;

    eng::RefPtr<eng::Sprite> hint;
    eng::RefPtr<NewPlayerGuide> hand;
    eng::RefPtr<eng::Sprite> darkCover;
    eng::RefPtr<eng::Sprite> startSpotlight;
    eng::RefPtr<eng::Sprite> weaponSpotlight;
    int guideStep = 0;
    eng::RefPtr<eng::Node> guideTarget;
};
