// Sign-in, the cloud saved game's exchanges with their test-log lines, score reports and achievement unlocks.
#include "services/google_play_manager.h"

#include "core/core_events.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "menus/popup_manager.h"
#include "progression/level_stats_data.h"

#include "platform/di/container.h"
#include "platform/engine/hash.h"
#include "platform/engine/log.h"
#include "platform/store/store_error.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Turns the game service's delayed answers into chains of steps. LoadData() and SaveData() both
// open the saved game; OnSavedGameOpened() then picks LoadGame() or SaveGame() by _isSaving.
// _isProcess is taken at the start of a chain and must be released on every path that ends it, or
// later sign-ins, loads and saves are refused. Score reports and achievement unlocks run outside
// that lock. Callbacks that use the manager go through Guarded(), and Update() has to keep running
// for answers to arrive.
void GooglePlayManager::Configure(const Settings& settings) {
    // Written as a negated >= so that NaN is refused too; a plain "< 0.0" test would let it
    // through.
    if (settings.CloudSaveName.empty() || !(settings.TimeToCheckSaveAtSeconds >= 0.0)) {
        throw std::invalid_argument(
            "GooglePlayManager::Configure: the cloud save needs a name and a tolerance of 0 s or more");
    }
    _cloudSaveName = settings.CloudSaveName;
    _timeToCheckSaveAtSeconds = settings.TimeToCheckSaveAtSeconds;
}

void GooglePlayManager::Inject(const Container& container) {
    _popupManager = &container.Resolve<PopupManager>();
    _sceneSwitchManager = &container.Resolve<SceneSwitchManager>();
}

// The wrapper holds a weak_ptr to _alive, whose one lasting owner is the manager, so destroying
// the manager expires it and a late answer does nothing. Without it, the captured this would
// dangle. The wrapped lambda is called as const, so it can't be mutable.
template <class F> auto GooglePlayManager::Guarded(F answer) {
    return [alive = std::weak_ptr<bool>(_alive), answer = std::move(answer)](auto&&... args) {
        if (alive.lock()) {
            answer(std::forward<decltype(args)>(args)...);
        }
    };
}

void GooglePlayManager::Awake() {
    // A store without the list gives an empty one, so no achievement counts as confirmed yet.
    _achievements = Saver::LoadList<int>(Saver::ACHIEVEMENTS).value_or(std::vector<int>{});
    GameService::Get().Activate();
    _isProcess = false;
}

// A player who was signed in when the game last ran is signed in again, and the cloud copy compared.
void GooglePlayManager::Start() {
    if (IsNowSignIn()) {
        SignIn([this] { LoadData(); });
    }
}

void GooglePlayManager::OnEnable() {
    EventManager::Attach<CloudSaveLoadedEvent>(this, &GooglePlayManager::OnCloudSaveLoaded);
}

void GooglePlayManager::OnDisable() {
    EventManager::Detach<CloudSaveLoadedEvent>(this, &GooglePlayManager::OnCloudSaveLoaded);
}

void GooglePlayManager::Update() {
    GameService::Get().Update();
}

// The store is another one now: the game starts again from its first scene, which reloads every screen.
void GooglePlayManager::OnCloudSaveLoaded(const CloudSaveLoadedEvent&) {
    // The list in memory belongs to the replaced store. If it stayed, the next confirmed unlock
    // would write the old hashes over the loaded ones.
    _achievements = Saver::LoadList<int>(Saver::ACHIEVEMENTS).value_or(std::vector<int>{});
    _sceneSwitchManager->LoadFirstScene();
}

bool GooglePlayManager::IsAuthenticated() const {
    return GameService::Get().IsAuthenticated();
}

std::string GooglePlayManager::UserNickname() const {
    return GameService::Get().UserName();
}

bool GooglePlayManager::IsWasSignIn() const {
    // The key's presence is the test, not its value: a cancelled sign-in and a sign-out store an
    // empty name and still count.
    return Saver::KeyExists(Saver::GPGS_NICKNAME);
}

bool GooglePlayManager::IsNowSignIn() const {
    return IsWasSignIn() && !Saver::Load<std::string>(Saver::GPGS_NICKNAME).empty();
}

void GooglePlayManager::Login() {
    if (IsAuthenticated()) {
        SignOut();
        return;
    }
    // The blocker goes up before the request because the sign-in answer is what closes it.
    _popupManager->ShowLoading();
    SignIn([this] { LoadData(); });
}

