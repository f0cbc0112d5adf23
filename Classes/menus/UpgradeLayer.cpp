/*
 * Runs the upgrade hub: loads its layout, wires the buttons, swaps the skill and weapon panels,
 * opens the shop and the settings, and fades to the battle or the menu. While the saved "guide" is
 * 0 it also leads the tutorial: showguide picks a step from the saved flags, puts up its pointer,
 * spotlight or dark cover, then stores stepTarget's widget and has placeHint find room for the
 * hint picture. A flag must be saved before showguide runs, because the flags decide the step. The
 * layout has to exist before the panels, which are added under layoutRoot.
 */
#include "menus/UpgradeLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/NewPlayerGuide.h"
#include "data/DataSave.h"
#include "data/WeaponList.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "menus/LayoutLookup.h"
#include "menus/SettingLayer.h"
#include "menus/ShopLayer.h"
#include "menus/SkillLayer.h"
#include "menus/TutorialCheckpoint.h"
#include "menus/WeaponLayer.h"
#include "services/Audio.h"
#include "services/SceneChain.h"

namespace {

using TouchType = eng::ui::Widget::TouchEventType;

constexpr const char* kScreen = "UpgradeLayer";
constexpr int kClickSound = 2;
constexpr int kPanelZ = 5;
// These three order children of the hub itself, where layoutRoot sits at -2, so the cover darkens
// the layout and both panels while spotlights, pointers and the hint stay bright above it. kPanelZ
// counts inside layoutRoot.
constexpr int kDarkZ = 98;
constexpr int kSpotlightZ = 99;
constexpr int kGuideZ = 100;

// Every hand the hub places is drawn a little narrower and shorter than its frames.
constexpr float kHandScaleX = 0.85f;
constexpr float kHandScaleY = 0.95f;
// The start button's place in the layout, where its spotlight copy goes.
const eng::Vec2 kStartAt{1010, 38};
const eng::Vec2 kGoOnAt{78, 42};
const eng::Vec2 kWeaponTabAt{371, 642.2f};
// Scaled this much, the one-pixel cover reaches past every edge of the screen.
constexpr float kCoverScale = 2000;
const eng::Vec2 kCoverAt{600, 600};
// The gun the tutorial's weapon step buys, with coins.
constexpr int kTutorialGun = 3002;
// The hint box stays below the top bar of tabs and counters, this far from what it must not
// cover; a pointer's pictures reach this far around its place.
constexpr float kBarBottom = 640;
constexpr float kHintGap = 8;
constexpr float kPointerReach = 60;

int saved(const char* key)
{
    return DataSave::getInstance().loadGameData(key);
}
void save(const char* key, int value)
{
    DataSave::getInstance().changeGameData(key, value);
}

void click()
{
    Audio::getInstance()->playUIsound(kClickSound);
}

// Open overlap: boxes that only touch do not cover each other.
bool covers(const eng::Rect& a, const eng::Rect& b)
{
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// The smallest box holding both.
eng::Rect unite(const eng::Rect& a, const eng::Rect& b)
{
    const float x0 = std::min(a.getMinX(), b.getMinX());
    const float y0 = std::min(a.getMinY(), b.getMinY());
    return {x0, y0, std::max(a.getMaxX(), b.getMaxX()) - x0, std::max(a.getMaxY(), b.getMaxY()) - y0};
}

// Where a pointer's pictures may be: around its place, whatever its kind and turn.
eng::Rect pointerBox(const eng::Node* pointer)
{
    const eng::Vec2 at = pointer->convertToWorldSpace({0, 0});
    // A pointer at (500, 300) gives the box from (440, 240) to (560, 360).
    return {at.x - kPointerReach, at.y - kPointerReach, 2 * kPointerReach, 2 * kPointerReach};
}

// The shown buttons, texts and pictures under node, as boxes on the screen; backdrops (pictures
// larger than an eighth of the screen) are not counted.
void collectReadables(const eng::Node* node, std::vector<eng::Rect>& out)
{
    // 115200 square units: a 400 by 288 picture is exactly that large and is already left out.
    constexpr float kBackdropArea = 1280.0f * 720.0f / 8;
    // A hidden node ends the walk for its whole branch, so the texts and buttons of the tab that
    // is not open do not count.
    if (!node->isVisible()) {
        return;
    }
    if (dynamic_cast<const eng::ui::Button*>(node) || dynamic_cast<const eng::ui::Text*>(node)) {
        out.push_back(UpgradeLayer::screenRect(node));
    } else if (dynamic_cast<const eng::ui::ImageView*>(node)) {
        const eng::Rect r = UpgradeLayer::screenRect(node);
        if (r.size.width * r.size.height < kBackdropArea) {
            out.push_back(r);
        }
    }
    for (const auto& child : node->getChildren()) {
        collectReadables(child.get(), out);
    }
}

eng::RefPtr<NewPlayerGuide> makeHand(int kind, eng::Vec2 at, float sx, float sy)
{
    auto h = NewPlayerGuide::createWithInfo(kind);
    h->setPosition(at);
    h->setScale(sx, sy);
    return h;
}

} // namespace

eng::RefPtr<UpgradeLayer> UpgradeLayer::create()
{
    return eng::makeRef<UpgradeLayer>();
}

UpgradeLayer::~UpgradeLayer() = default;

bool UpgradeLayer::init()
{
    setTag(kTag);
    if (!eng::Layer::init()) {
        return false;
    }
    eng::Director& director = eng::Director::getInstance();
    visibleSize = director.getVisibleSize();
    director.setContentScaleFactor(1.0f);
    activeTab = kSkillTab;
    // A new hub shows no shop yet, whatever the last one left behind.
    oped = false;
    // A tutorial step left half done (a battle lost, the game quit) starts again whole.
    repairTutorialCheckpoint(false);

    // Needs the repaired flags, since it ends by showing the tutorial's step, and must come before
    // the panels, which are added to the layoutRoot it creates.
    initBackGround();

    skillPanel = SkillLayer::create();
    if (skillPanel) {
        layoutRoot->addChild(skillPanel, kPanelZ);
    }
    weaponPanel = WeaponLayer::create();
    if (weaponPanel) {
        layoutRoot->addChild(weaponPanel, kPanelZ);
        // Matches activeTab, which starts on the skills; both tab handlers do nothing when
        // activeTab already names their tab.
        weaponPanel->setVisible(false);
    }
    // The first step ran before the panels were there: its hint finds its place now.
    guideTarget = stepTarget();
    placeHint();
    return true;
}

void UpgradeLayer::initBackGround()
{
    layoutRoot = eng::ui::LayoutReader::createNodeWithFile("Upgrade/UpgradeScene.csb");
    addChild(layoutRoot, -2);
    buttonLayout = eng::ui::LayoutReader::createNodeWithFile("Upgrade/UpgradeLayer.csb");
    layoutRoot->addChild(buttonLayout, 1);

    auto button = [this](const char* name, eng::ui::Widget::TouchCallback onTouch) {
        return barButton(buttonLayout, name, kScreen, std::move(onTouch));
    };
    backButton = button("Upgrade_Back", [this](eng::Ref* s, TouchType t) { TurnBack(s, t); });
    weaponButton = button("Button_Weapon", [this](eng::Ref* s, TouchType t) { weapon(s, t); });
    settingButton = button("Upgrade_Button_Setting", [this](eng::Ref* s, TouchType t) { showsetting(s, t); });
    skillButton = button("Button_Upgrade", [this](eng::Ref* s, TouchType t) { changeskill(s, t); });
    startButton = button("UpGrade_Button_Con", [this](eng::Ref* s, TouchType t) { godie(s, t); });
    currency.attach(buttonLayout,
                    {"Upgrade_TextBG_Money", "Upgrade_Text_Money", "Upgrade_TextBG_Gold", "Upgrade_Text_Gold"}, kScreen,
                    [this](eng::Ref* s, TouchType t) { showshop(s, t); });
    updatemoney();

    auto& frames = eng::SpriteFrameCache::getInstance();
    if (saved("guide") == 0) {
        for (const char* sheet : {"Resourse/Menu.plist", "btn_Effect.plist", "jt_Effect.plist"}) {
            frames.addSpriteFramesWithFile(sheet);
        }
    }
    // "guide.plist" is loaded by either branch while the tutorial runs. With "guideTreat" 1 and
    // "guide" 0 it comes alone, without the "shou" and "bowen" sheets.
    if (saved("guideTreat") == 0) {
        for (const char* sheet : {"guide.plist", "shou_Effect.plist", "bowen_Effect.plist"}) {
            frames.addSpriteFramesWithFile(sheet);
        }
    } else if (saved("guide") == 0) {
        // The hint pictures live on the heal hint's sheet: the hub's steps need them all the same.
        frames.addSpriteFramesWithFile("guide.plist");
    }
    if (saved("guide") == 0) {
        // Created without a parent; attachHint adds it to the hub when a step first needs it. Once
        // the tutorial is over hint is not created here, so the methods using it test for null.
        hint = eng::Sprite::create("Resourse/touming.png");
        showguide();
    }
}

eng::ui::Button* UpgradeLayer::getButton(const std::string& name) const
{
    return buttonLayout ? dynamic_cast<eng::ui::Button*>(buttonLayout->getChildByName(name)) : nullptr;
}

void UpgradeLayer::updatemoney()
{
    currency.show();
    // Coins spent elsewhere may leave the weapon step's gun out of reach.
    if (guideStep == 4 && !startSpotlight && tutorialGunOutOfReach()) {
        goOnWithoutTutorialGun();
    }
}

// True when the gun is on the list, not owned, and the coins do not exceed its cost: with a cost
// of 2000, 2000 coins are too few and 2001 are enough. A panel not created yet gives false, so the
// normal purchase step is shown.
bool UpgradeLayer::tutorialGunOutOfReach() const
{
    if (!weaponPanel) {
        return false;
    }
    const auto& weapons = weaponPanel->getWeapons();
    // The list is indexed by the distance from the first gun's id. A negative distance becomes a
    // huge size_t and fails the size test; the id is compared as well in case the list has a gap.
    const size_t at = static_cast<size_t>(kTutorialGun - kStartingGun);
    if (at >= weapons.size() || weapons[at]->id != kTutorialGun || isOwned(kTutorialGun, weaponPanel->getOwnedGuns())) {
        return false;
    }
    // A balance equal to the price does not buy the gun.
    return saved("Coin") <= weapons[at]->cost;
}

void UpgradeLayer::goOnWithoutTutorialGun()
{
    ENG_LOGI("%s: the coins do not reach the tutorial's gun %d; the tutorial goes on to the battle without it", kScreen,
             kTutorialGun);
    removeguide();
    showHintFrame("guide10.png");
    addStartSpotlight();
    // Asked after the spotlight is up: at step 4 stepTarget gives the start button when
    // startSpotlight exists and the purchase button otherwise. The spotlight also makes startShown
    // true, which lets godie start the battle.
    guideTarget = stepTarget();
    placeHint();
}

// The widget the current step wants pressed, or null when there is none. The steps inside a panel
// give null until that panel exists, which is why init asks again after creating both.
eng::Node* UpgradeLayer::stepTarget() const
{
    switch (guideStep) {
    case 1:
    case 3:
    case 9:
        return startButton.get();
    case 2:
        return weaponButton.get();
    case 4:
        return startSpotlight ? startButton.get() : tutorialGunButton("Button_Purchase");
    case 5:
        return weaponPanel ? eng::ui::seekByName(weaponPanel->getLayout(), "bagList") : nullptr;
    case 6:
        return tutorialGunButton("Button_Equip");
    case 7:
        return skillPanel ? skillPanel->getSkillButton(4) : nullptr;
    case 8:
        return skillPanelButton("Skill_Buton_Money");
    default:
        return nullptr;
    }
}

eng::Node* UpgradeLayer::tutorialGunButton(const char* name) const
{
    // The list item is looked up by gun id on every call, so the button found belongs to that gun
    // wherever its row stands.
    eng::ui::Widget* item = weaponPanel ? weaponPanel->getItemOfGun(kTutorialGun) : nullptr;
    return item ? item->getChildByName(name) : nullptr;
}

eng::Node* UpgradeLayer::skillPanelButton(const char* name) const
{
    return skillPanel ? eng::ui::seekByName(skillPanel->getLayout(), name) : nullptr;
}

// --- buttons ---

bool UpgradeLayer::startAllowed() const
{
    // During the tutorial the battle starts only where a step sends the player into one.
    return saved("guide") != 0 || (saved("guide01") == 1 && saved("guide02") == 0) ||
           (saved("guide10") == 1 && saved("guide11") == 0);
}

bool UpgradeLayer::startShown() const
{
    // Every step that points at the start button lets it start the battle.
    return startSpotlight != nullptr;
}

void UpgradeLayer::godie(eng::Ref* /*sender*/, TouchType type)
{
    // The press gives the feedback and the release does the work, as in the hub's other handlers.
    // Here the music stops on the press, and just when startAllowed holds.
    if (type == TouchType::BEGAN) {
        if (startAllowed()) {
            Audio::getInstance()->stopBGM();
            click();
        }
        return;
    }
    if (type != TouchType::ENDED) {
        return;
    }
    // The skills step also ends in a battle, with the music left playing.
    if (!startAllowed() && !(saved("guide10") == 1 && saved("guide14") == 1) && !startShown()) {
        return;
    }
    // Touches go off before the scene is replaced, so a second tap during the fade does not ask
    // for another battle.
    if (startButton) {
        startButton->setTouchEnabled(false);
    }
    auto battle = scene_chain::battle();
    if (battle) {
        eng::Director::getInstance().replaceScene(eng::TransitionFade::create(kFade, battle));
    }
}

void UpgradeLayer::changeskill(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::BEGAN) {
        click();
        return;
    }
    if (type != TouchType::ENDED || activeTab == kSkillTab) {
        return;
    }
    // From the moment the tutorial has opened the weapon tab, the way back to the skills is closed
    // until "guide" is no longer 0.
    if (saved("guide") == 0 && saved("guide07") == 1) {
        return;
    }
    if (weaponPanel) {
        weaponPanel->setVisible(false);
    }
    if (skillPanel) {
        skillPanel->setVisible(true);
    }
    activeTab = kSkillTab;
}

