// The window's sponsor card: a watched card completes the advert after its seconds, a skipped one does not.
#include "scenes/sponsor_card.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"

#include <gtest/gtest.h>

namespace {

// Drives the local ad service and the engine together frame by frame, with the sponsor card as the
// presenter, and checks what reaches the ad listener. Show hands the listener to the service; from
// then on the card appears, ends or is skipped only as frames pass. The listener records each
// completion state in order, so a test can tell a missing outcome from a repeated one.
class Listener final : public IAdListener {
public:
    void OnAdLoaded(const std::string&) override {}
    void OnAdFailedToLoad(const std::string&, const std::string&) override {}
    void OnAdShowFailure(const std::string&, const std::string&) override { ++failures; }
    void OnAdShowStart(const std::string&) override { ++starts; }
    void OnAdShowClick(const std::string&) override {}
    void OnAdShowComplete(const std::string&, AdShowCompletionState state) override {
        states.push_back(state);
    }
    int starts = 0;
    int failures = 0;
    std::vector<AdShowCompletionState> states;
};

class SponsorCardTest : public testing::Test {
protected:
    void SetUp() override {
        ads.Initialize("game", true, false);
        ads.SetPresenter(MakeSponsorCardPresenter());
    }
    // Each round steps the engine first and then the ad service, so the service sees that frame's
    // changes to the card.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step();
            ads.Update();
        }
    }
    // Looks only at root objects of the project scene; null means no card is showing, which the
    // tests use to check that it has gone.
    SponsorCard* Card() {
        for (Transform* root : engine.ProjectScene().Roots()) {
            if (auto* card = root->GetGameObject().GetComponent<SponsorCard>()) {
                return card;
            }
        }
        return nullptr;
    }

    // Declared before the ad service, so it is destroyed after it.
    Engine engine;
    LocalAdService ads;
    Listener listener;
};

TEST_F(SponsorCardTest, WatchedToTheEndItCompletesTheAdvert) {
    ads.Show("Rewarded", listener);
    Frames(2);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(listener.starts, 1);
    // Counts at 60 frames a second: with the 2 frames already run this stops 8 short of the full
    // time, and the 20 below go 12 past it.
    Frames(static_cast<int>(SponsorCard::ShowSeconds * 60.0f) - 10);
    EXPECT_TRUE(listener.states.empty()) << "still showing";
    Frames(20);
    EXPECT_EQ(listener.states, (std::vector<AdShowCompletionState>{AdShowCompletionState::Completed}));
    EXPECT_EQ(Card(), nullptr);
}

TEST_F(SponsorCardTest, SkippingItEndsTheAdvertUnwatched) {
    ads.Show("Rewarded", listener);
    Frames(2);
    SponsorCard* card = Card();
    ASSERT_NE(card, nullptr);
    Transform* skip = card->GetGameObject().GetTransform().Find("Card/SafeArea/Content/Skip");
    ASSERT_NE(skip, nullptr);
    skip->GetGameObject().GetComponent<Button>()->Press();
    Frames(2);
    EXPECT_EQ(listener.states, (std::vector<AdShowCompletionState>{AdShowCompletionState::Skipped}));
    EXPECT_EQ(Card(), nullptr);
    // About 6.7 seconds at 60 frames a second, in which a timer left running could report a second
    // time.
    Frames(400);
    EXPECT_EQ(listener.states.size(), 1u) << "no second outcome";
}

} // namespace
