// A game service for tests: every request is recorded and answered on the next Update with the outcome the
// test set, so the manager's handling of each answer can be driven exactly.
#pragma once

#include "platform/services/game_service.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedGameService final : public IGameService {
public:
    // The next sign-ins' answers, in order; with none left a sign-in fails.
    std::deque<SignInStatus> SignIns;
    std::string Nickname = "Tester";
    // What the saved game's requests answer.
    SavedGameRequestStatus OpenStatus = SavedGameRequestStatus::Success;
    SavedGameRequestStatus ReadStatus = SavedGameRequestStatus::Success;
    SavedGameRequestStatus CommitStatus = SavedGameRequestStatus::Success;
    DateTime CloudTime;
    std::vector<std::uint8_t> CloudBytes;
    // The time a commit gives the saved game.
    DateTime CommitTime;
    bool ReportsSucceed = true;

    void Activate() override { ++Activations; }
    void Authenticate(SignInDone done) override;
    void SignOut() override { _authenticated = false; }
    bool IsAuthenticated() const override { return _authenticated; }
    std::string UserName() const override { return _authenticated ? Nickname : std::string(); }
    void ReportScore(const std::string& leaderboardId, std::int64_t score, ReportDone done) override;
    void ReportProgress(const std::string& achievementId, double progress, ReportDone done) override;
    void ShowAchievementsUI() override { Screens.push_back("achievements"); }
    void ShowLeaderboardUI(const std::string& leaderboardId) override {
        Screens.push_back("leaderboard:" + leaderboardId);
    }
    void OpenSavedGame(const std::string& name, OpenDone done) override;
    void ReadSavedGame(const SavedGameMetadata& game, ReadDone done) override;
    void CommitSavedGame(const SavedGameMetadata& game, std::vector<std::uint8_t> bytes,
                         CommitDone done) override;
    void Update() override;

    int Activations = 0;
    int Authentications = 0;
    std::vector<std::string> ReportedAchievements;
    std::vector<std::pair<std::string, std::int64_t>> ReportedScores;
    std::vector<std::string> Screens;
    std::vector<std::string> OpenedNames;
    int Reads = 0;
    std::vector<std::vector<std::uint8_t>> Commits;

private:
    bool _authenticated = false;
    std::deque<std::function<void()>> _pending;
};
