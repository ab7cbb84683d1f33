// A scratch folder for fuzz targets that go through real files, emptied before every input, and the quiet
// log they run with (a warning per input would drown the fuzzer's own lines).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

class FuzzScratch {
public:
    // A fresh folder of its own under /dev/shm when there is one (files there cost no disk writes), else
    // under the system temporary folder; removed at exit.
    static const std::filesystem::path& Folder();
    // Removes everything inside the folder.
    static void Clear();
    static void WriteFile(const std::filesystem::path& file, std::string_view bytes);
    static void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);
    // Drops log lines below errors for the whole run.
    static void QuietLog();
};
