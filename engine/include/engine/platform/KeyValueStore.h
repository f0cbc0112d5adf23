#pragma once

#include <map>
#include <string>

namespace eng {

// The persistent key-value store: int, bool and string values by key, kept in one file
// ("keyvalues.json") in the writable directory. Every set writes the file atomically.
// An unreadable file is logged and read as empty.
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
