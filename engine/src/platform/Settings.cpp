/*
 * Serves typed settings from a JSON object in the writable directory, read on the first lookup.
 * Each typed getter wraps its default in a Value, asks find(), and falls back to the default when
 * the key is absent or has another type. If the file was absent or had to be moved aside,
 * writesDefaults_ is on and each newly requested key is written out with its default, so the file
 * grows into a list of the settings in use. A file that parses as an object is not written to.
 */
#include "engine/platform/Settings.h"

#include <cstdio>
#include <unistd.h>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {

constexpr const char* kFileName = "settings.json";

}  // namespace

Settings& Settings::getInstance()
{
    static Settings instance;
    return instance;
}

std::string Settings::getFilePath() const
{
    return FileUtils::getInstance().getWritablePath() + kFileName;
}

void Settings::reload()
{
    // Nothing is read here; the next lookup does that. Clearing warned_ lets a wrong type be
    // reported again after the file was edited.
    loaded_ = false;
    writesDefaults_ = false;
    values_.clear();
    defaults_.clear();
    warned_.clear();
}

void Settings::ensureLoaded()
{
    if (loaded_) {
        return;
    }
    // Set before the early returns below, so a failed read is not repeated and logged at each
    // lookup.
    loaded_ = true;
    std::string path = getFilePath();
    auto text = FileUtils::readWholeFile(path);
    if (!text) {
        // Absent: a first run. A file that exists but cannot be read is left alone.
        if (::access(path.c_str(), F_OK) == 0) {
            ENG_LOGE("settings: %s cannot be read; using defaults", path.c_str());
            return;
        }
        ENG_LOGI("settings: creating %s with defaults", path.c_str());
        writesDefaults_ = true;
        // No default has been asked for yet, so this writes an empty object; find() fills it in
        // key by key.
        writeDefaults();
        return;
    }

    rapidjson::Document doc;
    doc.Parse(text->data(), text->size());
    // Valid JSON with another root, such as an array, is refused too, because the loop below needs
    // members.
    if (doc.HasParseError() || !doc.IsObject()) {
        std::string aside = path + ".bad";
        if (doc.HasParseError()) {
            ENG_LOGE("settings: ParseError in %s at offset %zu: %s", path.c_str(), doc.GetErrorOffset(),
                     rapidjson::GetParseError_En(doc.GetParseError()));
        } else {
            ENG_LOGE("settings: %s is not a JSON object", path.c_str());
        }
        // On POSIX systems rename() replaces an existing target, so just the latest rejected file
        // is kept.
        if (std::rename(path.c_str(), aside.c_str()) != 0) {
            // It cannot be kept aside, so it is not replaced either.
            ENG_LOGE("settings: cannot move %s aside; using defaults without writing", path.c_str());
            return;
        }
        ENG_LOGE("settings: moved %s to %s; writing defaults", path.c_str(), aside.c_str());
        writesDefaults_ = true;
        writeDefaults();
        return;
    }

    // Through a const view: comparing rapidjson's mutable member iterators is ambiguous in C++20.
    const rapidjson::Value& root = doc;
    for (auto it = root.MemberBegin(); it != root.MemberEnd(); ++it) {
        // A real number, null, an array, a nested object or an integer outside the int range
        // matches no branch below. It is stored with the kind a new Value starts with, so the key
        // still counts as present.
        Value v;
        if (it->value.IsBool()) {
            v.kind = Value::Kind::Bool;
            v.b = it->value.GetBool();
        } else if (it->value.IsInt()) {
            v.kind = Value::Kind::Int;
            v.i = it->value.GetInt();
        } else if (it->value.IsString()) {
            v.kind = Value::Kind::String;
            v.s.assign(it->value.GetString(), it->value.GetStringLength());
        }
        // If a key occurs twice in the file, the later value wins.
        values_[std::string(it->name.GetString(), it->name.GetStringLength())] = std::move(v);
    }
}

void Settings::writeDefaults()
{
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    // defaults_ holds the keys in the order they were first asked for, and the file lists them
    // that way.
    for (const auto& [key, value] : defaults_) {
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        switch (value.kind) {
        case Value::Kind::Int: writer.Int(value.i); break;
        case Value::Kind::Bool: writer.Bool(value.b); break;
        case Value::Kind::String:
        case Value::Kind::Other:
            writer.String(value.s.c_str(), static_cast<rapidjson::SizeType>(value.s.size()));
            break;
        }
    }
    writer.EndObject();
    std::string text(buffer.GetString(), buffer.GetSize());
    text += '\n';
    FileUtils::writeFileAtomically(getFilePath(), text);
}

// Returns null when the key had no value before this call, which tells the getter to use its own
// default.
const Settings::Value* Settings::find(const std::string& key, const Value& defaultValue)
{
    ensureLoaded();
    auto it = values_.find(key);
    if (it != values_.end()) {
        return &it->second;
    }
    if (writesDefaults_) {
        defaults_.emplace_back(key, defaultValue);
        // The default becomes a stored value, so the next lookup finds it and neither rewrites the
        // file nor adds the key twice. It also means that the first default wins: after
        // getInt("n", 5), getInt("n", 7) returns 5.
        values_[key] = defaultValue;
        writeDefaults();
    }
    return nullptr;
}

void Settings::warnWrongType(const std::string& key, const char* wanted)
{
    // insert() reports false for a key already in the set, which limits the log to one warning per
    // key.
    if (warned_.insert(key).second) {
        ENG_LOGW("settings: \"%s\" is not %s; using the default", key.c_str(), wanted);
    }
}

std::string Settings::getString(const std::string& key, const std::string& defaultValue)
{
    Value d;
    d.kind = Value::Kind::String;
    d.s = defaultValue;
    const Value* v = find(key, d);
    if (!v) {
        return defaultValue;
    }
    if (v->kind != Value::Kind::String) {
        warnWrongType(key, "a string");
        return defaultValue;
    }
    return v->s;
}

int Settings::getInt(const std::string& key, int defaultValue)
{
    Value d;
    d.kind = Value::Kind::Int;
    d.i = defaultValue;
    const Value* v = find(key, d);
    if (!v) {
        return defaultValue;
    }
    // RapidJSON reads 3.0 as a real number, so it does not count as an integer here and the
    // default is used.
    if (v->kind != Value::Kind::Int) {
        warnWrongType(key, "an integer");
        return defaultValue;
    }
    return v->i;
}

bool Settings::getBool(const std::string& key, bool defaultValue)
{
    Value d;
    d.kind = Value::Kind::Bool;
    d.b = defaultValue;
    const Value* v = find(key, d);
    if (!v) {
        return defaultValue;
    }
    if (v->kind != Value::Kind::Bool) {
        warnWrongType(key, "true or false");
        return defaultValue;
    }
    return v->b;
}

}  // namespace eng