void GooglePlayManager::SignIn(Action action) {
    if (IsAuthenticated() || _isProcess) {
        return;
    }
    _isProcess = true;
    GameService::Get().Authenticate(Guarded([this, action = std::move(action)](SignInStatus status) {
        _popupManager->AddLog(fmt::format("GPGS SignIn: {}", SignInStatusName(status)));
        // Released before the switch: the action is often LoadData(), and the retry below calls
        // SignIn() again; both give up while _isProcess is true.
        _isProcess = false;
        EventManager::Send(SocialLoginEvent(status == SignInStatus::Success));
        _popupManager->CloseLoading();
        switch (status) {
        case SignInStatus::Canceled:
            // Neither the start-up sign-in nor the offer after the tutorial comes again; the buttons still
            // do.
            Saver::Save(Saver::GPGS_NICKNAME, std::string());
            break;
        case SignInStatus::UiSignInRequired:
            // Signing out first clears the authenticated state and the stored name, then the same
            // action is passed on, so it still runs if the second attempt succeeds.
            SignOut();
            SignIn(action);
            break;
        // The stored nickname is left alone, so a player who was signed in before is tried again
        // at the next start.
        case SignInStatus::Failed:
            break;
        case SignInStatus::Success:
            if (action) {
                action();
            }
            // A non-empty name here is what makes IsNowSignIn() true, and so what triggers the
            // automatic sign-in at the next start.
            Saver::Save(Saver::GPGS_NICKNAME, UserNickname());
            break;
        }
    }));
}

// Stores an empty name instead of removing the key: IsNowSignIn() turns false while IsWasSignIn()
// stays true.
void GooglePlayManager::SignOut() {
    GameService::Get().SignOut();
    _popupManager->AddLog("GPGS SignOut");
    EventManager::Send(SocialLoginEvent(false));
    Saver::Save(Saver::GPGS_NICKNAME, std::string());
}

void GooglePlayManager::FirstTimeLoadData() {
    for (const LevelStatsData& record :
         Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA).value_or(std::vector<LevelStatsData>{})) {
        // Reports don't take _isProcess, so any number of them can be pending without blocking the
        // LoadData() that follows. Records with an empty leaderboard id are skipped inside
        // ReportScores().
        ReportScores(record.LeaderboardId, record.Scores);
    }
    LoadData();
}

void GooglePlayManager::ShowAchievementsUI() {
    if (IsAuthenticated()) {
        GameService::Get().ShowAchievementsUI();
        return;
    }
    SignIn([] { GameService::Get().ShowAchievementsUI(); });
}

void GooglePlayManager::ShowLeaderboardUI(const std::string& leaderboardId, int scores) {
    if (!IsAuthenticated()) {
        SignIn([leaderboardId] { GameService::Get().ShowLeaderboardUI(leaderboardId); });
        return;
    }
    // This case can't go through ReportScores(), which returns on an empty id without running its
    // action, so no screen would open.
    if (leaderboardId.empty()) {
        GameService::Get().ShowLeaderboardUI({});
        return;
    }
    // The screen opens from the report's completion, so the report is answered before the
    // leaderboard shows. It opens after a failed report as well, since the action ignores the
    // result.
    ReportScores(leaderboardId, scores,
                 [leaderboardId] { GameService::Get().ShowLeaderboardUI(leaderboardId); });
}

void GooglePlayManager::ReportScores(const std::string& leaderboardId, int scores, Action action) {
    if (leaderboardId.empty()) {
        return;
    }
    // Whether the report went through changes nothing here: the next win reports the best again.
    GameService::Get().ReportScore(leaderboardId, scores, Guarded([action = std::move(action)](bool) {
                                       if (action) {
                                           action();
                                       }
                                   }));
}

void GooglePlayManager::UnlockAchievement(const std::string& id) {
    if (id.empty()) {
        return;
    }
    // These hashes are saved and compared in later runs, so HashCode() must keep giving the same
    // value for an id; otherwise confirmed achievements would be reported again.
    const int hash = HashCode(id);
    // Two filters: hashes already confirmed, and hashes reported but still waiting.
    // insert().second is false when the hash was already waiting. The order matters: a confirmed
    // hash stops at the first test and never enters _unlocking, where no answer would remove it.
    if (std::find(_achievements.begin(), _achievements.end(), hash) != _achievements.end() ||
        !_unlocking.insert(hash).second) {
        return;
    }
    GameService::Get().ReportProgress(id, 100.0, Guarded([this, hash](bool success) {
                                          // Erased on failure as well, or the achievement could
                                          // not be tried again in this run.
                                          _unlocking.erase(hash);
                                          // The list is searched again because a cloud save loaded
                                          // during the wait may have replaced it with one that
                                          // already holds this hash; adding it would store a
                                          // duplicate.
                                          if (!success ||
                                              std::find(_achievements.begin(), _achievements.end(), hash) !=
                                                  _achievements.end()) {
                                              return;
                                          }
                                          _achievements.push_back(hash);
                                          Saver::Save(Saver::ACHIEVEMENTS, _achievements);
                                      }));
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
    // Set before the open request, since OnSavedGameOpened() serves loads and saves alike and has
    // only this flag to tell them apart.
    _isSaving = false;
    _isProcess = true;
    GameService::Get().OpenSavedGame(
        _cloudSaveName, Guarded([this](SavedGameRequestStatus status, const SavedGameMetadata& game) {
            OnSavedGameOpened(status, game);
        }));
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
    // From here the lock is held through the open and the commit; it is released when the open
    // fails or when the commit is answered, whatever its status.
    _isSaving = true;
    _isProcess = true;
    GameService::Get().OpenSavedGame(
        _cloudSaveName, Guarded([this](SavedGameRequestStatus status, const SavedGameMetadata& game) {
            OnSavedGameOpened(status, game);
        }));
}

