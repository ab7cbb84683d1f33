// The content pack's hash: files in the byte order of their relative paths, each as path, size and bytes.
#include "replay/content_hash.h"

#include "replay/fnv_hash.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <vector>

// Reduces a folder of files to one hex string that depends on their relative paths and bytes, not
// on where the folder lies. It first gathers and sorts the paths, then feeds each file to a single
// FnvHash.
std::string ContentHash(const std::filesystem::path& folder) {
    std::vector<std::pair<std::string, std::filesystem::path>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.emplace_back(std::filesystem::relative(entry.path(), folder).generic_string(),
                               entry.path());
        }
    }
    // Directory iteration has no fixed order, and the hash depends on order.
    std::sort(files.begin(), files.end());
    FnvHash hash;
    std::vector<char> buffer(1 << 16);
    for (const auto& [name, path] : files) {
        hash.Add(name);
        hash.AddInteger(static_cast<std::int64_t>(std::filesystem::file_size(path)));
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            throw std::runtime_error(fmt::format("content hash: cannot read {}", path.string()));
        }
        // The last read usually comes up short and fails, yet gcount() still holds its bytes:
        // 70000 bytes arrive as 65536, then 4464.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
            hash.Add(buffer.data(), static_cast<std::size_t>(in.gcount()));
        }
    }
    return hash.Hex();
}
