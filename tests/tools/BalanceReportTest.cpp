/*
 * Checks the balance report tool from the autoplay's JSON lines through to the Markdown it writes.
 * Line and campaign() describe attempts, text() writes them out as a report, and parse() reads
 * that report into runs, from which the tables and then the flags are computed. The flag cases
 * start from a campaign that raises no flag and change it, so whatever is found comes from the
 * change. The remaining tests cover how tries are folded into levels, how bad lines are handled
 * and how the Markdown tables are laid out.
 */
#include "Balance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

using balance::FlagKind;

// One attempt line as the autoplay writes it; the defaults make an unremarkable won level.
struct Line {
    int mode = 1;
    // Counts from 1 through the whole campaign, across maps of six levels.
    int index = 1;
    int tryNumber = 1;
    bool won = true;
    double gameSeconds = 60;
    double hpLeft = 0.8;
    int kills = 20;
    int coinsEarned = 300;
    // Below the 300 earned, so a default line doesn't count as ammunition over pay.
    int coinsAmmo = 200;
    bool noCoins = false;
    std::vector<int> guns = {3001};

    std::string json() const
    {
        std::ostringstream s;
        // Map and level are derived from the index: index 9 gives map 8 / 6 + 1 = 2 and level 8 %
        // 6 + 1 = 3. With the default coins, coinsAfter is 1000 + 300 - 200 = 1100.
        s << "{\"mode\":" << mode << ",\"map\":" << (index - 1) / 6 + 1 << ",\"level\":" << (index - 1) % 6 + 1
          << ",\"index\":" << index << ",\"try\":" << tryNumber << ",\"won\":" << (won ? "true" : "false")
          << ",\"gameSeconds\":" << gameSeconds << ",\"hpLeft\":" << hpLeft << ",\"kills\":" << kills
          << ",\"coinsBefore\":1000,\"coinsAfter\":" << 1000 + coinsEarned - coinsAmmo
          << ",\"coinsEarned\":" << coinsEarned << ",\"coinsAmmo\":" << coinsAmmo
          << ",\"coinsUpgrades\":0,\"coinsGuns\":0,\"diamonds\":5,\"guns\":[";
        for (std::size_t i = 0; i < guns.size(); ++i) {
            s << (i ? "," : "") << guns[i];
        }
        s << "],\"noCoinsToFire\":" << (noCoins ? "true" : "false") << "}";
        return s.str();
    }
};

// Eleven won levels of one mode whose health and time wobble a little from level to level, so
// that level 6 has five neighbours on each side.
std::vector<Line> campaign(int mode = 1)
{
    // The wobble gives neighbouring levels a small natural spread that must not be flagged. Level
    // 6 comes out at 0.81 health and 59 seconds.
    static const double hpWobble[] = {0.02, -0.01, 0.0, 0.03, -0.02, 0.01, -0.03, 0.02, 0.0, -0.01, 0.01};
    static const double timeWobble[] = {2, -3, 1, 0, 4, -1, 3, -2, 0, 1, -4};
    std::vector<Line> lines;
    for (int i = 1; i <= 11; ++i) {
        Line l;
        l.mode = mode;
        l.index = i;
        l.hpLeft = 0.8 + hpWobble[i - 1];
        l.gameSeconds = 60 + timeWobble[i - 1];
        lines.push_back(l);
    }
    return lines;
}

// The closing line takes its mode from the first attempt, while its 11 levels won and 660 seconds
// are fixed, whatever the lines hold. Pass false for end to get a report that breaks off.
std::string text(const std::vector<Line>& lines, bool end = true)
{
    std::string out;
    // An empty list has no front() to read, hence the fallback to mode 1.
    int mode = lines.empty() ? 1 : lines.front().mode;
    for (const Line& l : lines) {
        out += l.json() + "\n";
    }
    if (end) {
        out += "{\"end\":true,\"mode\":" + std::to_string(mode) +
               ",\"levelsWon\":11,\"wallSeconds\":10,\"gameSeconds\":660}\n";
    }
    return out;
}

