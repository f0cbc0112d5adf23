#pragma once

#include <map>
#include <string>

namespace eng {

// The persistent key-value store: int, bool and string values by key, kept in one file
// ("keyvalues.json") in the writable directory. Every set writes the file atomically.
// An unreadable file is logged and read as empty; a malformed one is also moved aside to
// "keyvalues.json.bad" so that the next set does not overwrite it unseen. A value read as the
// wrong type answers the default. Main thread only.
class KeyValueStore {
public:
    static KeyValueStore& getInstance();

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Forgets what was loaded, so the next access reads the file again (tests, a new data dir).
    void reload();

    // Replaces what is held by the values parsed from a file's text, without touching the file;
    // false (logged) when the text is not a JSON object, which leaves the store empty.
    bool loadFromText(const std::string& text);
    // Full path of the file: the writable directory followed by "keyvalues.json".
    std::string getFilePath() const;

private:
    void ensureLoaded();
    void save();

    struct Value {
        enum class Kind { Int, Bool, String } kind = Kind::Int;
        int i = 0;
        bool b = false;
        std::string s;
    };
    bool loaded_ = false;
    std::map<std::string, Value> values_;
};

}  // namespace eng
