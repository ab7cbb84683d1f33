// Save latency: Saver.Save of an int and of a list of level records, next to the floor a durable file
// replacement of the same bytes costs on this disk (write, fsync, rename, folder fsync).
#include "core/saver.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

// A fresh folder under $TMPDIR (or /tmp); point TMPDIR at the disk whose latency you want.
class BenchFolder {
public:
    BenchFolder() {
        // mkdtemp creates the folder and writes its name over the six X's in place, so the pattern
        // has to be a writable string and names a real folder only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "td-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a folder from " + pattern + ": " + std::strerror(errno));
        }
        _path = pattern;
    }
    ~BenchFolder() {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Four values in each record follow i: for i = 2 they are 1'000'002, 152, 9002 and
// "leaderboard_level_2".
std::vector<LevelStatsData> Records(int count) {
    std::vector<LevelStatsData> records;
    for (int i = 0; i < count; ++i) {
        records.push_back(
            {1'000'000 + i, 3, 20, 150 + i, 40, 9000 + i, false, "leaderboard_level_" + std::to_string(i)});
    }
    return records;
}

// The JSON text Saver stores for the value, so the file benchmark writes the same bytes.
std::string IntText() {
    return "123456";
}
std::string RecordsText(int count) {
    // The ordered variant keeps the keys as inserted, where the plain json type would sort them by
    // name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LevelStatsData& r : Records(count)) {
        // Each inner pair starts with a string, so the library turns the outer braces into an
        // object, not an array of arrays.
        list.push_back({{"HashCode", r.HashCode},
                        {"Lives", r.Lives},
                        {"LivesTotal", r.LivesTotal},
                        {"MoneyLevel", r.MoneyLevel},
                        {"MoneyReward", r.MoneyReward},
                        {"Scores", r.Scores},
                        {"IsNewLevel", r.IsNewLevel},
                        {"LeaderboardId", r.LeaderboardId}});
    }
    return list.dump();
}

// The call under test runs as the argument, so errno still holds its reason when the message is
// built.
void Check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
    }
}

// The order makes the replacement durable: the bytes reach the disk before the rename, so the
// target name never stands for a half-written file, and the folder is synced last because the
// rename itself is a change to the folder.
void WriteSyncRename(const std::filesystem::path& folder, const std::string& bytes) {
    const std::filesystem::path temporary = folder / "value.tmp";
    const std::filesystem::path target = folder / "value.json";
    // The rename takes value.tmp away on every pass, so the next pass creates it anew; O_TRUNC
    // matters only for a leftover.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Check(fd >= 0, "open");
    Check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "write");
    Check(::fsync(fd) == 0, "fsync");
    Check(::close(fd) == 0, "close");
    Check(::rename(temporary.c_str(), target.c_str()) == 0, "rename");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Check(dir >= 0 && ::fsync(dir) == 0 && ::close(dir) == 0, "folder fsync");
}

void BM_SaverSaveInt(benchmark::State& state) {
    const BenchFolder folder;
    Saver::Open(folder.Path());
    int money = 0;
    for (auto _ : state) {
        // The value changes on every pass, so no save repeats the one before it.
        Saver::Save(Saver::PLAYER_MONEY, ++money);
    }
    // Closed by hand, because the folder's destructor deletes the files when the function returns.
    Saver::Close();
}
// Waiting for the disk uses hardly any CPU time, so the wall clock is reported.
BENCHMARK(BM_SaverSaveInt)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SaverSaveLevelStatsList(benchmark::State& state) {
    const BenchFolder folder;
    Saver::Open(folder.Path());
    std::vector<LevelStatsData> records = Records(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Needs at least one record; the registered arguments are 10 and 100.
        ++records[0].Scores;
        Saver::Save(Saver::PLAYER_LEVELS_DATA, records);
    }
    state.SetLabel(std::to_string(RecordsText(static_cast<int>(state.range(0))).size()) + " bytes");
    Saver::Close();
}
BENCHMARK(BM_SaverSaveLevelStatsList)->Arg(10)->Arg(100)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Arg 0: the int's bytes; otherwise the bytes of a list of that many records.
void BM_WriteFsyncRename(benchmark::State& state) {
    const BenchFolder folder;
    // The text is built before the loop, so only the file work is timed.
    const std::string bytes = state.range(0) == 0 ? IntText() : RecordsText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        WriteSyncRename(folder.Path(), bytes);
    }
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_WriteFsyncRename)->Arg(0)->Arg(10)->Arg(100)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SaverLoadLevelStatsList(benchmark::State& state) {
    const BenchFolder folder;
    Saver::Open(folder.Path());
    // One save ahead of the loop gives every load the same list to read.
    Saver::Save(Saver::PLAYER_LEVELS_DATA, Records(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA));
    }
    Saver::Close();
}
BENCHMARK(BM_SaverLoadLevelStatsList)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
