#pragma once

#include <string>

// File chores shared by the saved documents' start-up repairs. Internal to the data classes.
class SavedFile {
public:
    // True when something (of any kind) is at path.
    static bool exists(const std::string& path);
    // Renames a damaged file to path + ".damaged" (or ".damaged.1", ".damaged.2", ... when that
    // name is taken), keeping it for a later look; nothing is ever deleted. False, logged, when
    // the file stays where it is.
    static bool setAside(const std::string& path);
    // Deletes path + ".part", the temporary a backup write killed half-way leaves.
    static void removeLeftoverPart(const std::string& path);
};
