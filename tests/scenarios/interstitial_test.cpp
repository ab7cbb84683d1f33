// The interstitial before a battle through the real game: never for a new player's first battles, then before
// every battle load whose count is a multiple of the frequency; a failed or missing advert delays nothing.
#include "autoplay/battle_sim.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "tests/support/temp_dir.h"

#include "platform/services/ad_service.h"

#include <gtest/gtest.h>

namespace {

class InterstitialScenario : public testing::Test {
protected:
    void SetUp() override {
        EventManager::Clear();
        AdService::Set(&ads);
    }
    void TearDown() override { AdService::Set(nullptr); }

    // One short battle of the first level; true when an interstitial was shown before it.
    bool PlayOne() {
        const std::size_t before = ads.Shown().size();
        BattleSimOptions options;
        options.Level = "level_01";
        options.DataFolder = data.Path();
        options.ContentFolder = TD_CONTENT_DIR;
        options.MaxSimulatedSeconds = 5.0;
        const BattleSimResult result = BattleSim::Run(options);
        EXPECT_EQ(result.Level, "level_01") << "the battle came up";
        return ads.Shown().size() > before;
    }
    void SetLevel(int level) {
        Saver::Open(data.Path());
        Saver::Save(Saver::PLAYER_LEVEL, level);
        Saver::Close();
    }

    TempDir data;
    LocalAdService ads;
    const ContentPack content = ContentPack::Load(TD_CONTENT_DIR);
};

TEST_F(InterstitialScenario, NeverInTheFirstBattlesThenAtEveryMultipleOfTheFrequency) {
    const int frequency = content.Ads.InterstitialFrequency();
    // A new player: however many battles, no advert before them.
    for (int i = 0; i < frequency + 1; ++i) {
        EXPECT_FALSE(PlayOne()) << "battle " << i + 1;
    }
    SetLevel(content.Ads.InterstitialMinLevel());
    std::vector<int> shownBefore;
    for (int loaded = frequency + 1; loaded <= 3 * frequency + 1; ++loaded) {
        if (PlayOne()) {
            shownBefore.push_back(loaded); // battles already loaded when the advert came
        }
    }
    EXPECT_EQ(shownBefore, (std::vector<int>{2 * frequency, 3 * frequency}));
}

TEST_F(InterstitialScenario, AFailedOrMissingAdvertStillLoadsTheBattle) {
    ads.SetScript(AdScript::Parse(R"({"interstitial":["fail","not_ready"]})", "test"));
    SetLevel(content.Ads.InterstitialMinLevel());
    EXPECT_TRUE(PlayOne()) << "asked for, failed, and the battle still came";
    for (int i = 1; i < content.Ads.InterstitialFrequency(); ++i) {
        PlayOne();
    }
    EXPECT_FALSE(PlayOne()) << "its turn, but no advert was ready";
}

} // namespace
