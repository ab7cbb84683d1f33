// Temporary test folders made with mkdtemp, so parallel test programs never share one.
#include "tests/support/temp_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "td-test-XXXXXX").string();
    // mkdtemp creates the folder and replaces the six X's in place, so it needs a writable buffer,
    // and pattern then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern + ": " +
                                 std::strerror(errno));
    }
    _path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored; // a test that failed half-way must still not throw from here
    std::filesystem::remove_all(_path, ignored);
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    // Stream-buffer iterators copy every byte, whitespace included; an empty file gives an empty
    // vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check matters because buffered bytes may reach the disk only here, and a
    // failed flush shows up in the stream state. A file that could not be opened is caught by the
    // same check.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}
