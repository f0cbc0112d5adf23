// The balance report: reads the autoplay's report files (one JSON object per line, one per level
// attempt, then an end line), folds the attempts into one row per level and mode, looks for the
// faults a campaign should not have and writes the result as Markdown.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace balance {

constexpr int kModes = 3;
constexpr int kLevelsPerMap = 6;

// One line of a report: one try at one level.
struct Attempt {
    int mode = 0;
    int index = 0; // (map - 1) * 6 + level
    int tryNumber = 1;
    bool won = false;
    double gameSeconds = 0;
    double hpLeft = 0; // fraction of full health, 0 to 1
    int kills = 0;
    std::int64_t coinsBefore = 0;
    std::int64_t coinsAfter = 0;
    std::int64_t coinsEarned = 0;
    std::int64_t coinsAmmo = 0;
    std::int64_t coinsUpgrades = 0;
    std::int64_t coinsGuns = 0;
    std::int64_t diamonds = 0;
    std::vector<int> guns; // owned at the end of the attempt
    bool noCoinsToFire = false;
};

// The attempts of one mode from one report file, in the order they were played.
struct Run {
    std::string label; // the report's file name
    int mode = 0;
    std::vector<Attempt> attempts;
    bool ended = false; // the end line was there
    bool stuck = false; // the end line says the player found nothing to do
    int levelsWon = -1; // from the end line; -1 = not given
    double wallSeconds = 0;
    double gameSeconds = 0;
};

// Reads one report. A report normally holds one mode; attempts of other modes make runs of their
// own. Lines that cannot be used are skipped with a line on log naming the file and line.
std::vector<Run> parseReport(std::istream& in, const std::string& label, std::ostream& log);
std::vector<Run> readReport(const std::string& path, std::ostream& log);

// One level of one run: its tries folded together.
struct LevelResult {
    int index = 0;
    int tries = 0;
    int winningTry = 0;     // 0 = never won
    double gameSeconds = 0; // of the last try (the winning one when won)
    double hpLeft = 0;      // of the last try
    int kills = 0;          // this and the following sums run over all tries
    std::int64_t coinsEarned = 0;
    std::int64_t coinsAmmo = 0;
    std::int64_t coinsUpgrades = 0;
    std::int64_t coinsGuns = 0;
    std::int64_t coinsAfter = 0; // after the last try
    std::int64_t diamonds = 0;   // after the last try
    std::vector<int> guns;       // owned after the last try
    int noCoinsTry = 0;          // first try that ran out of coins to fire; 0 = none
};

std::map<int, LevelResult> levelsOf(const Run& run);

// One level of one mode over every run of that mode that reached it: means of the runs' values.
struct Row {
    int index = 0;
    int runs = 0;
    int runsWon = 0;
    double tries = 0;
    double gameSeconds = 0;
    double hpLeft = 0;
    double kills = 0;
    double coinsEarned = 0;
    double coinsAmmo = 0;
    double coinsUpgrades = 0;
    double coinsGuns = 0;
    double coinsAfter = 0;
    double diamonds = 0;
    std::vector<std::vector<int>> gunSets; // the distinct sets of guns owned, most common first
};

struct ModeTable {
    int mode = 0;
    int runs = 0;
    std::vector<Row> rows; // by level index
};

// One table per mode that has runs, in mode order.
std::vector<ModeTable> buildTables(const std::vector<Run>& runs);

enum class FlagKind {
    NotWon,        // not won within three tries
    AmmoOverPay,   // ammunition cost more than the battle paid
    NoCoinsToFire, // the player stood with no coins to fire
    Harder,        // health left or game time far out of line with the neighbouring levels
};

struct Flag {
    FlagKind kind = FlagKind::NotWon;
    int mode = 0;
    int index = 0;
    std::string run; // the run it was seen in; empty for a flag on the mode's means
    std::string text;
};

// The rule for "much harder than its neighbours": the level's value is compared with the median
// of up to kNeighbours levels on each side (same mode, the level itself left out), in units of
// their median absolute deviation, never taken below a floor so that a stretch of equal values
// does not turn every small wobble into a flag. Only the harder direction counts: less health
// left, or more game time.
struct OutlierRule {
    int neighbours = 5;
    int minNeighbours = 4; // fewer levels around it: no judgement
    double deviations = 2.5;
    double hpFloor = 0.05;        // health is a fraction of full health
    double timeFloorShare = 0.10; // of the neighbours' median time
};

constexpr int kMaxTries = 3;

std::vector<Flag> findFlags(const std::vector<Run>& runs, const std::vector<ModeTable>& tables,
                            const OutlierRule& rule = {});

// One letter per flag kind, used in the tables' flag column.
char flagLetter(FlagKind kind);
const char* modeName(int mode);
// "2-3" for index 9.
std::string levelName(int index);

// The whole report. chartLink is the chart's path relative to the report; empty = no chart.
std::string writeMarkdown(const std::vector<Run>& runs, const std::vector<ModeTable>& tables,
                          const std::vector<Flag>& flags, const std::string& chartLink, const OutlierRule& rule = {});

// Median and median absolute deviation of values (0 and 0 when empty).
double median(std::vector<double> values);
double medianAbsoluteDeviation(const std::vector<double>& values);

} // namespace balance
