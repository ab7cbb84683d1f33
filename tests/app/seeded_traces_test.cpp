// Every level played by the greedy bot with every lab upgrade and seed 1 gives the same battle, event for
// event: the hash of its `td sim --trace` output (the wall time left out) is held here, so a change that
// alters a battle in any way (a different target, a shot a frame later, one coin more) fails. A change meant
// to alter battles records the new hashes and says why. (Last recorded when the campaign was tuned for a new
// player's lab: every level's reward rose fivefold, which only the closing result's `reward` and `paid` show,
// and the enemy lines of levels 9 and 10 lost 30 % of their hit points, which changes those two battles.)
#include "platform/engine/hash.h"
#include "tests/support/td_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct SeededTrace {
    const char* level;
    std::int32_t hash;
    long lines;
};

std::ostream& operator<<(std::ostream& out, const SeededTrace& trace) {
    return out << trace.level;
}

// The "frame N" of a trace line.
std::string_view FrameOf(std::string_view line) {
    const std::size_t end = line.find(' ', line.find(' ') + 1);
    return line.substr(0, end);
}

// The trace lines, each frame's in sorted order, and the closing result without its `wallSeconds`, the one
// field that is not part of the battle. The trace lists the kills of one frame in the order of a set keyed by
// the enemies' addresses, which any change to the size of an object reshuffles, so only which lines a frame
// has belongs to the battle, not their order.
std::string BattleOnly(const std::string& out) {
    std::istringstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    if (lines.empty()) {
        return {};
    }
    nlohmann::json result = nlohmann::json::parse(lines.back());
    result.erase("wallSeconds");
    // The per-battle report sums what the trace already shows; its own tests check it.
    result.erase("report");
    lines.pop_back();
    std::string battle;
    for (auto first = lines.begin(); first != lines.end();) {
        auto last = std::find_if(first, lines.end(),
                                 [&](const std::string& line) { return FrameOf(line) != FrameOf(*first); });
        std::sort(first, last);
        for (; first != last; ++first) {
            battle += *first + "\n";
        }
    }
    return battle + result.dump();
}

class SeededGreedyTrace : public testing::TestWithParam<SeededTrace> {};

TEST_P(SeededGreedyTrace, IsTheBattleRecorded) {
    TempDir scratch;
    const TdRun run = RunTd("--data-dir " + (scratch.Path() / "data").string() + " sim --level " +
                                GetParam().level + " --bot greedy --lab all --trace --seed 1",
                            scratch);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::string battle = BattleOnly(run.Out);
    EXPECT_EQ(std::count(battle.begin(), battle.end(), '\n'), GetParam().lines);
    EXPECT_EQ(HashCode(battle), GetParam().hash) << "the result: " << battle.substr(battle.rfind('\n') + 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, SeededGreedyTrace,
    testing::Values(SeededTrace{"level_01", 705669827, 129}, SeededTrace{"level_02", 97271423, 176},
                    SeededTrace{"level_03", 1987964707, 358}, SeededTrace{"level_04", 849736457, 452},
                    SeededTrace{"level_05", 1807874514, 638}, SeededTrace{"level_06", 1847034952, 858},
                    SeededTrace{"level_07", 801731515, 1094}, SeededTrace{"level_08", -90890585, 1055},
                    SeededTrace{"level_09", -2081056266, 1396}, SeededTrace{"level_10", 540085872, 1897}),
    [](const auto& info) { return std::string(info.param.level); });

} // namespace
