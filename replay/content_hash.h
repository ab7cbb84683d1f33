// A hash of a content pack: every file below its folder, by relative path and bytes, so a replay can tell
// whether it is played against the content it was recorded with.
#pragma once

#include <filesystem>
#include <string>

// Sixteen hex digits. Throws std::runtime_error naming the file that cannot be read.
std::string ContentHash(const std::filesystem::path& folder);
