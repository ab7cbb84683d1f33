// Cloud saved game requests and their test-log lines; achievement unlocks.
#include "services/google_play_manager.h"

#include "menus/popup_manager.h"

#include "platform/di/container.h"

#include <algorithm>

void GooglePlayManager::Inject(const Container& container) {
    _popupManager = &container.Resolve<PopupManager>();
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
