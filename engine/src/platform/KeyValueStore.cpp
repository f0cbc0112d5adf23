/*
 * Keeps int, bool and string values in memory and mirrors them to a JSON file with a backup beside
 * it. The first getter or setter loads the file and merges in what only the backup still holds.
 * After that, getters answer from memory, and each setter hands the whole map to the background
 * writer. Values are not converted between kinds: a getter that meets another kind logs it and
 * returns the default.
 */
#include "engine/platform/KeyValueStore.h"

#include <cstdio>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/base/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {

constexpr const char* kFileName = "keyvalues.json";
constexpr const char* kBackupSuffix = ".bak";

} // namespace

KeyValueStore& KeyValueStore::getInstance()
{
    static KeyValueStore instance;
    return instance;
}

// Worked out on each call, so it follows a change of the writable directory at once; the values in
// memory follow only after reload.
std::string KeyValueStore::getFilePath() const
{
    return FileUtils::getInstance().getWritablePath() + kFileName;
}

void KeyValueStore::reload()
{
    // What is still on its way to the old file lands before anything reads the new one.
    BackgroundWriter::getInstance().flush();
    // Nothing is read here; the next getter or setter loads from the path valid at that time.
    loaded_ = false;
    values_.clear();
}

// Replaces the whole map. On false the map is left empty, so a caller that needs the former values
// must move them away first. An entry of an unsupported type is skipped without failing the load.
bool KeyValueStore::loadFromText(const std::string& text)
{
    loaded_ = true;
    values_.clear();
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError()) {
        ENG_LOGE("keyvalues: ParseError at offset %zu: %s", doc.GetErrorOffset(),
                 rapidjson::GetParseError_En(doc.GetParseError()));
        return false;
    }
    if (!doc.IsObject()) {
        ENG_LOGE("keyvalues: the document is not an object");
        return false;
    }
    // Through a const view: comparing rapidjson's mutable member iterators is ambiguous in C++20.
    const rapidjson::Value& root = doc;
    for (auto it = root.MemberBegin(); it != root.MemberEnd(); ++it) {
        // Taking the length along preserves names with a zero character inside.
        std::string key(it->name.GetString(), it->name.GetStringLength());
        const auto& v = it->value;
        Value value;
        if (v.IsBool()) {
            value.kind = Value::Kind::Bool;
            value.b = v.GetBool();
        } else if (v.IsInt()) {
            // Only whole numbers that fit an int get here; 3.5 or 3000000000 falls through to the
            // warning and is ignored.
            value.kind = Value::Kind::Int;
            value.i = v.GetInt();
        } else if (v.IsString()) {
            value.kind = Value::Kind::String;
            value.s.assign(v.GetString(), v.GetStringLength());
        } else {
            ENG_LOGW("keyvalues: \"%s\" is not an int, bool or string; ignored", key.c_str());
            continue;
        }
        // A repeated key: the last one wins, as a reader of the file would expect.
        values_[key] = std::move(value);
    }
    return true;
}

