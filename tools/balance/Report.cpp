/*
 * Reads autoplay reports, one JSON object per line, into runs. readReport opens the file and hands
 * the stream to parseReport, which checks each line in turn, reads its members through a Fields
 * object and files the result under the run of its mode, which runFor finds or creates. A bad line
 * is logged with its label and line number and then skipped, so one damaged line does not cost the
 * rest of the report. End lines fill in a run's totals; the other accepted lines add an attempt to
 * it.
 */
#include "Balance.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

namespace balance {
namespace {

// Reads the members of one line; a member of the wrong type keeps its default and is named in
// the log line.
class Fields {
public:
    // Keeps references to the object and the log, so both must outlive it; parseReport makes a new
    // one for each line's document. The value must be a JSON object, as the member look-ups
    // require that.
    Fields(const rapidjson::Value& object, std::string where, std::ostream& log)
        : object_(object), where_(std::move(where)), log_(log)
    {
    }

    bool has(const char* name) const { return object_.HasMember(name); }

    // A missing member gives the fallback silently; one that is not a number gives it with a log
    // line. Numbers written with a fraction are accepted and cut towards zero, so 2.0 reads as 2
    // and 2.7 also as 2.
    std::int64_t integer(const char* name, std::int64_t fallback)
    {
        auto it = object_.FindMember(name);
        if (it == object_.MemberEnd()) {
            return fallback;
        }
        if (it->value.IsInt64()) {
            return it->value.GetInt64();
        }
        if (it->value.IsNumber()) {
            return static_cast<std::int64_t>(it->value.GetDouble());
        }
        wrongType(name, "a number");
        return fallback;
    }

    double number(const char* name, double fallback)
    {
        auto it = object_.FindMember(name);
        if (it == object_.MemberEnd()) {
            return fallback;
        }
        if (it->value.IsNumber()) {
            return it->value.GetDouble();
        }
        wrongType(name, "a number");
        return fallback;
    }

    bool boolean(const char* name, bool fallback)
    {
        auto it = object_.FindMember(name);
        if (it == object_.MemberEnd()) {
            return fallback;
        }
        if (it->value.IsBool()) {
            return it->value.GetBool();
        }
        wrongType(name, "true or false");
        return fallback;
    }

    // Elements that are not whole numbers are logged one by one and left out while the others are
    // kept: [1, "x", 3] gives 1 and 3. A missing member gives an empty list.
    std::vector<int> integers(const char* name)
    {
        std::vector<int> out;
        auto it = object_.FindMember(name);
        if (it == object_.MemberEnd()) {
            return out;
        }
        if (!it->value.IsArray()) {
            wrongType(name, "a list of numbers");
            return out;
        }
        for (const auto& v : it->value.GetArray()) {
            if (v.IsInt()) {
                out.push_back(v.GetInt());
            } else {
                wrongType(name, "a list of whole numbers");
            }
        }
        return out;
    }

private:
    void wrongType(const char* name, const char* wanted)
    {
        log_ << where_ << ": \"" << name << "\" is not " << wanted << "; using the default\n";
    }

    const rapidjson::Value& object_;
    std::string where_;
    std::ostream& log_;
};

// Holds one run per mode within a report, so lines of different modes may be mixed. The label is
// set when the run is created. The returned reference may dangle once another run is added, so use
// it before the next call.
Run& runFor(std::vector<Run>& runs, int mode, const std::string& label)
{
    for (auto& r : runs) {
        if (r.mode == mode) {
            return r;
        }
    }
    runs.push_back(Run{});
    runs.back().label = label;
    runs.back().mode = mode;
    return runs.back();
}

} // namespace

std::vector<Run> parseReport(std::istream& in, const std::string& label, std::ostream& log)
{
    std::vector<Run> runs;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Blank lines are passed over without a log line but still counted, so the numbers in the
        // log match the file. The "\r" covers files with Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::string where = label + ":" + std::to_string(lineNumber);
        rapidjson::Document doc;
        doc.Parse(line.c_str(), line.size());
        if (doc.HasParseError()) {
            log << where << ": not JSON (" << rapidjson::GetParseError_En(doc.GetParseError()) << "); line skipped\n";
            continue;
        }
        if (!doc.IsObject()) {
            log << where << ": not a JSON object; line skipped\n";
            continue;
        }
        Fields f(doc, where, log);
        // A missing mode reads as 0, which the range check then rejects.
        int mode = static_cast<int>(f.integer("mode", 0));
        if (mode < 1 || mode > kModes) {
            log << where << ": no mode 1 to 3; line skipped\n";
            continue;
        }
        // An end line carries totals and no attempt. It may also create the run, so a report
        // holding nothing else still yields one. If a mode has several end lines, the last one
        // wins.
        if (f.boolean("end", false)) {
            Run& run = runFor(runs, mode, label);
            run.ended = true;
            // The -1 marks a count that was not given, as opposed to a true 0; the Markdown side
            // then counts the won levels itself.
            run.levelsWon = static_cast<int>(f.integer("levelsWon", -1));
            run.wallSeconds = f.number("wallSeconds", 0);
            run.gameSeconds = f.number("gameSeconds", 0);
            run.stuck = f.boolean("stuck", false);
            continue;
        }
        Attempt a;
        a.mode = mode;
        a.index = static_cast<int>(f.integer("index", 0));
        // Without a usable index, it is worked out from map and level, both counted from 1: map 2,
        // level 3 gives kLevelsPerMap + 3. A level beyond kLevelsPerMap is refused, because it
        // would land on a level of the next map.
        if (a.index <= 0 && f.has("map") && f.has("level")) {
            std::int64_t map = f.integer("map", 0);
            std::int64_t level = f.integer("level", 0);
            if (map >= 1 && level >= 1 && level <= kLevelsPerMap) {
                a.index = static_cast<int>((map - 1) * kLevelsPerMap + level);
            }
        }
        if (a.index <= 0) {
            log << where << ": no level index; line skipped\n";
            continue;
        }
        a.tryNumber = static_cast<int>(f.integer("try", 1));
        a.won = f.boolean("won", false);
        a.gameSeconds = f.number("gameSeconds", 0);
        a.hpLeft = f.number("hpLeft", 0);
        a.kills = static_cast<int>(f.integer("kills", 0));
        a.coinsBefore = f.integer("coinsBefore", 0);
        a.coinsAfter = f.integer("coinsAfter", 0);
        a.coinsEarned = f.integer("coinsEarned", 0);
        a.coinsAmmo = f.integer("coinsAmmo", 0);
        a.coinsUpgrades = f.integer("coinsUpgrades", 0);
        a.coinsGuns = f.integer("coinsGuns", 0);
        a.diamonds = f.integer("diamonds", 0);
        a.guns = f.integers("guns");
        a.noCoinsToFire = f.boolean("noCoinsToFire", false);
        // The attempt is moved in last, after its members are read; attempts stay in the order of
        // the file.
        runFor(runs, mode, label).attempts.push_back(std::move(a));
    }
    return runs;
}

// A file that cannot be opened gives an empty list and a log line, so the caller can go on with
// other reports. The label is the file name without its folders.
std::vector<Run> readReport(const std::string& path, std::ostream& log)
{
    std::ifstream in(path);
    if (!in) {
        log << path << ": cannot read; report skipped\n";
        return {};
    }
    return parseReport(in, std::filesystem::path(path).filename().string(), log);
}

} // namespace balance
