// Cloud saved game requests and their test-log lines; achievement unlocks.
#include "services/google_play_manager.h"

#include "core/saver.h"
#include "menus/popup_manager.h"
#include "progression/level_stats_data.h"

#include "platform/di/container.h"
#include "platform/engine/log.h"

#include <algorithm>

void GooglePlayManager::Inject(const Container& container) {
    _popupManager = &container.Resolve<PopupManager>();
}

bool GooglePlayManager::IsWasSignIn() const {
    return Saver::KeyExists(Saver::GPGS_NICKNAME);
}

void GooglePlayManager::Login() {
    if (IsAuthenticated()) {
        SignOut();
        return;
    }
    _popupManager->ShowLoading();
    SignIn([this] { LoadData(); });
}

// With no client on this platform the authentication ends at once as a failure, which (unlike a cancel)
// stores nothing, so the offer after the tutorial comes again on the next visit.
void GooglePlayManager::SignIn(Action action) {
    if (IsAuthenticated() || _isProcess) {
        return;
    }
    _isProcess = true;
    const bool success = false;
    _popupManager->AddLog("GPGS SignIn: Failed (no game service on this device)");
    Log::Info("GooglePlayManager: sign-in failed, there is no game service on this device");
    _isProcess = false;
    EventManager::Send(SocialLoginEvent(success));
    _popupManager->CloseLoading();
    if (success && action) {
        action();
    }
}

void GooglePlayManager::SignOut() {
    _popupManager->AddLog("GPGS SignOut");
    EventManager::Send(SocialLoginEvent(false));
    Saver::Save(Saver::GPGS_NICKNAME, std::string());
}

void GooglePlayManager::LoadData() {
    if (_isProcess) {
        _popupManager->AddLog("GPGS LoadData error: IsProcess true");
        return;
    }
    if (!IsAuthenticated()) {
        _popupManager->AddLog("GPGS LoadData error: Not Authenticated");
        return;
    }
}

void GooglePlayManager::FirstTimeLoadData() {
    if (const auto records = Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA)) {
        for (const LevelStatsData& record : *records) {
            ReportScores(record.LeaderboardId, record.Scores);
        }
    }
    LoadData();
}

void GooglePlayManager::ShowAchievementsUI() {
    if (!IsAuthenticated()) {
        SignIn([this] { ShowAchievementsUI(); });
    }
}

void GooglePlayManager::ShowLeaderboardUI(const std::string& leaderboardId, int scores) {
    if (!IsAuthenticated()) {
        SignIn([this, leaderboardId] { ShowLeaderboardUI(leaderboardId, 0); });
        return;
    }
    if (!leaderboardId.empty()) {
        ReportScores(leaderboardId, scores);
    }
}

void GooglePlayManager::SaveData() {
    if (_isProcess) {
        _popupManager->AddLog("GPGS SaveData error: IsProcess true");
        return;
    }
    if (!IsAuthenticated()) {
        _popupManager->AddLog("GPGS SaveData error: Not Authenticated");
        return;
    }
}

// Without a signed-in player nothing can be reported, so the unlock is kept rather than lost; a kill that
// asks for it again does not queue it twice.
void GooglePlayManager::UnlockAchievement(const std::string& id) {
    if (id.empty() || std::find(_pendingAchievements.begin(), _pendingAchievements.end(), id) !=
                          _pendingAchievements.end()) {
        return;
    }
    _pendingAchievements.push_back(id);
}

void GooglePlayManager::ReportScores(const std::string& leaderboardId, int scores) {
    if (leaderboardId.empty()) {
        return;
    }
    if (!IsAuthenticated()) {
        _popupManager->AddLog("GPGS ReportScores error: Not Authenticated (" + leaderboardId + ", " +
                              std::to_string(scores) + ")");
    }
}
