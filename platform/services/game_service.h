// The platform's game service as the game reaches it (sign-in, achievements, leaderboards, one saved game per
// name), and the local service that plays its part on this machine: one folder per account, shared by every
// data folder that names it, so two data folders on one account behave like two phones of one player.
// Every answer arrives through a callback delivered by Update, never inside the call that asked for it.
#pragma once

#include "platform/engine/date_time.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class SignInStatus { Success, UiSignInRequired, Canceled, Failed };
std::string_view SignInStatusName(SignInStatus status);

enum class SavedGameRequestStatus {
    Success,
    TimeoutError,
    AuthenticationError,
    BadInputError,
    InternalError
};
std::string_view SavedGameRequestStatusName(SavedGameRequestStatus status);

// What the service tells about a saved game; a name never saved has the zero last-modified time.
struct SavedGameMetadata {
    std::string Name;
    DateTime LastModifiedTimestamp;
    bool IsOpen = false;
};

// One of the service's screens: the unlocked achievements, or the best scores of one leaderboard (or of all
// of them for an empty id), a row each. Rows carry ids: the game's presenter shows their titles.
struct GameServiceScreen {
    enum class Kind { Achievements, Leaderboards };
    struct Row {
        std::string Id;
        std::int64_t Score = 0; // leaderboards only
        bool operator==(const Row&) const = default;
    };
    Kind What = Kind::Achievements;
    std::string LeaderboardId;
    std::vector<Row> Rows;
};

class IGameService {
public:
    using SignInDone = std::function<void(SignInStatus)>;
    using ReportDone = std::function<void(bool success)>;
    using OpenDone = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadDone = std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)>;
    using CommitDone = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;

    virtual ~IGameService() = default;
    // Saved games on, debug logging on, the active social platform.
    virtual void Activate() = 0;
    // May show the sign-in prompt once.
    virtual void Authenticate(SignInDone done) = 0;
    virtual void SignOut() = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string UserName() const = 0;
    virtual void ReportScore(const std::string& leaderboardId, std::int64_t score, ReportDone done) = 0;
    virtual void ReportProgress(const std::string& achievementId, double progress, ReportDone done) = 0;
    virtual void ShowAchievementsUI() = 0;
    // Every leaderboard for an empty id.
    virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
    // Reads from the cache or the network; of two versions in conflict the most recently saved wins.
    virtual void OpenSavedGame(const std::string& name, OpenDone done) = 0;
    virtual void ReadSavedGame(const SavedGameMetadata& game, ReadDone done) = 0;
    // Replaces the saved game's bytes; the metadata update is empty (no description, picture or play time).
    virtual void CommitSavedGame(const SavedGameMetadata& game, std::vector<std::uint8_t> bytes,
                                 CommitDone done) = 0;
    // Called once a frame on the main thread: the service delivers the answers queued before this call.
    virtual void Update() = 0;
};

// The local service. The account folder holds account.json, which decides how a sign-in goes:
//   {"nickname": "Ann"}                 signs in as Ann;
//   {"nickname": "Ann", "signIn": S}    S = "success", "cancelled", "failure" or "ui_required" (the first
//                                       sign-in of a run asks for the prompt, the next one goes on);
//   no account.json                     the presenter's prompt decides (sign in creates the account with the
//                                       default nickname, cancel is a cancel); with no presenter (headless)
//                                       the sign-in fails.
// Beside it: achievements.json, leaderboards.json and saved_games/ (bytes and metadata per name). Every file
// is written beside and renamed over, and no path is built from an id or a name without encoding it.
class LocalGameService final : public IGameService {
public:
    static constexpr std::string_view AccountFileName = "account.json";
    static constexpr std::string_view AchievementsFileName = "achievements.json";
    static constexpr std::string_view LeaderboardsFileName = "leaderboards.json";
    static constexpr std::string_view SavedGamesFolderName = "saved_games";
    // A saved game is a few kilobytes; a larger file is refused before it is read.
    static constexpr std::size_t MaxSavedGameBytes = 16u << 20;

    // The window's part: the sign-in prompt and the service's screens.
    class Presenter {
    public:
        virtual ~Presenter() = default;
        // Calls `answer` once: true to sign in as `nickname`, false for a cancel.
        virtual void PromptSignIn(const std::string& nickname, std::function<void(bool)> answer) = 0;
        virtual void ShowScreen(const GameServiceScreen& screen) = 0;
    };

    // Where a data folder's account lives unless the player names one: beside it, as "<name>-account".
    static std::filesystem::path DefaultFolder(const std::filesystem::path& dataFolder);
    // An empty folder is no account: every sign-in fails. Signs the player out.
    void SetFolder(std::filesystem::path folder);
    const std::filesystem::path& Folder() const { return _folder; }
    // The caller keeps it alive until it puts none back (null).
    void SetPresenter(Presenter* presenter) { _presenter = presenter; }
    // The nickname a sign-in through the prompt gives a new account.
    void SetDefaultNickname(std::string nickname) { _defaultNickname = std::move(nickname); }

    void Activate() override { _activated = true; }
    bool IsActivated() const { return _activated; }
    void Authenticate(SignInDone done) override;
    void SignOut() override;
    bool IsAuthenticated() const override { return _authenticated; }
    std::string UserName() const override { return _authenticated ? _nickname : std::string(); }
    void ReportScore(const std::string& leaderboardId, std::int64_t score, ReportDone done) override;
    void ReportProgress(const std::string& achievementId, double progress, ReportDone done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;
    void OpenSavedGame(const std::string& name, OpenDone done) override;
    void ReadSavedGame(const SavedGameMetadata& game, ReadDone done) override;
    void CommitSavedGame(const SavedGameMetadata& game, std::vector<std::uint8_t> bytes,
                         CommitDone done) override;
    void Update() override;

    // What the account holds, for the screens and for tests.
    std::vector<std::string> UnlockedAchievements() const;
    std::map<std::string, std::int64_t> BestScores() const;
    // Every screen shown so far, in order.
    const std::vector<GameServiceScreen>& ShownScreens() const { return _shownScreens; }
    // A file name for a saved game's name: letters, digits, '-' and '_' kept, every other byte as %XX.
    static std::string FileKey(std::string_view name);

private:
    struct Account {
        std::string Nickname;
        std::string SignIn; // "success" when not given
    };
    std::optional<Account> ReadAccount() const;
    void Later(std::function<void()> answer);
    void Finish(SignInStatus status, const std::string& nickname, const SignInDone& done);
    void Show(GameServiceScreen screen);
    std::filesystem::path SavedGameFile(const std::string& name) const;
    std::optional<DateTime> SavedGameTime(const std::string& name) const;

    std::filesystem::path _folder;
    Presenter* _presenter = nullptr;
    std::string _defaultNickname = "Player";
    bool _activated = false;
    bool _authenticated = false;
    bool _askedForUi = false; // the "ui_required" script has answered once this run
    std::string _nickname;
    std::deque<std::function<void()>> _pending;
    std::vector<GameServiceScreen> _shownScreens;
};

// The service the whole process reads. The setter takes a service the caller keeps alive until it puts the
// default back (null).
class GameService {
public:
    static IGameService& Get();
    // The process's own local service (the default).
    static LocalGameService& Local();
    static void Set(IGameService* service);
};
