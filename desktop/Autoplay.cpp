#include "Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes allocated now (its public interface; the header
// that declares it does not come with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "ScriptRunner.h"
#include "battle/GameLayer.h"
#include "battle/JumpLayer.h"
#include "combat/Player.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "data/OwnedGunList.h"
#include "enemies/Enemy.h"
#include "enemies/MapLoader.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Widget.h"

namespace zerav {
namespace {

// The process's resident memory now, in kB (0 when it cannot be read), after the allocator has
// handed its free pages back: what a battle freed is not counted as held, so that readings taken
// at different moments of a campaign follow the live memory, not what the allocator keeps cached.
long residentKb()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    }
    return 0;
}

// The bytes the program holds allocated now, in kB: what a leak would grow, whatever the
// allocator keeps mapped (a sanitizer's allocator holds freed memory back on purpose).
long heapKb()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#elif defined(__GLIBC__)
    return static_cast<long>(mallinfo2().uordblks / 1024);
#else
    return 0;
#endif
}

// A screen that shows the same for this long (game time) means the player is stuck.
constexpr double kStuckSeconds = 60;
// A lost level is tried this many times in all.
constexpr int kTries = 3;
// Purchases in one visit to the hub, at most (a guard against a purchase that never lands).
constexpr int kPurchasesPerVisit = 40;
// Taps on the weapon tab's equip buttons in one visit, at most.
constexpr int kEquipMovesPerVisit = 16;
// The shooter, and the skill buttons (design coordinates, y up).
const eng::Vec2 kShooter(640, 38);
const eng::Vec2 kSkillButton[3] = {{77, 70}, {230, 70}, {382, 70}};
// Below this share of full health the player heals, when diamonds allow.
constexpr float kHealBelow = 0.45f;
// Diamonds a heal costs.
constexpr int kHealCost = 2;
// Touches in the battle field stay above the button strip.
constexpr float kFieldBottom = 140;

int saved(const char* key, int fallback = 0)
{
    return DataSave::getInstance().loadGameData(key, fallback);
}

eng::ui::Widget* findWidget(const SceneCensus& census, const std::string& name, bool reachableOnly = true)
{
    for (const auto& t : census.widgets) {
        if ((t.reachable || !reachableOnly) && t.widget->getName() == name && onScreen(centreOf(*t.widget)) &&
            landsOn(*t.widget, centreOf(*t.widget))) {
            return t.widget;
        }
    }
    return nullptr;
}

// A screen of the kind shows something (a closed one may stay in the scene, emptied).
bool shows(const SceneCensus& census, ScreenKind kind)
{
    const auto& screens = census.screens[static_cast<int>(kind)];
    return std::any_of(screens.begin(), screens.end(), [](const SceneCensus::Screen& s) { return !s.empty; });
}

bool hasWidget(const SceneCensus& census, const std::string& name)
{
    return findWidget(census, name, false);
}

eng::Node* findNode(eng::Node* node, const std::string& name)
{
    if (!node) {
        return nullptr;
    }
    if (node->getName() == name) {
        return node;
    }
    for (const auto& child : node->getChildren()) {
        if (eng::Node* found = findNode(child.get(), name)) {
            return found;
        }
    }
    return nullptr;
}

eng::Node* findTagged(eng::Node* node, int tag)
{
    for (const auto& child : node->getChildren()) {
        if (child->getTag() == tag) {
            return child.get();
        }
        if (eng::Node* found = findTagged(child.get(), tag)) {
            return found;
        }
    }
    return nullptr;
}

// Every zombie of the battle, alive or dying: Enemy nodes anywhere under the map.
void collectEnemies(eng::Node* node, std::vector<Enemy*>& out)
{
    if (!node) {
        return;
    }
    for (const auto& child : node->getChildren()) {
        if (auto* e = dynamic_cast<Enemy*>(child.get())) {
            out.push_back(e);
        } else {
            collectEnemies(child.get(), out);
        }
    }
}

eng::Vec2 worldOf(const eng::Node& node)
{
    return node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

eng::Vec2 inField(eng::Vec2 p)
{
    return {std::clamp(std::round(p.x), 1.0f, 1279.0f), std::clamp(std::round(p.y), kFieldBottom, 719.0f)};
}

std::string jsonList(const std::array<int, autoplay::kSlots>& guns)
{
    std::string s = "[";
    for (int g : guns) {
        if (g > 0) {
            s += (s.size() > 1 ? "," : "") + std::to_string(g);
        }
    }
    return s + "]";
}

} // namespace

