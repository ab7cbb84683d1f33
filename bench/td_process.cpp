// The game as a player starts it: `td shot` of level 4's battle (start-up, art, the battle scene and its
// first frame drawn by the software renderer into a PNG) and a whole headless `td sim` battle, each a fresh
// process with its own save. Reports the wall-clock time and the process's peak memory (max RSS).
#include "bench/scratch_save.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs td with the arguments after the global options; returns the child's peak memory in kB, or -1 when it
// did not run or failed.
long RunTd(const std::filesystem::path& data, const std::vector<std::string>& arguments) {
    // TD_BENCH_BINARY measures another build of the game, e.g. the one before a change, in the same run.
    const char* binary = std::getenv("TD_BENCH_BINARY") ? std::getenv("TD_BENCH_BINARY") : TD_BINARY;
    std::vector<std::string> all{binary, "--data-dir", data.string(), "--content-dir",
                                 ContentFolder().string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The game's own output would only clutter the table.
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}

void MeasureTd(benchmark::State& state, const std::vector<std::string>& arguments) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / fmt::format("td-bench-process-{}", getpid());
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        state.ResumeTiming();
        const long kilobytes = RunTd(data, arguments);
        if (kilobytes < 0) {
            state.SkipWithError(fmt::format("td {} failed", fmt::join(arguments, " ")).c_str());
            break;
        }
        peak = std::max(peak, kilobytes);
    }
    std::filesystem::remove_all(data);
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
}

void BM_TdShotFirstFrame(benchmark::State& state) {
    const std::filesystem::path picture =
        std::filesystem::temp_directory_path() / fmt::format("td-bench-shot-{}.png", getpid());
    MeasureTd(state, {"shot", "--scene", "Battle", "--level", "level_04", "--frames", "1", "--out",
                      picture.string()});
    std::filesystem::remove(picture);
}

void BM_TdSimLevel04(benchmark::State& state) {
    MeasureTd(state, {"sim", "--level", "level_04", "--bot", "greedy"});
}

BENCHMARK(BM_TdShotFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_TdSimLevel04)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
