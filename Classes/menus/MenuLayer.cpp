/*
 * Builds the main menu and decides which page or panel may open over it. init repairs the tutorial
 * state, sets up background, button bar and time request, then adds the map table; the reply, or a
 * timer if none comes, sets the date and leads to decideSignIn, which acts once. Two flags keep
 * panels apart: oped for the mode list, missions, lucky draw and gift popup, settingoped for
 * settings and shop. pageState tells the back button where it stands, and the saved "guide" values
 * hold back buttons and place the hint and pointer during the tutorial.
 */
#include "menus/MenuLayer.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>

#include "analytics/Tracker.h"
#include "battle/NewPlayerGuide.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "data/OwnedGunList.h"
#include "data/WeaponList.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LayoutReader.h"
#include "menus/DailyDate.h"
#include "menus/LayoutLookup.h"
#include "menus/LevelLayer.h"
#include "menus/LuckyLayer.h"
#include "menus/MapLayer.h"
#include "menus/MissionLayer.h"
#include "menus/ModeLayer.h"
#include "menus/ModeProgress.h"
#include "menus/SettingLayer.h"
#include "menus/ShopLayer.h"
#include "menus/SignLayer.h"
#include "menus/TutorialCheckpoint.h"
#include "menus/WeaponLayer.h"
#include "services/Audio.h"
#include "services/SceneChain.h"
#include "services/TimeSource.h"
#include "services/jniTest.h"

namespace {

using TouchType = eng::ui::Widget::TouchEventType;

// Prefix of this screen's log lines, and the name passed to the layout lookups.
constexpr const char* kScreen = "MenuLayer";
constexpr int kClickSound = 2;

constexpr int kBackgroundZ = -2;
constexpr int kMapZ = 5;
// Over the map table, under the level list and every panel (they cover the bar: it takes no
// touch while one of them shows, so it must not look as if it did).
constexpr int kButtonBarZ = 6;
constexpr int kLevelZ = 7;
constexpr int kPanelZ = 15;
constexpr int kShopZ = 25;
constexpr int kSignZ = 25;
constexpr int kSettingZ = 30;
constexpr int kModeZ = 41;
constexpr int kPointerZ = 100;
// The popup and the hint share this order, above the pages, the panels and the tutorial pointer;
// the exit dialog goes higher still, so it can cover a popup left open.
constexpr int kGiftZ = 1000;
constexpr int kHintZ = 1000;
constexpr int kExitZ = 1100;

constexpr int kTimeRequestTag = 1;
// Names the waiting timer so that decideSignIn can cancel it once the day is settled.
constexpr const char* kTimeReplyWaitKey = "menu.timeReplyWait";
// The guns of the gift pack.
constexpr int kGiftGuns[] = {3012, 3013, 3015};

const char* const kTutorialSheets[] = {"btn_Effect.plist", "jt_Effect.plist", "shou_Effect.plist", "bowen_Effect.plist",
                                       "guide.plist"};

// Tutorial steps are saved as numbers, and the checks below read 0 as a step not yet done.
int saved(const char* key)
{
    return DataSave::getInstance().loadGameData(key);
}

void click()
{
    Audio::getInstance()->playUIsound(kClickSound);
}

// The position is the button's centre, given in the coordinates of the node it is added to. The
// type applies to the three pictures together: separate files or frames of a loaded sheet.
eng::RefPtr<eng::ui::Button> popupButton(const std::string& normal, const std::string& pressed,
                                         const std::string& disabled, eng::ui::TextureResType type, eng::Vec2 at)
{
    auto button = eng::ui::Button::create(normal, pressed, disabled, type);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(at);
    return button;
}

} // namespace

eng::RefPtr<MenuLayer> MenuLayer::create()
{
    return eng::makeRef<MenuLayer>();
}

MenuLayer::~MenuLayer() = default;