Autoplay::Autoplay(Settings settings) : settings_(std::move(settings))
{
    if (!settings_.reportFile.empty()) {
        report_.open(settings_.reportFile, std::ios::trunc);
        if (!report_) {
            ENG_LOGE("autoplay: cannot write the report %s; playing without one", settings_.reportFile.c_str());
        }
    }
}

void Autoplay::add(ScriptCommand::Kind kind, uint64_t after, int finger, eng::Vec2 at)
{
    Step s;
    s.kind = kind;
    s.tick = tick_ + after;
    s.finger = finger;
    s.at = {std::clamp(std::round(at.x), 0.0f, 1279.0f), std::clamp(std::round(at.y), 0.0f, 719.0f)};
    steps_.push_back(s);
}

void Autoplay::tap(eng::Vec2 at, uint64_t after, int finger)
{
    add(ScriptCommand::Kind::Down, after, finger, at);
    add(ScriptCommand::Kind::Up, after + 2, finger, at);
}

bool Autoplay::tapWidget(const SceneCensus& census, const std::string& name)
{
    if (eng::ui::Widget* w = findWidget(census, name)) {
        tap(centreOf(*w));
        return true;
    }
    return false;
}

int Autoplay::progress() const
{
    char key[16];
    std::snprintf(key, sizeof key, "Mode_%d_lv", settings_.mode);
    return saved(key);
}

const autoplay::Catalogue& Autoplay::catalogue()
{
    if (catalogueRead_) {
        return catalogue_;
    }
    catalogueRead_ = true;
    DataSave& data = DataSave::getInstance();
    for (int id = 3001;; ++id) {
        autoplay::GunInfo g;
        g.id = id;
        g.atk = data.ReadGunJson(id, "Atk");
        if (g.atk <= 0) {
            break;
        }
        g.cost = static_cast<int>(data.ReadGunJson(id, "Cost"));
        g.diamonds = data.ReadGunJson(id, "CostType") != 0;
        g.fireRate = data.ReadGunJson(id, "FireRate");
        g.bulletNum = data.ReadGunJson(id, "BulletNum");
        g.bulletCost = data.ReadGunJson(id, "BulletCost");
        g.type = static_cast<int>(data.ReadGunJson(id, "GunType"));
        catalogue_.guns.push_back(g);
    }
    for (int k = 1; k <= autoplay::kSkills; ++k) {
        for (int level = 1; level <= autoplay::skillMaxLevel(k); ++level) {
            autoplay::SkillLevel s;
            s.coin = data.ReadSkillJson(k, level, "Coin");
            s.diamond = data.ReadSkillJson(k, level, "Diamond");
            s.effect = data.ReadSkillEffect(k, level);
            if (s.coin <= 0 && s.effect == 0) {
                break;
            }
            catalogue_.skills[k - 1].push_back(s);
        }
    }
    return catalogue_;
}

autoplay::State Autoplay::readState() const
{
    autoplay::State s;
    s.coins = saved("Coin");
    s.diamonds = saved("Diamond");
    for (const OwnedGun& g : OwnedGunList::forFile("OwnList.json").guns()) {
        s.owned.push_back(g.id);
        if (g.slot >= 0 && g.slot < autoplay::kSlots) {
            s.equipped[g.slot] = g.id;
        }
    }
    for (int k = 1; k <= autoplay::kSkills; ++k) {
        s.skillLevels[k - 1] = saved(("Skill_" + std::to_string(k)).c_str());
    }
    return s;
}

void Autoplay::act(eng::Director& director, const SceneCensus& census, const HostEvents& hostEvents)
{
    gameSeconds_ += director.getDeltaTime();
    if (finished_) {
        return;
    }
    sceneSeen_.see(census.scene);
    battleSeen_.see(census.battle);
    resultSeen_.see(census.battle ? census.battle->getResultOverlay() : nullptr);
    watchBattle(director, census);
    watchModes();
    watchProgress(director, census);
    if (finished_) {
        return;
    }
    if (steps_.empty() && tick_ >= nextDecision_) {
        decide(census);
    }
    std::stable_sort(steps_.begin(), steps_.end(), [](const Step& x, const Step& y) { return x.tick < y.tick; });
    while (!steps_.empty() && steps_.front().tick <= tick_) {
        Step s = steps_.front();
        steps_.pop_front();
        ScriptCommand c;
        c.kind = s.kind;
        c.finger = s.finger;
        c.at = s.at;
        queueScriptInput(director, c, hostEvents);
    }
    ++tick_;
}

