// Fuzzes the content loader and td content check over a whole content folder. An input is a small archive of
// files (tests/support/content_archive.h) laid out in a scratch folder and loaded both ways. Any folder
// loads, or fails with a ContentError, and checks to a list of problems.
#include "core/content_pack.h"
#include "tests/fuzz/fuzz_scratch.h"
#include "tests/support/content_archive.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzScratch::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratch::Clear();
    try {
        UnpackContentArchive(std::string_view(reinterpret_cast<const char*>(data), size),
                             FuzzScratch::Folder() / "content");
    } catch (const std::exception&) {
        return 0; // a name the file system refuses (a folder where a file should go): not the loader's input
    }
    const auto folder = FuzzScratch::Folder() / "content";
    try {
        (void)ContentPack::Load(folder);
    } catch (const ContentError&) {
    }
    (void)ContentPack::Check(folder);
    return 0;
}
