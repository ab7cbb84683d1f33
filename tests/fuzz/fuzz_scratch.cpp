// The fuzz targets' scratch folder, made with mkdtemp so parallel fuzzing jobs never share one.
#include "tests/fuzz/fuzz_scratch.h"

#include "platform/engine/log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

std::filesystem::path MakeFolder() {
    std::error_code error;
    // The error_code overload reports a missing /dev/shm as no directory instead of throwing, so
    // the temporary folder takes over.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "td-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern has to be a writable string and holds the
    // real folder name when it is returned.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a scratch folder from " + pattern + ": " +
                                 std::strerror(errno));
    }
    return pattern;
}

struct Owned {
    std::filesystem::path path = MakeFolder();
    // Errors go into a code that is dropped, because an exception leaving a destructor would end
    // the process.
    ~Owned() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

const std::filesystem::path& FuzzScratch::Folder() {
    // Made on the first call and kept until exit, so every caller in the process gets the same
    // path.
    static const Owned folder;
    return folder.path;
}

void FuzzScratch::Clear() {
    // Only the entries go; the folder itself stays, so the path from Folder() remains usable.
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        std::filesystem::remove_all(entry.path());
    }
}

void FuzzScratch::WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened also ends here, since writing to a failed stream leaves it
    // failed.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void FuzzScratch::WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
}

void FuzzScratch::QuietLog() {
    Log::SetMinimumLevel(LogLevel::Error);
}
