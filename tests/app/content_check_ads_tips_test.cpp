// td content check refuses a broken advert or tip file, naming the file and the place of the fault; and
// td sim --ads refuses a broken advert script before any battle is played.
#include "tests/support/td_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

// Each test works on its own copy of the content folder, so a fault can be written without
// touching the source files. SetUp makes the copy, Edit spoils one value in it, and Check runs td
// against it and returns the exit code with both output streams. The advert script test writes a
// file of its own instead and passes it to td sim.
class ContentCheckAdsTips : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(TD_CONTENT_DIR, content(), std::filesystem::copy_options::recursive);
    }
    std::filesystem::path content() const { return scratch.Path() / "content"; }
    // The file is parsed, changed and written back whole, so it stays valid JSON and only the
    // edited value is at fault. Each stream is a temporary closed at the end of its statement:
    // reading is over before the file is truncated, and the new text is written out before td
    // starts.
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& edit) const {
        nlohmann::json json;
        std::ifstream(content() / file) >> json;
        edit(json);
        std::ofstream(content() / file) << json.dump(2);
    }
    TdRun Check() const { return RunTd("--content-dir " + content().string() + " content check", scratch); }

    TempDir scratch;
};

TEST_F(ContentCheckAdsTips, ABrokenAdsFileIsRefusedWithFileAndPath) {
    Edit("ads.json", [](nlohmann::json& j) { j["interstitialFrequency"] = 0; });
    const TdRun run = Check();
    EXPECT_NE(run.ExitCode, 0);
    // The streams are joined, so either one may carry the message.
    EXPECT_NE((run.Out + run.Err).find("content/ads.json: $.interstitialFrequency"), std::string::npos)
        << run.Out << run.Err;
}

TEST_F(ContentCheckAdsTips, ABrokenTipsFileIsRefusedWithFileAndPath) {
    Edit("tips.json", [](nlohmann::json& j) { j["tips"][0]["tip"] = "Teleport"; });
    const TdRun run = Check();
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE((run.Out + run.Err).find("content/tips.json: $.tips[0].tip"), std::string::npos)
        << run.Out << run.Err;
}

TEST_F(ContentCheckAdsTips, ABrokenAdvertScriptStopsTdSimBeforeTheBattle) {
    const std::filesystem::path script = scratch.Path() / "ads.json";
    std::ofstream(script) << R"({"rewarded": ["complete", "maybe"]})";
    const TdRun run = RunTd("--data-dir " + (scratch.Path() / "data").string() +
                                " sim --level level_01 --ads " + script.string(),
                            scratch);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("rewarded[1]: unknown advert outcome \"maybe\""), std::string::npos) << run.Err;
    EXPECT_TRUE(run.Out.empty()) << "no result is printed";
}

} // namespace
