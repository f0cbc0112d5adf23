#pragma once

#include <map>
#include <string>

namespace eng {

// The persistent key-value store: int, bool and string values by key, kept in memory and in one
// file ("keyvalues.json") in the writable directory, with a backup beside it
// ("keyvalues.json.bak"). Every set hands the whole file to the background writer, which writes
// it atomically and then refreshes the backup. On load an unreadable file is logged and moved
// aside to "keyvalues.json.bad"; keys missing from the file (it was lost, emptied or damaged)
// come back from the backup. A value read as the wrong type answers the default. Main thread only.
class KeyValueStore {
public:
    static KeyValueStore& getInstance();

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Lets every queued write land, then forgets what was loaded, so that the next access reads
    // the file again (tests, a new data dir).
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
