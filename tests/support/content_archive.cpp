// Laying out a content archive as files.
#include "tests/support/content_archive.h"

#include <fstream>
#include <stdexcept>
#include <string>

// Walks the archive from marker to marker and writes the text between them to a file below the
// folder. Text before the first marker is ignored, and an archive without one writes nothing. At
// the top of each pass `at` stands on the first character of a marker, never on the newline before
// it. A marker line with no newline after it ends the walk.
void UnpackContentArchive(std::string_view archive, const std::filesystem::path& folder) {
    constexpr std::string_view marker = "@@ ";
    std::size_t at = archive.starts_with(marker) ? 0 : archive.find(std::string("\n") + std::string(marker));
    if (at != std::string_view::npos && at != 0) {
        ++at;
    }
    while (at != std::string_view::npos) {
        const std::size_t nameStart = at + marker.size();
        const std::size_t nameEnd = archive.find('\n', nameStart);
        if (nameEnd == std::string_view::npos) {
            return;
        }
        const std::string_view name = archive.substr(nameStart, nameEnd - nameStart);
        const std::size_t next = archive.find("\n@@ ", nameEnd);
        // The newline before the next marker belongs to this file, hence the + 1: in "@@ a\nhi\n@@
        // b\n" the text of a is "hi\n".
        const std::size_t textEnd = next == std::string_view::npos ? archive.size() : next + 1;
        const std::string_view text = archive.substr(nameEnd + 1, textEnd - nameEnd - 1);
        const bool plain = !name.empty() && name.size() < 64 && name.find("..") == std::string_view::npos &&
                           name[0] != '/' && name.find('\0') == std::string_view::npos;
        if (plain) {
            const std::filesystem::path file = folder / name;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            if (!out) {
                throw std::runtime_error("cannot write " + file.string());
            }
        }
        at = next == std::string_view::npos ? next : next + 1;
    }
}