std::vector<balance::Run> parse(const std::string& report, const std::string& label = "run.jsonl")
{
    std::istringstream in(report);
    std::ostringstream log;
    auto runs = balance::parseReport(in, label, log);
    // A logged message fails the calling test, so tests with malformed input call parseReport
    // themselves.
    EXPECT_EQ(log.str(), "") << "a well-formed report logs nothing";
    return runs;
}

// Level 6's line in a campaign, changed by the case; extra tries are inserted before it.
struct FlagCase {
    const char* name;
    // A plain function pointer, so the lambdas in the case table can't capture anything; each
    // builds its campaign from scratch.
    std::vector<Line> (*make)();
    std::set<std::pair<FlagKind, int>> expected; // kind and level index
};

// Returns the first line with this index, which is the first try if a level has several. The
// reference is good only until lines are added to or removed from the vector.
Line& level(std::vector<Line>& lines, int index)
{
    for (Line& l : lines) {
        if (l.index == index) {
            return l;
        }
    }
    throw std::out_of_range("no such level");
}

// Replaces level `index` by the given tries, in order.
std::vector<Line> withTries(std::vector<Line> lines, int index, std::vector<Line> tries)
{
    // The level must be present in the lines, because the found element is read straight away.
    auto at = std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return l.index == index; });
    // Copied before the erase, which destroys the element that at points to.
    Line base = *at;
    at = lines.erase(at);
    for (std::size_t t = 0; t < tries.size(); ++t) {
        // Mode, index and try number are overwritten, so callers may pass lost() as it is,
        // although its index is 1.
        tries[t].mode = base.mode;
        tries[t].index = index;
        tries[t].tryNumber = static_cast<int>(t) + 1;
        // insert() may move the whole vector and returns a valid position of the new element; one
        // past it is where the next try belongs, which keeps the tries in order.
        at = lines.insert(at, tries[t]) + 1;
    }
    return lines;
}

// Only the result and the health differ from a won level: time, kills and coins keep their
// defaults, so a loss alone doesn't raise the ammunition flag.
Line lost()
{
    Line l;
    l.won = false;
    l.hpLeft = 0;
    return l;
}

// Health and time of a level that was won normally, for the tries before and after a loss.
Line wonLike(const Line& l)
{
    Line w = l;
    w.won = true;
    return w;
}

