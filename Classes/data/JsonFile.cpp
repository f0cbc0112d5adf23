#include "data/JsonFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/platform/FileUtils.h"

std::optional<std::string> JsonFile::readPath(const std::string& path)
{
    // The size is asked first so that an oversized file is not read in at all.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxFileSize) {
        return std::nullopt;
    }
    auto text = eng::FileUtils::readWholeFile(path);
    if (text && text->size() > kMaxFileSize) {
        return std::nullopt;
    }
    return text;
}

int JsonFile::nestingDepth(const std::string& text, int limit)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
            if (depth > deepest) {
                deepest = depth;
                if (deepest > limit) {
                    return deepest;
                }
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

bool JsonFile::parse(const std::string& text, rapidjson::Document& doc)
{
    // Few brackets cannot nest deeply; counting them is much cheaper than the full scan.
    const auto brackets = std::count(text.begin(), text.end(), '[') + std::count(text.begin(), text.end(), '{');
    if (brackets > kMaxDepth && nestingDepth(text, kMaxDepth) > kMaxDepth) {
        return false;
    }
    // The depth is bounded above, so the (faster) recursive parser cannot run out of stack.
    // Read up to the first NUL byte, as the length-taking parse does too, only faster.
    doc.Parse(text.c_str());
    return !doc.HasParseError();
}

std::string JsonFile::toCompactText(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}
