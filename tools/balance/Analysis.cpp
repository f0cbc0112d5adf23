/*
 * Turns the attempts of parsed runs into per-level figures and then into flags. levelsOf folds the
 * tries of one run into one result per level; buildTables averages those results over the runs of
 * a mode, and findFlags uses both levels of detail: single runs, folded again through levelsOf,
 * for missed wins and coin trouble, and the averaged rows for levels harder than those around
 * them. No state is kept between calls, so the tables given to findFlags have to be built first,
 * from the same runs, for the two kinds of flag to agree.
 */
#include "Balance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace balance {
namespace {

std::string gunList(const std::vector<int>& guns)
{
    if (guns.empty()) {
        return "none";
    }
    std::string out;
    for (int g : guns) {
        out += (out.empty() ? "" : " ") + std::to_string(g);
    }
    return out;
}

std::string percent(double fraction)
{
    // Rounds to a whole percent, so 0.456 gives "46%".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f%%", fraction * 100.0);
    return buf;
}

std::string seconds(double s)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f s", s);
    return buf;
}

// Up to rule.neighbours levels on each side of row i that the mode has rows for.
std::vector<const Row*> neighboursOf(const std::vector<Row>& rows, std::size_t i, int reach)
{
    std::vector<const Row*> out;
    for (std::size_t j = 0; j < rows.size(); ++j) {
        // Distance is measured in level numbers, not row positions, so a level without a row
        // leaves a gap that no farther level fills. With a reach of 5, level 1 can have at most
        // levels 2 to 6. The pointers lead into rows and hold only while that vector is unchanged.
        if (j != i && std::abs(rows[j].index - rows[i].index) <= reach) {
            out.push_back(&rows[j]);
        }
    }
    return out;
}

} // namespace

// Takes its own copy because it sorts, which leaves the caller's order alone. An even count gives
// the mean of the two middle values: 1, 2, 3, 10 gives 2.5.
double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// For 1, 2, 3, 10 the median is 2.5, the distances are 1.5, 0.5, 0.5, 7.5 and their median is 1.
// The single far value hardly counts, which a standard deviation would not achieve.
double medianAbsoluteDeviation(const std::vector<double>& values)
{
    double m = median(values);
    std::vector<double> deviations;
    deviations.reserve(values.size());
    for (double v : values) {
        deviations.push_back(std::fabs(v - m));
    }
    return median(std::move(deviations));
}

char flagLetter(FlagKind kind)
{
    switch (kind) {
    case FlagKind::NotWon:
        return 'T';
    case FlagKind::AmmoOverPay:
        return 'A';
    case FlagKind::NoCoinsToFire:
        return 'C';
    case FlagKind::Harder:
        return 'H';
    }
    // Reached only by a value that is none of the enumerators.
    return '?';
}

const char* modeName(int mode)
{
    switch (mode) {
    case 1:
        return "easy";
    case 2:
        return "normal";
    case 3:
        return "hard";
    default:
        return "unknown";
    }
}

std::string levelName(int index)
{
    if (index <= 0) {
        return "?";
    }
    // Levels count from 1, so 1 is taken off before dividing and put back after: index 6 stays
    // "1-6" and index 7 becomes "2-1".
    return std::to_string((index - 1) / kLevelsPerMap + 1) + "-" + std::to_string((index - 1) % kLevelsPerMap + 1);
}