TEST(BalanceFlags, EachFaultIsFlaggedAtItsLevelAndNothingElse)
{
    const FlagCase cases[] = {
        {"clean campaign", [] { return campaign(); }, {}},
        {"lost three times",
         [] {
             // Three losses cost 600 coins of ammunition against 900 earned, so only the loss
             // itself and the health of 0 are flagged.
             return withTries(campaign(), 6, {lost(), lost(), lost()});
         },
         {{FlagKind::NotWon, 6}, {FlagKind::Harder, 6}}},
        {"lost once, run ended there",
         [] {
             auto lines = campaign();
             // Keeps levels 1 to 5, so the lost level 6 has neighbours on one side only and must
             // still be found harder.
             lines.resize(5);
             lines.push_back(lost());
             lines.back().index = 6;
             return lines;
         },
         {{FlagKind::NotWon, 6}, {FlagKind::Harder, 6}}},
        {"won on the fourth try",
         [] {
             auto c = campaign();
             // Four tries are too many even with a win at the end. The level isn't flagged as
             // harder, because its health and time come from the winning try.
             return withTries(c, 6, {lost(), lost(), lost(), wonLike(level(c, 6))});
         },
         {{FlagKind::NotWon, 6}}},
        {"won on the third try is no fault",
         [] {
             auto c = campaign();
             // Three tries are the most a level may take without being flagged.
             return withTries(c, 6, {lost(), lost(), wonLike(level(c, 6))});
         },
         {}},
        {"ammunition over pay",
         [] {
             auto lines = campaign();
             // One coin above the 300 earned; the next case sits exactly on the limit.
             level(lines, 4).coinsAmmo = 301;
             return lines;
         },
         {{FlagKind::AmmoOverPay, 4}}},
        {"ammunition equal to pay is no fault",
         [] {
             auto lines = campaign();
             level(lines, 4).coinsAmmo = 300;
             return lines;
         },
         {}},
        {"ammunition over pay summed over the tries",
         [] {
             auto c = campaign();
             // The tries together cost 300 + 100 = 400 coins and earn 100 + 250 = 350. The winning
             // try alone would make a profit, so only the sum shows the loss.
             Line first = lost();
             first.coinsEarned = 100;
             first.coinsAmmo = 300;
             Line second = wonLike(level(c, 2));
             second.coinsEarned = 250;
             second.coinsAmmo = 100;
             return withTries(c, 2, {first, second});
         },
         {{FlagKind::AmmoOverPay, 2}}},
        {"no coins to fire on a later try",
         [] {
             auto c = campaign();
             Line second = wonLike(level(c, 9));
             // The first try has no such trouble, which shows that each try is looked at and not
             // just the first.
             second.noCoins = true;
             return withTries(c, 9, {wonLike(level(c, 9)), second});
         },
         {{FlagKind::NoCoinsToFire, 9}}},
        {"little health left against its neighbours",
         [] {
             auto lines = campaign();
             // The neighbours lie between 0.77 and 0.83, far above this.
             level(lines, 6).hpLeft = 0.3;
             return lines;
         },
         {{FlagKind::Harder, 6}}},
        {"long game time against its neighbours",
         [] {
             auto lines = campaign();
             level(lines, 7).gameSeconds = 120;
             return lines;
         },
         {{FlagKind::Harder, 7}}},
        {"an easier level is no fault",
         [] {
             auto lines = campaign();
             // More health and less time both stand well apart from the neighbours, yet only a
             // change for the worse counts.
             level(lines, 6).hpLeft = 1.0;
             level(lines, 6).gameSeconds = 20;
             return lines;
         },
         {}},
        {"a dip within the floor among equal neighbours is no fault",
         [] {
             // With equal neighbours there is no spread to measure against, so the floors alone
             // decide. The values below lie right at the limit: 0.9 - 2 x 0.05 = 0.8 and 60 + 2 x
             // 6 = 72.
             auto lines = campaign();
             for (Line& l : lines) {
                 l.hpLeft = 0.9;
                 l.gameSeconds = 60;
             }
             level(lines, 6).hpLeft = 0.8;     // 2 x the 5 % floor below
             level(lines, 6).gameSeconds = 72; // 2 x the 10 % floor above
             return lines;
         },
         {}},
        {"the first level is judged by the five after it",
         [] {
             auto lines = campaign();
             // There is no level before the first one, so the comparison has to work with later
             // levels only.
             level(lines, 1).hpLeft = 0.2;
             return lines;
         },
         {{FlagKind::Harder, 1}}},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto runs = parse(text(c.make()));
        auto tables = balance::buildTables(runs);
        // A set makes the order of the flags irrelevant, and comparing it as a whole catches
        // unexpected flags as well as missing ones.
        std::set<std::pair<FlagKind, int>> found;
        for (const auto& f : balance::findFlags(runs, tables)) {
            EXPECT_EQ(f.mode, 1);
            EXPECT_FALSE(f.text.empty());
            found.insert({f.kind, f.index});
        }
        EXPECT_EQ(found, c.expected);
    }
}

