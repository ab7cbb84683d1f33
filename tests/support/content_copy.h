// A copy of the real content pack in a test's own folder, with helpers to change one of its JSON files, so a
// test can break the campaign on purpose without touching the pack everyone plays.
#pragma once

#include "tests/support/temp_dir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>

class ContentCopy {
public:
    // Copies the whole pack into a fresh temporary folder; throws std::filesystem::filesystem_error when it
    // cannot.
    ContentCopy();

    const std::filesystem::path& Path() const { return _content; }
    // Reads the file (relative to the pack, e.g. "levels/level_03.json"), lets `change` edit it and writes it
    // back; throws std::runtime_error naming the file when it cannot be read or written.
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) const;
    // Multiplies the hit points of every enemy line of the level's waves.
    void ScaleLevelHitPoints(const std::string& level, double factor) const;

private:
    TempDir _folder;
    std::filesystem::path _content;
};
