// What saving the game costs the main thread, and how many files reach the disk, against the way
// the game saved before the document lived in memory: every change read the file, parsed it, set
// the member, wrote the whole text atomically (fsync) and refreshed the backup; every read read and
// parsed the file. That old way is rebuilt below and measured in the same run, on the same
// directory and document.
//
// Last, a whole battle is played by the desktop host with the input script of a player (into the
// first level, the story tapped through, the road swept until the zombies are dead, the result
// opened), and the main thread's time in the saved game's calls is taken frame by frame; the
// same calls are then replayed the old way, frame by frame.
//
// Usage: bench_data_save [directory]   (default: a scratch directory under the working directory,
// so that the figures are those of the real file system, flushes included).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <rapidjson/document.h>

#include "Host.h"
#include "Spread.h"
#include "HostOptions.h"
#include "app/AppDelegate.h"
#include "data/DataSave.h"
#include "data/JsonFile.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The frame the host is drawing: a zombie's death, a screen's set-up, happen within one.
const auto kFrame = std::chrono::microseconds(16667);

// --- the old way: the file is the only copy ---

// The first member named key of an object, as the game's reader finds it.
rapidjson::Value* memberOf(rapidjson::Value& element, std::string_view key)
{
    if (!element.IsObject()) {
        return nullptr;
    }
    auto first = element.MemberBegin();
    for (rapidjson::SizeType i = 0; i < element.MemberCount(); ++i) {
        if (std::string_view(first[i].name.GetString(), first[i].name.GetStringLength()) == key) {
            return &first[i].value;
        }
    }
    return nullptr;
}

class OldSave {
public:
    explicit OldSave(std::string path) : path_(std::move(path)) {}

    int load(std::string_view key, int defaultValue)
    {
        rapidjson::Document doc;
        if (!read(doc)) {
            return defaultValue;
        }
        int result = defaultValue;
        for (auto& element : doc.GetArray()) {
            rapidjson::Value* member = memberOf(element, key);
            result = member != nullptr && member->IsInt() ? member->GetInt() : 0;
        }
        return result;
    }

    void change(std::string_view key, int value)
    {
        rapidjson::Document doc;
        if (!read(doc)) {
            return;
        }
        for (auto& element : doc.GetArray()) {
            if (rapidjson::Value* member = memberOf(element, key)) {
                member->SetInt(value);
            }
        }
        const std::string text = JsonFile::toCompactText(doc);
        if (eng::FileUtils::writeFileAtomically(path_, text)) {
            ++writes_;
            eng::FileUtils::replaceFileUnflushed(path_ + ".bak", text);
        }
    }

    uint64_t writes() const { return writes_; }

private:
    bool read(rapidjson::Document& doc)
    {
        auto text = JsonFile::readPath(path_);
        return text && JsonFile::parse(*text, doc) && doc.IsArray();
    }

    std::string path_;
    uint64_t writes_ = 0;
};

// --- the saved game's calls during the battle, timed where the game makes them ---

// One call of the game's into the saved game, as the battle made it.
struct SaveCall {
    int frame = 0;
    bool change = false;
    std::string key;
    int value = 0;
};

struct BattleRecord {
    bool on = false;
    int frame = 0; // 0: the launch, before the first frame
    std::vector<double> frameMicros = std::vector<double>(1, 0.0);
    // The end of a battle waits for the writer: by design, but a wait in that frame all the same.
    std::vector<double> flushMicros = std::vector<double>(1, 0.0);
    std::vector<SaveCall> calls;
    uint64_t changesQueued = 0; // writes the saved game handed to the writer
    int flushes = 0;
};

BattleRecord battle;

void noteCall(bool change, std::string_view key, int value, double micros)
{
    battle.frameMicros[battle.frame] += micros;
    battle.calls.push_back(SaveCall{battle.frame, change, std::string(key), value});
}

} // namespace

