// Numbered recordings and their rotation.
#include "replay/replay_folder.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

namespace {

// Keeps recordings in order using nothing but their file names: no counter is stored, and the
// numbers are read back from the folder on each call. AddRecorded takes the highest number plus
// one, writes, then lists again and drops the lowest. Files saved by name carry another prefix, so
// the listing, and with it the removal, passes them over.
constexpr std::string_view RecordedPrefix = "battle-";

// The number of a recorded battle's file, or nothing for any other file.
std::optional<long long> NumberOf(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    if (!name.starts_with(RecordedPrefix) || file.extension() != ReplayFolder::Extension) {
        return std::nullopt;
    }
    long long number = 0;
    const char* begin = name.data() + RecordedPrefix.size();
    // For "battle-000042-level_01.tdreplay" it reads 42 and stops at the '-'. "battle-7.tdreplay"
    // stops at the '.', and a number too big for long long sets the error, so neither counts as a
    // recording.
    const auto [end, error] = std::from_chars(begin, name.data() + name.size(), number);
    if (error != std::errc() || end == begin || *end != '-') {
        return std::nullopt;
    }
    return number;
}

// A level's name as part of a file name: anything but letters, digits, '-' and '_' becomes '_'.
std::string FilePart(const std::string& level) {
    // Cut to 64 bytes to keep file names short. "Level 1/boss" becomes "Level_1_boss".
    std::string part = level.empty() ? std::string("battle") : level.substr(0, 64);
    for (char& c : part) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        if (!plain) {
            c = '_';
        }
    }
    return part;
}

} // namespace

std::vector<std::filesystem::path> ReplayFolder::Recorded() const {
    std::vector<std::pair<long long, std::filesystem::path>> found;
    std::error_code error;
    // A folder that does not exist yet yields no entries, so numbering starts at 1.
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
        if (const std::optional<long long> number = NumberOf(entry.path());
            number && entry.is_regular_file()) {
            found.emplace_back(*number, entry.path());
        }
    }
    // Sorted by number, not by name: 1000000 comes after 999999, though its text sorts before.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> files;
    for (auto& [number, path] : found) {
        files.push_back(std::move(path));
    }
    return files;
}

std::filesystem::path ReplayFolder::AddRecorded(const ReplayFile& replay) const {
    const std::vector<std::filesystem::path> before = Recorded();
    const long long next = before.empty() ? 1 : *NumberOf(before.back()) + 1;
    const std::filesystem::path file =
        _folder / fmt::format("{}{:06}-{}{}", RecordedPrefix, next, FilePart(replay.Level), Extension);
    replay.Write(file);
    const std::vector<std::filesystem::path> now = Recorded();
    std::error_code error;
    // Written as a sum because the sizes are unsigned, and now.size() - _keep would wrap with
    // fewer files than the limit. With 12 files and a limit of 10, the first two go.
    for (std::size_t i = 0; i + _keep < now.size(); ++i) {
        std::filesystem::remove(now[i], error);
    }
    return file;
}

std::filesystem::path ReplayFolder::SaveNamed(const ReplayFile& replay, const std::string& stamp) const {
    std::filesystem::path file =
        _folder / fmt::format("saved-{}-{}{}", stamp, FilePart(replay.Level), Extension);
    // A second save with the same stamp and level gets "-2" before the extension, the next "-3".
    for (int copy = 2; std::filesystem::exists(file); ++copy) {
        file = _folder / fmt::format("saved-{}-{}-{}{}", stamp, FilePart(replay.Level), copy, Extension);
    }
    replay.Write(file);
    return file;
}