// Depends on the attempts being in the order played: tries are counted by position and tryNumber
// is not consulted. For a loss, a win and a replay, tries is 3 and winningTry 2, the coin sums
// cover all three, and the health left is that of the second.
std::map<int, LevelResult> levelsOf(const Run& run)
{
    std::map<int, LevelResult> levels;
    for (const Attempt& a : run.attempts) {
        LevelResult& r = levels[a.index];
        r.index = a.index;
        ++r.tries;
        r.kills += a.kills;
        r.coinsEarned += a.coinsEarned;
        r.coinsAmmo += a.coinsAmmo;
        r.coinsUpgrades += a.coinsUpgrades;
        r.coinsGuns += a.coinsGuns;
        // tries already includes this attempt, so it is the attempt's number counted from 1. The
        // zero test keeps the first such try.
        if (a.noCoinsToFire && r.noCoinsTry == 0) {
            r.noCoinsTry = r.tries;
        }
        // Once won, the level's figures are the winning try's; a later replay only adds to the sums.
        if (r.winningTry == 0) {
            // Each try overwrites these until one is won, so a level never won ends up with the
            // figures of its last try.
            r.gameSeconds = a.gameSeconds;
            r.hpLeft = a.hpLeft;
            r.coinsAfter = a.coinsAfter;
            r.diamonds = a.diamonds;
            r.guns = a.guns;
            if (a.won) {
                r.winningTry = r.tries;
            }
        }
    }
    return levels;
}

