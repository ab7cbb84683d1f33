// What the benches that build the game from its content share: the content folder and a save in a fresh
// folder that is removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

// The environment's TD_CONTENT_DIR when set, else the content folder of the source tree the program was built
// from.
inline std::filesystem::path ContentFolder() {
    if (const char* folder = std::getenv("TD_CONTENT_DIR")) {
        return folder;
    }
    return TD_CONTENT_DIR;
}

// The save lives in a fresh folder, removed with everything in it.
class ScratchSave {
public:
    ScratchSave() {
        std::string pattern = (std::filesystem::temp_directory_path() / "td-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("bench: cannot make a data folder in " +
                                     std::filesystem::temp_directory_path().string());
        }
        _path = pattern;
    }
    ~ScratchSave() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchSave(const ScratchSave&) = delete;
    ScratchSave& operator=(const ScratchSave&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};
