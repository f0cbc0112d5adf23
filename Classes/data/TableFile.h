#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include <rapidjson/document.h>

// The content tables: an array of flat objects, looked up by their integer "ID".
// Internal to the data classes. Every failure is logged here, naming the reader that asked.
// Content does not change while the game runs, so each table is parsed once.
class TableFile {
public:
    // "integer": a JSON number without fraction that fits 32 bits; "number": any JSON number.
    enum class Kind { Integer, Number, String };
    struct Column {
        const char* key;
        Kind kind;
    };

    // A table through the content search paths, parsed once and kept until the search paths
    // change or forgetCached(); its root array. Null, with a log line, when the file is missing or
    // empty ("error"), is not JSON ("ParseError") or its root is not an array.
    static const rapidjson::Value* load(const char* reader, const char* fileName);
    // Drops the parsed tables, so that the next read parses its file again (tests).
    static void forgetCached();
    // The first entry (file order) whose "ID" is id; null when none.
    static const rapidjson::Value* findById(const rapidjson::Value& root, int id);
    // The one reading path of an entry: the table through load(), its first entry whose "ID" is
    // id and, when level is given, whose "Level" is level, validated against columns. Null when
    // the table is unusable (logged by load) or holds no such entry (not logged).
    static const rapidjson::Value* row(const char* reader, const char* fileName, int id,
                                       std::initializer_list<Column> columns, std::optional<int> level = std::nullopt);
    // True when the entry holds every column with its kind; logs nothing.
    static bool isComplete(const rapidjson::Value& entry, std::initializer_list<Column> columns);
    // Logs every column that the entry lacks or holds with the wrong kind, naming the reader.
    static void validate(const char* reader, const rapidjson::Value& entry, std::initializer_list<Column> columns);

    // Member reads; a member missing or of the wrong kind reads as 0, 0.0 or "" (validate logs it).
    static int integer(const rapidjson::Value& entry, const char* key);
    static double number(const rapidjson::Value& entry, const char* key);
    static std::string text(const rapidjson::Value& entry, const char* key);
    // A number truncated toward zero; 0, logged, when it lies outside the 32-bit range.
    static int truncated(const char* reader, const rapidjson::Value& entry, const char* key);
    // A number as a float; 0, logged, when it lies outside the float range.
    static float asFloat(const char* reader, const rapidjson::Value& entry, const char* key);
};