void KeyValueStore::ensureLoaded()
{
    if (loaded_) {
        return;
    }
    // Set before any reading: with neither file present nothing below would set it, and each
    // access would go to the disk again.
    loaded_ = true;
    values_.clear();
    const std::string path = getFilePath();
    const std::string backupPath = path + kBackupSuffix;
    FileUtils::removeLeftoverTemporaries(path);
    // readWholeFile does not log or count a missing file, so a first run without one stays quiet.
    auto text = FileUtils::readWholeFile(path);
    bool fileUsable = false;
    if (text) {
        fileUsable = loadFromText(*text);
        if (!fileUsable) {
            // Moving the damaged file aside keeps its content from being overwritten by the next
            // save.
            std::string aside = path + ".bad";
            if (std::rename(path.c_str(), aside.c_str()) == 0) {
                ENG_LOGE("keyvalues: %s is unreadable; moved to %s", path.c_str(), aside.c_str());
            } else {
                ENG_LOGE("keyvalues: %s is unreadable", path.c_str());
            }
        }
    }
    // Keys are never removed, so a key the backup holds and the file lacks was lost with the
    // file: it comes back from the backup, and the file's own values win over older ones.
    auto backupText = FileUtils::readWholeFile(backupPath);
    if (!backupText) {
        if (fileUsable) {
            save(); // a store kept before backups were written gets its first one
        }
        return;
    }
    // Loading the backup clears values_, so the file's values are set aside first. If the file was
    // missing or damaged, this map is empty and the backup alone fills the store.
    std::map<std::string, Value> fromFile = std::move(values_);
    if (!loadFromText(*backupText)) {
        ENG_LOGE("keyvalues: backup %s is unreadable; it is rewritten from the store", backupPath.c_str());
        // The failed load left the store empty; saving before this line would write out an empty
        // file.
        values_ = std::move(fromFile);
        save();
        return;
    }
    size_t restored = 0;
    // With a=5, b=true in the file and a=3, b="x", c=1 in the backup, the result is a=5, b="x",
    // c=1. Both b and c count as restored, which triggers the save.
    for (auto& [key, value] : fromFile) {
        auto saved = values_.find(key);
        // A value of another kind than the backup's is damage, not a change: we never change kinds.
        if (saved != values_.end() && saved->second.kind != value.kind) {
            ENG_LOGW("keyvalues: \"%s\" is of another kind than in %s; the backup's value is kept", key.c_str(),
                     backupPath.c_str());
            ++restored;
            continue;
        }
        values_[key] = std::move(value);
    }
    // Moving the values out of fromFile left its keys in place, so a key it lacks came from the
    // backup alone.
    for (const auto& entry : values_) {
        restored += fromFile.count(entry.first) == 0 ? 1 : 0;
    }
    if (restored > 0) {
        ENG_LOGI("keyvalues: %zu keys missing from %s restored from %s", restored, path.c_str(), backupPath.c_str());
        save();
    }
}

// Writes all the values every time, not just the changed one, so the map must be fully loaded
// before this is called.
void KeyValueStore::save()
{
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : values_) {
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        switch (value.kind) {
        case Value::Kind::Int:
            writer.Int(value.i);
            break;
        case Value::Kind::Bool:
            writer.Bool(value.b);
            break;
        case Value::Kind::String:
            writer.String(value.s.c_str(), static_cast<rapidjson::SizeType>(value.s.size()));
            break;
        }
    }
    writer.EndObject();
    std::string text(buffer.GetString(), buffer.GetSize());
    text += '\n';
    // On failure the old file stays and the value lives on in memory; the writer tries again.
    const std::string path = getFilePath();
    // This hands the text over and the file may be written later, which is why reload flushes the
    // writer first.
    BackgroundWriter::getInstance().write(path, std::move(text), path + kBackupSuffix);
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue)
{
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    // A stored string "5" is not read as 5; the caller gets the default and the stored value stays
    // as it is.
    if (it->second.kind != Value::Kind::Int) {
        ENG_LOGW("keyvalues: \"%s\" is not an int; default used", key.c_str());
        return defaultValue;
    }
    return it->second.i;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue)
{
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    // An int 1 does not count as true here.
    if (it->second.kind != Value::Kind::Bool) {
        ENG_LOGW("keyvalues: \"%s\" is not a bool; default used", key.c_str());
        return defaultValue;
    }
    return it->second.b;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    if (it->second.kind != Value::Kind::String) {
        ENG_LOGW("keyvalues: \"%s\" is not a string; default used", key.c_str());
        return defaultValue;
    }
    return it->second.s;
}

// Loading comes first, since a save from an unloaded store would write a file with only this key.
// A key should keep one kind for good, because loading treats a kind that differs from the
// backup's as damage.
void KeyValueStore::setIntegerForKey(const std::string& key, int value)
{
    ensureLoaded();
    Value& v = values_[key];
    // Starting from a fresh value leaves nothing behind of what the key held before, such as an
    // old string.
    v = Value{};
    v.kind = Value::Kind::Int;
    v.i = value;
    save();
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value)
{
    ensureLoaded();
    Value& v = values_[key];
    v = Value{};
    v.kind = Value::Kind::Bool;
    v.b = value;
    save();
}

// Saves even when the value is unchanged, like the other setters, so frequent calls mean frequent
// writes of the whole store.
void KeyValueStore::setStringForKey(const std::string& key, const std::string& value)
{
    ensureLoaded();
    Value& v = values_[key];
    v = Value{};
    v.kind = Value::Kind::String;
    v.s = value;
    save();
}

} // namespace eng
