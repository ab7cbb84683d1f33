// The inputs the fuzz targets once crashed on, kept in tests/fuzz/regressions/TARGET/ so the unit tests
// replay them through the same readers.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct FuzzRegression {
    std::string Name; // the file name, for failure messages
    std::string Bytes;
};

// Every input kept for the target, sorted by name; throws std::runtime_error when there is none.
std::vector<FuzzRegression> FuzzRegressions(const std::string& target);