void UpgradeLayer::weapon(eng::Ref* /*sender*/, TouchType type)
{
    // Tested before the click sound, so the tab is silent while the shop is up.
    if (oped) {
        return;
    }
    if (type == TouchType::BEGAN) {
        click();
        return;
    }
    if (type != TouchType::ENDED || activeTab == kWeaponTab) {
        return;
    }
    bool tutorial = saved("guide") == 0;
    // The weapon tab opens in the tutorial's weapon part, and whenever a step points at it.
    if (tutorial && !(saved("guide03") == 1 && saved("Mode_1_lv") == 2) && !weaponSpotlight) {
        return;
    }
    if (weaponPanel) {
        weaponPanel->setVisible(true);
    }
    if (skillPanel) {
        skillPanel->setVisible(false);
    }
    activeTab = kWeaponTab;
    // The first opening of this tab in the tutorial moves it on. "guide07" is saved before
    // showguide, which would otherwise choose step 2 again; with "guide08" still 0 it now reaches
    // step 4.
    if (tutorial && saved("guide07") == 0 && saved("guide01") == 1) {
        removeguide();
        save("guide07", 1);
        showguide();
    }
}

void UpgradeLayer::showshop(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::BEGAN) {
        click();
        return;
    }
    // One shop at a time, and none during the tutorial.
    if (type != TouchType::ENDED || oped || saved("guide") == 0) {
        return;
    }
    shopPanel = ShopLayer::create();
    if (!shopPanel) {
        return;
    }
    shopPanel->setTag(ShopLayer::kFromHub);
    layoutRoot->addChild(shopPanel, kPanelZ);
    // Set once the panel is in place: a shop that could not be created leaves the hub usable.
    // While it is set, the weapon, shop and settings buttons open nothing.
    oped = true;
}

