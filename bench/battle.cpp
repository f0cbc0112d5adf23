// The real game's busiest battle, frame by frame: the last level of mode 1 (map 5, level 6) from
// a prepared saved game (every gun owned, the best five equipped, every skill learnt), played
// headless by a seeded script: a finger sweeps the zombies' road, the guns are switched in turn
// and the three cast skills are used whenever they are ready. Each run reports, per frame, the
// game's logic (platform, input, game steps, scene change), drawing (visiting the scene, batching
// and handing the batches to the device, which is where the software renderer fills its pixels)
// and present (where a GPU renderer's driver does its work), as p50 / p99 / max in milliseconds,
// the draw calls and texture switches per frame, and the run's peak memory. Runs:
//   software   the headless software view (what the tests and shots draw on)
//   no-draw    the same, with the pixels left unfilled
//   opengles2  a window with the phone's renderer (under Xvfb when there is no display)
// Every run must end in the same state (a hash of the final scene tree and the saved game), or
// the figures are not comparable and the benchmark fails.
//
// Usage: bench_battle [seconds of game time]   (default 90)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BattleSetup.h"
#include "Spread.h"
#include "app/GameScene.h"
#include "battle/GameLayer.h"
#include "collision/ColliderManager.h"
#include "combat/Player.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "enemies/EnemyCreator.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGraphics.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Button.h"

