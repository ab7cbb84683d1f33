// Every level played by the greedy bot with every lab upgrade and seed 1 gives the same battle, event for
// event: the hash of its `td sim --trace` output (the wall time left out) is held here, so a change that
// alters a battle in any way (a different target, a shot a frame later, one coin more) fails. A change meant
// to alter battles records the new hashes and says why.
#include "platform/engine/hash.h"
#include "tests/support/td_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace {

struct SeededTrace {
    const char* level;
    std::int32_t hash;
    long lines;
};

std::ostream& operator<<(std::ostream& out, const SeededTrace& trace) {
    return out << trace.level;
}

// The trace lines as printed and the closing result without its `wallSeconds`, the one field that is not
// part of the battle.
std::string BattleOnly(const std::string& out) {
    std::string text = out;
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    const std::size_t lastLine = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
    nlohmann::json result = nlohmann::json::parse(text.substr(lastLine));
    result.erase("wallSeconds");
    return text.substr(0, lastLine) + result.dump();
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
    testing::Values(SeededTrace{"level_01", 689487543, 129}, SeededTrace{"level_02", -474757406, 164},
                    SeededTrace{"level_03", -661234283, 323}, SeededTrace{"level_04", 1718004365, 410},
                    SeededTrace{"level_05", 1776387455, 562}, SeededTrace{"level_06", -214705807, 797},
                    SeededTrace{"level_07", -104771596, 1034}, SeededTrace{"level_08", 859573410, 933},
                    SeededTrace{"level_09", -1323148160, 1379}, SeededTrace{"level_10", -916471571, 1782}),
    [](const auto& info) { return std::string(info.param.level); });

} // namespace
