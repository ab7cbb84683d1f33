// The local advertising provider: its script file and the order it answers in.
#include "platform/services/ad_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

// Flattens each callback into one text line in the order of arrival, so that a test can compare a
// whole advert's course in a single check. The error text given to the two failure callbacks is
// dropped, so these tests pin the order of answers and not their wording.
class Recorder final : public IAdListener {
public:
    void OnAdLoaded(const std::string& p) override { Lines.push_back("loaded " + p); }
    void OnAdFailedToLoad(const std::string& p, const std::string&) override {
        Lines.push_back("load failed " + p);
    }
    void OnAdShowFailure(const std::string& p, const std::string&) override {
        Lines.push_back("failed " + p);
    }
    void OnAdShowStart(const std::string& p) override { Lines.push_back("start " + p); }
    void OnAdShowClick(const std::string& p) override { Lines.push_back("click " + p); }
    void OnAdShowComplete(const std::string& p, AdShowCompletionState state) override {
        Lines.push_back((state == AdShowCompletionState::Completed ? "completed " : "skipped ") + p);
    }
    std::vector<std::string> Lines;
};

TEST(LocalAdServiceTest, FollowsTheScriptOfEachKindThenCompletes) {
    LocalAdService service;
    service.SetPlacementKind("R", "rewarded");
    service.SetPlacementKind("I", "interstitial");
    // The script is keyed by kind, so "R" and "I" draw from a list only through the kinds set
    // above.
    service.SetScript(AdScript::Parse(R"({"rewarded":["skip","fail"],"interstitial":["not_ready"]})", "t"));
    service.Initialize("game", true, false);
    Recorder listener;

    // Asking is not free: each check takes one entry of the "interstitial" list. The list holds
    // one, so the second check finds it empty and gets the default, ready.
    EXPECT_FALSE(service.IsReady("I")) << "the scripted not-ready answer";
    EXPECT_TRUE(service.IsReady("I")) << "used up by the check";
    // Three shows against two scripted outcomes: "skip" gives a start and a skip, "fail" gives a
    // failure with no start before it, and the third show, past the end of the list, starts and
    // completes.
    for (int i = 0; i < 3; ++i) {
        const std::size_t before = listener.Lines.size();
        service.Show("R", listener);
        EXPECT_EQ(listener.Lines.size(), before) << "nothing is answered inside Show";
        service.Update();
    }
    EXPECT_EQ(listener.Lines,
              (std::vector<std::string>{"start R", "skipped R", "failed R", "start R", "completed R"}));
}

TEST(LocalAdServiceTest, NothingIsReadyBeforeInitialisation) {
    LocalAdService service;
    EXPECT_FALSE(service.IsReady("R"));
}

TEST(LocalAdServiceTest, APresenterDecidesOnceTheScriptIsUsedUp) {
    LocalAdService service;
    service.Initialize("game", true, false);
    LocalAdService::Finish finish;
    // With no script set, the first show already goes to the presenter. It keeps the callback
    // instead of calling it, which holds the advert open between the two updates.
    service.SetPresenter([&](const std::string&, LocalAdService::Finish done) { finish = std::move(done); });
    Recorder listener;
    service.Show("R", listener);
    service.Update();
    ASSERT_TRUE(finish) << "the card is up";
    EXPECT_EQ(listener.Lines, (std::vector<std::string>{"start R"}));
    finish(AdShowCompletionState::Skipped);
    service.Update();
    EXPECT_EQ(listener.Lines, (std::vector<std::string>{"start R", "skipped R"}));
}

TEST(AdScriptTest, BadScriptsNameTheirFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"[1]", "expected an object"},
        {R"({"banner":[]})", "unknown placement kind \"banner\""},
        {R"({"rewarded":"complete"})", "must be a list"},
        {R"({"rewarded":["watched"]})", "rewarded[0]: unknown advert outcome \"watched\""},
        {R"({"rewarded":[1]})", "rewarded[0]: expected an outcome name"},
        {"{", "not valid JSON"},
        {R"({"rewarded":[5e555]})", "not valid JSON"}, // a number beyond a double
    };
    for (const auto& [text, message] : cases) {
        try {
            AdScript::Parse(text, "ads.json");
            // A recorded failure throws nothing, so the catch below is not entered and the
            // remaining cases still run.
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& error) {
            // The second argument of Parse has to come back in the message, so that a reader knows
            // which script is at fault.
            EXPECT_THAT(error.what(), HasSubstr("advert script ads.json: ")) << text;
            EXPECT_THAT(error.what(), HasSubstr(message)) << text;
        }
    }
}

} // namespace
