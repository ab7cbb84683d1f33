// The local game service over an account folder: how the account file and the prompt decide a sign-in,
// answers only on Update, best scores and unlocks kept, and the saved game's bytes, times and size limit.
#include "platform/services/game_service.h"

#include "tests/support/captured_log.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

namespace {

// Each test starts with an empty account folder, a fake clock and a signed-out service. The
// helpers below each make one request, run one Update and return what the callback received, so a
// test reads as a plain sequence of steps.
class GameServiceTest : public testing::Test {
protected:
    void SetUp() override { service.SetFolder(account.Path()); }

    void WriteAccount(const nlohmann::json& json) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the service reads it.
        std::ofstream(account.Path() / LocalGameService::AccountFileName) << json.dump();
    }

    // Checks both halves of the contract on each sign-in: no answer when Authenticate returns, and
    // one after a single Update. If none came, Failed is returned so that the caller's own
    // comparison can go on.
    SignInStatus SignIn() {
        std::optional<SignInStatus> answer;
        service.Authenticate([&answer](SignInStatus status) { answer = status; });
        EXPECT_FALSE(answer) << "answers come on Update, never inside the call";
        service.Update();
        EXPECT_TRUE(answer);
        return answer.value_or(SignInStatus::Failed);
    }

    // Expects success, so the account has to be signed in first. Without an answer the caller gets
    // default metadata.
    SavedGameMetadata Open(const std::string& name = "Test_0") {
        SavedGameMetadata opened;
        service.OpenSavedGame(name, [&opened](SavedGameRequestStatus status, const SavedGameMetadata& game) {
            EXPECT_EQ(status, SavedGameRequestStatus::Success);
            opened = game;
        });
        service.Update();
        return opened;
    }

    // Unlike Open and Commit, this hands the status back instead of expecting success, because the
    // damaged-file test reads games that have to be refused.
    std::pair<SavedGameRequestStatus, std::vector<std::uint8_t>> Read(const SavedGameMetadata& game) {
        // Starts as an error, so a callback that never ran cannot pass for a successful read.
        std::pair<SavedGameRequestStatus, std::vector<std::uint8_t>> result{
            SavedGameRequestStatus::InternalError, {}};
        service.ReadSavedGame(game,
                              [&result](SavedGameRequestStatus status, const std::vector<std::uint8_t>& b) {
                                  result = {status, b};
                              });
        service.Update();
        return result;
    }

    // Returns the metadata of the written copy, whose timestamp is the one the service settled on,
    // not the one in the handle passed in.
    SavedGameMetadata Commit(const SavedGameMetadata& game, std::vector<std::uint8_t> bytes) {
        SavedGameMetadata written;
        service.CommitSavedGame(game, std::move(bytes),
                                [&written](SavedGameRequestStatus status, const SavedGameMetadata& meta) {
                                    EXPECT_EQ(status, SavedGameRequestStatus::Success);
                                    written = meta;
                                });
        service.Update();
        return written;
    }

    struct FakePresenter final : LocalGameService::Presenter {
        // Left empty, the prompt stays unanswered; otherwise the answer is given inside
        // PromptSignIn itself.
        std::optional<bool> Answer;
        // One nickname per prompt, so the length of the list also tells how often the player was
        // asked.
        std::vector<std::string> Prompts;
        void PromptSignIn(const std::string& nickname, std::function<void(bool)> answer) override {
            Prompts.push_back(nickname);
            if (Answer) {
                answer(*Answer);
            }
        }
        void ShowScreen(const GameServiceScreen&) override {}
    };

    // Members are destroyed in reverse order, so the service goes first, while its folder and the
    // clock still exist.
    TempDir account;
    FakeClock clock;
    LocalGameService service;
};

struct AccountCase {
    const char* name;
    // With no value, no account file is written at all, which is a different case from a file
    // without a nickname.
    std::optional<nlohmann::json> account;
    // The second sign-in separates a lasting outcome from a passing one: "cancelled" gives the
    // same answer twice, while "ui_required" asks once and then succeeds.
    std::vector<SignInStatus> answers; // two sign-ins in a row
};

class GameServiceAccountTest : public GameServiceTest, public testing::WithParamInterface<AccountCase> {};