bool MenuLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    eng::Director& director = eng::Director::getInstance();
    visibleSize = director.getVisibleSize();
    director.setContentScaleFactor(1.0f);
    // A tutorial step left half done (a battle lost, the game quit) starts again whole.
    repairTutorialCheckpoint(false);
    // Follows the repair because it reads the saved tutorial steps to choose what to show.
    initBackGround();
    creatmap();

    // The sign-in waits for the day: the reply decides it, or the device's clock if none comes.
    scheduleOnce(
        [this](float) {
            // A reply that came in time has already decided, and its date must not be replaced by
            // the device's. Otherwise the order is the same as for a reply: set the date, check
            // it, then decide.
            if (!signInDecided) {
                DataManager& data = DataManager::getInstance();
                data.setDeviceDate(std::string(kScreen) + ": no time reply yet");
                data.checkTime();
                decideSignIn();
            }
        },
        kTimeReplyWait, kTimeReplyWaitKey);
    return true;
}

void MenuLayer::decideSignIn()
{
    // The reply and the timer both end here and the first one wins. A reply after the timer still
    // sets the date, but opens no second sign-in.
    if (signInDecided) {
        return;
    }
    signInDecided = true;
    unschedule(kTimeReplyWaitKey);
    // During the tutorial the missions step opens it.
    if (saved("guide") != 0 && SignLayer::rewardWaits(dailyDate()) && !signInShowing()) {
        addChild(SignLayer::create(), kSignZ);
    }
    // The new day may have cleared the kills the tutorial's mission counted.
    showMissionsHint();
}

// Looks at the layer's direct children, and a hidden panel does not count as showing. Callers use
// it so that a second sign-in is not laid over the first.
bool MenuLayer::signInShowing() const
{
    for (const auto& child : getChildren()) {
        if (dynamic_cast<SignLayer*>(child.get()) != nullptr && child->isVisible()) {
            return true;
        }
    }
    return false;
}

void MenuLayer::showMissionsHint()
{
    // Once the missions step is done the hint belongs to the sign-in.
    if (saved("guide21") != 0) {
        return;
    }
    // Brings the hint in line with the reward, so it can be called repeatedly: a waiting reward
    // without a hint adds sprite and pointer, a hint without a reward removes both, and the other
    // two cases change nothing. It runs while the menu is built and again when the day is decided.
    const bool waits = MissionLayer::tutorialRewardWaits();
    if (waits && !guideSprite) {
        guideSprite = eng::Sprite::createWithSpriteFrameName("guide11.png");
        guideSprite->setPosition(visibleSize.width * 0.5f, visibleSize.height * 0.8f);
        addChild(guideSprite, kHintZ);
        guidePointer = addPointer(visibleSize.width * 0.1f, visibleSize.height * 0.3f);
    } else if (!waits && guideSprite) {
        // The hint promises a reward: without one it goes, and the maps stay open to earn it.
        ENG_LOGI("%s: the tutorial's mission is not ready; its hint goes", kScreen);
        guideSprite->removeFromParent();
        // Cleared as well as removed, because a set guideSprite is what tells the next call that
        // the hint is showing.
        guideSprite = nullptr;
        if (guidePointer) {
            guidePointer->removeFromParent();
            guidePointer = nullptr;
        }
    }
}

void MenuLayer::initBackGround()
{
    // The panel flags are shared statics that outlive a menu. One left set by an earlier menu
    // would keep the buttons and the map table from responding here.
    oped = false;
    settingoped = false;
    exitDialogOpen = false;

    httpRequest("", kTimeRequestTag);

    // Loaded before showMissionsHint below, which builds its sprite from a cached frame name. A
    // finished tutorial skips the sheets.
    if (saved("guide") == 0) {
        for (const char* sheet : kTutorialSheets) {
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        }
    }

    background = eng::ui::LayoutReader::createNodeWithFile("Menu/MenuScene.csb");
    addChild(background, kBackgroundZ);
    buttonBar = eng::ui::LayoutReader::createNodeWithFile("Menu/MenuLayer.csb");
    addChild(buttonBar, kButtonBarZ);

    taskButton = barButton(buttonBar, "Button_Task", kScreen, [this](eng::Ref* s, TouchType t) { showmission(s, t); });
    luckyButton = barButton(buttonBar, "Button_Lucky", kScreen, [this](eng::Ref* s, TouchType t) { showlucky(s, t); });
    // Found without a handler at first; it gets one below only if the pack is still on offer, and
    // is hidden otherwise.
    giftButton = barButton(buttonBar, "Button_Gift", kScreen);
    settingButton =
        barButton(buttonBar, "Button_Setting", kScreen, [this](eng::Ref* s, TouchType t) { showsetting(s, t); });
    backButton = barButton(buttonBar, "Button_Back", kScreen, [this](eng::Ref* s, TouchType t) { TurnBack(s, t); });
    if (giftOnOffer()) {
        if (giftButton) {
            giftButton->addTouchEventListener([this](eng::Ref* s, TouchType t) { creatGift(s, t); });
        }
    } else {
        hideGiftButton();
    }

    // The coin and diamond buttons share one handler, so either opens the shop.
    currency.attach(buttonBar, {"Button_Money", "Text_Money", "Button_Gold", "Text_Gold"}, kScreen,
                    [this](eng::Ref* s, TouchType t) { showshop(s, t); });
    updatemoney();

    // Tutorial: the next step is the missions button, while its reward waits there.
    showMissionsHint();

    // Registered against this layer, and turned into the exit dialog by onKeyReleased.
    auto keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) { onKeyReleased(key, event); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    analytics::Tracker::event("into_menu", nullptr);
}