// What the screen shows, in a few words; a run whose look stays the same for a minute of game
// time is stuck.
void Autoplay::watchProgress(eng::Director& director, const SceneCensus& census)
{
    std::string look = sceneNameOf(census);
    for (int k = 0; k < kScreenKinds; ++k) {
        if (!census.screens[k].empty()) {
            look += std::string(" + ") + describe(static_cast<ScreenKind>(k));
        }
    }
    std::string detail;
    if (GameLayer* battle = census.battle) {
        if (Player* p = battle->getPlayer()) {
            detail += " hp " + std::to_string(static_cast<int>(p->getHp()));
        }
        if (EnemyCreator* c = battle->getEnemyCreator()) {
            detail += " spawned " + std::to_string(c->getSpawnedCount());
        }
        detail += " dead " + std::to_string(deadSeen_.size());
    }
    detail += " coins " + std::to_string(saved("Coin"));
    if (look + detail != lastLook_) {
        lastLook_ = look + detail;
        unchangedSeconds_ = 0;
        return;
    }
    unchangedSeconds_ += director.getDeltaTime();
    if (unchangedSeconds_ >= kStuckSeconds) {
        std::string widgets;
        for (const auto& t : census.widgets) {
            if (t.reachable) {
                widgets += " " + nameOf(t.widget);
            }
        }
        ENG_LOGE("autoplay: stuck for %.0f s of game time on %s (reachable:%s)", unchangedSeconds_, look.c_str(),
                 widgets.empty() ? " none" : widgets.c_str());
        stuck_ = true;
        finished_ = true;
    }
}

// When a mode unlocks, the saved game of that moment is kept beside the report: the start of
// the next mode's run.
void Autoplay::watchModes()
{
    for (int m = 2; m <= 3; ++m) {
        char key[16];
        std::snprintf(key, sizeof key, "Mode_%d_lv", m);
        int now = saved(key);
        if (tick_ > 0 && modeProgress_[m] == 0 && now >= 1 && !settings_.reportFile.empty() &&
            !settings_.dataDir.empty()) {
            DataSave::getInstance().flush();
            eng::BackgroundWriter::getInstance().flush();
            std::error_code ec;
            std::string to = settings_.reportFile + ".mode" + std::to_string(m) + "-start";
            std::filesystem::remove_all(to, ec);
            std::filesystem::create_directories(to, ec);
            // The saved files, not the flight recorder's record of this run.
            for (const auto& entry : std::filesystem::directory_iterator(settings_.dataDir, ec)) {
                if (ec || entry.path().filename() == "flight") {
                    continue;
                }
                std::filesystem::copy(entry.path(), std::filesystem::path(to) / entry.path().filename(),
                                      std::filesystem::copy_options::recursive, ec);
                if (ec) {
                    break;
                }
            }
            if (ec) {
                ENG_LOGE("autoplay: mode %d unlocked, but the saved game could not be copied to %s: %s", m, to.c_str(),
                         ec.message().c_str());
            } else {
                ENG_LOGI("autoplay: mode %d unlocked; the saved game is copied to %s", m, to.c_str());
            }
        }
        modeProgress_[m] = now;
    }
}

