// How long the saved game takes to read and to change, and what building a screen costs
// (50 reads and 20 changes), against plain file operations measured in the same run.
// Usage: bench_data_save [directory]   (default: a scratch directory under the working directory,
// so that the figures are those of the real file system, flushes included).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/DataSave.h"
#include "data/JsonFile.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

double medianMicros(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    times.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::current_path() / "datasave_bench.tmp";
    fs::remove_all(dir);
    fs::create_directories(dir);
    eng::log::setStderrEnabled(false);
    eng::FileUtils::getInstance().setWritablePath(dir.string() + "/");

    DataSave& save = DataSave::getInstance();
    save.saveGameData();
    const std::string path = save.getFilePath();
    const std::string text = *JsonFile::readPath(path);

    volatile int sink = 0;
    const double rawRead = medianMicros(2000, [&] { sink = static_cast<int>(JsonFile::readPath(path)->size()); });
    const double rawWrite = medianMicros(100, [&] { eng::FileUtils::writeFileAtomically(dir.string() + "/raw.json", text); });
    const double load = medianMicros(2000, [&] { sink = save.loadGameData("guideTreat", 0); });
    int value = 0;
    const double change = medianMicros(100, [&] { save.changeGameData("Coin", ++value); });
    const double screen = medianMicros(15, [&] {
        for (int i = 0; i < 50; ++i) {
            sink = save.loadGameData(i % 2 == 0 ? "Coin" : "Esay_3_4", 0);
        }
        for (int i = 0; i < 20; ++i) {
            save.changeGameData("Diamond", ++value);
        }
    });
    (void)sink;

    std::printf("document: %zu bytes in %s\n", text.size(), dir.c_str());
    std::printf("plain read of the file        %10.1f us (median)\n", rawRead);
    std::printf("plain atomic write            %10.1f us (median)\n", rawWrite);
    std::printf("loadGameData                  %10.1f us (median)\n", load);
    std::printf("changeGameData (with backup)  %10.1f us (median)\n", change);
    std::printf("screen: 50 reads + 20 writes  %10.1f us (median)\n", screen);
    fs::remove_all(dir);
    std::printf("datasave: load=%.1fus change=%.1fus screen=%.2fms load/read=%.1f change/write=%.2f\n", load, change,
                screen / 1000.0, load / rawRead, change / rawWrite);
    return 0;
}
