// Options shared by every command.
#include "app/commands.h"

#include "platform/services/data_folder.h"

#include <cstdlib>

std::filesystem::path GlobalOptions::ResolveDataFolder() const {
    // Without --data-dir, nullopt leaves the choice of folder to DataFolder::Resolve.
    return DataFolder::Resolve(DataDir ? std::optional<std::filesystem::path>(*DataDir) : std::nullopt);
}

std::filesystem::path GlobalOptions::AccountFolder() const {
    return AccountDir ? std::filesystem::path(*AccountDir) : std::filesystem::path();
}

std::filesystem::path GlobalOptions::ContentFolder() const {
    if (ContentDir) {
        return *ContentDir;
    }
    // A variable that is set but empty counts as not set.
    if (const char* fromEnvironment = std::getenv("TD_CONTENT_DIR"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    // This bare name is a value fixed at build time, not the environment variable read above.
    return TD_CONTENT_DIR;
}