void UpgradeLayer::showsetting(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::BEGAN) {
        click();
        return;
    }
    if (type != TouchType::ENDED || oped) {
        return;
    }
    settingPanel = SettingLayer::create();
    if (settingPanel) {
        layoutRoot->addChild(settingPanel, kPanelZ);
    }
}

void UpgradeLayer::TurnBack(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::BEGAN) {
        click();
        return;
    }
    // The tutorial cannot be left through the back button.
    if (type != TouchType::ENDED || saved("guide") == 0) {
        return;
    }
    if (backButton) {
        backButton->setTouchEnabled(false);
    }
    auto menu = scene_chain::menu();
    if (menu) {
        eng::Director::getInstance().replaceScene(eng::TransitionFade::create(kFade, menu));
    }
}

// --- tutorial ---

void UpgradeLayer::attachHint(const char* frame)
{
    if (!hint) {
        return;
    }
    hint->setSpriteFrame(frame);
    // The parent test lets later steps call this again without adding the picture twice.
    if (hint->getParent() == nullptr) {
        addChild(hint, kGuideZ);
    }
}

void UpgradeLayer::showHintFrame(const char* frame)
{
    // Shows only when an earlier step of this hub attached the picture.
    if (hint) {
        hint->setSpriteFrame(frame);
    }
}