TEST(BalanceFlags, FlagTextsNameTheGunsAndTheTry)
{
    auto c = campaign();
    level(c, 3).coinsAmmo = 400;
    level(c, 3).guns = {3001, 3004};
    Line second = wonLike(level(c, 8));
    second.noCoins = true;
    // Level 8 is won on its second try, within the allowed three, so the missing coins are its
    // only fault.
    c = withTries(c, 8, {lost(), second});
    auto runs = parse(text(c), "mode1-seed7.jsonl");
    auto flags = balance::findFlags(runs, balance::buildTables(runs));
    // The flags come in level order here, level 3 before level 8, and the checks below rely on
    // that.
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0].run, "mode1-seed7.jsonl");
    EXPECT_THAT(flags[0].text, testing::HasSubstr("ammunition cost 400 coins, the battle paid 300"));
    EXPECT_THAT(flags[0].text, testing::HasSubstr("guns owned: 3001 3004"));
    EXPECT_THAT(flags[1].text, testing::HasSubstr("no coins to fire on try 2"));
}

TEST(BalanceFlags, SeveralRunsOfAModeAreJudgedOnTheirMeans)
{
    // One seed finds level 6 hard, the other does not: the mean still stands out.
    auto hard = campaign();
    level(hard, 6).hpLeft = 0.1;
    auto runs = parse(text(campaign()), "seed1.jsonl");
    // Each report is parsed on its own and keeps its own label; the runs are then joined so that
    // both seeds count towards one table of mode 1.
    for (auto& r : parse(text(hard), "seed2.jsonl")) {
        runs.push_back(r);
    }
    auto tables = balance::buildTables(runs);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].runs, 2);
    // Row 5 is level 6, since rows count from 0. The untouched campaign has 0.8 + 0.01 = 0.81
    // there, so the mean is 0.455.
    EXPECT_NEAR(tables[0].rows[5].hpLeft, (0.81 + 0.1) / 2, 1e-9);
    auto flags = balance::findFlags(runs, tables);
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0].kind, FlagKind::Harder);
    EXPECT_EQ(flags[0].index, 6);
    // The flag rests on the mean of both runs, so it names no single report.
    EXPECT_EQ(flags[0].run, "");
}

TEST(BalanceLevels, TriesFoldIntoTheWinningTryAndSums)
{
    Line first = lost();
    first.gameSeconds = 30;
    first.kills = 5;
    Line second;
    second.gameSeconds = 70;
    second.hpLeft = 0.5;
    second.kills = 25;
    second.guns = {3001, 3002};
    auto runs = parse(text(withTries(campaign(), 1, {first, second})));
    ASSERT_EQ(runs.size(), 1u);
    auto levels = balance::levelsOf(runs[0]);
    const auto& r = levels.at(1);
    EXPECT_EQ(r.tries, 2);
    // Time and health are those of the winning try, 70 seconds and 0.5. Kills and coins are summed
    // over both tries: 5 + 25 = 30 kills and 2 x 300 = 600 coins.
    EXPECT_EQ(r.winningTry, 2);
    EXPECT_DOUBLE_EQ(r.gameSeconds, 70);
    EXPECT_DOUBLE_EQ(r.hpLeft, 0.5);
    EXPECT_EQ(r.kills, 30);
    EXPECT_EQ(r.coinsEarned, 600);
    EXPECT_EQ(r.guns, (std::vector<int>{3001, 3002}));
    EXPECT_TRUE(runs[0].ended);
    // Taken from the report's end line, which text() always writes as 11.
    EXPECT_EQ(runs[0].levelsWon, 11);
}

