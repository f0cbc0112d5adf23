#pragma once

#include <functional>
#include <utility>

#include "battle/JumpLayer.h"
#include "battle/NewPlayerGuide.h"
#include "combat/ComboShow.h"
#include "combat/Player.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "panels/PanelHost.h"

class EnemyCreator;
class MapLoader;
class StoryLayer;

// The battle screen: the heads-up display from its layout, the shooter, the level map with its
// waves, the combo counter and, on a story level, the story overlay. It owns the weapon switch,
// the pause, heal, shop and exit controls, and places the tutorial hints of the battle.
//
// Every screen over the battle (story, pause and result overlays, shop, exit dialog) is modal,
// so the HUD and the shooter hear nothing while one shows; at most one of each kind is open. The
// pause overlay and the shop each hold their own pause of the director.
class GameLayer : public eng::Layer, public BattleHost, public BattleOverlayHost {
public:
    static constexpr int kSlots = Player::kSlots;

    static eng::RefPtr<GameLayer> create();
    bool init() override;

    // Builds the currency shop that the HUD's coin and diamond buttons open. The scene holding
    // the battle gives it (the shop is one of the menus' panels); without one the buttons open
    // nothing, logged. The battle tags the shop kShopTag, the shop's code for "opened by the
    // battle".
    using ShopMaker = std::function<eng::RefPtr<eng::Layer>()>;
    void setShopMaker(ShopMaker make) { shopMaker = std::move(make); }
    static constexpr int kShopTag = 2;

    // The HUD layout and its widgets.
    void InitStutioUI();
    // A map or level outside the game (nothing chosen yet) becomes map 1 level 1, logged.
    void useKnownLevel();
    // Loads the battle's sprite sheets and the muzzle-flash animations.
    void loadSheets();

    eng::ui::LoadingBar* getHpBar() const { return hpBar.get(); }
    eng::ui::LoadingBar* getEnemyBar() const { return enemyBar.get(); }
    // The wave spawner of the level map; null without a map.
    EnemyCreator* getEnemyCreator() const;

    // Writes the saved diamonds and coins into the HUD.
    void ReFreshTextNumber() override;
    // Gun pictures of the five slots (-1 = empty: its button is disabled).
    void SetGunImage(const int guns[kSlots]);
    // Raises the picture of slot 0-4 and moves the highlight under it.
    void selectSlot(int slot);

