/*
 * Exercises the saved game kept in Zombe.json: its defaults, reads and writes by key, additions
 * that stop at the int range, damaged text and failing writes. A test first puts a document in
 * place with saveGameData() or writeSaved(), or leaves it out, then works through save(). Results
 * are checked in up to three places: the value loadGameData() answers, the text on disk, and the
 * log. Since logs() hands over the collected lines and starts afresh, a bare call to it discards
 * what the setup logged. Reading the disk with readSaved() also flushes pending changes, which
 * matters where a write is meant to fail.
 */
#include <climits>
#include <csignal>
#include <cstdint>
#include <string>

#include <rapidjson/document.h>
#include <sys/resource.h>

#include "DataFixture.h"

namespace {

using SaveGame = DataFixture;

// Reports no parse error itself: after one the document stays null, so callers must check
// IsArray() before indexing. Reading through c_str() also ends the text at its first zero byte.
rapidjson::Document parsed(const std::string& text)
{
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    return doc;
}

TEST_F(SaveGame, DefaultDocumentIsCompactOrderedAndComplete)
{
    save().saveGameData();
    auto text = readSaved("Zombe.json");
    ASSERT_TRUE(text);
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" check.
    EXPECT_EQ(text->rfind("[{\"Coin\":5000,\"Diamond\":5,\"HP\":100,\"Mode_1_lv\":1,\"Mode_2_lv\":0,", 0), 0u);
    EXPECT_EQ(text->find_first_of(" \n\t\r"), std::string::npos);
    EXPECT_NE(text->find("\"Esay_6_6\":0,\"Normal_1_1\":0"), std::string::npos);
    EXPECT_NE(text->find("\"guide15\":0,\"guide20\":0,\"guide21\":0,\"guideTreat\":0}]"), std::string::npos);

    auto doc = parsed(*text);
    ASSERT_TRUE(doc.IsArray());
    ASSERT_EQ(doc.Size(), 1u);
    ASSERT_EQ(doc[0].MemberCount(), 177u);
    size_t i = 0;
    // RapidJSON keeps members in the order of the text, so the nth member is compared with the nth
    // default. A swapped, missing or renamed key shows up as a name mismatch at that index.
    for (auto it = doc[0].MemberBegin(); it != doc[0].MemberEnd(); ++it, ++i) {
        EXPECT_EQ(it->name.GetString(), DataSave::defaultValues()[i].first);
        EXPECT_EQ(it->value.GetInt(), DataSave::defaultValues()[i].second);
    }
}

TEST_F(SaveGame, DefaultsReadBack)
{
    save().saveGameData();
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"Coin", 5000},     {"Diamond", 5},   {"HP", 100},        {"Mode_1_lv", 1},  {"Mode_2_lv", 0},
                 {"Skill_1", 1},     {"Skill_4", 1},   {"Skill_7", 1},     {"Skill_11", 0},   {"Mode", 1},
                 {"PreDate", 20190117}, {"Esay_1_1", 0}, {"Hard_6_6", 0}, {"TaskPecent_4012", 0},
                 {"Task_IsComplete_03", 0}, {"guide", 0}, {"guideTreat", 0}};
    for (const auto& c : cases) {
        // The fallback -99 is none of the expected values, so an answer taken from the fallback
        // cannot pass for a stored one.
        EXPECT_EQ(save().loadGameData(c.key, -99), c.expected) << c.key;
    }
    // A key the document lacks would read as 0 and leave a log line, so the empty log is what
    // proves that the zeros above are really stored.
    EXPECT_EQ(logs(), "");
}

TEST_F(SaveGame, ReadsAndWritesByKey)
{
    save().saveGameData();
    save().changeGameData("Coin", -5);
    EXPECT_EQ(save().loadGameData("Coin", 0), -5);
    save().changeGameData("Esay_3_4", 7);
    EXPECT_EQ(save().loadGameData("Esay_3_4", 0), 7);
    // Other members are untouched and the text stays compact and in order.
    EXPECT_EQ(save().loadGameData("Diamond", 0), 5);
    EXPECT_EQ(readSaved("Zombe.json")->rfind("[{\"Coin\":-5,\"Diamond\":5,", 0), 0u);
}

