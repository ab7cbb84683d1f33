// Adverts through the local provider's script: when the interstitial comes before a battle, what a watched,
// skipped or failed rewarded advert does, and when the offer button shows.
#include "tests/progression/project_fixture.h"

#include "core/loading_image.h"
#include "progression/ad_button.h"

#include "platform/engine/log.h"
#include "platform/ui/button.h"

namespace {

// Runs the advert manager against a provider that follows a script and checks what the game gets
// back. Tests put the script and the saved progress in place, start the project, ask for an advert
// and call NextFrame to let the provider answer. Callback counts, the provider's list of shown
// placements, the blocker and the logged warnings tell the outcome. The log listener captures the
// fixture, so it is removed at the start of teardown.
class AdManagerTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        MakeCampaign(1);
    }
    void TearDown() override {
        Log::SetListener(nullptr);
        ProjectFixture::TearDown();
    }
    // After StartProject: the blocker the service shows while an advert plays, and a count of the
    // went-wrong notices asked for (this project draws none).
    void WatchPopups() {
        GameObject& blocker = engine.ProjectScene().CreateGameObject("Loading", nullptr, false);
        loading = &blocker.AddComponent<LoadingImage>();
        PopupManager::Settings settings;
        settings.LoadingImage = loading;
        popups->Configure(settings);
        Log::SetListener([this](LogLevel level, std::string_view message) {
            // The comparison adds 0 or 1, so only warnings that hold this phrase are counted.
            wentWrong += level == LogLevel::Warning && message.find("something went wrong") != std::string::npos;
        });
    }
    bool IsLoadingShown() const { return loading->IsShow(); }

    LoadingImage* loading = nullptr;
    int wentWrong = 0;

    // Each list in the script gives outcomes in the order they are used up, one per request.
    void Script(const std::string& json) { services.ads.SetScript(AdScript::Parse(json, "test")); }
    // The provider answers on a later frame, as a real one does.
    void NextFrame() { services.ads.Update(); }
    const AdDatabase& Ads() const { return content.Ads; }
    int Shown(const std::string& placement) const {
        return static_cast<int>(
            std::count(services.ads.Shown().begin(), services.ads.Shown().end(), placement));
    }
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct InterstitialCase {
    const char* Name;
    int LevelAboveMin;    // player level minus InterstitialMinLevel
    int BattlesAfterTurn; // battles loaded past a multiple of the frequency
    const char* Script;
    bool Shown;
};

class InterstitialRuleTest : public AdManagerTest, public testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialRuleTest, TheLevelLoadsOnceWhetherOrNotTheAdvertShows) {
    const InterstitialCase& param = GetParam();
    Saver::Save(Saver::PLAYER_LEVEL, Ads().InterstitialMinLevel() + param.LevelAboveMin);
    // With a frequency of 3, say, 0 gives 6 battles, a multiple, and 1 gives 7, which is not. The
    // off-turn row needs a frequency above 1, as every count is a multiple of 1.
    Saver::Save(Saver::BATTLES_TOTAL_COUNT, 2 * Ads().InterstitialFrequency() + param.BattlesAfterTurn);
    Script(param.Script);
    StartProject();
    WatchPopups();

    int loads = 0;
    adManager->ShowInterstitial([&] { ++loads; });
    // Without an advert the level may load inside the call itself, so waiting is checked only for
    // the rows that show one.
    if (param.Shown) {
        EXPECT_EQ(loads, 0) << "the level waits for the advert";
        EXPECT_TRUE(IsLoadingShown());
    }
    NextFrame();
    EXPECT_EQ(loads, 1);
    // A skipped or failed advert still counts as shown; the outcome does not matter here.
    EXPECT_EQ(Shown(adManager->InterstitialId()), param.Shown ? 1 : 0);
    EXPECT_FALSE(IsLoadingShown());
    EXPECT_EQ(wentWrong, 0) << "a failed interstitial is not the player's business";
}