    void CallBack_WeapenChangeBtn01(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void CallBack_WeapenChangeBtn02(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void CallBack_WeapenChangeBtn03(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void CallBack_WeapenChangeBtn04(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void CallBack_WeapenChangeBtn05(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void CallBack_PauseBtn(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // The game was interrupted (sent to the background, or the window lost the focus): the pause
    // overlay opens, quietly, unless something already covers the battle.
    void pauseForInterruption();
    void CallBack_DiamondBtn(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void CallBack_BinkBtn(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Exit dialog buttons; they act on the first touch event.
    void exitConfim(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void exitCancle(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // The back key opens the exit dialog (once).
    void onKeyReleased(eng::KeyCode key, eng::Event* event);
    void touchListen();

    // Tutorial hints; they do nothing while guidesAllowed is false.
    void createguide();
    void showguide(int kind);
    void removeguide();
    void removeHintPicture();
    void createguidetreat();
    void removeguidetreat();

    void update(float dt) override;

    // The pause overlay has faded out: the pause button works again.
    void pauseOverlayGone(JumpLayer* overlay) override;
    // Keeps an open exit dialog the screen that takes touches after another opened under it.
    void raiseExitDialog() override;
    void disablePauseButton() override;
    // Everything of the battle goes (the battle is left for another scene).
    void clearBattle() override { removeAllChildren(); }
    // Won or lost (or no shooter): no pause overlay opens any more.
    bool battleDecided() const;
    JumpLayer* getPauseOverlay() const { return pauseOverlay.get(); }
    JumpLayer* getResultOverlay() const { return resultOverlay.get(); }
    eng::Layer* getShop() const { return shopLayer.get(); }

    bool getGuidesAllowed() const { return guidesAllowed; }
    void setGuidesAllowed(bool on) { guidesAllowed = on; }
    bool isGuideCreated() const { return guideCreated; }

    Player* getPlayer() const { return player.get(); }
    MapLoader* getMapLoader() const { return mapLoader.get(); }
    ComboShow* getComboShow() const { return comboShow.get(); }
    StoryLayer* getStoryLayer() const { return storyLayer.get(); }
    eng::Node* getUiRoot() const { return uiRoot.get(); }
    eng::ui::Button* getPauseBtn() const { return pauseBtn.get(); }
    eng::ui::Button* getDiamondBtn() const { return diamondBtn.get(); }
    eng::ui::Button* getGoldAddBtn() const { return goldAddBtn.get(); }
    eng::ui::Button* getDiamondAddBtn() const { return diamondAddBtn.get(); }
    eng::ui::Button* getWeaponButton(int slot) const { return validSlot(slot) ? weaponButtons[slot].get() : nullptr; }
    eng::ui::ImageView* getGunImage(int slot) const { return validSlot(slot) ? gunImages[slot].get() : nullptr; }
    eng::Node* getSelectedMarker() const { return selectedMarker.get(); }
    eng::ui::LoadingBar* getSkillColdBar(int skill) const
    {
        return skill >= 1 && skill <= 3 ? skillColdBars[skill - 1].get() : nullptr;
    }
    eng::ui::Text* getDiamondText() const { return diamondText.get(); }
    eng::ui::Text* getCoinText() const { return coinText.get(); }
    int getCurrentSlot() const { return currentSlot; }
    int getLevelIndex() const { return levelIndex; }
    bool isExitDialogOpen() const { return exitDialogOpen; }
    eng::Node* getExitDialog() const { return exitDialog.get(); }
    eng::Sprite* getHintPicture() const { return hintPicture.get(); }
    NewPlayerGuide* getGuideHand() const { return guideHand.get(); }
    eng::Sprite* getTreatPicture() const { return treatPicture.get(); }
    NewPlayerGuide* getTreatHand() const { return treatHand.get(); }

    static constexpr int kMaps = 5;
    static constexpr int kLevelsPerMap = 6;
    // Gun pictures rest at this height; the selected one is raised.
    static constexpr float kGunRestY = 33;
    static constexpr float kGunRaisedY = 52;
    // Two diamonds heal this much.
    static constexpr int kHealCost = 2;
    static constexpr float kHealAmount = 200;

protected:
    ~GameLayer() override;

private:
    // The pause overlay over the battle, its button disabled until it goes.
    void openPauseOverlay();
    static bool validSlot(int slot) { return slot >= 0 && slot < kSlots; }
    // Fades out a pause overlay that is showing (the battle has been decided under it).
    void closePauseOverlay();
    // True while the battle's shop shows.
    bool shopShowing() const;
    // The heal hint is never drawn over a screen that covers the battle.
    void refreshTreatHint();
    void weaponPressed(int slot, eng::ui::Widget::TouchEventType type);
    // The shooter's calls into this layer.
    Player::BattleHooks makeHooks();
    eng::RefPtr<eng::Node> makeResultOverlay(int kind, float hpPercent);

    eng::RefPtr<eng::Node> uiRoot;
    eng::RefPtr<Player> player;
    eng::RefPtr<eng::Sprite> playerBase;
    eng::RefPtr<MapLoader> mapLoader;
    eng::RefPtr<ComboShow> comboShow;
    eng::RefPtr<StoryLayer> storyLayer;
    eng::RefPtr<eng::ui::Button> diamondBtn;
    eng::RefPtr<eng::ui::Button> goldAddBtn;
    eng::RefPtr<eng::ui::Button> diamondAddBtn;
    eng::RefPtr<eng::ui::Button> pauseBtn;
    eng::RefPtr<eng::ui::Button> weaponButtons[kSlots];
    eng::RefPtr<eng::ui::ImageView> gunImages[kSlots];
    eng::RefPtr<eng::Node> selectedMarker;
    eng::RefPtr<eng::ui::LoadingBar> hpBar;
    eng::RefPtr<eng::ui::LoadingBar> enemyBar;
    eng::RefPtr<eng::ui::LoadingBar> skillColdBars[3];
    eng::RefPtr<eng::ui::Widget> skillButtons[3];
    eng::RefPtr<eng::ui::Widget> skillImages[3];
    eng::RefPtr<eng::ui::Text> diamondText;
    eng::RefPtr<eng::ui::Text> coinText;
    // The values the counters show (-1 before the first refresh).
    int shownCoins = -1;
    int shownDiamonds = -1;
    int currentSlot = 0;
    int levelIndex = 0;
    int storyStep = 1;
    bool guidesAllowed = false;
    bool guideCreated = false;
    eng::RefPtr<eng::Node> exitDialog;
    bool exitDialogOpen = false;
    eng::RefPtr<eng::EventListenerKeyboard> keyListener;
    eng::RefPtr<eng::Sprite> hintPicture;
    eng::RefPtr<NewPlayerGuide> guideHand;
    eng::RefPtr<eng::Sprite> treatPicture;
    eng::RefPtr<NewPlayerGuide> treatHand;
    eng::RefPtr<JumpLayer> pauseOverlay;
    eng::RefPtr<JumpLayer> resultOverlay;
    ShopMaker shopMaker;
    eng::RefPtr<eng::Layer> shopLayer;
};
