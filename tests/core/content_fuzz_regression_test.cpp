// Content folders the fuzzer once hung or crashed the loader or the check with: each loads or fails with a
// ContentError, and the check ends with its list of problems.
#include "core/content_pack.h"
#include "tests/support/content_archive.h"
#include "tests/support/fuzz_regressions.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(ContentFuzzRegression, KeptFoldersLoadOrFailAndCheckToAnEnd) {
    for (const FuzzRegression& input : FuzzRegressions("content_pack")) {
        const TempDir temp;
        const auto folder = temp.Path() / "content";
        UnpackContentArchive(input.Bytes, folder);
        try {
            (void)ContentPack::Load(folder);
        } catch (const ContentError&) {
        }
        (void)ContentPack::Check(folder);
    }
}

// machine_gun_1 -> machine_gun_2 -> machine_gun_1: walking the chain back to its start looped for ever.
TEST(ContentFuzzRegression, AChainRunningInACircleIsReportedAndTheCheckEnds) {
    for (const FuzzRegression& input : FuzzRegressions("content_pack")) {
        if (input.Name != "tower_chain_cycle.txt") {
            continue;
        }
        const TempDir temp;
        UnpackContentArchive(input.Bytes, temp.Path() / "content");
        const auto problems = ContentPack::Check(temp.Path() / "content");
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [](const ContentProblem& problem) {
                                    return problem.File == "content/towers.json" &&
                                           problem.Message.find("leads back to it") != std::string::npos;
                                }))
            << problems.size()
            << " problems, the first: " << (problems.empty() ? "" : problems[0].ToString());
        return;
    }
    FAIL() << "tower_chain_cycle.txt is not kept";
}

} // namespace