void UpgradeLayer::addHand(int kind, float x, float y, float rotation)
{
    // One hand at a time: the previous one goes first. x and y are shares of the visible size, so
    // 0.4 and 0.52 on a 1280 by 720 screen give (512, 374.4).
    removeguide();
    hand = makeHand(kind, {visibleSize.width * x, visibleSize.height * y}, kHandScaleX, kHandScaleY);
    hand->setRotation(rotation);
    addChild(hand, kGuideZ);
}

void UpgradeLayer::addStartSpotlight()
{
    if (startSpotlight) {
        startSpotlight->removeFromParent();
    }
    startSpotlight = eng::Sprite::createWithSpriteFrameName("Menu_Button_Start.png");
    startSpotlight->setAnchorPoint({0, 0});
    startSpotlight->setPosition(kStartAt);
    auto goOn = eng::Sprite::createWithSpriteFrameName("Menu_ButtonSprite_GoOn.png");
    goOn->setAnchorPoint({0, 0});
    goOn->setPosition(kGoOnAt);
    startSpotlight->addChild(goOn);
    // Placed relative to the copy's lower left corner: (1010 - 30, 38 + 55) puts the pointer at
    // (980, 93), left of the button. As a child of the copy it goes away with it.
    startSpotlight->addChild(makeHand(2, {-30, 55}, kHandScaleX, kHandScaleY), kGuideZ);
    addChild(startSpotlight, kSpotlightZ);
}

