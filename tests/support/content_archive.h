// A content folder written as one text, as the content fuzz target reads it: each file starts with a line
// "@@ relative/path" followed by its text.
#pragma once

#include <filesystem>
#include <string_view>

// Writes the archive's files below `folder`; a name that would leave the folder, or is empty or very long, is
// skipped with its text. Throws std::filesystem::filesystem_error or std::runtime_error when a file cannot be
// written (a name that needs a folder where a file already is).
void UnpackContentArchive(std::string_view archive, const std::filesystem::path& folder);