TEST_P(GameServiceAccountTest, TheAccountFileDecidesTheSignIn) {
    if (GetParam().account) {
        WriteAccount(*GetParam().account);
    }
    CapturedLog log;
    for (SignInStatus expected : GetParam().answers) {
        EXPECT_EQ(SignIn(), expected);
        // Compared after every attempt, so a sign-in that did not succeed must also leave the
        // service signed out.
        EXPECT_EQ(service.IsAuthenticated(), expected == SignInStatus::Success);
    }
    if (service.IsAuthenticated()) {
        EXPECT_EQ(service.UserName(), "Ann");
    }
    // The outcomes that fail here are ordinary answers for the game, so even they may not put the
    // word "error" in the log.
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("error"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, GameServiceAccountTest,
    testing::Values(
        AccountCase{
            "Nickname", nlohmann::json{{"nickname", "Ann"}}, {SignInStatus::Success, SignInStatus::Success}},
        AccountCase{"Cancelled",
                    nlohmann::json{{"nickname", "Ann"}, {"signIn", "cancelled"}},
                    {SignInStatus::Canceled, SignInStatus::Canceled}},
        AccountCase{"Failure",
                    nlohmann::json{{"nickname", "Ann"}, {"signIn", "failure"}},
                    {SignInStatus::Failed, SignInStatus::Failed}},
        AccountCase{"UiRequiredOnce",
                    nlohmann::json{{"nickname", "Ann"}, {"signIn", "ui_required"}},
                    {SignInStatus::UiSignInRequired, SignInStatus::Success}},
        AccountCase{"UnknownScript",
                    nlohmann::json{{"nickname", "Ann"}, {"signIn", "maybe"}},
                    {SignInStatus::Failed, SignInStatus::Failed}},
        AccountCase{"NoNickname", nlohmann::json{{"name", "Ann"}}, {SignInStatus::Failed}},
        AccountCase{"NoAccountHeadless", std::nullopt, {SignInStatus::Failed, SignInStatus::Failed}}),
    [](const testing::TestParamInfo<AccountCase>& info) { return std::string(info.param.name); });

TEST_F(GameServiceTest, WithoutAnAccountThePromptSignsInOrCancels) {
    FakePresenter presenter;
    service.SetPresenter(&presenter);
    service.SetDefaultNickname("Bob");
    // A declined prompt leaves no account file, so the next sign-in has to ask again. The accepted
    // one creates the account, and the third sign-in then finds it without a prompt, which makes
    // two prompts for three attempts.
    presenter.Answer = false;
    EXPECT_EQ(SignIn(), SignInStatus::Canceled);
    EXPECT_FALSE(std::filesystem::exists(account.Path() / LocalGameService::AccountFileName));
    presenter.Answer = true;
    EXPECT_EQ(SignIn(), SignInStatus::Success);
    EXPECT_EQ(service.UserName(), "Bob");
    service.SignOut();
    EXPECT_FALSE(service.IsAuthenticated());
    EXPECT_EQ(SignIn(), SignInStatus::Success) << "the account made by the prompt stays";
    EXPECT_EQ(presenter.Prompts, (std::vector<std::string>{"Bob", "Bob"}));
    // The service belongs to the fixture and outlives this local presenter, so its pointer is
    // cleared before the presenter goes.
    service.SetPresenter(nullptr);
}

TEST_F(GameServiceTest, AnswersQueuedWhileUpdatingWaitForTheNextUpdate) {
    WriteAccount({{"nickname", "Ann"}});
    int answers = 0;
    // The callback runs inside Update and queues a second request there. The first Update may
    // deliver only what was waiting when it began, giving 1 and then 2; draining the queue until
    // empty would give 2 at once.
    service.Authenticate([&](SignInStatus) {
        ++answers;
        service.ReportScore("lb", 1, [&](bool) { ++answers; });
    });
    service.Update();
    EXPECT_EQ(answers, 1);
    service.Update();
    EXPECT_EQ(answers, 2);
}

TEST_F(GameServiceTest, ScoresKeepTheBestPerLeaderboardAndUnlocksKeepTheirOrder) {
    // Starts as true so that the refusal is visible only if the callback really ran.
    bool reported = true;
    service.ReportScore("lb_1", 10, [&](bool ok) { reported = ok; });
    service.Update();
    EXPECT_FALSE(reported) << "signed out";
    WriteAccount({{"nickname", "Ann"}});
    SignIn();
    // On "lb_1" the scores 10, 7 and 12 keep 10, 10 and 12. The lower 7 is still answered with
    // success, since a report that does not beat the best is no failure.
    for (const auto& [id, score] :
         std::vector<std::pair<std::string, int>>{{"lb_1", 10}, {"lb_1", 7}, {"lb_2", 3}, {"lb_1", 12}}) {
        service.ReportScore(id, score, [&](bool ok) { reported = ok; });
        service.Update();
        EXPECT_TRUE(reported);
    }
    EXPECT_EQ(service.BestScores(), (std::map<std::string, std::int64_t>{{"lb_1", 12}, {"lb_2", 3}}));
    // The second "b" neither repeats the entry nor moves it, and "../x" is kept as written because
    // it is an identifier here, not a path. The null callback means that the caller wants no
    // answer.
    for (const char* id : {"b", "a", "b", "../x"}) {
        service.ReportProgress(id, 100.0, nullptr);
    }
    // Progress short of 100 is not an unlock, so "half" is missing from the list below.
    service.ReportProgress("half", 50.0, nullptr);
    service.Update();
    EXPECT_EQ(service.UnlockedAchievements(), (std::vector<std::string>{"b", "a", "../x"}));
    // No presenter is set in this test, yet both screens are recorded. The leaderboard screen
    // holds just the row of the board asked for, not every best score.
    service.ShowLeaderboardUI("lb_2");
    service.ShowAchievementsUI();
    ASSERT_EQ(service.ShownScreens().size(), 2u);
    using Row = GameServiceScreen::Row;
    EXPECT_EQ(service.ShownScreens()[0].Rows, (std::vector<Row>{{"lb_2", 3}}));
    EXPECT_EQ(service.ShownScreens()[1].Rows, (std::vector<Row>{{"b"}, {"a"}, {"../x"}}));
}

TEST_F(GameServiceTest, ASavedGameKeepsItsBytesAndTheNewestCommitIsTheLatestInTime) {
    WriteAccount({{"nickname", "Ann"}});
    SignIn();
    // Opening a name that has no file yet succeeds; the minimum time is what marks it as never
    // saved, and reading it gives no bytes.
    const SavedGameMetadata fresh = Open();
    EXPECT_TRUE(fresh.IsOpen);
    EXPECT_EQ(fresh.LastModifiedTimestamp, DateTime::MinValue()) << "never saved";
    EXPECT_TRUE(Read(fresh).second.empty());

    // A zero, a line feed and 255 are values that text handling could cut short or alter, so an
    // exact match shows that the bytes are stored as binary.
    const std::vector<std::uint8_t> bytes{0, 1, 2, '\n', 255};
    const SavedGameMetadata first = Commit(fresh, bytes);
    EXPECT_EQ(first.LastModifiedTimestamp, clock.LocalNow());
    const SavedGameMetadata opened = Open();
    EXPECT_EQ(opened.LastModifiedTimestamp, first.LastModifiedTimestamp);
    EXPECT_EQ(Read(opened), std::make_pair(SavedGameRequestStatus::Success, bytes));

    // The wall clock went back: the next commit is still the later one.
    clock.JumpWall(TimeSpan::FromSeconds(-3600.0));
    // The clock now reads an hour before the first commit, so its plain reading would make the
    // newer save look older. The new stamp has to pass the stored one instead, because the latest
    // time is what marks the newest copy.
    const SavedGameMetadata second = Commit(opened, {9});
    EXPECT_GT(second.LastModifiedTimestamp, first.LastModifiedTimestamp);
    EXPECT_EQ(Read(Open()).second, std::vector<std::uint8_t>{9});

    // Another device on this account sees the same copy.
    LocalGameService other;
    // The two services share nothing but the folder, so what this one sees must have been on disk.
    other.SetFolder(account.Path());
    std::optional<DateTime> seen;
    // Signing in belongs to each service object and not to the folder; without this the open below
    // would be refused.
    other.Authenticate([](SignInStatus) {});
    other.Update();
    other.OpenSavedGame("Test_0", [&seen](SavedGameRequestStatus, const SavedGameMetadata& game) {
        seen = game.LastModifiedTimestamp;
    });
    other.Update();
    EXPECT_EQ(seen, second.LastModifiedTimestamp);
}

TEST_F(GameServiceTest, SignedOutRequestsAreRefusedAndNothingIsWritten) {
    service.OpenSavedGame("Test_0", [](SavedGameRequestStatus status, const SavedGameMetadata& game) {
        EXPECT_EQ(status, SavedGameRequestStatus::AuthenticationError);
        EXPECT_FALSE(game.IsOpen);
    });
    // The handle is made by hand and claims to be open, so the refusal has to come from the
    // missing sign-in and not from the state of the handle.
    service.CommitSavedGame({"Test_0", {}, true}, {1, 2},
                            [](SavedGameRequestStatus status, const SavedGameMetadata&) {
                                EXPECT_EQ(status, SavedGameRequestStatus::AuthenticationError);
                            });
    service.Update();
    // Refused requests may not even leave an empty subfolder behind.
    EXPECT_TRUE(std::filesystem::is_empty(account.Path()));
}

TEST_F(GameServiceTest, ASavedGameNameNeverLeavesTheSavedGamesFolder) {
    EXPECT_EQ(LocalGameService::FileKey("Test_0"), "Test_0");
    // A dot becomes %2E and a slash %2F, so no name can form a parent step or a path separator
    // once it is used as a file name.
    EXPECT_EQ(LocalGameService::FileKey("../../etc/x"), "%2E%2E%2F%2E%2E%2Fetc%2Fx");
    // The length is given because a string built from the bare literal would end at the zero byte
    // and never test it.
    EXPECT_EQ(LocalGameService::FileKey(std::string("a\0b", 3)), "a%00b");
    WriteAccount({{"nickname", "Ann"}});
    SignIn();
    Commit(Open("../escape"), {1});
    EXPECT_FALSE(std::filesystem::exists(account.Path().parent_path() / "escape.save"));
    // The file has to exist under its encoded name, so the odd name was stored and not merely
    // turned away.
    EXPECT_TRUE(std::filesystem::exists(account.Path() / LocalGameService::SavedGamesFolderName /
                                        "%2E%2E%2Fescape.save"));
}

TEST_F(GameServiceTest, AHugeOrDamagedSavedGameIsRefusedUnread) {
    WriteAccount({{"nickname", "Ann"}});
    SignIn();
    Commit(Open(), {1, 2, 3});
    const std::filesystem::path file =
        account.Path() / LocalGameService::SavedGamesFolderName / "Test_0.save";
    // Measured before the file is stretched, so that the second resize can aim at one byte less
    // than a whole save.
    const std::uintmax_t size = std::filesystem::file_size(file);
    CapturedLog log;
    // Grows the file to 104857600 bytes, 100 MiB. This is refused as bad input for its size, a
    // different status from the damage tested next.
    std::filesystem::resize_file(file, 100u << 20);
    EXPECT_EQ(Read(Open()).first, SavedGameRequestStatus::BadInputError);
    // Growing kept the original bytes at the front, so cutting back to one byte short of the first
    // size removes just the last byte of the save.
    std::filesystem::resize_file(file, size - 1);
    EXPECT_EQ(Read(Open()).first, SavedGameRequestStatus::InternalError) << "shorter than its metadata says";
    // One logged problem for each of the two refusals.
    EXPECT_EQ(log.Problems().size(), 2u);
}

TEST_F(GameServiceTest, TheDefaultAccountIsBesideTheDataFolder) {
    EXPECT_EQ(LocalGameService::DefaultFolder("/home/ann/.local/share/td"),
              "/home/ann/.local/share/td-account");
    // A path that ends in a slash has an empty last component, so appending the suffix directly
    // would give a name inside the data folder. Both spellings have to lead to the same sibling.
    EXPECT_EQ(LocalGameService::DefaultFolder("/home/ann/.local/share/td/"),
              "/home/ann/.local/share/td-account");
}

} // namespace