void UpgradeLayer::addWeaponSpotlight()
{
    if (weaponSpotlight) {
        weaponSpotlight->removeFromParent();
    }
    weaponSpotlight = eng::Sprite::createWithSpriteFrameName("ButtonSprite_Weapon.png");
    weaponSpotlight->setAnchorPoint({0, 0});
    weaponSpotlight->setPosition(kWeaponTabAt);
    weaponSpotlight->addChild(makeHand(1, {95, 35}, 0.75f, 0.38f), kGuideZ);
    addChild(weaponSpotlight, kSpotlightZ);
}

void UpgradeLayer::removeWeaponSpotlight()
{
    if (weaponSpotlight) {
        weaponSpotlight->removeFromParent();
        // The null matters beyond the picture: while weaponSpotlight is set, the weapon handler
        // opens the tab even outside the tutorial's weapon part.
        weaponSpotlight = nullptr;
    }
}

void UpgradeLayer::addDarkCover()
{
    // Steps can follow each other with the cover still up; dropping the old one keeps a single
    // layer.
    removeDarkCover();
    darkCover = eng::Sprite::create("black.png");
    darkCover->setScale(kCoverScale);
    darkCover->setPosition(kCoverAt);
    addChild(darkCover, kDarkZ);
}

void UpgradeLayer::removeDarkCover()
{
    if (darkCover) {
        darkCover->removeFromParent();
        darkCover = nullptr;
    }
}

// Takes away the separate hand alone; spotlights with their own pointers and the dark cover have
// to be removed on their own.
void UpgradeLayer::removeguide()
{
    if (hand) {
        hand->removeFromParent();
        hand = nullptr;
    }
}

