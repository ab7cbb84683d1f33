// The game-service manager against a scripted service: each sign-in answer, the start-up sign-in, the cloud
// copy's newer-copy rule in both directions of time, one request at a time, achievements reported once, and
// downloads the store refuses.
#include "tests/progression/project_fixture.h"

#include "scenes/service_popup_templates.h"
#include "services/cloud_save_load_popup.h"

#include "platform/engine/hash.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <optional>

namespace {

// Drives the game-service manager, googlePlay, against a scripted service. A test queues sign-in
// answers or sets the cloud's time, bytes and commit result, makes a request, and runs a few
// engine frames because the answer comes on a later frame. It then checks the traces left behind:
// the popup log, the saver's keys and the calls the service recorded. Start comes before any use
// of the manager, and SignedIn before a save or load that is meant to go through.
class GameServiceManagerTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        MakeCampaign(1);
    }

    // Popup templates are registered before the two frames run, so a popup asked for in them can
    // be built. Values the start-up should see must be saved before this call.
    void Start() {
        StartProject();
        popups->SetTestMode(true);
        ServicePopups::Register(*popups);
        engine.RunFrames(2);
    }

    ScriptedGameService& Service() { return services.gameService; }

    // Scripts one Success and uses it up. The null argument means no action follows the sign-in,
    // and the two frames let the answer arrive.
    void SignedIn() {
        Service().SignIns.push_back(SignInStatus::Success);
        googlePlay->SignIn(nullptr);
        engine.RunFrames(2);
        ASSERT_TRUE(googlePlay->IsAuthenticated());
    }

    // Matches through the blank line that ends each message, so "GPGS LoadGame" is not found
    // inside "GPGS LoadGame not need CloudSave". The log accumulates over a test, so a line from
    // an earlier request counts as well.
    bool Logged(const std::string& line) const {
        return popups->LogText().find(line + "\n\n") != std::string::npos;
    }

    // Null when no cloud popup is open, which is also the state after one of its buttons has
    // closed it.
    Popup* CloudPopup() const { return popups->LastPopup(PopupKind::CloudSaveLoadPopup); }

    // Throws on a missing path, so a renamed part is reported by its path instead of ending in a
    // null dereference.
    static GameObject& Part(Popup& popup, const std::string& path) {
        Transform* found = popup.GetTransform().Find(path);
        if (!found) {
            throw std::runtime_error("the cloud popup has no " + path);
        }
        return found->GetGameObject();
    }

    // A store whose player has this level and money, as a downloaded copy; the local values stay as they
    // were.
    std::vector<std::uint8_t> CloudCopy(int level, int money) {
        // The wanted values go into the one live store just long enough to take its bytes. All
        // other keys in the copy are therefore the local ones at the time of the call.
        const int oldLevel = Saver::Load<int>(Saver::PLAYER_LEVEL);
        const int oldMoney = player->Money();
        Saver::Save(Saver::PLAYER_LEVEL, level);
        Saver::Save(Saver::PLAYER_MONEY, money);
        std::vector<std::uint8_t> bytes = Saver::GetRawBytes();
        Saver::Save(Saver::PLAYER_LEVEL, oldLevel);
        Saver::Save(Saver::PLAYER_MONEY, oldMoney);
        return bytes;
    }
};

// One row of the sign-in table: the answers in the order given and the expected outcome. The
// nickname has three states: a name after success, an empty string after a cancel, and no key at
// all after a failure.
struct SignInCase {
    const char* name;
    std::vector<SignInStatus> answers;
    bool actionRuns;
    std::optional<std::string> nickname; // none: the key is not written
    std::vector<std::string> lines;
};

class GameServiceSignInTest : public GameServiceManagerTest,
                              public testing::WithParamInterface<SignInCase> {};

