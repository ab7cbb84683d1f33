// Plain SQLite on a store file, bypassing the store, for tests that damage or doctor a save as another
// program would.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Runs the statements; throws std::runtime_error with SQLite's message when they fail.
void RunSql(const std::filesystem::path& file, const std::string& sql);
// "type name" of every schema object of the file, in creation order.
std::vector<std::string> SchemaObjects(const std::filesystem::path& file);
