// Writing a small file so that a crash at any moment leaves either the old file or the new one whole.
#pragma once

#include <filesystem>
#include <string_view>

// Writes the bytes to "<file>.tmp", flushes them to the disk and renames the copy over the file. Throws
// std::runtime_error naming the file when any step fails; the old file is then untouched.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);