// Chooses one step per call: the conditions are tried from the top and the first match wins, so
// their order is part of the rules. When none matches, guideStep keeps its value and the target
// and hint are still refreshed.
void UpgradeLayer::showguide()
{
    if (hint) {
        // The fallback place, (640, 612) on a 1280 by 720 screen; placeHint moves the picture from
        // here when it finds room.
        hint->setPosition(visibleSize.width * 0.5f, visibleSize.height * 0.85f);
    }
    auto is = [](const char* key, int value) { return saved(key) == value; };
    if (is("guide01", 0)) {
        guideStep = 1;
        attachHint("guide1.png");
        addStartSpotlight();
        addDarkCover();
        // With this at 1 and "guide02" at 0 startAllowed holds, so the start button works right
        // after the step appears. If the hub is entered again on mode 1's first level, the
        // checkpoint repair clears it and the step is shown anew.
        save("guide01", 1);
    } else if (is("guide07", 0) && is("guide01", 1)) {
        // Saves nothing itself: the step ends when the weapon handler writes "guide07".
        guideStep = 2;
        attachHint("guide5.png");
        addWeaponSpotlight();
        addDarkCover();
    } else if (is("guide06", 0) && is("guide10", 1) && is("guide09", 1)) {
        guideStep = 3;
        // The gun is in its slot: the equip hint goes, the one for the start button comes.
        showHintFrame("guide10.png");
        addStartSpotlight();
        removeWeaponSpotlight();
        addDarkCover();
        // Keeps this branch from matching on the next call. The battle is open here through
        // "guide10" at 1 while "guide11" is 0.
        save("guide06", 1);
    } else if (is("guide07", 1) && is("guide08", 0)) {
        guideStep = 4;
        // The tab is open: its spotlight and hint go.
        removeWeaponSpotlight();
        removeDarkCover();
        // Decided after the tab's spotlight and the cover are gone. The detour sets its own target
        // and places the hint, hence the return past the shared ending.
        if (tutorialGunOutOfReach()) {
            goOnWithoutTutorialGun();
            return;
        }
        showHintFrame("guide5.2.png");
        addHand(2, 0.4f, 0.52f, 180);
    } else if (is("guide08", 1) && is("guide09", 0)) {
        guideStep = 5;
        showHintFrame("guide6.png");
        addHand(2, 0.47f, 0.33f, 90);
    } else if (is("guide09", 1) && is("guide10", 0)) {
        guideStep = 6;
        showHintFrame("guide7.png");
        addHand(2, 0.4f, 0.52f, 180);
    } else if (is("guide12", 1) && is("guide13", 0)) {
        guideStep = 7;
        // Attached rather than just changed, since this can be the first step a newly opened hub
        // shows, with the picture not yet added.
        attachHint("guide9.png");
        addHand(3, 0.4f, 0.47f, 0);
    } else if (is("guide13", 1) && is("guide14", 0)) {
        guideStep = 8;
        showHintFrame("guide9.2.png");
        addHand(3, 0.72f, 0.02f, 0);
    } else if (is("guide14", 1)) {
        guideStep = 9;
        showHintFrame("guide10.png");
        addStartSpotlight();
        addDarkCover();
    }
    guideTarget = stepTarget();
    placeHint();
}

