/*
 * Builds the balance page as one Markdown string from runs, per-mode tables and flags that the
 * caller has already worked out. writeMarkdown is the entry point: it opens one string stream and
 * passes it to the section functions in page order, from the summary and the flag list to the
 * modes next to each other and a detailed table per mode. The small helpers turn results, shares
 * and flags into cell text, so the tables that share such a column word it alike. No state is kept
 * between calls and no file is touched; the caller writes the returned text.
 */
#include "Balance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

namespace balance {
namespace {

// Whole numbers stay whole; means of several runs get one decimal.
std::string amount(double v)
{
    char buf[48];
    // The tolerance lets a mean that misses a whole number by a rounding error still print whole:
    // 3.0000000001 gives "3", while 2.5 gives "2.5".
    if (std::fabs(v - std::round(v)) < 1e-9) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
    } else {
        std::snprintf(buf, sizeof buf, "%.1f", v);
    }
    return buf;
}

// The precision is passed as an argument through "%.*f", so fixed(12.34, 1) gives "12.3" and 0
// decimals drops the point as well.
std::string fixed(double v, int decimals)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Takes a share of one, not of a hundred: 0.35 gives "35%".
std::string percent(double fraction)
{
    return fixed(fraction * 100.0, 0) + "%";
}

// Expects a lower-case ASCII first letter, because the letter is shifted by the distance between
// the two cases. An empty string has no first character to change and is returned as it is.
std::string capitalised(std::string s)
{
    if (!s.empty()) {
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
    }
    return s;
}

// Guns within a set are parted by spaces and the sets by slashes. An empty set is spelled out so
// that it does not vanish between the slashes: {1, 2} and {} give "1 2 / none".
std::string gunSets(const Row& row)
{
    std::string out;
    for (const auto& set : row.gunSets) {
        std::string one;
        for (int g : set) {
            one += (one.empty() ? "" : " ") + std::to_string(g);
        }
        out += (out.empty() ? "" : " / ") + (one.empty() ? std::string("none") : one);
    }
    return out;
}

// A single run reads "won, 1 try". Several runs show the share won, in bold as soon as one of them
// lost: two wins out of three with 2.5 tries on average give "**won 2/3**, 2.5 tries".
std::string result(const Row& row)
{
    std::string tries = amount(row.tries) + (row.tries == 1 ? " try" : " tries");
    if (row.runs == 1) {
        return std::string(row.runsWon == 1 ? "won" : "**lost**") + ", " + tries;
    }
    std::string won = "won " + std::to_string(row.runsWon) + "/" + std::to_string(row.runs);
    return (row.runsWon < row.runs ? "**" + won + "**" : won) + ", " + tries;
}

// Gathers the flags of one level in one mode. The set folds repeats, so a level flagged with the
// same kind in several runs shows that letter once.
std::string letters(const std::vector<Flag>& flags, int mode, int index)
{
    std::set<char> found;
    for (const Flag& f : flags) {
        if (f.mode == mode && f.index == index) {
            found.insert(flagLetter(f.kind));
        }
    }
    std::string out;
    // Walking a fixed list instead of the set gives the order of the Flags section, not the
    // alphabet. A new flag kind has to be added here too, or its letter stays out of the tables.
    for (char kind : {'T', 'A', 'C', 'H'}) {
        if (found.count(kind) != 0) {
            out += (out.empty() ? "" : " ") + std::string(1, kind);
        }
    }
    return out;
}

int levelsWon(const Run& run)
{
    // A negative value stands for a count the report did not give; parseReport stores -1 when an
    // end line lacks levelsWon. The count is then made from the attempts, one for each level that
    // has a winning try.
    if (run.levelsWon >= 0) {
        return run.levelsWon;
    }
    int won = 0;
    for (const auto& [index, r] : levelsOf(run)) {
        won += r.winningTry > 0 ? 1 : 0;
    }
    return won;
}

// Levels before the last one played that the report has no attempt of.
std::string gaps(const Run& run)
{
    auto levels = levelsOf(run);
    // Must come before the loop below, which reads the last entry and needs at least one.
    if (levels.empty()) {
        return "";
    }
    std::string missing;
    // Levels count from 1 and the container is sorted by index, so its last entry is the furthest
    // level played. With attempts of levels 1, 2 and 5, levels 3 and 4 are named.
    for (int index = 1; index < levels.rbegin()->first; ++index) {
        if (levels.count(index) == 0) {
            missing += (missing.empty() ? "" : ", ") + levelName(index);
        }
    }
    return missing.empty() ? "" : "; **no attempt of " + missing + "**";
}

// Returns null when the mode has no row for the level, which sideBySide shows as a dash. The
// pointer leads into the table's own rows, so it holds only while they are left unchanged.
const Row* rowAt(const ModeTable& table, int index)
{
    for (const Row& r : table.rows) {
        if (r.index == index) {
            return &r;
        }
    }
    return nullptr;
}

// Writes two tables: one line per mode with the flags counted by kind, then one line per run with
// its times and how it ended.
void summary(std::ostringstream& md, const std::vector<Run>& runs, const std::vector<ModeTable>& tables,
             const std::vector<Flag>& flags)
{
    md << "## Summary\n\n";
    md << "| Mode | Runs | Levels won | Levels played | Attempts | Flags T | Flags A | Flags C | Flags H |\n";
    md << "|---|--:|---|--:|--:|--:|--:|--:|--:|\n";
    for (const ModeTable& table : tables) {
        std::string won;
        std::size_t attempts = 0;
        for (const Run& run : runs) {
            if (run.mode == table.mode) {
                // One number per run of the mode, in the order of the runs, so three runs may read
                // "12, 9, 12"; the attempts are added up over the same runs.
                won += (won.empty() ? "" : ", ") + std::to_string(levelsWon(run));
                attempts += run.attempts.size();
            }
        }
        md << "| " << table.mode << " " << modeName(table.mode) << " | " << table.runs << " | " << won << " | "
           << table.rows.size() << " | " << attempts;
        // The kinds must stay in the order of the header's flag columns, because the counts are
        // written without a label.
        for (FlagKind kind : {FlagKind::NotWon, FlagKind::AmmoOverPay, FlagKind::NoCoinsToFire, FlagKind::Harder}) {
            long n = std::count_if(flags.begin(), flags.end(),
                                   [&](const Flag& f) { return f.mode == table.mode && f.kind == kind; });
            md << " | " << n;
        }
        md << " |\n";
    }
    md << "\n| Report | Mode | Levels won | Attempts | Game time | Wall time | Game seconds per wall second | End |\n";
    md << "|---|---|--:|--:|--:|--:|--:|---|\n";
    for (const Run& run : runs) {
        double game = run.gameSeconds;
        // The run's total game time comes with its end line. Without one, the times of the
        // attempts that were recorded are added up to take its place.
        if (!run.ended) {
            for (const Attempt& a : run.attempts) {
                game += a.gameSeconds;
            }
        }
        // Wall time is known from the end line alone, so a run without one gets dashes for it and
        // for the speed. The speed also needs a wall time above zero to divide by: 600 game
        // seconds in 20 wall seconds give 30.0.
        md << "| " << run.label << " | " << run.mode << " " << modeName(run.mode) << " | " << levelsWon(run) << " | "
           << run.attempts.size() << " | " << fixed(game, 0) << " s | "
           << (run.ended ? fixed(run.wallSeconds, 1) + " s" : std::string("—")) << " | "
           << (run.ended && run.wallSeconds > 0 ? fixed(game / run.wallSeconds, 1) : std::string("—")) << " | "
           << (!run.ended  ? "no end line"
               : run.stuck ? "**stuck**"
                           : "finished")
           << gaps(run) << " |\n";
    }
    md << "\n";
}

// Explains the letters and then lists the flags. The rule passed in must be the one the flags were
// found with, since its numbers are printed as the explanation.
void flagSection(std::ostringstream& md, const std::vector<Flag>& flags, const OutlierRule& rule)
{
    md << "## Flags\n\n";
    md << "- **T**: a level not won within " << kMaxTries << " tries.\n";
    md << "- **A**: a level whose ammunition cost more coins than the battle paid (over all its tries).\n";
    md << "- **C**: a try in which the player had no coins left to fire.\n";
    md << "- **H**: a level much harder than its neighbours. Its health left (of the winning try, else the "
          "last) is compared with the median of up to "
       << rule.neighbours << " levels on each side in the same mode; it is flagged when it lies more than "
       << fixed(rule.deviations, 1) << " median absolute deviations below it. The same for game time, above the "
       << "median. The deviation is taken as at least " << percent(rule.hpFloor) << " of full health and "
       << percent(rule.timeFloorShare) << " of the median time, so that a run of equal levels does not flag "
       << "every wobble; a level with fewer than " << rule.minNeighbours
       << " neighbours is not judged. With several runs of a mode the means of the runs are compared.\n\n";
    if (flags.empty()) {
        md << "No flags.\n\n";
        return;
    }
    for (const Flag& f : flags) {
        // The run's name follows the level number when the flag carries one; otherwise that part
        // is left out.
        md << "- **" << flagLetter(f.kind) << "** " << modeName(f.mode) << " " << levelName(f.index) << " (level "
           << f.index << (f.run.empty() ? "" : ", " + f.run) << "): " << f.text << "\n";
    }
    md << "\n";
}

void sideBySide(std::ostringstream& md, const std::vector<ModeTable>& tables, const std::vector<Flag>& flags)
{
    // Collects the levels of all modes, so a level played in a single mode still gets a line. The
    // set also sorts them and drops repeats.
    std::set<int> indices;
    for (const ModeTable& t : tables) {
        for (const Row& r : t.rows) {
            indices.insert(r.index);
        }
    }
    md << "## The modes side by side\n\n";
    md << "Health left and game time are the winning try's (the last try's when the level was not won).\n\n";
    md << "| Level";
    // The alignment row grows in step with the header, four columns per mode. Both must change
    // together, or the table no longer renders as one.
    std::string rule = "|---";
    for (const ModeTable& t : tables) {
        std::string name = capitalised(modeName(t.mode));
        md << " | " << name << " | " << name << " health | " << name << " time s | " << name << " flags";
        rule += "|---|--:|--:|---";
    }
    md << " |\n" << rule << "|\n";
    for (int index : indices) {
        md << "| " << levelName(index);
        for (const ModeTable& t : tables) {
            const Row* r = rowAt(t, index);
            // Fills the four cells of a mode that has no row for this level: the dash, two blanks,
            // and a last one closed by the bar that the next mode or the line's end writes.
            if (r == nullptr) {
                md << " | — | | |";
                continue;
            }
            md << " | " << result(*r) << " | " << percent(r->hpLeft) << " | " << fixed(r->gameSeconds, 1) << " | "
               << letters(flags, t.mode, index);
        }
        md << " |\n";
    }
    md << "\n";
}

// Writes the full table of one mode. The header, the alignment row and the cells in the loop are
// three separate lists of the same thirteen columns, so a new column has to go into each at the
// same place.
void modeTable(std::ostringstream& md, const ModeTable& table, const std::vector<Flag>& flags)
{
    md << "## " << capitalised(modeName(table.mode)) << " (mode " << table.mode << ")\n\n";
    if (table.runs > 1) {
        md << "Means of " << table.runs << " runs; guns owned lists each set seen, the most common first.\n\n";
    }
    md << "| Level | Result | Time s | Health | Kills | Coins earned | Ammunition | Upgrades | Guns bought | "
          "Coins after | Diamonds | Guns owned | Flags |\n";
    md << "|---|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|---|---|\n";
    for (const Row& r : table.rows) {
        md << "| " << levelName(r.index) << " | " << result(r) << " | " << fixed(r.gameSeconds, 1) << " | "
           << percent(r.hpLeft) << " | " << amount(r.kills) << " | " << fixed(r.coinsEarned, 0) << " | "
           << fixed(r.coinsAmmo, 0) << " | " << fixed(r.coinsUpgrades, 0) << " | " << fixed(r.coinsGuns, 0) << " | "
           << fixed(r.coinsAfter, 0) << " | " << amount(r.diamonds) << " | " << gunSets(r) << " | "
           << letters(flags, table.mode, r.index) << " |\n";
    }
    md << "\n";
}

} // namespace

// The introduction is written even without runs, so the page is a valid document in either case.
// An empty chartLink leaves out the chart section, which is how main asks for a page without a
// picture.
std::string writeMarkdown(const std::vector<Run>& runs, const std::vector<ModeTable>& tables,
                          const std::vector<Flag>& flags, const std::string& chartLink, const OutlierRule& rule)
{
    std::ostringstream md;
    md << "# Campaign balance\n\n";
    md << "Written by `balance_report` from the autoplay's reports (`scripts/balance` plays the campaign and "
          "rewrites this page). Per level and mode: the result and tries, the game time and health left, kills, "
          "coins earned and spent, diamonds and the guns owned by then. Levels are named map-level.\n\n";
    if (runs.empty()) {
        md << "No report held any level attempt.\n";
        return md.str();
    }
    summary(md, runs, tables, flags);
    flagSection(md, flags, rule);
    if (!chartLink.empty()) {
        md << "## Chart\n\n![Health left and game time per level, coins over the campaign](" << chartLink << ")\n\n";
    }
    sideBySide(md, tables, flags);
    for (const ModeTable& t : tables) {
        modeTable(md, t, flags);
    }
    return md.str();
}

} // namespace balance
