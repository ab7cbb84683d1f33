// Temporary copy, fsync, rename, folder fsync.
#include "platform/services/atomic_file.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Puts new contents in place by writing a temporary copy, forcing it to the disk and renaming it
// over the target. The order matters: a rename before the flush could leave the file's name on
// unfinished data after a crash. Steps up to the rename throw through Fail, while the folder flush
// after it is best effort.
[[noreturn]] void Fail(const std::filesystem::path& file, std::string_view step) {
    throw std::runtime_error(fmt::format("{}: could not {} ({})", file.string(), step, std::strerror(errno)));
}

} // namespace

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    // The copy sits in the target's own folder because a rename cannot cross file systems.
    const std::filesystem::path temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail(temporary, "create the file");
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than offered. If 4096 of 10000 are taken, the next round
        // offers the remaining 5904 from offset 4096.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ::close(fd);
            Fail(temporary, "write the file");
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        Fail(temporary, "flush the file to the disk");
    }
    ::close(fd);
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        Fail(file, "replace the file");
    }
    // The rename itself is durable only once the folder is.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}