// The first three rows differ in how the advert ends, and the load follows each time. The last
// three each break one condition: the level, the turn or the readiness.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialRuleTest,
    testing::Values(InterstitialCase{"Due", 0, 0, R"({"interstitial":["complete"]})", true},
                    InterstitialCase{"SkippedStillLoads", 2, 0, R"({"interstitial":["skip"]})", true},
                    InterstitialCase{"FailedStillLoads", 0, 0, R"({"interstitial":["fail"]})", true},
                    InterstitialCase{"LevelTooLow", -1, 0, "{}", false},
                    InterstitialCase{"NotThisBattlesTurn", 0, 1, "{}", false},
                    InterstitialCase{"NotReady", 0, 0, R"({"interstitial":["not_ready"]})", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AdManagerTest, InterstitialsComeAtEveryMultipleOfTheFrequencyOnly) {
    Saver::Save(Saver::PLAYER_LEVEL, Ads().InterstitialMinLevel());
    StartProject();
    std::vector<int> shownAt;
    // The bound includes the third multiple: a frequency of 3 would run 0 to 9 and expect 0, 3, 6
    // and 9. Zero battles counts as a multiple too.
    for (int battles = 0; battles < 3 * Ads().InterstitialFrequency() + 1; ++battles) {
        Saver::Save(Saver::BATTLES_TOTAL_COUNT, battles);
        const std::size_t before = services.ads.Shown().size();
        adManager->ShowInterstitial([] {});
        // Finishes this advert before the next request, so each pass stands alone.
        NextFrame();
        if (services.ads.Shown().size() > before) {
            shownAt.push_back(battles);
        }
    }
    const int f = Ads().InterstitialFrequency();
    EXPECT_EQ(shownAt, (std::vector<int>{0, f, 2 * f, 3 * f}));
}

struct RewardedCase {
    const char* Name;
    const char* Outcome;
    bool Paid;
    bool WentWrongNotice;
};

class RewardedTest : public AdManagerTest, public testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedTest, OnlyAWatchedAdvertPays) {
    const RewardedCase& param = GetParam();
    // Builds, for example, {"rewarded":["skip"]}.
    Script(std::string(R"({"rewarded":[")") + param.Outcome + R"("]})");
    StartProject();
    WatchPopups();

    int paid = 0;
    adManager->ShowRewarded([&] { ++paid; });
    // The blocker is up before the provider has answered, from the moment of the request.
    EXPECT_TRUE(IsLoadingShown());
    NextFrame();
    EXPECT_EQ(paid, param.Paid ? 1 : 0);
    EXPECT_FALSE(IsLoadingShown()) << "the game goes on";
    EXPECT_EQ(wentWrong, param.WentWrongNotice ? 1 : 0);
    // The action is not run again by a later advert of another request.
    adManager->ShowRewarded([] {});
    // However this second advert ends, the count must stay as it was: the first action belongs to
    // the first request only.
    NextFrame();
    EXPECT_EQ(paid, param.Paid ? 1 : 0);
}

// A skip is the player's own choice and passes without a notice; only a failure gives one.
INSTANTIATE_TEST_SUITE_P(Cases, RewardedTest,
                         testing::Values(RewardedCase{"Complete", "complete", true, false},
                                         RewardedCase{"Skipped", "skip", false, false},
                                         RewardedCase{"Failed", "fail", false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

class AdButtonTest : public AdManagerTest {
protected:
    AdButton& MakeButton() {
        // Created inactive, so the button is set and the dependencies are injected before the
        // component becomes active.
        GameObject& object = engine.ProjectScene().CreateGameObject("Offer", nullptr, false);
        Button& button = object.CreateChild("Button").AddComponent<Button>();
        AdButton& offer = object.AddComponent<AdButton>();
        offer.SetButton(button);
        container.InjectGameObject(object);
        object.SetActive(true);
        return offer;
    }
    void Click(AdButton& offer) {
        // Raises the click event directly, with no pointer input. Child 0 is the button that
        // MakeButton created.
        offer.GetGameObject()
            .GetTransform()
            .GetChild(0)
            .GetGameObject()
            .GetComponent<Button>()
            ->onClick.Invoke();
    }
};

TEST_F(AdButtonTest, NoOfferDuringTheTutorial) {
    StartProject();
    AdButton& offer = MakeButton();
    // The offer is wanted, so the unfinished tutorial is the only thing that hides it.
    offer.Init([] {}, true, AdType::WinMenu);
    EXPECT_FALSE(offer.IsShown());
}

TEST_F(AdButtonTest, TheOfferShowsOnlyWhenWantedAndReady) {
    // One "not_ready" is enough for a single refusal. The first SetActive uses it up and the
    // second finds an advert; Init with false must not ask, or the first SetActive would already
    // show the offer.
    Script(R"({"rewarded":["not_ready"]})");
    StartProject();
    CompleteTutorial();
    AdButton& offer = MakeButton();
    offer.Init([] {}, false, AdType::LoseMenu);
    EXPECT_FALSE(offer.IsShown()) << "not wanted";
    offer.SetActive(true);
    EXPECT_FALSE(offer.IsShown()) << "no advert ready";
    offer.SetActive(true);
    EXPECT_TRUE(offer.IsShown());
}

TEST_F(AdButtonTest, AClickReportsTheOfferAndPaysAfterTheAdvert) {
    StartProject();
    CompleteTutorial();
    AdButton& offer = MakeButton();
    int paid = 0;
    offer.Init([&] { ++paid; }, true, AdType::ResetEnergy);
    ASSERT_TRUE(offer.IsShown());
    Click(offer);
    // The click only starts the advert; payment waits for the provider's answer on the next frame.
    EXPECT_EQ(paid, 0);
    NextFrame();
    EXPECT_EQ(paid, 1);
    const auto clicks = AnalyticsEvents("AdClick");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["Properties"]["Type"], "ResetEnergy");
}

} // namespace