// Additions stay within the int the document holds: past either end the value stops there, and
// a log line says so.
TEST_F(SaveGame, AddingSaturatesAtTheEndsOfTheIntRange)
{
    struct Case {
        const char* name;
        int before;
        // Wider than the stored int, so that a case can pass amounts no int holds. For 5 +
        // INT64_MAX even the 64-bit sum overflows, so adding first and limiting afterwards is not
        // enough.
        int64_t amount;
        int after;
        const char* logged; // a part of the log line, or null for none
    } const cases[] = {
        {"adds", 100, 16, 116, nullptr},
        {"takes away", 100, -130, -30, nullptr},
        {"reaches the largest", INT_MAX - 10, 10, INT_MAX, nullptr},
        {"past the largest", INT_MAX - 3, 10, INT_MAX, "\"Coin\" stops at the largest value"},
        {"at the largest already", INT_MAX, 1, INT_MAX, "\"Coin\" stops at the largest value"},
        {"an amount past any int", 5, INT64_MAX, INT_MAX, "\"Coin\" stops at the largest value"},
        {"reaches the smallest", INT_MIN + 5, -5, INT_MIN, nullptr},
        {"below the smallest", INT_MIN + 2, -5, INT_MIN, "\"Coin\" stops at the smallest value"},
        {"an amount below any int", 0, INT64_MIN, INT_MIN, "\"Coin\" stops at the smallest value"},
    };
    save().saveGameData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save().changeGameData("Coin", c.before);
        logs();
        // The call must return the value it stored, already limited: INT_MAX - 3 plus 10 would end
        // 7 past the range and gives INT_MAX.
        EXPECT_EQ(save().addGameData("Coin", c.amount), c.after);
        EXPECT_EQ(save().loadGameData("Coin", 0), c.after);
        std::string lines = logs();
        if (c.logged) {
            EXPECT_NE(lines.find(c.logged), std::string::npos) << lines;
        } else {
            EXPECT_EQ(lines, "");
        }
    }
    // The last case left INT_MIN in "Coin", so the text must now begin with -2147483648, the sign
    // and all digits included.
    ASSERT_TRUE(save().flush());
    EXPECT_EQ(readSaved("Zombe.json")->rfind("[{\"Coin\":" + std::to_string(INT_MIN) + ",", 0), 0u);

    // A key the document lacks is read as 0 and not added, as with the plain reads and writes.
    writeSaved("Zombe.json", "[{\"Coin\":3}]");
    save().reload();
    save().addGameData("Diamond", 4);
    // One addition to an absent key leaves two lines, one from the read and one from the write.
    std::string lines = logs();
    EXPECT_NE(lines.find("loadGameData: \"Diamond\""), std::string::npos) << lines;
    EXPECT_NE(lines.find("changeGameData: \"Diamond\""), std::string::npos) << lines;
    ASSERT_TRUE(save().flush());
    EXPECT_EQ(*readSaved("Zombe.json"), "[{\"Coin\":3}]");
}

TEST_F(SaveGame, SkillZeroIsNoSkill)
{
    writeSaved("Zombe.json", "[{\"Skill_0\":4}]");
    // Three different numbers tell the sources apart: 4 is stored, 7 is the fallback, and 0 comes
    // from neither. Unlike an absent key, this one logs nothing.
    EXPECT_EQ(save().loadGameData("Skill_0", 7), 0);
    EXPECT_EQ(logs(), "");
}

