#pragma once

#include <string>

#include "engine/input/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/CurrencyBar.h"
#include "menus/MapLayer.h"
#include "menus/MenuGuideHost.h"
#include "panels/PanelHost.h"

class ModeLayer;
class LevelLayer;
class NewPlayerGuide;

// The main menu: background, button bar with the coin and diamond counters, the map, mode and
// level selection pages, and the panels of the daily game opened over them (shop, settings,
// missions, lucky draw, sign-in). It also keeps the one-time gift pack popup, the exit dialog
// of the back key, the menu's tutorial hints and the request for today's date.
//
// The panel flags (MenuLayer::oped, MenuLayer::settingoped, from MenuHost) keep the panels
// from stacking: oped is held by the mode list, the gift popup, the missions and the lucky
// draw; settingoped by the settings and the shop. Both are cleared when a menu is built. Every
// panel, the gift popup and the exit dialog are modal: nothing beneath them hears a touch.
//
// Entering the menu during the tutorial first brings its flags back to a whole step
// (TutorialCheckpoint.h).
class MenuLayer : public eng::Layer, public MenuHost, public MenuGuideHost, public MenuPages {
public:
    static eng::RefPtr<MenuLayer> create();
    // Content and the map table as the first page. The sign-in panel opens on a new day once the
    // tutorial is over, as soon as the time reply has settled the day, or kTimeReplyWait seconds
    // later without one.
    bool init() override;
    // Flags, time request, layouts, handlers, counters, the missions hint, the back key.
    void initBackGround();

    // "Coin" into "Text_Money", "Diamond" into "Text_Gold".
    void updatemoney() override;

    // Page changes: a new map table (z 5), the mode list (z 41, unless oped), a new level list
    // of the chosen map (z 7).
    void creatmap();
    void creatmod() override;
    void creatlevel() override;
    // After a mode was chosen: the map table scrolls to the map the mode's progress opens on.
    void FlashMap() override;

    // The tutorial's missions step is done: the hint moves on and a sign-in panel opens; on a
    // day with no sign-in reward left the tutorial ends at once.
    void showguide() override;
    // The tutorial's sign-in was taken: hint and pointer go and "guide" becomes 1.
    void removeguide() override;

    // Asks for today's date; the tag comes back in the reply. The text is not used.
    void httpRequest(const std::string& unused, int tag);
    // The reply: the date text following the marker goes to DataManager (setDate, checkTime);
    // a failed reply, or one without a date, leaves the day to the device's clock. Then the
    // sign-in is decided. A null response does nothing.
    void onHttpRequestCompleted(eng::HttpClient* client, const eng::HttpResponse* response);

    // The gift pack: 100 diamonds, 200000 coins and three guns, once.
    void GetGift();
    // True while the gift pack has not been taken ("gift" flag, or its guns already owned).
    static bool giftOnOffer();
    // Adds the gun, owned and not equipped, to the owned-gun file unless it is listed.
    // False when the gun could not be added to the owned list (logged there).
    bool GetGun(int gun);

    // Button handlers.
    void showmission(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void showlucky(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void creatGift(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void showsetting(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // The map table goes back to the logo screen, the level list back to the map table.
    void TurnBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // From the level list back to a new map table (the back button, a tap beside the list).
    void backToMap() override;
    void showshop(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void BuyGift(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void CloseGift(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void exitConfim(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void exitCancle(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    // The back key opens the exit dialog (once, whatever else shows); while it shows, the back
    // key closes it as its "stay" button does.
    virtual void onKeyReleased(eng::KeyCode key, eng::Event* event);

    int getPageState() const { return pageState; }
    void setPageState(int page) override { pageState = page; }
    bool isExitDialogOpen() const { return exitDialogOpen; }
    const std::string& getServerDateText() const { return serverDateText; }
    // The pages and panels last opened (null before); they stay children once closed.
    MapLayer* getMapLayer() const { return mapLayer.get(); }
    ModeLayer* getModeLayer() const { return modeLayer.get(); }
    LevelLayer* getLevelLayer() const { return levelLayer.get(); }
    eng::Node* getExitDialog() const { return exitDialog.get(); }
    eng::ui::Button* getButton(const std::string& name) const;
    // The gift popup's background, buy and close buttons; null while it is closed.
    eng::ui::Button* getGiftBuyButton() const { return giftBuy.get(); }
    eng::ui::Button* getGiftCloseButton() const { return giftClose.get(); }
    eng::Sprite* getGuideSprite() const { return guideSprite.get(); }
    NewPlayerGuide* getGuidePointer() const { return guidePointer.get(); }

    static constexpr float kFade = 0.2f;
    // How long the sign-in waits for the time reply before the device's clock settles the day.
    static constexpr float kTimeReplyWait = 3.0f;
    static constexpr int kBackKey = static_cast<int>(eng::KeyCode::Back);
    static constexpr int kGiftDiamonds = 100;
    static constexpr int kGiftCoins = 200000;

protected:
    ~MenuLayer() override;

private:
    void openGiftPopup();
    void closeGiftPopup();
    void hideGiftButton();
    eng::RefPtr<NewPlayerGuide> addPointer(float x, float y);
    // Once per menu, when the day is settled: opens the sign-in when a reward waits today.
    void decideSignIn();
    // The tutorial's missions step: hint and pointer on the missions button while its reward
    // waits, none otherwise.
    void showMissionsHint();
    void closeExitDialog();
    bool signInShowing() const;

    eng::Size visibleSize;
    eng::RefPtr<eng::Node> background;
    eng::RefPtr<eng::Node> buttonBar;
    eng::RefPtr<eng::ui::Button> taskButton, luckyButton, giftButton, settingButton, backButton;
    CurrencyBar currency;

    eng::RefPtr<eng::Layer> shopLayer, settingLayer, missionLayer, luckyLayer;
    eng::RefPtr<MapLayer> mapLayer;
    eng::RefPtr<ModeLayer> modeLayer;
    eng::RefPtr<LevelLayer> levelLayer;
    int pageState = kMapPage;

    bool exitDialogOpen = false;
    eng::RefPtr<eng::Node> exitDialog;
    // The gift popup's three buttons sit in one modal node.
    eng::RefPtr<eng::Node> giftPopup;
    eng::RefPtr<eng::ui::Button> giftBackground, giftBuy, giftClose;
    eng::RefPtr<eng::Sprite> guideSprite;
    eng::RefPtr<NewPlayerGuide> guidePointer;
    std::string serverDateText;
    bool signInDecided = false;
};