TEST(BalanceReport, BadLinesAreLoggedAndSkippedOrDefaulted)
{
    struct Case {
        const char* line;
        const char* logged; // empty: nothing logged
        std::size_t attempts;
    };
    // A line is dropped if it isn't a JSON object, has no valid mode or doesn't say which level it
    // is about. A missing optional field is accepted silently, while one of the wrong type is
    // logged and the attempt kept.
    const Case cases[] = {
        {"{\"mode\":1,\"index\":2,\"won\":true}", "", 1},
        {"{\"mode\":1,\"index\":", "run.jsonl:1: not JSON", 0},
        {"[1,2,3]", "run.jsonl:1: not a JSON object", 0},
        {"{\"index\":2,\"won\":true}", "run.jsonl:1: no mode 1 to 3", 0},
        {"{\"mode\":7,\"index\":2}", "run.jsonl:1: no mode 1 to 3", 0},
        {"{\"mode\":1,\"won\":true}", "run.jsonl:1: no level index", 0},
        {"{\"mode\":1,\"map\":2,\"level\":3}", "", 1},
        {"{\"mode\":1,\"index\":2,\"hpLeft\":\"lots\"}", "\"hpLeft\" is not a number", 1},
        {"{\"mode\":1,\"index\":2,\"guns\":3001}", "\"guns\" is not a list", 1},
        {"{\"mode\":1,\"index\":2,\"won\":1}", "\"won\" is not true or false", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::istringstream in(std::string(c.line) + "\n");
        std::ostringstream log;
        auto runs = balance::parseReport(in, "run.jsonl", log);
        // If the only line was dropped there may be no run at all, so runs[0] can't be read
        // unchecked.
        std::size_t attempts = runs.empty() ? 0 : runs[0].attempts.size();
        EXPECT_EQ(attempts, c.attempts);
        // Needs its own branch, because every text contains the empty string and HasSubstr would
        // accept any log.
        if (*c.logged == '\0') {
            EXPECT_EQ(log.str(), "");
        } else {
            EXPECT_THAT(log.str(), testing::HasSubstr(c.logged));
        }
    }
    std::istringstream in("{\"mode\":1,\"map\":2,\"level\":3,\"hpLeft\":\"lots\",\"won\":true}\n");
    std::ostringstream log;
    auto runs = balance::parseReport(in, "run.jsonl", log);
    ASSERT_EQ(runs.size(), 1u);
    // Without an index, it is worked out from map and level: (2 - 1) x 6 + 3 = 9.
    EXPECT_EQ(runs[0].attempts[0].index, 9);
    // The unusable health falls back to 0, and the fields beside it are still read.
    EXPECT_EQ(runs[0].attempts[0].hpLeft, 0);
    EXPECT_TRUE(runs[0].attempts[0].won);

    std::ostringstream missing;
    // A file that can't be opened gives no runs and a message, not an exception.
    EXPECT_TRUE(balance::readReport("/nonexistent/report.jsonl", missing).empty());
    EXPECT_THAT(missing.str(), testing::HasSubstr("cannot read"));
}

// The Markdown tables of a report: every table's rows have as many cells as its header, and the
// line under the header is a separator of the same width.
std::vector<std::vector<std::vector<std::string>>> tablesIn(const std::string& md)
{
    // Nested as table, row and cell, with the header as row 0 and the separator as row 1.
    std::vector<std::vector<std::vector<std::string>>> tables;
    std::istringstream in(md);
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        // Any line that doesn't start with a bar ends the current table, so two tables need at
        // least one such line between them.
        if (line.empty() || line[0] != '|') {
            inTable = false;
            continue;
        }
        if (!inTable) {
            tables.emplace_back();
            inTable = true;
        }
        EXPECT_EQ(line.back(), '|') << line;
        std::vector<std::string> cells;
        // Starts behind the leading bar, so that no empty cell comes first: "| 1-2 | 55% |" gives
        // "1-2" and "55%".
        std::size_t start = 1;
        for (std::size_t bar = line.find('|', start); bar != std::string::npos; bar = line.find('|', start)) {
            std::string cell = line.substr(start, bar - start);
            // Trims the blanks on both sides. A cell of blanks only becomes empty here, and the
            // next erase then starts at 0 and does no harm.
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
            start = bar + 1;
        }
        tables.back().push_back(cells);
    }
    return tables;
}

