// The platform's game service: sign-in, achievements, leaderboards and the cloud copy of the save. The
// service's answers arrive on later frames; at most one sign-in or saved-game exchange runs at a time, and a
// request made meanwhile is dropped with its line in the popup service's test log.
#pragma once

#include "core/event_manager.h"

#include "platform/engine/component.h"
#include "platform/services/game_service.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class PopupManager;
class SceneSwitchManager;
struct CloudSaveLoadedEvent;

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
    // Editor values; set before the object wakes.
    struct Settings {
        std::string CloudSaveName = "Test_0";
        // How far apart the cloud copy's time and the time of this installation's last upload may be and
        // still be the same copy.
        double TimeToCheckSaveAtSeconds = 3.0;
    };
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    using Action = std::function<void()>;

    bool IsAuthenticated() const;
    // The signed-in player's name; empty while nobody is signed in.
    std::string UserNickname() const;
    // A sign-in has ended the way the player chose, or succeeded (the nickname key exists).
    bool IsWasSignIn() const;
    // The player was signed in when the game last stored the sign-in state (a non-empty nickname).
    bool IsNowSignIn() const;
    // The sign-in buttons: signs out when signed in, else signs in behind the loading blocker and then loads
    // the cloud copy.
    void Login();
    // Signs in and runs action on success. Nothing happens while signed in or while a request runs. Every
    // attempt ends with a SocialLoginEvent and the loading blocker closed.
    void SignIn(Action action);
    void SignOut();
    // Compares the cloud copy with the local progress and offers a copy somebody else saved.
    void LoadData();
    // The first sign-in after the tutorial: every stored best result to its leaderboard, then LoadData.
    void FirstTimeLoadData();
    // The service's screens; a player who is not signed in is asked to sign in first.
    void ShowAchievementsUI();
    // All leaderboards for an empty id, else the level's leaderboard after reporting scores to it.
    void ShowLeaderboardUI(const std::string& leaderboardId, int scores);
    // Uploads the whole local store as the cloud saved game.
    void SaveData();
    // Unlocks an achievement the service issued; an empty id is none. Reported once: the id's hash is kept
    // once the service confirms it, so an unlock that failed (signed out) is tried again on the next
    // occasion.
    void UnlockAchievement(const std::string& id);
    // Reports scores to a leaderboard (an empty id is none) and runs action when the report completes.
    void ReportScores(const std::string& leaderboardId, int scores, Action action = nullptr);

    bool IsProcess() const { return _isProcess; }
    const std::vector<int>& Achievements() const { return _achievements; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The service answers here, once a frame.
    void Update() override;

private:
    void OnCloudSaveLoaded(const CloudSaveLoadedEvent& e);
    void OnSavedGameOpened(SavedGameRequestStatus status, const SavedGameMetadata& game);
    void SaveGame(const SavedGameMetadata& game);
    void LoadGame(const SavedGameMetadata& game);
    void OnSavedGameDataRead(SavedGameRequestStatus status, const std::vector<std::uint8_t>& data);
    // The answer runs only while this manager lives: the service may outlive it with answers still queued.
    template <class F> auto Guarded(F answer);

    PopupManager* _popupManager = nullptr;
    SceneSwitchManager* _sceneSwitchManager = nullptr;
    std::string _cloudSaveName = "Test_0";
    double _timeToCheckSaveAtSeconds = 3.0;
    bool _isSaving = false;  // the open request in progress is for writing
    bool _isProcess = false; // a sign-in or saved-game request is running; no second one starts
    std::vector<int> _achievements;
    std::set<int> _unlocking; // reported and not answered yet
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
