// The platform's game service: sign-in, achievements, leaderboards and the cloud copy of the save.
// There is no game-services client on this platform yet, so the player is never signed in and every
// exchange ends at its not-signed-in check, as it does on a device without the service.
#pragma once

#include "platform/engine/component.h"

#include <string>
#include <vector>

class PopupManager;

class GooglePlayManager : public Component {
public:
    void Inject(const Container& container) override;

    bool IsAuthenticated() const { return false; }
    // Uploads the whole local store as the cloud saved game.
    void SaveData();
    // Unlocks an achievement the service issued; an empty id is none. While the player is not signed in the
    // unlock waits, once per id, to be reported after sign-in.
    void UnlockAchievement(const std::string& id);
    // Reports a level's best scores to its leaderboard; an empty id is none. Without a signed-in player
    // nothing is reported (the next win reports the best again).
    void ReportScores(const std::string& leaderboardId, int scores);
    // Unlocks asked for and not reported yet, oldest first.
    const std::vector<std::string>& PendingAchievements() const { return _pendingAchievements; }

private:
    PopupManager* _popupManager = nullptr;
    bool _isProcess = false; // a sign-in or saved-game request is running; no second one starts
    std::vector<std::string> _pendingAchievements;
};