namespace {

enum class View { Software, NoDraw, Window };

const char* nameOf(View v)
{
    switch (v) {
    case View::Software:
        return "software";
    case View::NoDraw:
        return "no-draw";
    case View::Window:
        return "opengles2";
    }
    return "?";
}

uint64_t fnv1a(const std::string& text, uint64_t h = 1469598103934665603ull)
{
    for (unsigned char c : text) {
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

// Every gun owned, the five with the highest numbers equipped; every skill at level 5.
void prepareSavedGame(const std::string& dir)
{
    std::ofstream guns(dir + "OwnList.json");
    guns << "[";
    for (int id = 3001; id <= 3015; ++id) {
        int slot = id >= 3011 ? id - 3011 : -1;
        guns << (id > 3001 ? "," : "") << "{\"ID\":" << id << ",\"Equiped\":" << slot << "}";
    }
    guns << "]";
}

void prepareProgress()
{
    markTutorialDone(30);
    auto& save = DataSave::getInstance();
    save.changeGameData("Coin", 1000000);
    save.changeGameData("Diamond", 500);
    for (int skill = 1; skill <= DataManager::kSkillCount; ++skill) {
        save.changeGameData("Skill_" + std::to_string(skill), 5);
    }
}

eng::Vec2 centreOf(eng::Node* node)
{
    eng::Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width * 0.5f, s.height * 0.5f});
}

struct Result {
    int frames = 0;
    uint64_t steps = 0;
    Spread logic, submit, present, calls, switches;
    long peakKb = 0;
    uint64_t hash = 0;
    int kills = 0;
    bool won = false;
    bool dead = false;
};

Result play(View view, double seconds)
{
    eng::HeadlessOptions options;
    options.searchPaths = {ZERAV_CONTENT_DIR, std::string(ZERAV_SOURCE_DIR) + "/content"};
    options.graphics = view != View::Window;
    options.draw = view == View::Software;
    options.seed = 2026u;
    eng::HeadlessApp app(options);
    eng::Director& director = app.director();
    if (view == View::Window) {
        eng::SdlWindowOptions window;
        window.driver = "opengles2";
        window.vsync = false;
        window.resizable = false;
        auto device = eng::createSdlWindowDevice(window);
        if (!device) {
            std::fprintf(stderr, "bench_battle: no opengles2 window\n");
            std::exit(3);
        }
        director.setGraphicsDevice(std::move(device));
    }
    prepareSavedGame(app.writablePath());
    eng::KeyValueStore::getInstance().reload();
    DataSave::getInstance().init();
    DataSave::getInstance().saveGameData();
    prepareProgress();
    DataManager::getInstance().InitStoryShowedArray();
    auto& progress = DataManager::getInstance();
    progress.SetIntValue("Mod", 1);
    progress.SetIntValue("Map", 5);
    progress.SetIntValue("Level", 6);
    eng::RefPtr<eng::Scene> scene = GameScene::createScene();
    director.runWithScene(scene.get());
    app.step(1);
    auto* game = dynamic_cast<GameLayer*>(scene->getChildByName("game"));
    Result r;
    if (game == nullptr) {
        std::fprintf(stderr, "bench_battle: the battle did not start\n");
        std::exit(3);
    }
    const int killsBefore = DataSave::getInstance().loadGameData("TaskPecent_4001");
    for (int i = 0; i < 8; ++i) { // stories, tapped through
        app.tap({640, 60});
        app.advance(0.4);
    }

    std::vector<double> logic, submit, present, calls, switches;
    const int frames = static_cast<int>(seconds * 60);
    bool down = false;
    int slot = 0;
    for (int i = 0; i < frames; ++i) {
        if (game->getPlayer()->isDead() || game->getEnemyCreator()->hasShownVictory()) {
            break;
        }
        const int phase = i % 300; // a five-second cycle
        if (phase == 0 && down) {
            app.touchUp(0, {640, 400});
            down = false;
        } else if (phase == 2) {
            // The next gun.
            slot = (slot + 1) % GameLayer::kSlots;
            if (auto* button = game->getWeaponButton(slot)) {
                app.tap(centreOf(button));
            }
        } else if (phase == 6 || phase == 20 || phase == 34) {
            // A cast skill: pressed on its button, aimed at the road, let go there.
            const float buttons[] = {77, 230, 382};
            app.touchDown(0, {buttons[(phase - 6) / 14], 70});
        } else if (phase == 8 || phase == 22 || phase == 36) {
            app.touchMove(0, {640, 420});
        } else if (phase == 10 || phase == 24 || phase == 38) {
            app.touchUp(0, {640, 420});
        } else if (phase == 50) {
            app.touchDown(0, {640, 400});
            down = true;
        } else if (down) {
            float x = 240 + static_cast<float>((i * 9) % 800);
            float y = 300 + static_cast<float>(((i / 90) % 3) * 110);
            app.touchMove(0, {x, y});
        }
        app.step(1);
        const auto& t = director.getLastFrameTimes();
        logic.push_back(t.logic * 1e3);
        submit.push_back(t.submit * 1e3);
        present.push_back(t.present * 1e3);
        if (eng::Renderer* renderer = director.getRenderer()) {
            const auto& stats = renderer->getLastFrameStats();
            calls.push_back(stats.drawCalls());
            switches.push_back(stats.textureSwitches);
        }
    }
    r.frames = static_cast<int>(logic.size());
    r.steps = director.getTotalSteps();
    r.logic = spreadOf(logic);
    r.submit = spreadOf(submit);
    r.present = spreadOf(present);
    r.calls = spreadOf(calls);
    r.switches = spreadOf(switches);
    r.kills = DataSave::getInstance().loadGameData("TaskPecent_4001") - killsBefore;
    r.won = game->getEnemyCreator()->hasShownVictory();
    r.dead = game->getPlayer()->isDead();
    DataSave::getInstance().flush();
    eng::BackgroundWriter::getInstance().flush();
    std::string saved = eng::FileUtils::readWholeFile(app.writablePath() + "Zombe.json").value_or("");
    r.hash = fnv1a(saved, fnv1a(app.dumpTree()));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    r.peakKb = usage.ru_maxrss;
    scene = nullptr;
    ColliderManager::getInstance()->clearColliderManager();
    return r;
}

// Each view runs in a child process, so that its peak memory is its own.
bool runChild(View view, double seconds, Result& out)
{
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        eng::log::setStderrEnabled(false);
        Result r = play(view, seconds);
        (void)!write(fds[1], &r, sizeof r);
        _exit(0);
    }
    close(fds[1]);
    ssize_t got = read(fds[0], &out, sizeof out);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got == static_cast<ssize_t>(sizeof out) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void printSpread(const char* what, const Spread& s) { std::printf("  %-22s %8.3f %8.3f %8.3f\n", what, s.median, s.p99, s.max); }

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 90;
    std::printf("the busiest battle (map 5 level 6, all guns and skills), %g s of game time, seeded\n", seconds);
    bool same = true;
    bool any = false;
    uint64_t first = 0;
    for (View view : {View::NoDraw, View::Software, View::Window}) {
        Result r;
        if (!runChild(view, seconds, r)) {
            std::printf("%s: did not run (no display or renderer?)\n", nameOf(view));
            continue;
        }
        std::printf("%s: %d frames, %llu steps, %d kills%s%s, peak %.1f MB, end state %016llx\n", nameOf(view), r.frames,
                    static_cast<unsigned long long>(r.steps), r.kills, r.won ? ", won" : "", r.dead ? ", shooter fell" : "",
                    r.peakKb / 1024.0, static_cast<unsigned long long>(r.hash));
        std::printf("  %-22s %8s %8s %8s\n", "per frame", "p50", "p99", "max");
        printSpread("logic ms", r.logic);
        printSpread("draw ms", r.submit);
        printSpread("present ms", r.present);
        printSpread("draw calls", r.calls);
        printSpread("texture switches", r.switches);
        if (!any) {
            first = r.hash;
            any = true;
        } else if (r.hash != first) {
            same = false;
        }
    }
    if (!same) {
        std::printf("FAIL: the runs did not end in the same state\n");
        return 1;
    }
    return any ? 0 : 1;
}