TEST_P(GameServiceSignInTest, EachAnswerEndsTheAttemptItsOwnWay) {
    const SignInCase& c = GetParam();
    Start();
    for (SignInStatus answer : c.answers) {
        Service().SignIns.push_back(answer);
    }
    int actions = 0;
    // The two actions add different amounts, so the sum tells which of them ran: 1 for the first
    // alone, 100 for the second, 101 for both.
    googlePlay->SignIn([&actions] { ++actions; });
    googlePlay->SignIn([&actions] { actions += 100; }); // dropped: one request at a time
    EXPECT_TRUE(googlePlay->IsProcess());
    EXPECT_EQ(actions, 0) << "the answer comes on a later frame";
    engine.RunFrames(3);
    EXPECT_FALSE(googlePlay->IsProcess());
    EXPECT_EQ(actions, c.actionRuns ? 1 : 0);
    // Each scripted answer must have been asked for. The UiRequired row needs two from a single
    // SignIn call: the first answer leads to a sign-out and another attempt, which succeeds.
    EXPECT_EQ(Service().Authentications, static_cast<int>(c.answers.size()));
    if (c.nickname) {
        EXPECT_EQ(Saver::Load<std::string>(Saver::GPGS_NICKNAME), *c.nickname);
    } else {
        EXPECT_FALSE(Saver::KeyExists(Saver::GPGS_NICKNAME));
    }
    std::string expected;
    for (const std::string& line : c.lines) {
        expected += line + "\n\n";
    }
    // The whole log is compared, not searched, so an extra line, such as one for the dropped
    // second call, fails the case.
    EXPECT_EQ(popups->LogText(), expected);
}

// The row's name becomes part of the test's name, so GoogleTest needs it unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, GameServiceSignInTest,
    testing::Values(SignInCase{"Success", {SignInStatus::Success}, true, "Tester", {"GPGS SignIn: Success"}},
                    SignInCase{"Canceled", {SignInStatus::Canceled}, false, "", {"GPGS SignIn: Canceled"}},
                    SignInCase{
                        "Failed", {SignInStatus::Failed}, false, std::nullopt, {"GPGS SignIn: Failed"}},
                    SignInCase{"UiRequired",
                               {SignInStatus::UiSignInRequired, SignInStatus::Success},
                               true,
                               "Tester",
                               {"GPGS SignIn: UiSignInRequired", "GPGS SignOut", "GPGS SignIn: Success"}}),
    [](const testing::TestParamInfo<SignInCase>& info) { return std::string(info.param.name); });

// The nickname and the answer are in place before Start because the sign-in happens without a call
// from the test. No load is asked for either, so the one opened save comes from the start-up
// sign-in itself.
TEST_F(GameServiceManagerTest, OnlyAPlayerSignedInLastTimeIsSignedInAtStartAndTheCloudCompared) {
    Saver::Save(Saver::GPGS_NICKNAME, std::string("Ann"));
    Service().SignIns.push_back(SignInStatus::Success);
    Start();
    engine.RunFrames(3);
    EXPECT_EQ(Service().Activations, 1);
    EXPECT_EQ(Service().Authentications, 1);
    EXPECT_EQ(Service().OpenedNames, std::vector<std::string>{"Test_0"});
    EXPECT_TRUE(Logged("GPGS LoadGame not need CloudSave")) << popups->LogText();
}

TEST_F(GameServiceManagerTest, APlayerWhoNeverSignedInIsNotSignedInAtStart) {
    Start();
    engine.RunFrames(3);
    EXPECT_EQ(Service().Authentications, 0);
}

// An empty nickname differs from a missing one: it records that a sign-in was once tried, so
// IsWasSignIn is true, but nobody counts as signed in and start-up leaves the service alone.
TEST_F(GameServiceManagerTest, APlayerWhoCancelledOrSignedOutIsNotSignedInAtStart) {
    Saver::Save(Saver::GPGS_NICKNAME, std::string());
    Start();
    engine.RunFrames(3);
    EXPECT_EQ(Service().Authentications, 0);
    EXPECT_TRUE(googlePlay->IsWasSignIn());
    EXPECT_FALSE(googlePlay->IsNowSignIn());
}