void Autoplay::watchBattle(eng::Director& director, const SceneCensus& census)
{
    GameLayer* battle = census.battle;
    if (!battle || census.fading) {
        return;
    }
    if (!attemptOpen_ || attempt_.battle != battleSeen_.number()) {
        // A new battle: a new attempt of the level the menus chose.
        int index = battle->getLevelIndex();
        attempt_ = Attempt();
        attempt_.battle = battleSeen_.number();
        attempt_.index = index;
        attempt_.map = (index - 1) / 6 + 1;
        attempt_.level = (index - 1) % 6 + 1;
        attempt_.tryNumber = lostInARow_ + 1;
        attempt_.coinsBefore = saved("Coin");
        attempt_.coinsUpgrades = spentUpgrades_;
        attempt_.coinsGuns = spentGuns_;
        spentUpgrades_ = 0;
        spentGuns_ = 0;
        attemptOpen_ = true;
        deadSeen_.clear();
        deadHeld_.clear();
        fireDown_ = false;
        resultWaited_ = 0;
        battleSeconds_ = 0;
    }
    if (attempt_.reported) {
        // Counted: the dead are let go (with their pictures) before the battle's scene goes.
        deadHeld_.clear();
        deadSeen_.clear();
        return;
    }
    attempt_.gameSeconds += director.isPaused() ? 0 : director.getDeltaTime();
    std::vector<Enemy*> enemies;
    collectEnemies(battle->getMapLoader(), enemies);
    for (Enemy* e : enemies) {
        if (e->isDead() && deadSeen_.insert(e).second) {
            deadHeld_.emplace_back(e);
        }
    }
    attempt_.kills = static_cast<int>(deadSeen_.size());
    JumpLayer* result = battle->getResultOverlay();
    if (result && !attempt_.reported) {
        bool won = result->getJumpNumber() == Player::kWinOverlay;
        Player* p = battle->getPlayer();
        float hpLeft = p && p->getMaxHp() > 0 ? p->getHp() / p->getMaxHp() : 0;
        reportAttempt(won, hpLeft);
    }
}

void Autoplay::reportAttempt(bool won, float hpLeft)
{
    attempt_.reported = true;
    autoplay::State s = readState();
    int coinsAfter = s.coins;
    // What the kills paid, combo bonuses and multipliers included: the coins gained plus the
    // coins the guns spent (a heal costs diamonds, so nothing else takes coins in a battle).
    int ammo = DataManager::getInstance().getAmmoCoins();
    int earned = coinsAfter - attempt_.coinsBefore + ammo;
    char line[640];
    std::snprintf(line, sizeof line,
                  "{\"mode\":%d,\"map\":%d,\"level\":%d,\"index\":%d,\"try\":%d,\"won\":%s,\"gameSeconds\":%.1f,"
                  "\"hpLeft\":%.2f,\"kills\":%d,\"coinsBefore\":%d,\"coinsAfter\":%d,\"coinsEarned\":%d,"
                  "\"coinsAmmo\":%d,\"coinsUpgrades\":%d,\"coinsGuns\":%d,\"diamonds\":%d,\"guns\":%s,"
                  "\"noCoinsToFire\":%s,\"residentKb\":%ld}",
                  settings_.mode, attempt_.map, attempt_.level, attempt_.index, attempt_.tryNumber,
                  won ? "true" : "false", attempt_.gameSeconds, std::max(0.0f, hpLeft), attempt_.kills,
                  attempt_.coinsBefore, coinsAfter, earned, ammo, attempt_.coinsUpgrades, attempt_.coinsGuns,
                  s.diamonds, jsonList(s.equipped).c_str(), attempt_.noCoinsToFire ? "true" : "false", residentKb());
    if (report_) {
        report_ << line << '\n';
        report_.flush();
    }
    ENG_LOGI("autoplay: %s", line);
    if (won) {
        ++levelsWon_;
        ++levelsDone_;
        lostInARow_ = 0;
    } else if (++lostInARow_ >= kTries) {
        ++levelsDone_;
        ENG_LOGI("autoplay: level %d of mode %d lost %d times; the run ends", attempt_.index, settings_.mode, kTries);
        finished_ = true;
        return;
    }
    if (levelsDone_ >= settings_.levels || progress() > DataManager::kLevelCount) {
        // The last level is won: back out of the battle for the last memory reading.
        homeward_ = true;
    }
}

void Autoplay::conclude(double wallSeconds)
{
    char line[400];
    std::snprintf(line, sizeof line,
                  "{\"end\":true,\"mode\":%d,\"levelsWon\":%d,\"wallSeconds\":%.1f,\"gameSeconds\":%.1f,"
                  "\"residentKbAfterFirstLevel\":%ld,\"residentKbAtEnd\":%ld,"
                  "\"heapKbAfterFirstLevel\":%ld,\"heapKbAtEnd\":%ld%s}",
                  settings_.mode, levelsWon_, wallSeconds, gameSeconds_, firstLevelKb_,
                  endKb_ > 0 ? endKb_ : residentKb(), firstLevelHeapKb_, endKb_ > 0 ? endHeapKb_ : heapKb(),
                  stuck_ ? ",\"stuck\":true" : "");
    if (report_) {
        report_ << line << '\n';
        report_.flush();
    }
    ENG_LOGI("autoplay: %s", line);
}