void MenuLayer::updatemoney()
{
    currency.show();
}

// The pointer is returned so that a caller can keep it to move or remove later, as the missions
// hint does; FlashMap leaves its own in the layer.
eng::RefPtr<NewPlayerGuide> MenuLayer::addPointer(float x, float y)
{
    auto pointer = NewPlayerGuide::createWithInfo(3);
    pointer->setPosition(x, y);
    addChild(pointer, kPointerZ);
    return pointer;
}

// --- pages ---

void MenuLayer::creatmap()
{
    mapLayer = MapLayer::create();
    if (mapLayer) {
        addChild(mapLayer, kMapZ);
    }
    // Set here rather than by the callers, so that both init and backToMap leave the back button
    // leading out of the menu.
    pageState = kMapPage;
}

void MenuLayer::creatmod()
{
    // Refused while another panel holds the flag. Once the list is open, the same flag keeps
    // missions, lucky draw and gift closed and makes MapLayer ignore taps on a map.
    if (oped) {
        return;
    }
    modeLayer = ModeLayer::create();
    if (modeLayer) {
        addChild(modeLayer, kModeZ);
    }
    // TurnBack has no branch for this page, so the back button does nothing while it is current.
    pageState = kModePage;
    oped = true;
}

void MenuLayer::creatlevel()
{
    // MapLayer saves the chosen map before calling this, so the level list can read it as it is
    // built; the map table hides itself afterwards. Unlike the mode list, this page leaves oped
    // alone.
    levelLayer = LevelLayer::create();
    if (levelLayer) {
        addChild(levelLayer, kLevelZ);
    }
    pageState = kLevelPage;
}

void MenuLayer::FlashMap()
{
    if (saved("guide01") == 0 || saved("guide06") == 0) {
        addPointer(visibleSize.width * 0.52f, visibleSize.height * 0.3f);
    }
    // Reuses the existing table instead of building a new one: it scrolls to the map that the
    // current mode's progress points to, then tints the cards again, since the modes have separate
    // progress.
    int index = mapIndexFor(modeProgress(currentMode()));
    if (mapLayer) {
        mapLayer->MapTableInit(index);
        mapLayer->MapLockInit();
    }
}

// --- tutorial ---

void MenuLayer::showguide()
{
    // Reuses the missions hint for the sign-in step with a new picture and place. Either widget
    // may be absent if no mission reward was waiting, and the step goes on without it.
    if (guideSprite) {
        guideSprite->setSpriteFrame("guide12.png");
        guideSprite->setPosition(visibleSize.width * 0.5f, visibleSize.height * 0.8f);
    }
    if (guidePointer) {
        guidePointer->setPosition(visibleSize.width * 0.3f, visibleSize.height * 0.5f);
    }
    // The tutorial's last step is today's sign-in; with nothing left to take today it ends here.
    if (!SignLayer::rewardWaits(dailyDate())) {
        ENG_LOGI("%s: no sign-in reward is left today; the tutorial ends without it", kScreen);
        // Ends the tutorial at once, since no panel would open to call it later; otherwise "guide"
        // would stay 0 and keep the shop and the lucky draw shut.
        removeguide();
        return;
    }
    if (!signInShowing()) {
        addChild(SignLayer::create(), kSignZ);
    }
}

