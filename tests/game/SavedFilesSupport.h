#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "data/DataSave.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/KeyValueStore.h"

// The saved files live in memory and reach the disk through the background writer. A test that
// looks at a file waits for the writer first; one that changes a file by hand (or removes the
// directory) lets the writer finish, then has the game read the files again.
namespace saved_files {

// Every write queued so far is on disk.
inline void settle()
{
    eng::BackgroundWriter::getInstance().flush();
}

// The game forgets what it holds of the saved files and the tables and reads them again.
inline void reread()
{
    DataSave::getInstance().reload();
    eng::KeyValueStore::getInstance().reload();
}

// Replaces a file by hand, as damage or an older version of the game would leave it.
inline void writeByHand(const std::filesystem::path& path, const std::string& text)
{
    settle();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    reread();
}

// A file as it is on disk once every queued write has landed; none when it is not there.
inline std::optional<std::string> readOnDisk(const std::filesystem::path& path)
{
    settle();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace saved_files