void Autoplay::decide(const SceneCensus& census)
{
    if (census.fading) {
        wait(10);
        return;
    }
    // The back key's exit dialog, wherever it opened: cancelled.
    if (shows(census, ScreenKind::ExitDialog)) {
        tapWidget(census, "Button_Cancle");
        wait(10);
        return;
    }
    if (census.battle) {
        decideBattle(census);
        return;
    }
    // Memory is read out of battle, where no battle's pictures are held, once the first level is
    // done and once the last: the two readings then hold the same kind of screen.
    if (firstLevelKb_ == 0 && levelsDone_ >= 1) {
        firstLevelKb_ = residentKb();
        firstLevelHeapKb_ = heapKb();
    }
    if (homeward_) {
        endKb_ = residentKb();
        endHeapKb_ = heapKb();
        finished_ = true;
        return;
    }
    if (hasWidget(census, "start")) {
        // The logo: the tutorial's shortcut (eight back keys) on a new install, then start.
        if (saved("guide") == 0 && !shortcutSent_) {
            shortcutSent_ = true;
            for (int i = 0; i < 8; ++i) {
                add(ScriptCommand::Kind::KeyBack, static_cast<uint64_t>(i) * 2);
            }
            wait(30);
            return;
        }
        tapWidget(census, "start");
        wait(120);
        return;
    }
    if (hasWidget(census, "UpGrade_Button_Con")) {
        decideHub(census);
        return;
    }
    decideMenu(census);
}

void Autoplay::decideMenu(const SceneCensus& census)
{
    // The day's sign-in (the day's button), a reward or a confirmation: the one button a touch
    // can reach.
    if (shows(census, ScreenKind::SignIn) || shows(census, ScreenKind::Reward) ||
        shows(census, ScreenKind::Confirm)) {
        for (const auto& t : census.widgets) {
            if (t.reachable && onScreen(centreOf(*t.widget))) {
                tap(centreOf(*t.widget));
                break;
            }
        }
        wait(20);
        return;
    }
    if (eng::ui::Widget* mode = findWidget(census, "Mode_btn_" + std::to_string(settings_.mode))) {
        tap(centreOf(*mode));
        wait(30);
        return;
    }
    // The gift popup (three nameless buttons over the map table): its buy button is the lowest.
    if (hasWidget(census, "MapScroll")) {
        eng::ui::Widget* lowest = nullptr;
        for (const auto& t : census.widgets) {
            if (t.reachable && t.widget->getName().empty() && onScreen(centreOf(*t.widget)) &&
                (!lowest || centreOf(*t.widget).y < centreOf(*lowest).y)) {
                lowest = t.widget;
            }
        }
        if (lowest) {
            tap(centreOf(*lowest));
            wait(20);
            return;
        }
    }
    if (findWidget(census, "Button_Gift") && eng::KeyValueStore::getInstance().getBoolForKey("gift", true)) {
        tapWidget(census, "Button_Gift");
        wait(20);
        return;
    }
    int p = std::clamp(progress(), 1, DataManager::kLevelCount);
    if (findWidget(census, "MapScroll")) {
        if (DataManager::getInstance().GetIntValue("Mod") != settings_.mode) {
            tapWidget(census, "ModeSelected");
            wait(30);
            return;
        }
        // The table opens on the map of the highest open level; a tap in its middle takes it.
        tap({640, 330});
        wait(40);
        return;
    }
    if (hasWidget(census, "SelectLevelBG_1")) {
        int level = p - 6 * (DataManager::getInstance().GetIntValue("Map") - 1);
        if (level >= 1 && level <= 6 && tapWidget(census, "SelectLevelBG_" + std::to_string(level))) {
            wait(60);
            return;
        }
        // Another map's list: back to the table.
        tapWidget(census, "Button_Back");
        wait(40);
        return;
    }
    wait(20);
}