// The seconds are signed: positive means the cloud copy is newer than the stored time. With
// storedIsZero the timestamp key is left unsaved, as on a first installation.
struct TimeCase {
    const char* name;
    double cloudMinusStoredSeconds;
    bool storedIsZero;
    bool offered;
};

class GameServiceNewerCopyTest : public GameServiceManagerTest,
                                 public testing::WithParamInterface<TimeCase> {};

// What counts is the distance between the two times, not their order. With 10:00:00 stored, a copy
// from 10:00:02.9 is taken as the player's own, while 10:00:03.5 and 09:59:56.5 are both offered.
// The FreshInstall row has a difference of 0 from the local variable, yet it is offered because no
// time was stored to compare with.
TEST_P(GameServiceNewerCopyTest, OnlyACopySomebodyElseSavedIsOffered) {
    const TimeCase& c = GetParam();
    Start();
    SignedIn();
    const DateTime stored = DateTime::FromCalendar(2026, 5, 1, 10, 0, 0);
    if (!c.storedIsZero) {
        Saver::Save(Saver::CLOUD_LAST_SAVED_TIMESTAMP, stored);
    }
    Service().CloudTime = stored.AddSeconds(c.cloudMinusStoredSeconds);
    Service().CloudBytes = CloudCopy(4, 777);
    googlePlay->LoadData();
    engine.RunFrames(4);
    EXPECT_FALSE(googlePlay->IsProcess());
    EXPECT_TRUE(Logged("GPGS LoadGame")) << popups->LogText();
    // A copy turned down on its time is opened but not read, so no download is spent on it.
    EXPECT_EQ(Service().Reads, c.offered ? 1 : 0);
    EXPECT_EQ(Logged("GPGS LoadGame not need CloudSave"), !c.offered);
    Popup* popup = CloudPopup();
    ASSERT_EQ(popup != nullptr, c.offered);
    if (popup) {
        EXPECT_TRUE(Logged("GPGS OnSavedGameDataRead: Success"));
        EXPECT_EQ(Part(*popup, "SafeArea/Content/Level/Value").GetComponent<Text>()->GetText(), "4");
        EXPECT_EQ(Part(*popup, "SafeArea/Content/Money/Value").GetComponent<Text>()->GetText(), "777");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Times, GameServiceNewerCopyTest,
    testing::Values(TimeCase{"Same", 0.0, false, false}, TimeCase{"NewerWithin3s", 2.9, false, false},
                    TimeCase{"OlderWithin3s", -2.9, false, false}, TimeCase{"Newer", 3.5, false, true},
                    TimeCase{"Older", -3.5, false, true}, TimeCase{"FreshInstall", 0.0, true, true}),
    [](const testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

TEST_F(GameServiceManagerTest, ARequestWhileAnotherRunsIsDroppedWithItsLine) {
    Start();
    googlePlay->SaveData();
    EXPECT_TRUE(Logged("GPGS SaveData error: Not Authenticated"));
    SignedIn();
    Service().CloudTime = DateTime::FromCalendar(2026, 5, 1);
    Service().CloudBytes = CloudCopy(2, 50);
    // This load is still waiting for its frame, so both calls below meet a busy manager. They are
    // dropped, not queued: the frames that follow bring no second open and no commit.
    googlePlay->LoadData();
    googlePlay->SaveData();
    googlePlay->LoadData();
    EXPECT_TRUE(Logged("GPGS SaveData error: IsProcess true"));
    EXPECT_TRUE(Logged("GPGS LoadData error: IsProcess true"));
    engine.RunFrames(4);
    EXPECT_EQ(Service().OpenedNames.size(), 1u);
    EXPECT_TRUE(Service().Commits.empty()) << "the save asked for during the load is lost";
}

TEST_F(GameServiceManagerTest, AnUploadKeepsTheCommitsTimeAndAFailedOneKeepsTheOldTime) {
    Start();
    SignedIn();
    // The stored time must be the one the service reports for the commit, not the local clock. A
    // later load then finds a difference of 0 for the player's own copy and does not offer it.
    Service().CommitTime = DateTime::FromCalendar(2026, 6, 1, 8, 0, 0);
    googlePlay->SaveData();
    engine.RunFrames(3);
    ASSERT_EQ(Service().Commits.size(), 1u);
    EXPECT_TRUE(Logged("GPGS SaveGame"));
    EXPECT_TRUE(Logged("GPGS OnSavedGameDataWritten " + Service().CommitTime.ToIsoString()));
    EXPECT_EQ(Saver::Load<DateTime>(Saver::CLOUD_LAST_SAVED_TIMESTAMP), Service().CommitTime);

    const DateTime kept = Service().CommitTime;
    // The failing commit carries a time 600 s later, so keeping it by mistake would show. The next
    // comparison would then use a time the cloud's copy does not have.
    Service().CommitStatus = SavedGameRequestStatus::InternalError;
    Service().CommitTime = kept.AddSeconds(600.0);
    googlePlay->SaveData();
    engine.RunFrames(3);
    EXPECT_EQ(Saver::Load<DateTime>(Saver::CLOUD_LAST_SAVED_TIMESTAMP), kept);
    EXPECT_FALSE(googlePlay->IsProcess());
}

TEST_F(GameServiceManagerTest, AnAchievementIsReportedOnceAndRetriedAfterAFailure) {
    Start();
    googlePlay->UnlockAchievement("first_win"); // signed out: fails, nothing kept
    googlePlay->UnlockAchievement("");
    engine.RunFrames(2);
    EXPECT_TRUE(googlePlay->Achievements().empty());
    SignedIn();
    googlePlay->UnlockAchievement("first_win");
    googlePlay->UnlockAchievement("first_win");
    engine.RunFrames(2);
    // The pair above repeats the id while a report is under way; this call repeats it after that
    // report has been answered.
    googlePlay->UnlockAchievement("first_win");
    engine.RunFrames(2);
    EXPECT_EQ(Service().ReportedAchievements, (std::vector<std::string>{"first_win", "first_win"}));
    // Achievements are kept as hashes of their ids, once each, and the manager's list and the
    // stored list must agree.
    EXPECT_EQ(googlePlay->Achievements(), std::vector<int>{HashCode("first_win")});
    EXPECT_EQ(Saver::LoadList<int>(Saver::ACHIEVEMENTS), std::vector<int>{HashCode("first_win")});
}

TEST_F(GameServiceManagerTest, TheFirstSignInReportsEveryWonLevelsBestScores) {
    Start();
    LevelStatsData a;
    a.HashCode = 1000;
    a.Scores = 120;
    a.LeaderboardId = "lb_1";
    LevelStatsData b = a;
    b.HashCode = 1001;
    b.Scores = 90;
    b.LeaderboardId = "lb_2";
    // Saved after Start, so the expected scores can come only from reading the store later on.
    Saver::Save(Saver::PLAYER_LEVELS_DATA, std::vector<LevelStatsData>{a, b});
    SignedIn();
    googlePlay->FirstTimeLoadData();
    engine.RunFrames(3);
    // Scores go out in stored order, 120 for lb_1 and then 90 for lb_2.
    EXPECT_EQ(Service().ReportedScores,
              (std::vector<std::pair<std::string, std::int64_t>>{{"lb_1", 120}, {"lb_2", 90}}));
    EXPECT_EQ(Service().OpenedNames.size(), 1u);
}

TEST_F(GameServiceManagerTest, ADownloadTheStoreRefusesOffersNothingAndChangesNothing) {
    Start();
    SignedIn();
    const std::vector<std::uint8_t> good = CloudCopy(3, 300);
    std::vector<std::uint8_t> noMoney;
    {
        // Money is removed just long enough to take the bytes of a store without it, then written
        // back before the local snapshot is made.
        Saver::DeleteKey(Saver::PLAYER_MONEY);
        noMoney = Saver::GetRawBytes();
        Saver::Save(Saver::PLAYER_MONEY, player->Money());
    }
    // Three kinds of refusal: a store cut to half its length, a whole store that lacks a required
    // key, and bytes that are no store at all.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> payloads = {
        {"truncated", std::vector<std::uint8_t>(good.begin(),
                                                good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"no money", noMoney},
        {"not a store", std::vector<std::uint8_t>(4096, 0x5a)},
    };
    // Taken once the payloads are built, since building them rewrites keys. Comparing raw bytes
    // catches a change to any key, not just to level or money.
    const std::vector<std::uint8_t> local = Saver::GetRawBytes();
    for (const auto& [name, payload] : payloads) {
        Service().CloudTime = DateTime::FromCalendar(2026, 7, 1);
        Service().CloudBytes = payload;
        googlePlay->LoadData();
        engine.RunFrames(4);
        EXPECT_EQ(CloudPopup(), nullptr) << name;
        EXPECT_TRUE(Logged("GPGS OnSavedGameDataRead: Success")) << name;
        // Searches for the start of the line only, because the reason after the colon differs by
        // payload; Logged would need the full text.
        EXPECT_NE(popups->LogText().find("GPGS OnSavedGameDataRead error: "), std::string::npos) << name;
        EXPECT_EQ(Saver::GetRawBytes(), local) << name;
        EXPECT_FALSE(googlePlay->IsProcess()) << name;
    }
    // An empty download gets its own line. The refused copies stored no time, so this one still
    // passes the time check and is read.
    Service().CloudBytes.clear();
    googlePlay->LoadData();
    engine.RunFrames(4);
    EXPECT_TRUE(Logged("GPGS OnSavedGameDataRead data is zero"));
}

TEST_F(GameServiceManagerTest, DecliningTheCopyReportsItAndUploadsTheLocalStore) {
    Start();
    SignedIn();
    Service().CloudTime = DateTime::FromCalendar(2026, 7, 1);
    Service().CloudBytes = CloudCopy(5, 1234);
    googlePlay->LoadData();
    engine.RunFrames(4);
    Popup* popup = CloudPopup();
    ASSERT_NE(popup, nullptr);
    // Taken before the press, because the upload must equal the store as it stood when the player
    // declined.
    const std::vector<std::uint8_t> local = Saver::GetRawBytes();
    Part(*popup, "SafeArea/Content/No").GetComponent<Button>()->Press();
    engine.RunFrames(3);
    EXPECT_EQ(CloudPopup(), nullptr);
    ASSERT_EQ(Service().Commits.size(), 1u);
    EXPECT_EQ(Service().Commits.front(), local);
    const auto events = AnalyticsEvents("CloudSaveLoad");
    ASSERT_EQ(events.size(), 1u);
    // Both sides are reported: the local values from the player and the cloud's from the bytes
    // made by CloudCopy(5, 1234).
    EXPECT_EQ(events[0]["Properties"], (nlohmann::ordered_json{{"IsLoad", false},
                                                               {"LevelCurrent", player->Level()},
                                                               {"MoneyCurrent", player->Money()},
                                                               {"LevelCloud", 5},
                                                               {"MoneyCloud", 1234}}));

    // Closed without an answer: nothing reported, nothing uploaded.
    Service().CloudTime = Service().CloudTime.AddSeconds(3600.0);
    googlePlay->LoadData();
    engine.RunFrames(4);
    popup = CloudPopup();
    ASSERT_NE(popup, nullptr);
    Part(*popup, "SafeArea/Content/Close").GetComponent<Button>()->Press();
    engine.RunFrames(3);
    EXPECT_EQ(CloudPopup(), nullptr);
    // Both counts are totals for the whole test, so 1 means that closing added nothing to what the
    // No button caused.
    EXPECT_EQ(Service().Commits.size(), 1u);
    EXPECT_EQ(AnalyticsEvents("CloudSaveLoad").size(), 1u);
}

} // namespace