// The linker hands the game's calls to these (-Wl,--wrap, see CMakeLists.txt), so that the battle
// is timed without a line of the game changed; __real_ names the function itself.
extern "C" {
int __real__ZN8DataSave12loadGameDataESt17basic_string_viewIcSt11char_traitsIcEEi(DataSave*, std::string_view, int);
void __real__ZN8DataSave14changeGameDataESt17basic_string_viewIcSt11char_traitsIcEEi(DataSave*, std::string_view, int);
bool __real__ZN8DataSave5flushEv(DataSave*);
void __real__ZN3eng8Director9drawSceneEv(eng::Director*);

int __wrap__ZN8DataSave12loadGameDataESt17basic_string_viewIcSt11char_traitsIcEEi(DataSave* self, std::string_view key,
                                                                                  int defaultValue)
{
    if (!battle.on) {
        return __real__ZN8DataSave12loadGameDataESt17basic_string_viewIcSt11char_traitsIcEEi(self, key, defaultValue);
    }
    auto start = Clock::now();
    int value = __real__ZN8DataSave12loadGameDataESt17basic_string_viewIcSt11char_traitsIcEEi(self, key, defaultValue);
    noteCall(false, key, defaultValue, microsSince(start));
    return value;
}

void __wrap__ZN8DataSave14changeGameDataESt17basic_string_viewIcSt11char_traitsIcEEi(DataSave* self,
                                                                                     std::string_view key, int value)
{
    if (!battle.on) {
        __real__ZN8DataSave14changeGameDataESt17basic_string_viewIcSt11char_traitsIcEEi(self, key, value);
        return;
    }
    const uint64_t queuedBefore = eng::BackgroundWriter::getInstance().getQueuedCount();
    auto start = Clock::now();
    __real__ZN8DataSave14changeGameDataESt17basic_string_viewIcSt11char_traitsIcEEi(self, key, value);
    const double micros = microsSince(start);
    battle.changesQueued += eng::BackgroundWriter::getInstance().getQueuedCount() - queuedBefore;
    noteCall(true, key, value, micros);
}

bool __wrap__ZN8DataSave5flushEv(DataSave* self)
{
    auto start = Clock::now();
    bool ok = __real__ZN8DataSave5flushEv(self);
    if (battle.on) {
        ++battle.flushes;
        battle.flushMicros[battle.frame] += microsSince(start);
    }
    return ok;
}

void __wrap__ZN3eng8Director9drawSceneEv(eng::Director* self)
{
    if (battle.on) {
        ++battle.frame;
        battle.frameMicros.push_back(0.0);
        battle.flushMicros.push_back(0.0);
    }
    __real__ZN3eng8Director9drawSceneEv(self);
}
}

