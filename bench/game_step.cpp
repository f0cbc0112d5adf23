// What one game step of a busy battle costs: the last level of each map (mode 1) is played
// headless without a view, a held finger sweeping the zombies' road, one step a frame, and every
// frame's step (input, per-frame updates, timers, actions, the scene change) is timed. A frame
// runs several steps when the device is slow (six at 10 frames a second), so a slow frame costs
// that many of these; the same battle is then played at 10 frames a second to show it.
//
// Usage: bench_game_step [seconds of game time per level]   (default 60)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BattleSetup.h"
#include "Spread.h"
#include "app/GameScene.h"
#include "battle/GameLayer.h"
#include "collision/ColliderManager.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyCreator.h"
#include "enemies/MapLoader.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using Clock = std::chrono::steady_clock;

int livingZombies(MapLoader* map)
{
    int n = 0;
    for (const auto& child : map->getChildren()) {
        if (auto* zombie = dynamic_cast<Enemy*>(child.get()); zombie && !zombie->isDead()) {
            ++n;
        }
    }
    return n;
}

struct Run {
    std::vector<double> frameMicros; // one frame each
    int steps = 0;
    int mostZombies = 0;
    int kills = 0;
    bool won = false;
};

// One battle of map/level, `seconds` of game time at `frame` seconds a frame.
Run play(int map, int level, double frame, double seconds)
{
    eng::HeadlessOptions options;
    options.searchPaths = {ZERAV_CONTENT_DIR, std::string(ZERAV_SOURCE_DIR) + "/content"};
    options.graphics = false;
    options.fixedStep = frame;
    eng::HeadlessApp app(options);
    eng::KeyValueStore::getInstance().reload();
    DataSave::getInstance().init();
    DataSave::getInstance().saveGameData();
    markTutorialDone(30);
    DataManager::getInstance().InitStoryShowedArray();
    auto& progress = DataManager::getInstance();
    progress.SetIntValue("Mod", 1);
    progress.SetIntValue("Map", map);
    progress.SetIntValue("Level", level);
    eng::RefPtr<eng::Scene> scene = GameScene::createScene();
    app.director().runWithScene(scene.get());
    app.step(1);
    auto* game = dynamic_cast<GameLayer*>(scene->getChildByName("game"));
    Run run;
    if (game == nullptr) {
        std::fprintf(stderr, "bench_game_step: no battle for map %d level %d\n", map, level);
        return run;
    }
    // Stories are tapped through; then the finger goes down and sweeps.
    for (int i = 0; i < 8; ++i) {
        app.tap({640, 60});
        app.advance(0.4);
    }
    const int killsBefore = DataSave::getInstance().loadGameData("TaskPecent_4001");
    app.touchDown(0, {640, 400});
    const int frames = static_cast<int>(seconds / frame);
    const uint64_t stepsBefore = app.director().getTotalSteps();
    for (int i = 0; i < frames && !game->getPlayer()->isDead() && !game->getEnemyCreator()->hasShownVictory(); ++i) {
        float x = 240 + static_cast<float>((i * 7) % 800);
        float y = 330 + static_cast<float>(((i / 115) % 3) * 95);
        app.touchMove(0, {x, y});
        auto start = Clock::now();
        app.step(1);
        run.frameMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        run.mostZombies = std::max(run.mostZombies, livingZombies(game->getMapLoader()));
    }
    run.steps = static_cast<int>(app.director().getTotalSteps() - stepsBefore);
    run.kills = DataSave::getInstance().loadGameData("TaskPecent_4001") - killsBefore;
    run.won = game->getEnemyCreator()->hasShownVictory();
    app.touchUp(0, {640, 400});
    app.step(1);
    scene = nullptr;
    ColliderManager::getInstance()->clearColliderManager();
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
    eng::log::setStderrEnabled(false);
    std::printf("game step of a busy battle (no view, held finger), %g s of game time per level\n", seconds);
    std::printf("%-10s %8s %8s %10s %10s %10s %6s\n", "level", "fps", "steps", "median us", "p99 us", "max us", "kills");
    std::vector<double> all;
    for (int map = 1; map <= 5; ++map) {
        Run run = play(map, 6, 1.0 / 60, seconds);
        Spread s = spreadOf(run.frameMicros);
        std::printf("%d-6 (%2d z) %8d %8d %10.1f %10.1f %10.1f %6d%s\n", map, run.mostZombies, 60, run.steps, s.median,
                    s.p99, s.max, run.kills, run.won ? " won" : "");
        all.insert(all.end(), run.frameMicros.begin(), run.frameMicros.end());
    }
    Spread s = spreadOf(all);
    std::printf("%-10s %8d %8zu %10.1f %10.1f %10.1f\n", "all", 60, all.size(), s.median, s.p99, s.max);
    // The same last level at 10 frames a second: six steps a frame.
    Run slow = play(5, 6, 0.1, seconds);
    Spread t = spreadOf(slow.frameMicros);
    std::printf("%-10s %8d %8d %10.1f %10.1f %10.1f   (a frame of six steps)\n", "5-6", 10, slow.steps, t.median,
                t.p99, t.max);
    return 0;
}