std::vector<ModeTable> buildTables(const std::vector<Run>& runs)
{
    std::vector<ModeTable> tables;
    for (int mode = 1; mode <= kModes; ++mode) {
        ModeTable table;
        table.mode = mode;
        std::map<int, Row> rows;
        // For each level, the gun lists seen with the number of runs that had them, in order of
        // first appearance. Two lists are the same entry only if they hold the same numbers in the
        // same order.
        std::map<int, std::vector<std::pair<std::vector<int>, int>>> gunCounts;
        for (const Run& run : runs) {
            if (run.mode != mode) {
                continue;
            }
            ++table.runs;
            for (const auto& [index, r] : levelsOf(run)) {
                Row& row = rows[index];
                row.index = index;
                ++row.runs;
                row.runsWon += r.winningTry > 0 ? 1 : 0;
                row.tries += r.tries;
                // Until the division below, the row holds sums over runs. Time and health come
                // from one try per run, while kills and the coins earned and spent already cover
                // all its tries.
                row.gameSeconds += r.gameSeconds;
                row.hpLeft += r.hpLeft;
                row.kills += r.kills;
                row.coinsEarned += static_cast<double>(r.coinsEarned);
                row.coinsAmmo += static_cast<double>(r.coinsAmmo);
                row.coinsUpgrades += static_cast<double>(r.coinsUpgrades);
                row.coinsGuns += static_cast<double>(r.coinsGuns);
                row.coinsAfter += static_cast<double>(r.coinsAfter);
                row.diamonds += static_cast<double>(r.diamonds);
                auto& counts = gunCounts[index];
                auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == r.guns; });
                if (it == counts.end()) {
                    counts.emplace_back(r.guns, 1);
                } else {
                    ++it->second;
                }
            }
        }
        // A mode without runs gets no table, so a table's position in the result does not tell its
        // mode; read table.mode.
        if (table.runs == 0) {
            continue;
        }
        for (auto& [index, row] : rows) {
            // Divides by the runs that reached this level, not by table.runs: if one of two runs
            // got here and took 40 s, the mean is 40, not 20. A row exists only once a run has
            // been counted in it, so n is at least 1.
            double n = row.runs;
            for (double* v : {&row.tries, &row.gameSeconds, &row.hpLeft, &row.kills, &row.coinsEarned, &row.coinsAmmo,
                              &row.coinsUpgrades, &row.coinsGuns, &row.coinsAfter, &row.diamonds}) {
                *v /= n;
            }
            auto& counts = gunCounts[index];
            // Stable, so gun lists with equal counts stay in order of first appearance.
            std::stable_sort(counts.begin(), counts.end(),
                             [](const auto& a, const auto& b) { return a.second > b.second; });
            for (auto& c : counts) {
                row.gunSets.push_back(c.first);
            }
            // The map hands out its levels in ascending order, which gives the table its order by
            // level.
            table.rows.push_back(row);
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

// Works in two passes, first over single runs, then over the means of each mode. One level can
// collect several flags, and the final sort brings them together.
std::vector<Flag> findFlags(const std::vector<Run>& runs, const std::vector<ModeTable>& tables, const OutlierRule& rule)
{
    std::vector<Flag> flags;
    for (const Run& run : runs) {
        for (const auto& [index, r] : levelsOf(run)) {
            std::string guns = gunList(r.guns);
            // A late win is flagged too: with kMaxTries at 3, a win on try 4 counts as not won in
            // time.
            if (r.winningTry == 0 || r.winningTry > kMaxTries) {
                std::string text = r.winningTry == 0
                                       ? "not won in " + std::to_string(r.tries) + (r.tries == 1 ? " try" : " tries")
                                       : "won only on try " + std::to_string(r.winningTry);
                flags.push_back({FlagKind::NotWon, run.mode, index, run.label, text + "; guns owned: " + guns});
            }
            // Compares sums over all tries, so a cheap winning try can still be flagged for costly
            // lost ones. Equal sums are not flagged.
            if (r.coinsAmmo > r.coinsEarned) {
                flags.push_back({FlagKind::AmmoOverPay, run.mode, index, run.label,
                                 "ammunition cost " + std::to_string(r.coinsAmmo) + " coins, the battle paid " +
                                     std::to_string(r.coinsEarned) + "; guns owned: " + guns});
            }
            if (r.noCoinsTry > 0) {
                flags.push_back({FlagKind::NoCoinsToFire, run.mode, index, run.label,
                                 "no coins to fire on try " + std::to_string(r.noCoinsTry) + "; guns owned: " + guns});
            }
        }
    }
    for (const ModeTable& table : tables) {
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const Row& row = table.rows[i];
            auto around = neighboursOf(table.rows, i, rule.neighbours);
            // With too few levels around it the median means little. By default a mode with rows
            // for levels 1 to 4 only gets no judgement, since each has three neighbours.
            if (static_cast<int>(around.size()) < rule.minNeighbours) {
                continue;
            }
            std::vector<double> hp, time;
            for (const Row* n : around) {
                hp.push_back(n->hpLeft);
                time.push_back(n->gameSeconds);
            }
            std::string why;
            double hpMedian = median(hp);
            // With neighbours at a median of 0.80 and a deviation of 0.02, the floor of 0.05
            // applies and the limit is 2.5 * 0.05 = 0.125 below the median: 0.70 passes, 0.65 is
            // flagged.
            double hpScale = std::max(medianAbsoluteDeviation(hp), rule.hpFloor);
            if (hpMedian - row.hpLeft > rule.deviations * hpScale) {
                why = "health left " + percent(row.hpLeft) + " against " + percent(hpMedian) + " around it";
            }
            double timeMedian = median(time);
            // The floor grows with the levels' length: around a median of 60 s it is 6 s, so a
            // level is flagged only beyond 75 s, or later if the neighbours scatter more.
            double timeScale = std::max(medianAbsoluteDeviation(time), rule.timeFloorShare * timeMedian);
            if (row.gameSeconds - timeMedian > rule.deviations * timeScale) {
                why += (why.empty() ? "" : "; ") + std::string("game time ") + seconds(row.gameSeconds) + " against " +
                       seconds(timeMedian) + " around it";
            }
            if (!why.empty()) {
                flags.push_back({FlagKind::Harder, table.mode, row.index, "", why});
            }
        }
    }
    // Orders by mode, level and kind, the kind by its place in FlagKind, so reordering that enum
    // reorders the report. Being stable, the sort leaves equal flags in the order of the runs.
    std::stable_sort(flags.begin(), flags.end(), [](const Flag& a, const Flag& b) {
        if (a.mode != b.mode) {
            return a.mode < b.mode;
        }
        if (a.index != b.index) {
            return a.index < b.index;
        }
        return static_cast<int>(a.kind) < static_cast<int>(b.kind);
    });
    return flags;
}

} // namespace balance
