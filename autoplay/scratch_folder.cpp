// Scratch folders under the system's temporary folder.
#include "autoplay/scratch_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "td-sim-XXXXXX").string();
    // mkdtemp creates the folder and writes its unique name over the six X's in place, so the
    // pattern must be a writable string.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary data folder in " +
                                 std::filesystem::temp_directory_path().string());
    }
    _path = pattern;
}

ScratchFolder::~ScratchFolder() {
    // With an error code remove_all reports failure instead of throwing out of the destructor;
    // whatever could not be removed stays.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}