void Autoplay::decideHub(const SceneCensus& census)
{
    if (hubScene_ != sceneSeen_.number()) {
        hubScene_ = sceneSeen_.number();
        hubPurchases_ = 0;
        selectedSkill_ = 0;
        pending_ = {};
        refused_.clear();
        equipMoves_ = 0;
    }
    autoplay::State state = readState();
    // What the last purchase did.
    if (pending_.kind != autoplay::Purchase::Kind::None) {
        int spent = pendingCoins_ - state.coins;
        bool landed = pending_.kind == autoplay::Purchase::Kind::Skill
                          ? state.skillLevels[pending_.id - 1] > pendingLevel_
                          : state.owns(pending_.id);
        if (landed) {
            (pending_.kind == autoplay::Purchase::Kind::Skill ? spentUpgrades_ : spentGuns_) += std::max(0, spent);
            ENG_LOGI("autoplay: bought %s", autoplay::describe(pending_).c_str());
        } else {
            ENG_LOGI("autoplay: %s did not go through", autoplay::describe(pending_).c_str());
            refused_.insert(static_cast<int>(pending_.kind) * 10000 + pending_.id);
        }
        pending_ = {};
    }
    autoplay::Purchase p =
        hubPurchases_ < kPurchasesPerVisit ? autoplay::choosePurchase(state, catalogue()) : autoplay::Purchase{};
    if (refused_.count(static_cast<int>(p.kind) * 10000 + p.id)) {
        p = {};
    }
    if (p.kind == autoplay::Purchase::Kind::Skill) {
        std::string name = "Skill_" + std::to_string(p.id);
        if (!findWidget(census, "Skill_Buton_Money")) {
            // The skill tab.
            if (!tapWidget(census, "Button_Upgrade")) {
                refused_.insert(static_cast<int>(p.kind) * 10000 + p.id);
            }
            wait(10);
            return;
        }
        if (selectedSkill_ != p.id) {
            // Selecting a skill disables its button, so it may not be reachable when chosen.
            if (tapWidget(census, name)) {
                selectedSkill_ = p.id;
            } else {
                selectedSkill_ = 0;
                refused_.insert(static_cast<int>(p.kind) * 10000 + p.id);
            }
            wait(8);
            return;
        }
        pending_ = p;
        pendingCoins_ = state.coins;
        pendingLevel_ = state.skillLevels[p.id - 1];
        ++hubPurchases_;
        tapWidget(census, "Skill_Buton_Money");
        wait(8);
        return;
    }
    if (p.kind == autoplay::Purchase::Kind::Gun) {
        eng::ui::Widget* buy = nullptr;
        if (!weaponTab(census, p.id, "Button_Purchase", buy)) {
            return;
        }
        if (!buy) {
            refused_.insert(static_cast<int>(p.kind) * 10000 + p.id);
            wait(2);
            return;
        }
        pending_ = p;
        pendingCoins_ = state.coins;
        ++hubPurchases_;
        tap(centreOf(*buy));
        wait(20);
        return;
    }
    // The best five carried, slot by slot: a gun sitting in another slot is put down first,
    // then the slot is chosen and the gun equipped into it.
    std::array<int, autoplay::kSlots> loadout = autoplay::chooseLoadout(state, catalogue());
    for (int slot = 0; slot < autoplay::kSlots && equipMoves_ < kEquipMovesPerVisit; ++slot) {
        int gun = loadout[slot];
        if (gun < 0 || state.equipped[slot] == gun) {
            continue;
        }
        bool elsewhere = std::find(state.equipped.begin(), state.equipped.end(), gun) != state.equipped.end();
        eng::ui::Widget* button = nullptr;
        if (!weaponTab(census, gun, elsewhere ? "Button_DisEquip" : "Button_Equip", button)) {
            return;
        }
        ++equipMoves_;
        if (!button) {
            continue;
        }
        if (!elsewhere) {
            eng::Node* bag = findNode(census.scene, "bagList");
            eng::Node* icon = bag ? bag->getChildByName("Wp_" + std::to_string(slot)) : nullptr;
            if (!icon) {
                ENG_LOGI("autoplay: the weapon tab has no slot %d to equip into", slot);
                equipMoves_ = kEquipMovesPerVisit;
                break;
            }
            tap(worldOf(*icon));
        }
        tap(centreOf(*button), 6);
        wait(20);
        return;
    }
    tapWidget(census, "UpGrade_Button_Con");
    wait(60);
}

