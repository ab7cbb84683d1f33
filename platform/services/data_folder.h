// Where the save and the other per-user files live.
#pragma once

#include <filesystem>
#include <optional>

class DataFolder {
public:
    // The override when given, else $XDG_DATA_HOME/td, else ~/.local/share/td; created if missing.
    // Throws std::runtime_error naming the folder when it cannot be created.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& override);
};