namespace {

// The keys a zombie's death changes (coins twice: the combo's bonus, then the kill's gold; the
// kill count; the count of its type), and eighteen keys of a screen's set-up.
const char* const kDeathKeys[] = {"Coin", "Coin", "TaskPecent_4001", "TaskPecent_4002"};
const char* const kBurstKeys[] = {"guide01", "guide02", "guide03", "guide04", "guide05",         "guide06",
                                  "guide07", "guide08", "guide09", "guide10", "guide11",         "guide12",
                                  "guide13", "guide14", "Coin",    "Diamond", "TaskPecent_4001", "Mode_1_lv"};
constexpr int kChanges = 1000;
constexpr int kBursts = 100;
constexpr int kLoads = 1000;
// The first zombie's gold, and the combo bonus of a kill that starts no combo tier.
constexpr int kGold = 10;
constexpr int kComboBonus = 0;

// A zombie's death as Enemy::playDead saves it, one kill without a combo bonus.
template <typename Load, typename Change> void zombieDies(Load load, Change change)
{
    int coins = load("Coin") + kComboBonus;
    change("Coin", coins);
    change("Coin", coins + kGold);
    change("TaskPecent_4001", load("TaskPecent_4001") + 1);
    change("TaskPecent_4002", load("TaskPecent_4002") + 1);
}

struct WriteCount {
    int asked = 0;
    uint64_t queued = 0;
    uint64_t written = 0;
    uint64_t oldWritten = 0;
};

void printRow(const char* what, const char* way, const Spread& s)
{
    std::printf("  %-34s %-4s %10.1f %10.1f %10.1f\n", what, way, s.median, s.p99, s.max);
}

void printWrites(const char* what, const WriteCount& w)
{
    std::printf("  %-34s %6d %7llu %8llu %9llu\n", what, w.asked, static_cast<unsigned long long>(w.queued),
                static_cast<unsigned long long>(w.written), static_cast<unsigned long long>(w.oldWritten));
}

// The battle as a player plays it: the tutorial's first screens skipped with the back key, the
// day's sign-in and gift taken, easy mode, map 1, level 1, the hub's start; the story tapped
// through; one finger held down sweeping the road until every zombie is dead; the result opened.
std::string battleScript(int sweeps)
{
    std::ostringstream s;
    s << "wait 10\n";
    for (int i = 0; i < 8; ++i) {
        s << "key back\nwait 2\n";
    }
    s << "tap 640 330\nwait 240\ntap 384 408\nwait 10\ntap 115 510\nwait 10\ntap 640 135\nwait 10\n"
         "tap 1150 60\nwait 10\ntap 640 430\nwait 30\ntap 640 330\nwait 30\ntap 512 390\nwait 40\n"
         "tap 1145 93\nwait 90\n";
    for (int i = 0; i < 5; ++i) {
        s << "tap 640 60\nwait 20\n";
    }
    s << "wait 120\ndown 640 400\n";
    for (int i = 0; i < sweeps; ++i) {
        for (int y : {520, 420, 330}) {
            for (int x = 240; x <= 1040; x += 60) {
                s << "move " << x << ' ' << y << "\nwait 2\n";
            }
        }
    }
    s << "up 640 400\nwait 120\ntap 640 360\nwait 60\n";
    return s.str();
}

// Sweeps of the road after which the first level's zombies are all dead, with some to spare.
constexpr int kBattleSweeps = 48;

} // namespace

