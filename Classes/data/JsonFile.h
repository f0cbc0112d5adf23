#pragma once

#include <optional>
#include <string>

#include <rapidjson/document.h>

// Reading and writing the game's small JSON files (tables, the saved game, the owned-gun list).
// Internal to the data classes; nothing here logs, the callers log in their own words.
class JsonFile {
public:
    // Documents nest at most two levels; anything deeper than this is not one of ours and is
    // refused before parsing, so that no reader or writer recurses over hostile input.
    static constexpr int kMaxDepth = 32;

    // Our files are a few kilobytes; a file this large is not one of them and is not read whole.
    static constexpr size_t kMaxFileSize = 1 << 20;

    // Whole file by its path, through the engine's FileUtils::readWholeFile (no search paths, no
    // log line); nullopt when it cannot be opened or read, or is larger than kMaxFileSize.
    static std::optional<std::string> readPath(const std::string& path);
    // True when the text is JSON nesting at most kMaxDepth levels; doc then holds it.
    static bool parse(const std::string& text, rapidjson::Document& doc);
    // Compact text: no spaces or line breaks, members in document order.
    static std::string toCompactText(const rapidjson::Value& value);
    // Deepest nesting of arrays and objects in the text, strings skipped; stops counting once
    // past limit. Text that is not JSON gives some number; parse() rejects it anyway.
    static int nestingDepth(const std::string& text, int limit);
};