void GooglePlayManager::OnSavedGameOpened(SavedGameRequestStatus status, const SavedGameMetadata& game) {
    _popupManager->AddLog(fmt::format("GPGS OnSavedGameOpened: {} {}", SavedGameRequestStatusName(status),
                                      game.LastModifiedTimestamp.ToIsoString()));
    if (status != SavedGameRequestStatus::Success) {
        // A failed open ends the chain here. On success the lock passes on to SaveGame() or
        // LoadGame().
        _isProcess = false;
        return;
    }
    if (_isSaving) {
        SaveGame(game);
    } else {
        LoadGame(game);
    }
}

void GooglePlayManager::SaveGame(const SavedGameMetadata& game) {
    _popupManager->AddLog("GPGS SaveGame");
    // The store's bytes are taken now, after the open was answered, so progress saved during that
    // wait is uploaded too.
    GameService::Get().CommitSavedGame(
        game, Saver::GetRawBytes(),
        Guarded([this](SavedGameRequestStatus status, const SavedGameMetadata& written) {
            _popupManager->AddLog(
                fmt::format("GPGS OnSavedGameDataWritten {}", written.LastModifiedTimestamp.ToIsoString()));
            // A commit that failed left the cloud copy as it was: the time of the last upload that reached it
            // stays, or the next load would take somebody else's copy for this installation's own.
            if (status == SavedGameRequestStatus::Success) {
                // The time comes from the written copy's metadata and not from the local clock, so
                // LoadGame() later compares two times of the same origin.
                Saver::Save(Saver::CLOUD_LAST_SAVED_TIMESTAMP, written.LastModifiedTimestamp);
            } else {
                _popupManager->AddLog(
                    fmt::format("GPGS OnSavedGameDataWritten error: {}", SavedGameRequestStatusName(status)));
            }
            _isProcess = false;
        }));
}

// The cloud copy is offered only when somebody else than this installation's last upload modified it, in
// either direction of time; a fresh installation (the zero time stored) is offered any copy there is.
void GooglePlayManager::LoadGame(const SavedGameMetadata& game) {
    _popupManager->AddLog("GPGS LoadGame");
    const DateTime meta = game.LastModifiedTimestamp;
    const DateTime saved = Saver::Load<DateTime>(Saver::CLOUD_LAST_SAVED_TIMESTAMP);
    const TimeSpan d = meta - saved;
    const double seconds = std::abs(d.TotalSeconds());
    _popupManager->AddLog(fmt::format(
        "GPGS LoadGame metaTimeStamp: {} saveTimeStamp: {} diffInSeconds: {} diffInMilliseconds: {}",
        meta.ToIsoString(), saved.ToIsoString(), seconds, std::abs(d.TotalMilliseconds())));
    // With the default tolerance of 3.0, copies 2.5 s or exactly 3 s apart count as the same and
    // nothing is read; at 3.5 s, earlier or later, the data is fetched. On that branch _isProcess
    // stays true until OnSavedGameDataRead() releases it.
    if (seconds > _timeToCheckSaveAtSeconds) {
        GameService::Get().ReadSavedGame(
            game, Guarded([this](SavedGameRequestStatus status, const std::vector<std::uint8_t>& data) {
                OnSavedGameDataRead(status, data);
            }));
        return;
    }
    _popupManager->AddLog("GPGS LoadGame not need CloudSave");
    _isProcess = false;
}

void GooglePlayManager::OnSavedGameDataRead(SavedGameRequestStatus status,
                                            const std::vector<std::uint8_t>& data) {
    // Released before the checks, so each early return below leaves the manager free. The popup
    // also opens without the lock, so waiting for the player's choice doesn't block other
    // requests.
    _isProcess = false;
    _popupManager->AddLog(fmt::format("GPGS OnSavedGameDataRead: {}", SavedGameRequestStatusName(status)));
    if (status != SavedGameRequestStatus::Success) {
        return;
    }
    if (data.empty()) {
        _popupManager->AddLog("GPGS OnSavedGameDataRead data is zero");
        return;
    }
    Vector2Int stats;
    try {
        // Reading the stats before anything is shown doubles as a check: bytes the store can't
        // read throw StoreError and no popup appears.
        stats = Saver::TryGetLoadedStats(data);
    } catch (const StoreError& error) {
        // Nothing is offered and the local save stays as it is.
        _popupManager->AddLog(fmt::format("GPGS OnSavedGameDataRead error: {}", error.what()));
        Log::Warning("GooglePlayManager: the cloud saved game is refused: {}", error.what());
        return;
    }
    // The bytes are captured by value because the reference is only good during this callback,
    // while the player chooses later. The load needs its own catch, as it runs outside the try
    // block above.
    _popupManager->ShowCloudSaveLoadPopup(stats.x, stats.y, [data] {
        try {
            Saver::LoadCloudSave(data);
        } catch (const StoreError& error) {
            Log::Warning("GooglePlayManager: the cloud saved game is refused: {}", error.what());
        }
    });
}