TEST(BalanceMarkdown, SmallInputMakesWellFormedTables)
{
    // Mode 1: two levels, the second won on the second try; mode 2: levels 1 and 3, lost.
    std::vector<Line> easy(1);
    Line second = lost();
    second.index = 2;
    easy.push_back(second);
    Line again;
    again.index = 2;
    again.tryNumber = 2;
    again.hpLeft = 0.55;
    again.guns = {3001, 3002};
    easy.push_back(again);
    // The vector holds one lost attempt at level 1; it is copied below and becomes level 3, which
    // leaves a gap at level 2.
    std::vector<Line> normal(1, lost());
    normal[0].mode = 2;
    // Level 2 of mode 2 is missing from its report.
    normal.push_back(normal[0]);
    normal.back().index = 3;
    // Written without an end line, while mode 2 has one, so the table by report shows both states.
    auto runs = parse(text(easy, false), "mode1.jsonl");
    for (auto& r : parse(text(normal), "mode2.jsonl")) {
        runs.push_back(r);
    }
    auto tables = balance::buildTables(runs);
    auto flags = balance::findFlags(runs, tables);
    std::string md = balance::writeMarkdown(runs, tables, flags, "balance.png");

    EXPECT_THAT(md, testing::HasSubstr("![Health left and game time per level, coins over the campaign](balance.png)"));
    auto found = tablesIn(md);
    // The summary by mode, by report, the modes side by side, one table per mode.
    ASSERT_EQ(found.size(), 5u);
    const std::regex separator("(:?-+:?)");
    for (const auto& table : found) {
        // A header, a separator and at least one row of data.
        ASSERT_GE(table.size(), 3u);
        for (const auto& row : table) {
            EXPECT_EQ(row.size(), table[0].size()) << testing::PrintToString(row);
        }
        for (const auto& cell : table[1]) {
            EXPECT_TRUE(std::regex_match(cell, separator)) << cell;
        }
    }
    const auto& side = found[2];
    // Level n stands in row n + 1, below the header and the separator. Each mode fills four
    // columns after the level's name, Easy from column 1 and Normal from column 5.
    ASSERT_EQ(side.size(), 5u); // header, separator, levels 1-1 to 1-3
    EXPECT_EQ(side[0][1], "Easy");
    EXPECT_EQ(side[0][5], "Normal");
    EXPECT_EQ(side[3][0], "1-2");
    EXPECT_EQ(side[3][1], "won, 2 tries");
    // The health of the winning second try, 0.55, and not a mean with the lost one.
    EXPECT_EQ(side[3][2], "55%");
    EXPECT_EQ(side[3][5], "—"); // mode 2 never reached level 2
    EXPECT_EQ(side[2][5], "**lost**, 1 try");
    EXPECT_EQ(side[2][8], "T");

    const auto& easyTable = found[3];
    ASSERT_EQ(easyTable.size(), 4u);
    EXPECT_EQ(easyTable[3][0], "1-2");
    EXPECT_EQ(easyTable[3][5], "600"); // coins earned over both tries
    EXPECT_EQ(easyTable[3][11], "3001 3002");
    // A report without its end line is unfinished; its game time is the attempts' sum.
    EXPECT_EQ(found[1][2][0], "mode1.jsonl");
    // Three attempts of 60 seconds each. The other report shows the 660 seconds of its end line,
    // although its two attempts add up to only 120.
    EXPECT_EQ(found[1][2][4], "180 s");
    EXPECT_EQ(found[1][2][7], "no end line");
    EXPECT_EQ(found[1][3][4], "660 s");
    // Level 3 was attempted and level 2 was not, so the gap is reported even though the run
    // finished.
    EXPECT_EQ(found[1][3][7], "finished; **no attempt of 1-2**");
}

TEST(BalanceMarkdown, NoAttemptsSaysSo)
{
    std::string md = balance::writeMarkdown({}, {}, {}, "");
    EXPECT_THAT(md, testing::HasSubstr("No report held any level attempt."));
    // Without a single bar in the text, no empty table was written either.
    EXPECT_EQ(md.find('|'), std::string::npos);
}

} // namespace
