// The fit and cover checks (ScreenCheckSupport.h) over the battle: the HUD with the counters and the
// combo at their largest values, the story, the pause overlay, the exit prompt over the battle and
// over the pause overlay, victory and defeat.

#include <functional>

#include "combat/ComboShow.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Helper.h"
#include "game/battle/BattleFixture.h"
#include "game/screens/ScreenCheckSupport.h"

namespace {

// Opens one battle screen after another and hands the running scene to a screens::Checker, whose
// findings gather as strings in fits and covers. A test asserts both empty only at its end, so one
// run reports the findings of several screens together. The path for a screen is start(), then a
// tap, key press or added overlay, then some app time, then check(). The Checker keeps only a
// reference to the Inventory, so the inventory lives in a function static that outlasts each
// fixture.
const screens::Inventory& inventory()
{
    // Built on the first call from the .json files of the directory; the directory iterator throws
    // if the directory does not exist.
    static const screens::Inventory inv(std::filesystem::path(ZERAV_SOURCE_DIR) / "content" / "inventory");
    return inv;
}

} // namespace

class BattleScreens : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        freshApp(true);
    }

    // Level 2 of map 1 (no story) with the most coins and diamonds shown.
    GameLayer* start(int level = 2, std::map<std::string, int> values = tutorialDone())
    {
        // values is the function's own copy, so these two entries replace the caller's without
        // touching its map.
        values["Coin"] = 9999999;
        values["Diamond"] = 999;
        startBattle(1, level, values);
        GameLayer* game = battle();
        // A null battle is handed back for the test to assert on, because ASSERT macros cannot be
        // used in a function that returns a value.
        if (game != nullptr) {
            game->ReFreshTextNumber();
        }
        return game;
    }

    // Passes the whole running scene, not the GameLayer: the Checker itself narrows it to the
    // topmost modal node inside that scene. A failed ASSERT here leaves only this helper, and the
    // calling test goes on.
    void check(const std::string& where)
    {
        eng::Scene* running = app->director().getRunningScene();
        ASSERT_NE(running, nullptr);
        for (const std::string& f : checker.fit(running, where)) {
            fits.push_back(f);
        }
        for (const std::string& f : checker.cover(running, where)) {
            covers.push_back(f);
        }
    }

    void backKey()
    {
        app->keyPress(eng::KeyCode::Back);
        app->keyRelease(eng::KeyCode::Back);
        app->step(2);
    }

    // A win also needs its result set, here 100, and that happens before the overlay joins the
    // tree. The RefPtr keeps the overlay alive until addChild().
    void result(GameLayer* game, int kind)
    {
        eng::RefPtr<JumpLayer> overlay = JumpLayer::createWithJumpNumber(kind);
        ASSERT_TRUE(overlay);
        overlay->SetGameLayer(game);
        if (kind == JumpLayer::kWin) {
            overlay->getTheResult(100);
        }
        game->addChild(overlay.get(), 1000);
        app->advance(1.0);
    }

    // The Checker remembers each drawn text it has judged by picture, text and position. A misfit
    // in a HUD picture is therefore reported under the first screen that shows it and not again
    // for later ones in the same test.
    screens::Checker checker{inventory()};
    std::vector<std::string> fits, covers;
};

TEST_F(BattleScreens, TheHudAndEachOverlay)
{
    const std::vector<std::pair<std::string, std::function<void(GameLayer*)>>> screensShown = {
        {"battle HUD, combo 9999",
         [this](GameLayer* game) {
             ComboShow* combo = game->getComboShow();
             ASSERT_NE(combo, nullptr);
             // The hits are added with no app time between them; the time passes once, after the
             // last hit.
             for (int i = 0; i < 9999; ++i) {
                 combo->AddComboNum();
             }
             app->advance(0.6);
         }},
        {"pause", [this](GameLayer* game) {
             tapOn(eng::ui::seekByName(game, "PauseBtn"));
             app->advance(0.5);
         }},
        {"exit prompt", [this](GameLayer*) { backKey(); }},
        {"exit prompt over the pause", [this](GameLayer* game) {
             tapOn(eng::ui::seekByName(game, "PauseBtn"));
             app->advance(0.5);
             backKey();
         }},
        {"victory", [this](GameLayer* game) { result(game, JumpLayer::kWin); }},
        {"defeat", [this](GameLayer* game) { result(game, JumpLayer::kLose); }},
    };
    for (const auto& [name, open] : screensShown) {
        // Each entry begins with its own start() call instead of building on what the entry before
        // it left open.
        GameLayer* game = start();
        ASSERT_NE(game, nullptr);
        open(game);
        check(name);
    }
    EXPECT_TRUE(fits.empty()) << screens::listed(fits);
    EXPECT_TRUE(covers.empty()) << screens::listed(covers);
}

TEST_F(BattleScreens, TheFirstLevelsStory)
{
    GameLayer* game = start(1);
    ASSERT_NE(game, nullptr);
    // Without this assert a level that opened no story would be checked as a plain battle under
    // the name "story".
    ASSERT_NE(game->getStoryLayer(), nullptr);
    app->advance(0.5);
    check("story");
    EXPECT_TRUE(fits.empty()) << screens::listed(fits);
    EXPECT_TRUE(covers.empty()) << screens::listed(covers);
}
