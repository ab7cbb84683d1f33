// User data folder lookup.
#include "platform/services/data_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

// Picks the first source that is given, creates that folder with its missing parents and checks
// the result. An empty environment variable counts as unset. A folder that cannot be made throws
// and does not fall back to the next source.
std::filesystem::path DataFolder::Resolve(const std::optional<std::filesystem::path>& override) {
    std::filesystem::path folder;
    if (override) {
        folder = *override;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = std::filesystem::path(xdg) / "td";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / ".local" / "share" / "td";
    } else {
        // With neither variable set, the folder depends on where the process was started.
        folder = std::filesystem::current_path() / "td-data";
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        throw std::runtime_error("data folder " + folder.string() +
                                 ": cannot be created: " + (error ? error.message() : "not a folder"));
    }
    return folder;
}