void MenuLayer::removeguide()
{
    if (guidePointer) {
        guidePointer->removeFromParent();
        guidePointer = nullptr;
    }
    if (guideSprite) {
        guideSprite->removeFromParent();
        guideSprite = nullptr;
    }
    // Marks the whole tutorial as finished, which is what lets showshop and showlucky open their
    // panels.
    DataSave::getInstance().changeGameData("guide", 1);
}

// --- the time request ---

void MenuLayer::httpRequest(const std::string& /*unused*/, int tag)
{
    // The layer is the request's target: it stays alive until the reply has been handled.
    TimeSource::request(
        std::to_string(tag),
        [this](const eng::HttpResponse& response) {
            // The address of the response is passed on for the length of this call, so the handler
            // copies what it needs and keeps no pointer.
            onHttpRequestCompleted(&eng::HttpClient::getInstance(), &response);
        },
        this);
}

void MenuLayer::onHttpRequestCompleted(eng::HttpClient* client, const eng::HttpResponse* response)
{
    (void)client;
    // Nothing is decided here, so the timer from init is still running and will settle the day
    // from the device's clock.
    if (response == nullptr) {
        return;
    }
    ENG_LOGI("request Action Code = %d", std::atoi(response->tag.c_str()));
    ENG_LOGI("response code: %d", static_cast<int>(response->responseCode));
    DataManager& data = DataManager::getInstance();
    // A failed request, a refused text and a good one each set a date, then meet at the same check
    // and decision below, so the sign-in is decided whichever way the reply turns out.
    if (!response->succeeded) {
        ENG_LOGI("response failed");
        ENG_LOGI("error buffer: %s", response->errorBuffer.c_str());
        data.setDeviceDate(std::string(kScreen) + ": the time request failed");
    } else {
        const char* problem = nullptr;
        std::string text = TimeSource::dateTextOf(response->body, &problem);
        if (problem != nullptr) {
            // Refused as it stands: nothing of it is kept.
            data.setDeviceDate(std::string(kScreen) + ": " + problem);
        } else {
            serverDateText = std::move(text);
            data.setDate(serverDateText);
        }
    }
    data.checkTime();
    decideSignIn();
}

// --- gift pack ---

void MenuLayer::creatGift(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::ENDED && !oped) {
        openGiftPopup();
    }
}

void MenuLayer::openGiftPopup()
{
    // Removes a popup that is still there, so at most one exists and the button members always
    // belong to the one on screen.
    closeGiftPopup();
    // The popup covers the menu: its own buttons are all that hear a touch while it shows.
    giftPopup = eng::Node::create();
    giftPopup->setContentSize(visibleSize);
    giftPopup->setModal(true);
    addChild(giftPopup, kGiftZ);
    // The gift pictures are separate files, while the close button's come from a sheet and need
    // their frames in the cache already.
    const auto file = eng::ui::TextureResType::LOCAL;
    const auto frame = eng::ui::TextureResType::PLIST;
    giftBackground =
        popupButton("Resourse/BG_Gift.png", "Resourse/BG_Gift.png", "Resourse/BG_Gift.png", file, {640, 320});
    giftBuy =
        popupButton("Resourse/Button_Buy.png", "Resourse/Button_Buy.png", "Resourse/Button_Buy.png", file, {640, 135});
    giftClose =
        popupButton("Menu_Button_Close.png", "Menu_Button_Closeun.png", "Menu_Button_Close.png", frame, {1050, 550});
    giftBuy->addTouchEventListener([this](eng::Ref* s, TouchType t) { BuyGift(s, t); });
    giftClose->addTouchEventListener([this](eng::Ref* s, TouchType t) { CloseGift(s, t); });
    // Ordered below the other two buttons so that it cannot cover them. These numbers count only
    // among the popup's own children.
    giftPopup->addChild(giftBackground, kGiftZ);
    giftPopup->addChild(giftBuy, kGiftZ + 1);
    giftPopup->addChild(giftClose, kGiftZ + 1);
    oped = true;
}