int main(int argc, char** argv)
{
    fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::current_path() / "datasave_bench.tmp";
    fs::remove_all(dir);
    fs::create_directories(dir / "game");
    eng::log::setStderrEnabled(false);
    eng::FileUtils::getInstance().setWritablePath((dir / "game").string() + "/");

    DataSave& save = DataSave::getInstance();
    eng::BackgroundWriter& writer = eng::BackgroundWriter::getInstance();
    save.saveGameData();
    save.flush();
    const std::string path = save.getFilePath();
    const std::size_t documentSize = JsonFile::readPath(path)->size();
    OldSave old(path);
    volatile int sink = 0;

    // Single changes, back to back: the writer is busy all the while.
    int value = 0;
    std::vector<double> times;
    for (int i = 0; i < kChanges; ++i) {
        const char* key = kDeathKeys[i % 4];
        auto start = Clock::now();
        save.changeGameData(key, ++value);
        times.push_back(microsSince(start));
    }
    const Spread change = spreadOf(times);
    save.flush();
    times.clear();
    for (int i = 0; i < kChanges; ++i) {
        const char* key = kDeathKeys[i % 4];
        auto start = Clock::now();
        old.change(key, ++value);
        times.push_back(microsSince(start));
    }
    const Spread oldChange = spreadOf(times);

    // Bursts of changes made within one frame, a frame apart.
    auto bursts = [&](const std::function<void(const char*, int)>& changeOne) {
        std::vector<double> t;
        for (int b = 0; b < kBursts; ++b) {
            auto start = Clock::now();
            for (const char* key : kBurstKeys) {
                changeOne(key, b % 2 == 0 ? 1 : 0);
            }
            t.push_back(microsSince(start));
            std::this_thread::sleep_for(kFrame);
        }
        return spreadOf(t);
    };
    const Spread burst = bursts([&](const char* key, int v) { save.changeGameData(key, v); });
    save.flush();
    const Spread oldBurst = bursts([&](const char* key, int v) { old.change(key, v); });

    // Reads. The old way reads the file the old changes left, the document the new one holds.
    times.clear();
    for (int i = 0; i < kLoads; ++i) {
        auto start = Clock::now();
        sink = save.loadGameData(i % 2 == 0 ? "Coin" : "Esay_3_4", 0);
        times.push_back(microsSince(start));
    }
    const Spread load = spreadOf(times);
    times.clear();
    for (int i = 0; i < kLoads; ++i) {
        auto start = Clock::now();
        sink = old.load(i % 2 == 0 ? "Coin" : "Esay_3_4", 0);
        times.push_back(microsSince(start));
    }
    const Spread oldLoad = spreadOf(times);
    (void)sink;

    // Files written: a zombie's death, five deaths in one frame (one shot through a crowd), ten
    // deaths a frame apart. The old way wrote once for every change.
    auto countWrites = [&](int deaths, bool frameApart) {
        save.flush();
        WriteCount w;
        const uint64_t queued = writer.getQueuedCount();
        const uint64_t written = writer.getWriteCount();
        const uint64_t oldWritten = old.writes();
        auto loadNew = [&](const char* key) { return save.loadGameData(key, 0); };
        auto changeNew = [&](const char* key, int v) {
            ++w.asked;
            save.changeGameData(key, v);
        };
        for (int d = 0; d < deaths; ++d) {
            zombieDies(loadNew, changeNew);
            if (frameApart) {
                std::this_thread::sleep_for(kFrame);
            }
        }
        save.flush();
        w.queued = writer.getQueuedCount() - queued;
        w.written = writer.getWriteCount() - written;
        auto loadOld = [&](const char* key) { return old.load(key, 0); };
        auto changeOld = [&](const char* key, int v) { old.change(key, v); };
        for (int d = 0; d < deaths; ++d) {
            zombieDies(loadOld, changeOld);
        }
        w.oldWritten = old.writes() - oldWritten;
        return w;
    };
    const WriteCount oneDeath = countWrites(1, false);
    const WriteCount crowd = countWrites(5, false);
    const WriteCount tenDeaths = countWrites(10, true);

    // The battle, played by the host on a new data directory. The host shuts the writer down at
    // the end, so this comes last.
    save.flush();
    save.reload();
    eng::KeyValueStore::getInstance().reload();
    const fs::path battleDir = dir / "battle";
    const fs::path scriptPath = dir / "battle.txt";
    std::ofstream(scriptPath) << battleScript(kBattleSweeps);
    zerav::HostOptions options;
    std::string error;
    if (!zerav::parseHostOptions(
            {"--headless", "--seed", "7", "--script", scriptPath.string(), "--data-dir", battleDir.string()}, options,
            error)) {
        std::printf("datasave: cannot set up the battle (%s)\n", error.c_str());
        return 1;
    }
    const uint64_t battleQueued = writer.getQueuedCount();
    const uint64_t battleWritten = writer.getWriteCount();
    battle.on = true;
    int code = 0;
    {
        AppDelegate app;
        code = zerav::runHost(options, app, Clock::now());
    }
    battle.on = false;
    const uint64_t allQueued = writer.getQueuedCount() - battleQueued;
    const uint64_t allWritten = writer.getWriteCount() - battleWritten;
    const int missing = eng::FileUtils::getInstance().getMissingCount();

    int changes = 0;
    int kills = 0;
    for (const SaveCall& c : battle.calls) {
        changes += c.change ? 1 : 0;
        kills += c.change && c.key == "TaskPecent_4001" ? 1 : 0;
    }
    const int loads = static_cast<int>(battle.calls.size()) - changes;
    // The old way wrote the saved game once per change, and the other files (settings, the
    // owned guns) once per change of theirs, as the new way asks.
    const uint64_t otherQueued = allQueued - battle.changesQueued;
    const uint64_t oldBattleWrites = static_cast<uint64_t>(changes) + otherQueued;

    // The same calls, frame by frame, the old way, on a copy of the battle's saved game.
    const fs::path replayDir = dir / "replay";
    fs::create_directories(replayDir);
    fs::copy_file(battleDir / "Zombe.json", replayDir / "Zombe.json");
    OldSave replay((replayDir / "Zombe.json").string());
    std::vector<double> oldFrameMicros(battle.frameMicros.size(), 0.0);
    for (const SaveCall& c : battle.calls) {
        auto start = Clock::now();
        if (c.change) {
            replay.change(c.key, c.value);
        } else {
            sink = replay.load(c.key, c.value);
        }
        oldFrameMicros[c.frame] += microsSince(start);
    }
    const int frames = battle.frame;
    // The worst of the battle's frames (the launch, before the first, apart) and how many passed 2 ms.
    struct Worst {
        double micros = 0;
        int frame = 0;
        int over2ms = 0;
        double total = 0;
    };
    auto worstOf = [frames](const std::vector<double>& perFrame, const std::vector<double>* waits) {
        Worst w;
        for (int f = 1; f <= frames; ++f) {
            const double t = perFrame[f] + (waits != nullptr ? (*waits)[f] : 0.0);
            w.total += t;
            w.over2ms += t > 2000 ? 1 : 0;
            if (t > w.micros) {
                w.micros = t;
                w.frame = f;
            }
        }
        return w;
    };
    const Worst newWorst = worstOf(battle.frameMicros, nullptr);
    const Worst newWithFlush = worstOf(battle.frameMicros, &battle.flushMicros);
    const Worst oldWorst = worstOf(oldFrameMicros, nullptr);
    int busyFrames = 0;
    for (int f = 1; f <= frames; ++f) {
        busyFrames += battle.frameMicros[f] > 0 ? 1 : 0;
    }

    std::printf("saved game: %zu bytes in %s\n", documentSize, dir.c_str());
    std::printf("main thread, us                       way      median        p99        max\n");
    printRow("changeGameData x1000", "new", change);
    printRow("", "old", oldChange);
    printRow("burst of 18 changes x100", "new", burst);
    printRow("", "old", oldBurst);
    printRow("loadGameData x1000", "new", load);
    printRow("", "old", oldLoad);
    std::printf("files written                       asked  queued  written  old way\n");
    printWrites("one zombie death", oneDeath);
    printWrites("five deaths in one frame", crowd);
    printWrites("ten deaths a frame apart", tenDeaths);
    std::printf("  %-34s %6d %7llu %8s %9d\n", "battle: the saved game", changes,
                static_cast<unsigned long long>(battle.changesQueued), "-", changes);
    printWrites("battle: every file",
                WriteCount{static_cast<int>(oldBattleWrites), allQueued, allWritten, oldBattleWrites});
    std::printf("battle: exit %d, %d frames, %d missing content, %d zombies killed, %d end-of-battle flushes\n", code,
                frames, missing, kills, battle.flushes);
    std::printf("battle: %d changeGameData and %d loadGameData calls, in %d frames; before the first frame %.1f us "
                "new, %.1f us old\n",
                changes, loads, busyFrames, battle.frameMicros[0], oldFrameMicros[0]);
    std::printf("battle: main thread in saves over all frames %.1f ms new, %.1f ms old\n", newWorst.total / 1000.0,
                oldWorst.total / 1000.0);
    std::printf("battle: worst frame in saves %.1f us new (frame %d), %.1f us old (frame %d); frames over 2 ms: %d "
                "new, %d old\n",
                newWorst.micros, newWorst.frame, oldWorst.micros, oldWorst.frame, newWorst.over2ms, oldWorst.over2ms);
    std::printf("battle: with the end-of-battle flush's wait, worst frame %.1f us (frame %d), frames over 2 ms: %d\n",
                newWithFlush.micros, newWithFlush.frame, newWithFlush.over2ms);
    fs::remove_all(dir);
    std::printf("datasave: change/old=%.4f burst/old=%.4f load/old=%.4f battle_frame/old=%.4f "
                "battle_writes/old=%.3f\n",
                change.median / oldChange.median, burst.median / oldBurst.median, load.median / oldLoad.median,
                oldWorst.micros > 0 ? newWorst.micros / oldWorst.micros : 0.0,
                oldBattleWrites > 0 ? static_cast<double>(allWritten) / static_cast<double>(oldBattleWrites) : 0.0);
    return code;
}