TEST_F(SaveGame, MissingFileGivesDefaultsAndWritesNothing)
{
    // Without any document the caller's fallback is the answer, whereas a key missing from a
    // readable document gives 0.
    EXPECT_EQ(save().loadGameData("Coin", 42), 42);
    EXPECT_TRUE(hasLine(logs(), "error"));
    save().changeGameData("Coin", 10);
    EXPECT_FALSE(savedExists("Zombe.json"));
    EXPECT_FALSE(savedExists("Zombe.json.bak"));
}

TEST_F(SaveGame, MissingKeyReadsZeroAndIsNotAdded)
{
    writeSaved("Zombe.json", "[{\"Coin\":3,\"Odd\":\"text\"}]");
    EXPECT_EQ(save().loadGameData("Diamond", 9), 0);
    EXPECT_NE(logs().find("loadGameData: \"Diamond\""), std::string::npos);
    // A member that holds text is treated like an absent one: 0 and a log line, not the fallback
    // 9.
    EXPECT_EQ(save().loadGameData("Odd", 9), 0);
    EXPECT_NE(logs().find("loadGameData: \"Odd\""), std::string::npos);
    save().changeGameData("Diamond", 4);
    EXPECT_NE(logs().find("changeGameData: \"Diamond\""), std::string::npos);
    EXPECT_EQ(*readSaved("Zombe.json"), "[{\"Coin\":3,\"Odd\":\"text\"}]");
}

TEST_F(SaveGame, SeveralElementsAnswerFromTheLastAndAllChange)
{
    writeSaved("Zombe.json", "[{\"Coin\":1},{\"Coin\":2}]");
    // Reads take the last element's value, 2 here, while a write reaches each element that has the
    // key.
    EXPECT_EQ(save().loadGameData("Coin", 0), 2);
    save().changeGameData("Coin", 8);
    EXPECT_EQ(*readSaved("Zombe.json"), "[{\"Coin\":8},{\"Coin\":8}]");
    // An element without the key counts as 0 and keeps its members on writes.
    writeSaved("Zombe.json", "[{\"Coin\":1},{\"Gem\":2}]");
    // The last element has no "Coin", so the answer is 0, neither the 1 of the first element nor
    // the fallback 5.
    EXPECT_EQ(save().loadGameData("Coin", 5), 0);
    save().changeGameData("Coin", 6);
    EXPECT_EQ(*readSaved("Zombe.json"), "[{\"Coin\":6},{\"Gem\":2}]");
    writeSaved("Zombe.json", "[]");
    // With no element at all there is nothing to answer from, so the fallback returns.
    EXPECT_EQ(save().loadGameData("Coin", 5), 5);
}

// deep(2) gives "[[]]". The text is valid JSON at any depth, so a refusal of it is due to the
// nesting and not to the syntax.
std::string deep(int levels)
{
    return std::string(levels, '[') + std::string(levels, ']');
}