bool Autoplay::weaponTab(const SceneCensus& census, int gun, const std::string& buttonName, eng::ui::Widget*& button)
{
    button = nullptr;
    eng::Node* list = findNode(census.scene, "weaponList");
    if (!list || !findWidget(census, "weaponList")) {
        if (!tapWidget(census, "Button_Weapon")) {
            // No weapon tab: nothing to do there.
            return true;
        }
        wait(10);
        return false;
    }
    eng::Node* item = findTagged(list, gun);
    auto* b = item ? dynamic_cast<eng::ui::Widget*>(item->getChildByName(buttonName)) : nullptr;
    if (!b || !b->isVisible()) {
        return true;
    }
    eng::Vec2 at = centreOf(*b);
    eng::Vec2 listCentre = centreOf(*findWidget(census, "weaponList"));
    ENG_LOGD("autoplay: %s of gun %d at (%.0f, %.0f)", buttonName.c_str(), gun, at.x, at.y);
    if (landsOn(*b, at) && onScreen(at)) {
        button = b;
        return true;
    }
    // Scrolled out of the list's window: a slow drag brings it nearer the middle.
    float dy = std::clamp(listCentre.y - at.y, -240.0f, 240.0f);
    eng::Vec2 from(listCentre.x, listCentre.y - dy / 2);
    add(ScriptCommand::Kind::Down, 0, 0, from);
    for (int i = 1; i <= 12; ++i) {
        add(ScriptCommand::Kind::Move, static_cast<uint64_t>(i), 0,
            from + eng::Vec2(0, dy * static_cast<float>(i) / 12));
    }
    add(ScriptCommand::Kind::Up, 16, 0, from + eng::Vec2(0, dy));
    wait(40);
    return false;
}

void Autoplay::releaseFire()
{
    if (fireDown_) {
        add(ScriptCommand::Kind::Up, 0, 0, aim_);
        fireDown_ = false;
    }
}

void Autoplay::decideBattle(const SceneCensus& census)
{
    GameLayer* battle = census.battle;
    // The result overlay: after a win back to the hub (where the coins are spent), after a
    // loss a retry; the run may end here.
    if (JumpLayer* result = battle->getResultOverlay()) {
        releaseFire();
        if (resultWaited_ != resultSeen_.number()) {
            resultWaited_ = resultSeen_.number();
            wait(40);
            return;
        }
        if (finished_) {
            return;
        }
        eng::ui::Button* button =
            result->getJumpNumber() == Player::kWinOverlay ? result->getBackBtn() : result->getRetryBtn();
        if (button) {
            tap(centreOf(*button));
        }
        wait(60);
        return;
    }
    if (JumpLayer* pause = battle->getPauseOverlay()) {
        releaseFire();
        if (pause->getResumeBtn()) {
            tap(centreOf(*pause->getResumeBtn()));
        }
        wait(30);
        return;
    }
    // The story: tapped through.
    if (shows(census, ScreenKind::Story)) {
        releaseFire();
        tap({640, 60});
        wait(20);
        return;
    }
    if (shows(census, ScreenKind::Shop) || shows(census, ScreenKind::Confirm)) {
        add(ScriptCommand::Kind::KeyBack, 0);
        wait(20);
        return;
    }
    Player* player = battle->getPlayer();
    if (!player || player->isDead()) {
        releaseFire();
        wait(10);
        return;
    }
    if (!player->getCanFire()) {
        // Won: the next touch opens the victory overlay.
        releaseFire();
        tap({640, 400}, 1);
        wait(30);
        return;
    }
    fight(census);
}

