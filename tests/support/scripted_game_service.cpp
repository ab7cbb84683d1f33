// The scripted game service's answers.
#include "tests/support/scripted_game_service.h"

// Each call uses up the front entry of SignIns. With one Success queued, the first call will
// answer Success and a second call Failed.
void ScriptedGameService::Authenticate(SignInDone done) {
    ++Authentications;
    SignInStatus status = SignInStatus::Failed;
    if (!SignIns.empty()) {
        status = SignIns.front();
        SignIns.pop_front();
    }
    // The outcome is fixed now, but _authenticated changes only when Update runs the answer, just
    // before done, so the callback already sees the new state.
    _pending.push_back([this, status, done] {
        _authenticated = status == SignInStatus::Success;
        done(status);
    });
}

void ScriptedGameService::ReportScore(const std::string& leaderboardId, std::int64_t score, ReportDone done) {
    ReportedScores.emplace_back(leaderboardId, score);
    // Judged at request time: a report made while the sign-in's answer is still pending fails,
    // even if one Update delivers both.
    const bool success = ReportsSucceed && _authenticated;
    _pending.push_back([done, success] { done(success); });
}

void ScriptedGameService::ReportProgress(const std::string& achievementId, double, ReportDone done) {
    ReportedAchievements.push_back(achievementId);
    const bool success = ReportsSucceed && _authenticated;
    _pending.push_back([done, success] { done(success); });
}

void ScriptedGameService::OpenSavedGame(const std::string& name, OpenDone done) {
    OpenedNames.push_back(name);
    const SavedGameMetadata game{name, CloudTime, OpenStatus == SavedGameRequestStatus::Success};
    _pending.push_back([this, done, game] { done(OpenStatus, game); });
}

void ScriptedGameService::ReadSavedGame(const SavedGameMetadata&, ReadDone done) {
    ++Reads;
    _pending.push_back([this, done] { done(ReadStatus, CloudBytes); });
}

void ScriptedGameService::CommitSavedGame(const SavedGameMetadata& game, std::vector<std::uint8_t> bytes,
                                          CommitDone done) {
    Commits.push_back(bytes);
    // The cloud copy changes only when a successful answer is delivered, so a read answered
    // earlier in the same Update still returns the old bytes. A failed commit stays recorded in
    // Commits.
    _pending.push_back([this, done, game, bytes = std::move(bytes)] {
        SavedGameMetadata written = game;
        if (CommitStatus == SavedGameRequestStatus::Success) {
            CloudBytes = bytes;
            CloudTime = CommitTime;
            written.LastModifiedTimestamp = CommitTime;
        }
        done(CommitStatus, written);
    });
}

void ScriptedGameService::Update() {
    if (_pending.empty()) {
        return;
    }
    std::deque<std::function<void()>> due;
    // Swapping first lets callbacks make new requests without disturbing the loop; those land in
    // the emptied _pending and wait for the next Update.
    due.swap(_pending);
    for (std::function<void()>& answer : due) {
        answer();
    }
}
