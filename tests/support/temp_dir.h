// A fresh folder under the system temporary folder for one test, removed with everything in it, and
// whole-file helpers for tests that compare files byte for byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Both throw std::runtime_error naming the file when it cannot be read or written.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