// Leaves oped to the caller, because openGiftPopup also uses it just before raising the flag.
void MenuLayer::closeGiftPopup()
{
    for (auto* b : {&giftBackground, &giftBuy, &giftClose}) {
        *b = nullptr;
    }
    if (giftPopup) {
        // The local reference keeps the node alive through both calls, while the cleared member
        // already says that no popup is open.
        eng::RefPtr<eng::Node> popup = giftPopup;
        giftPopup = nullptr;
        popup->setModal(false);
        popup->removeFromParent();
    }
}

void MenuLayer::hideGiftButton()
{
    if (giftButton) {
        // Hidden and disabled together, so that the spot takes no press either.
        giftButton->setVisible(false);
        giftButton->setEnabled(false);
    }
}

void MenuLayer::CloseGift(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::ENDED) {
        closeGiftPopup();
        oped = false;
    }
}

void MenuLayer::BuyGift(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::ENDED) {
        GetGift();
    }
}

bool MenuLayer::giftOnOffer()
{
    auto& store = eng::KeyValueStore::getInstance();
    // The default is true: a player with no saved flag is offered the pack, and false means it was
    // taken.
    if (!store.getBoolForKey("gift", true)) {
        return false;
    }
    // The flag and its backup can both be lost; the pack's guns in the player's list still tell
    // that it was taken, so it is not offered (and paid) twice.
    const auto& owned = OwnedGunList::forFile(kOwnListName).guns();
    // The pack counts as taken only when every gun in it is owned. With 3012 alone, as after an
    // interrupted grant, it is still offered.
    const bool taken = std::all_of(std::begin(kGiftGuns), std::end(kGiftGuns), [&owned](int gun) {
        return std::any_of(owned.begin(), owned.end(), [gun](const OwnedGun& g) { return g.id == gun; });
    });
    if (taken) {
        ENG_LOGI("MenuLayer: the \"gift\" flag was lost but the pack's guns are owned; it is not offered again");
        // Writes the lost flag back, so the next menu can answer from it without searching the gun
        // list.
        store.setBoolForKey("gift", false);
    }
    return !taken;
}

void MenuLayer::GetGift()
{
    // The guns first, then the currencies, then the flag: a pack is marked taken only once all
    // it gives is kept, so an interruption can at worst offer it again, never lose it.
    for (int gun : kGiftGuns) {
        if (!GetGun(gun)) {
            ENG_LOGE("MenuLayer::GetGift: gun %d could not be granted; the gift pack stays on offer", gun);
            // Stops before any currency is paid or the flag is written; the popup stays open and
            // oped stays set, so the player can press again or close it.
            return;
        }
    }
    DataSave& save = DataSave::getInstance();
    save.changeGameData("Diamond", save.loadGameData("Diamond") + kGiftDiamonds);
    save.changeGameData("Coin", save.loadGameData("Coin") + kGiftCoins);
    // Runs after both balances are saved, since the counters show the saved amounts.
    updatemoney();
    hideGiftButton();
    eng::KeyValueStore::getInstance().setBoolForKey("gift", false);
    closeGiftPopup();
    oped = false;
}

bool MenuLayer::GetGun(int gun)
{
    return addGunToOwnList(gun, kOwnListName);
}

// --- button bar ---

void MenuLayer::showmission(eng::Ref* /*sender*/, TouchType type)
{
    // The bar's buttons share this pattern: the sound comes on the press, while the panel opens on
    // the release if the flags and the tutorial allow it.
    if (type == TouchType::BEGAN) {
        click();
    } else if (type == TouchType::ENDED && !oped && !settingoped && saved("guide20") != 0) {
        missionLayer = MissionLayer::create();
        addChild(missionLayer, kPanelZ);
        oped = true;
        // Moves the tutorial pointer onto the opened panel for the missions step, which lasts
        // while guide20 is 1 and guide21 is still 0.
        if (guidePointer && saved("guide20") == 1 && saved("guide21") == 0) {
            guidePointer->setPosition(visibleSize.width * 0.7f, visibleSize.height * 0.46f);
        }
    }
}

void MenuLayer::showlucky(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::BEGAN) {
        click();
    } else if (type == TouchType::ENDED && !oped && !settingoped && saved("guide") != 0) {
        luckyLayer = LuckyLayer::create();
        addChild(luckyLayer, kPanelZ);
        oped = true;
    }
}

