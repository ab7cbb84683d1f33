// Fuzzes the content loader and td content check over a whole content folder. An input is a small archive of
// files, each starting with a line "@@ relative/path" followed by its text; the files are laid out in a
// scratch folder and loaded both ways. Any folder loads, or fails with a ContentError, and checks to a list
// of problems.
#include "core/content_pack.h"
#include "tests/fuzz/fuzz_scratch.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Lays out the archive's files; a name that would leave the folder, or nest deeper than a level file, is
// skipped with its text.
void Unpack(std::string_view archive) {
    constexpr std::string_view marker = "@@ ";
    std::size_t at = archive.find(marker);
    while (at != std::string_view::npos) {
        const std::size_t nameStart = at + marker.size();
        const std::size_t nameEnd = archive.find('\n', nameStart);
        if (nameEnd == std::string_view::npos) {
            return;
        }
        const std::string_view name = archive.substr(nameStart, nameEnd - nameStart);
        const std::size_t next = archive.find("\n@@ ", nameEnd);
        const std::size_t textEnd = next == std::string_view::npos ? archive.size() : next + 1;
        const std::string_view text = archive.substr(nameEnd + 1, textEnd - nameEnd - 1);
        const bool plain = !name.empty() && name.find("..") == std::string_view::npos && name[0] != '/' &&
                           name.find('\0') == std::string_view::npos && name.size() < 64;
        if (plain) {
            FuzzScratch::WriteFile(FuzzScratch::Folder() / "content" / name, text);
        }
        at = next == std::string_view::npos ? next : next + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzScratch::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratch::Clear();
    try {
        Unpack(std::string_view(reinterpret_cast<const char*>(data), size));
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