// Upright box around the node as it stands on the screen. All four corners are converted and their
// extremes taken, so turned or scaled nodes fit too: a 100 by 40 node turned by 90 degrees gives a
// box 40 wide and 100 high.
eng::Rect UpgradeLayer::screenRect(const eng::Node* node)
{
    const eng::Size s = node->getContentSize();
    const eng::Vec2 corners[] = {node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({s.width, 0}),
                                 node->convertToWorldSpace({0, s.height}),
                                 node->convertToWorldSpace({s.width, s.height})};
    eng::Vec2 lo = corners[0];
    eng::Vec2 hi = corners[0];
    for (const eng::Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

eng::Rect UpgradeLayer::getHintRect() const
{
    if (!hint || hint->getParent() == nullptr || !hint->isVisible()) {
        // An empty box stands for a hint that is not on the screen.
        return {};
    }
    return screenRect(hint.get());
}

// Moves the hint next to the step's target. It gathers the boxes that must stay clear, tries
// places around their union, drops those that touch on a clear box, and takes the one covering the
// fewest readable items, then the nearest. It must run after the step's hand, spotlights and
// guideTarget are set, since it reads them all.
void UpgradeLayer::placeHint()
{
    if (!hint || hint->getParent() == nullptr) {
        return;
    }
    // What the box must leave in sight: the target, the pointers and the spotlights.
    std::vector<eng::Rect> keepClear;
    if (guideTarget) {
        keepClear.push_back(screenRect(guideTarget.get()));
    }
    if (hand) {
        keepClear.push_back(pointerBox(hand.get()));
    }
    for (const eng::Sprite* spot : {startSpotlight.get(), weaponSpotlight.get()}) {
        if (spot == nullptr) {
            continue;
        }
        keepClear.push_back(screenRect(spot));
        // A pointer can reach outside its spotlight's own box: the one at (980, 93) extends left
        // to x 920, while the start button's copy begins at 1010. It therefore gets a box of its
        // own.
        for (const auto& child : spot->getChildren()) {
            if (dynamic_cast<const NewPlayerGuide*>(child.get())) {
                keepClear.push_back(pointerBox(child.get()));
            }
        }
    }
    // With nothing to stand beside, the hint keeps its present place.
    if (keepClear.empty()) {
        return;
    }
    eng::Rect around = keepClear.front();
    for (const eng::Rect& r : keepClear) {
        around = unite(around, r);
    }
    // A step whose widget was not found is measured from the middle of everything to be kept
    // clear.
    const eng::Rect target = guideTarget ? screenRect(guideTarget.get()) : around;
    std::vector<eng::Rect> readables;
    if (layoutRoot) {
        // The walk starts at layoutRoot, so the hint, cover, hand and spotlights, which are
        // children of the hub, are not counted as readable.
        collectReadables(layoutRoot.get(), readables);
    }

    const eng::Size box = hint->getContentSize();
    const float halfW = box.width * 0.5f;
    const float halfH = box.height * 0.5f;
    const float top = std::min(kBarBottom, visibleSize.height);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A box 1400 wide on a 1280 screen has halfW 700 and an upper bound of 580, raised
    // to 700.
    auto clampX = [&](float x) { return std::clamp(x, halfW, std::max(halfW, visibleSize.width - halfW)); };
    auto clampY = [&](float y) { return std::clamp(y, halfH, std::max(halfH, top - halfH)); };
    // Beside the target and its pointer on each side, lined up with the target, with either end
    // of what it must leave clear, or with either edge of the screen.
    std::vector<eng::Vec2> candidates;
    const float xs[] = {target.getMidX(), around.getMinX() + halfW, around.getMaxX() - halfW, halfW,
                        visibleSize.width - halfW};
    const float ys[] = {target.getMidY(), around.getMinY() + halfH, around.getMaxY() - halfH, halfH, top - halfH};
    // Candidates are centres of the hint. With the union's top at 300 and a box 100 high, the one
    // above sits at y 300 + 8 + 50 = 358, leaving its lower edge 8 clear of the union. Five x and
    // five y values on two sides each make 20 candidates.
    for (float x : xs) {
        candidates.push_back({x, around.getMaxY() + kHintGap + halfH});
        candidates.push_back({x, around.getMinY() - kHintGap - halfH});
    }
    for (float y : ys) {
        candidates.push_back({around.getMinX() - kHintGap - halfW, y});
        candidates.push_back({around.getMaxX() + kHintGap + halfW, y});
    }
    // The fewest covered; of those, the nearest to the target.
    bool found = false;
    size_t fewest = 0;
    float nearest = 0;
    eng::Vec2 best;
    for (eng::Vec2 c : candidates) {
        // Clamped before the test below, because pulling a box back onto the screen can push it
        // over the target it was meant to stand beside.
        c = {clampX(c.x), clampY(c.y)};
        const eng::Rect r(c.x - halfW, c.y - halfH, box.width, box.height);
        bool clear = true;
        for (const eng::Rect& k : keepClear) {
            clear = clear && !covers(r, k);
        }
        if (!clear) {
            continue;
        }
        const size_t covered = static_cast<size_t>(
            std::count_if(readables.begin(), readables.end(), [&](const eng::Rect& t) { return covers(r, t); }));
        const float dx = c.x - target.getMidX();
        const float dy = c.y - target.getMidY();
        // The squared distance is enough, as it is just compared with others.
        const float distance = dx * dx + dy * dy;
        // Covering less outranks being near: one item covered at distance 900 beats two at 100. On
        // a full tie the earlier candidate stays, so places above and below win over those at the
        // sides.
        if (!found || covered < fewest || (covered == fewest && distance < nearest)) {
            found = true;
            fewest = covered;
            nearest = distance;
            best = c;
        }
    }
    if (!found) {
        ENG_LOGW("%s: no room beside tutorial step %d's button for its hint; it stays at the top", kScreen, guideStep);
        return;
    }
    hint->setPosition(best);
}