void MenuLayer::showsetting(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::BEGAN) {
        click();
    } else if (type == TouchType::ENDED && !settingoped) {
        // Unlike missions and the lucky draw, this does not look at oped, so settings may open
        // over another panel; the higher order places them on top.
        settingLayer = SettingLayer::create();
        addChild(settingLayer, kSettingZ);
        settingoped = true;
    }
}

void MenuLayer::showshop(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::BEGAN) {
        click();
    } else if (type == TouchType::ENDED && !settingoped && saved("guide") != 0) {
        auto shop = ShopLayer::create();
        // Tagged before it is added, so the shop already carries the mark of its opener when it
        // enters the scene.
        shop->setTag(ShopLayer::kFromMenu);
        shopLayer = shop;
        addChild(shop, kShopZ);
        // Shared with the settings panel: while one of the two is open, the other is refused.
        settingoped = true;
    }
}

void MenuLayer::TurnBack(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::BEGAN) {
        click();
        return;
    }
    if (type != TouchType::ENDED) {
        return;
    }
    if (pageState == kMapPage) {
        // Leaving from the map page empties the menu first, then fades to the logo scene.
        removeAllChildren(true);
        auto logo = scene_chain::logo();
        if (logo) {
            eng::Director::getInstance().replaceScene(eng::TransitionFade::create(kFade, logo));
        }
    } else if (pageState == kLevelPage) {
        backToMap();
    }
}

void MenuLayer::backToMap()
{
    if (levelLayer) {
        // The list is closed before the new table is added: its marker pulse stops and its
        // contents go, so nothing of it keeps running behind the map.
        levelLayer->close();
    }
    creatmap();
}

// --- exit dialog ---

void MenuLayer::onKeyReleased(eng::KeyCode key, eng::Event* /*event*/)
{
    if (static_cast<int>(key) != kBackKey) {
        return;
    }
    // The back key again answers the dialog as "stay" does.
    if (exitDialogOpen) {
        // The key works as a switch, so repeated presses cannot stack dialogs: the first opens
        // one, the second closes it, the third opens a new one.
        closeExitDialog();
        return;
    }
    exitDialog = eng::ui::LayoutReader::createNodeWithFile("Menu/ExitLayer.csb");
    // Over whatever panel shows, the dialog alone hears touches.
    exitDialog->setModal(true);
    eng::Node* frame = exitDialog->getChildByName("ExitBG");
    if (frame == nullptr) {
        ENG_LOGE("%s: the layout has no node \"ExitBG\"", kScreen);
    }
    if (auto* yes = findInLayout<eng::ui::Button>(frame, "Button_Confim", kScreen)) {
        yes->addTouchEventListener([this](eng::Ref* s, TouchType t) { exitConfim(s, t); });
    }
    if (auto* no = findInLayout<eng::ui::Button>(frame, "Button_Cancle", kScreen)) {
        no->addTouchEventListener([this](eng::Ref* s, TouchType t) { exitCancle(s, t); });
    }
    // Added at the menu's highest order, so it shows above the gift popup (1000) as well as the
    // panels.
    addChild(exitDialog, kExitZ);
    exitDialogOpen = true;
}

void MenuLayer::exitConfim(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::ENDED) {
        // Tracking is ended first, while the app is certain to be still running; the exit call
        // comes after it.
        analytics::Tracker::end();
        jniTest::create()->JavaExit();
    }
}

void MenuLayer::exitCancle(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::ENDED) {
        closeExitDialog();
    }
}

void MenuLayer::closeExitDialog()
{
    if (exitDialog) {
        // Same pattern as closeGiftPopup: the member is cleared first, and the local reference
        // holds the dialog until it is no longer modal and has left the scene.
        eng::RefPtr<eng::Node> dialog = exitDialog;
        exitDialog = nullptr;
        dialog->setModal(false);
        dialog->removeFromParent();
    }
    exitDialogOpen = false;
}

eng::ui::Button* MenuLayer::getButton(const std::string& name) const
{
    // Searches the bar's direct children. The result is null before the bar is built, for an
    // unknown name, and for a node that is not a button.
    return buttonBar ? dynamic_cast<eng::ui::Button*>(buttonBar->getChildByName(name)) : nullptr;
}
