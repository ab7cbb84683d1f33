// The platform's game service: sign-in, achievements, leaderboards and the cloud copy of the save.
// There is no game-services client on this platform yet, so the player is never signed in and every
// exchange ends at its not-signed-in check, as it does on a device without the service.
#pragma once

#include "core/event_manager.h"

#include "platform/engine/component.h"

#include <functional>
#include <string>
#include <vector>

class PopupManager;

// After every sign-in attempt (true only when it succeeded) and on sign-out (false).
class SocialLoginEvent : public EventManager::IEvent {
public:
    explicit SocialLoginEvent(bool isLogIn) : _isLogIn(isLogIn) {}
    bool IsLogIn() const { return _isLogIn; }

private:
    bool _isLogIn;
};

class GooglePlayManager : public Component {
public:
    void Inject(const Container& container) override;

    using Action = std::function<void()>;

    bool IsAuthenticated() const { return false; }
    // The signed-in player's name; empty while nobody is signed in.
    std::string UserNickname() const { return {}; }
    // A sign-in has been tried to an end that the player chose or that succeeded (the nickname key exists).
    bool IsWasSignIn() const;
    // The sign-in buttons: signs out when signed in, else signs in behind the loading blocker and then loads
    // the cloud copy.
    void Login();
    // Signs in and runs action on success. Nothing happens while signed in or while a request runs. Every
    // attempt ends with a SocialLoginEvent and the loading blocker closed.
    void SignIn(Action action);
    void SignOut();
    // Compares the cloud copy with the local progress.
    void LoadData();
    // The first sign-in after the tutorial: every stored best result to its leaderboard, then LoadData.
    void FirstTimeLoadData();
    // The service's screens; a player who is not signed in is asked to sign in first.
    void ShowAchievementsUI();
    // All leaderboards for an empty id, else the level's leaderboard after reporting scores to it.
    void ShowLeaderboardUI(const std::string& leaderboardId, int scores);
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