void Autoplay::fight(const SceneCensus& census)
{
    GameLayer* battle = census.battle;
    Player* player = battle->getPlayer();
    std::vector<Enemy*> all;
    collectEnemies(battle->getMapLoader(), all);
    struct Seen {
        Enemy* enemy;
        eng::Vec2 at;
        float urgency;
    };
    std::vector<Seen> alive;
    for (Enemy* e : all) {
        if (e->isDead() || !e->isVisible()) {
            continue;
        }
        eng::Vec2 at = worldOf(*e);
        if (at.x < -50 || at.x > 1330 || at.y > 760) {
            continue;
        }
        // Seconds until it reaches the shooter: the most pressing has the fewest.
        float distance = (at - kShooter).length();
        float speed = std::max(1.0f, std::abs(e->getSpeed()) * 60);
        alive.push_back({e, at, distance / speed});
    }
    int coins = saved("Coin");
    int diamonds = saved("Diamond");
    // Health first.
    if (player->getMaxHp() > 0 && player->getHp() / player->getMaxHp() < kHealBelow && diamonds >= kHealCost &&
        battle->getGuidesAllowed() && tick_ - lastHeal_ > 60) {
        if (eng::ui::Button* heal = battle->getDiamondBtn()) {
            lastHeal_ = tick_;
            tap(centreOf(*heal), 0, 1);
            wait(4);
            return;
        }
    }
    if (alive.empty()) {
        releaseFire();
        wait(6);
        return;
    }
    std::sort(alive.begin(), alive.end(), [](const Seen& a, const Seen& b) { return a.urgency < b.urgency; });
    // The skills, when ready, where they hit most: the point with the most zombies around it.
    if (tick_ - lastSkill_ > 30) {
        for (int k = 3; k >= 1; --k) {
            if (player->isSkillCooling(k) || player->getSkillLevel(k) < 1) {
                continue;
            }
            if (k == 3) {
                if (alive.size() < 3) {
                    continue;
                }
                lastSkill_ = tick_;
                tap(kSkillButton[2], 0, 1);
                wait(4);
                return;
            }
            eng::Vec2 best = alive.front().at;
            int bestCount = 0;
            for (const Seen& a : alive) {
                int n = 0;
                for (const Seen& b : alive) {
                    n += (a.at - b.at).length() < 150 ? 1 : 0;
                }
                if (n > bestCount) {
                    bestCount = n;
                    best = a.at;
                }
            }
            if (bestCount < 2 && alive.size() > 1) {
                continue;
            }
            lastSkill_ = tick_;
            eng::Vec2 target = inField(best);
            add(ScriptCommand::Kind::Down, 0, 1, kSkillButton[k - 1]);
            for (int i = 1; i <= 6; ++i) {
                float f = static_cast<float>(i) / 6;
                add(ScriptCommand::Kind::Move, static_cast<uint64_t>(i), 1,
                    kSkillButton[k - 1] + (target - kSkillButton[k - 1]) * f);
            }
            add(ScriptCommand::Kind::Move, 7, 1, target);
            add(ScriptCommand::Kind::Up, 8, 1, target);
            wait(10);
            return;
        }
    }
    // The gun that suits the crowd.
    std::array<int, autoplay::kSlots> carried = {};
    for (int s = 0; s < autoplay::kSlots; ++s) {
        carried[s] = player->getSlotGun(s);
    }
    autoplay::Crowd crowd;
    crowd.zombies = static_cast<int>(alive.size());
    crowd.targetDistance = (alive.front().at - kShooter).length();
    for (const Seen& a : alive) {
        crowd.inSpreadReach += (a.at - kShooter).length() < autoplay::kSpreadReach ? 1 : 0;
    }
    int slot = autoplay::chooseSlot(carried, catalogue(), crowd, coins);
    if (slot >= 0 && slot != battle->getCurrentSlot() && tick_ - lastSwitch_ > 120) {
        if (eng::ui::Button* b = battle->getWeaponButton(slot)) {
            lastSwitch_ = tick_;
            tap(centreOf(*b), 0, 1);
            wait(4);
            return;
        }
    }
    const int current = battle->getCurrentSlot();
    const autoplay::GunInfo* held =
        current >= 0 && current < autoplay::kSlots ? catalogue().gun(carried[current]) : nullptr;
    if (held && coins < held->bulletCost) {
        attempt_.noCoinsToFire = true;
    }
    // Nothing in reach of the gun in hand (a spread gun and a zombie still far off): hold fire.
    if (!held || crowd.targetDistance >= autoplay::reachOf(*held)) {
        releaseFire();
        wait(6);
        return;
    }
    // A held finger on the most pressing zombie, a little ahead of it.
    eng::Vec2 target = inField(alive.front().at);
    if (!fireDown_) {
        add(ScriptCommand::Kind::Down, 0, 0, target);
        fireDown_ = true;
    } else if ((target - aim_).length() >= 1) {
        add(ScriptCommand::Kind::Move, 0, 0, target);
    }
    aim_ = target;
    wait(3);
}

} // namespace zerav
