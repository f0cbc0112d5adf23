/*
 * Checks for, renames and deletes files through error codes instead of exceptions, so a failing
 * file system ends in a return value or a dropped error and cannot interrupt start-up.
 */
#include "data/SavedFile.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace {

// How many set-aside copies of one damaged file may pile up before we stop making more.
constexpr int kMaxSetAside = 100;

} // namespace

bool SavedFile::exists(const std::string& path)
{
    // The link itself is examined, so one whose target is gone still counts as present.
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

bool SavedFile::setAside(const std::string& path)
{
    for (int n = 0; n < kMaxSetAside; ++n) {
        std::string target = path + ".damaged" + (n == 0 ? std::string() : "." + std::to_string(n));
        // A rename can replace what is at the target, so a taken name is skipped to keep the
        // earlier copy.
        if (exists(target)) {
            continue;
        }
        std::error_code ec;
        std::filesystem::rename(path, target, ec);
        if (ec) {
            ENG_LOGE("%s cannot be set aside: %s", path.c_str(), ec.message().c_str());
            return false;
        }
        ENG_LOGI("damaged %s kept as %s", path.c_str(), target.c_str());
        return true;
    }
    ENG_LOGE("%s cannot be set aside: too many damaged copies", path.c_str());
    return false;
}

void SavedFile::removeLeftoverPart(const std::string& path)
{
    // The error is dropped, as having no such file is the normal case.
    std::error_code ec;
    std::filesystem::remove(path + ".part", ec);
}
