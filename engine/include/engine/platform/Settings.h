#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

// Values that must not be built in (service keys, server addresses), kept in "settings.json" in
// the writable directory: one flat JSON object, keys as the caller names them
// ({"analytics.appKey": "...", "time.port": 80}). Each getter names its default. On a first run
// the file is created and every default asked for is written into it, so that a person can find
// and edit it. A file that exists and parses is never written. One that does not parse is logged,
// moved aside to "settings.json.bad" and then treated as absent. A value of the wrong type is
// logged (once per key) and answers the default. Main thread only.
class Settings {
public:
    static Settings& getInstance();

    std::string getString(const std::string& key, const std::string& defaultValue);
    int getInt(const std::string& key, int defaultValue);
    bool getBool(const std::string& key, bool defaultValue);

    // Forgets what was read, so the next getter reads the file again (tests, a new data dir).
    void reload();
    // Full path of the file: the writable directory followed by "settings.json".
    std::string getFilePath() const;

private:
    struct Value {
        enum class Kind { Int, Bool, String, Other } kind = Kind::Other;
        int i = 0;
        bool b = false;
        std::string s;
    };

    void ensureLoaded();
    // Looks a key up; registers the default when the file is ours to write. Null when absent.
    const Value* find(const std::string& key, const Value& defaultValue);
    void warnWrongType(const std::string& key, const char* wanted);
    void writeDefaults();

    bool loaded_ = false;
    // True when the file was absent or unparsable: then it holds exactly the defaults asked for.
    bool writesDefaults_ = false;
    std::map<std::string, Value> values_;
    std::vector<std::pair<std::string, Value>> defaults_;
    std::set<std::string> warned_;
};

}  // namespace eng