// Documents that are no game: reads answer the caller's default (or 0 where a readable array
// lacks the key), with a log line, and writes leave the file as it was.
TEST_F(SaveGame, DamagedDocumentsGiveDefaults)
{
    // The real default document, from which the truncated and trailing-garbage cases are cut or
    // extended, so they follow the defaults when those change.
    std::string full = [] {
        DataFixture::writeSaved("Zombe.json", "");
        DataSave::getInstance().saveGameData();
        return *DataFixture::readSaved("Zombe.json");
    }();
    struct Case {
        const char* name;
        std::string text;
        int expected;
        const char* logLine;
        // True only lifts the demand that the file keep its text after a change; the new text is
        // not compared with anything.
        bool rewritten;
    } cases[] = {
        {"empty", "", 42, "error", false},
        {"truncated", full.substr(0, full.size() / 2), 42, "ParseError", false},
        {"last byte lost", full.substr(0, full.size() - 1), 42, "ParseError", false},
        {"not json", "Coin=5000", 42, "ParseError", false},
        {"binary", std::string("\0\xff\x01[{", 5), 42, "ParseError", false},
        {"trailing garbage", full + "}", 42, "ParseError", false},
        {"root object", "{\"Coin\":5000}", 42, "", true},
        {"deep nesting", std::string(200000, '['), 42, "ParseError", false},
        {"deep but well formed", deep(5000), 42, "ParseError", false},
        {"huge unfinished", "[{\"Coin\":1,\"Pad\":\"" + std::string(4 << 20, 'x'), 42, "error", false},
        {"huge array of numbers", "[1" + [] { std::string s; for (int i = 0; i < 200000; ++i) { s += ",1"; } return s; }() + "]", 0, "", true},
        {"wrong kind", "[{\"Coin\":\"5000\"}]", 0, "", true},
        {"fraction", "[{\"Coin\":5000.5}]", 0, "", true},
        {"beyond int", "[{\"Coin\":3000000000}]", 0, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSaved("Zombe.json", c.text);
        logs();
        EXPECT_EQ(save().loadGameData("Coin", 42), c.expected);
        std::string lines = logs();
        EXPECT_FALSE(lines.empty());
        // A case that names no log text still has to log something, as checked just above.
        if (*c.logLine != '\0') {
            EXPECT_TRUE(hasLine(lines, c.logLine)) << lines.substr(0, 200);
        }
        save().changeGameData("Coin", 7);
        if (!c.rewritten) {
            EXPECT_EQ(*readSaved("Zombe.json"), c.text);
        }
    }
}

TEST_F(SaveGame, WritesAreAtomicAndKeepABackup)
{
    save().saveGameData();
    EXPECT_EQ(readSaved("Zombe.json"), readSaved("Zombe.json.bak"));
    for (int i = 0; i < 20; ++i) {
        save().changeGameData("Coin", i);
    }
    auto text = readSaved("Zombe.json");
    EXPECT_EQ(text, readSaved("Zombe.json.bak"));
    EXPECT_TRUE(parsed(*text).IsArray());
    // The last of the twenty changes, 0 to 19, is the one that stands.
    EXPECT_EQ(save().loadGameData("Coin", -1), 19);
    // No temporary file is left beside the document.
    for (const auto& entry : std::filesystem::directory_iterator(writableDir())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
    }
}

// A write that fails half-way (here: the disk refuses more than 100 bytes) leaves the old game
// on disk, keeps the change in memory, is logged once, and lands once the disk takes it.
TEST_F(SaveGame, FailedWriteKeepsTheOldDocument)
{
    save().saveGameData();
    const std::string before = *readSaved("Zombe.json");
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write fail with an error that the save code can handle.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // Only the soft limit is lowered. An unprivileged process could not raise a lowered hard limit
    // again, and the limit would stay for all later tests.
    tight.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    save().changeGameData("Coin", 1);
    save().changeGameData("Diamond", 2);
    // Kept in a variable and checked later, so that no assertion output is written while the limit
    // holds.
    const bool flushed = save().flush();
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Must follow the raising of the limit: with the default action back first, a write past 100
    // bytes would kill the test run.
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(flushed);
    // Read by hand: the fixture's reader would flush, and so retry the write.
    auto onDisk = [this](const char* name) {
        std::ifstream in(writableDir() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(onDisk("Zombe.json"), before);
    EXPECT_EQ(onDisk("Zombe.json.bak"), before);
    EXPECT_EQ(save().loadGameData("Coin", 0), 1);
    const std::string lines = logs();
    EXPECT_NE(lines.find("cannot write " + save().getFilePath()), std::string::npos) << lines;
    // First and last occurrence at the same place means exactly one line, although two changes and
    // a flush met the full disk. The check before it rules out that both are simply not found.
    EXPECT_EQ(lines.find("cannot write"), lines.rfind("cannot write")) << lines;
    // The disk has room again: the next flush writes the newest game.
    EXPECT_TRUE(save().flush());
    EXPECT_EQ(readSaved("Zombe.json")->rfind("[{\"Coin\":1,\"Diamond\":2,", 0), 0u);
}

}  // namespace
