// Adverts: the interstitial rule, the rewarded flow and the outcome callbacks with their log lines.
#include "progression/ad_manager.h"

#include "core/saver.h"
#include "menus/popup_manager.h"
#include "progression/ad_database.h"
#include "progression/player_manager.h"

#include "platform/di/container.h"
#include "platform/engine/log.h"

#include <fmt/format.h>

namespace {

std::string_view StateName(AdShowCompletionState state) {
    switch (state) {
    case AdShowCompletionState::Completed:
        return "COMPLETED";
    case AdShowCompletionState::Skipped:
        return "SKIPPED";
    case AdShowCompletionState::Unknown:
        return "UNKNOWN";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new state is left out.
    return "UNKNOWN";
}

} // namespace

void AdManager::Inject(const Container& container) {
    _adDatabase = &container.Resolve<AdDatabase>();
    _playerManager = &container.Resolve<PlayerManager>();
    _popupManager = &container.Resolve<PopupManager>();
}

// Copies this platform's ids once; requests use these copies and the callbacks compare against
// them, so adverts can be asked for only after this has run. Every platform but Apple's takes the
// Android ids.
void AdManager::Awake() {
    const AdPlacements& placements = _adDatabase->Placements();
#if defined(__APPLE__)
    _gameId = placements.IosGameId;
    _interstitialId = placements.InterstitialIosId;
    _rewardedId = placements.RewardedIosId;
#else
    _gameId = placements.AndroidGameId;
    _interstitialId = placements.InterstitialAndroidId;
    _rewardedId = placements.RewardedAndroidId;
#endif
    IAdService& service = AdService::Get();
    // The cast gives null for any other service, which then gets no mapping of ids to kinds.
    if (auto* local = dynamic_cast<LocalAdService*>(&service)) {
        // One script serves every platform's ids.
        local->SetPlacementKind(_interstitialId, "interstitial");
        local->SetPlacementKind(_rewardedId, "rewarded");
    }
    service.Initialize(_gameId, placements.TestMode, placements.EnablePerPlacementMode);
}

void AdManager::Update() {
    AdService::Get().Update();
}

bool AdManager::IsInit() const {
    return AdService::Get().IsInitialized();
}

bool AdManager::IsReadyRewarded() const {
    return AdService::Get().IsReady(_rewardedId);
}

// When no advert is due, the action runs inside this call and no loading popup appears. Otherwise
// it waits in _loadAction until FinishInterstitial runs it, after the advert has completed or
// failed.
void AdManager::ShowInterstitial(Action action) {
    if (action) {
        // Readiness is asked last: asking a service may use up its "not ready" answer.
        if (_playerManager->Level() < _adDatabase->InterstitialMinLevel() || !IsInterstitialTurn() ||
            !AdService::Get().IsReady(_interstitialId)) {
            action();
            return;
        }
    }
    _loadAction = std::move(action);
    _popupManager->ShowLoading();
    AdService::Get().Show(_interstitialId, *this);
}

bool AdManager::IsInterstitialTurn() const {
    const int frequency = _adDatabase->InterstitialFrequency();
    // Also keeps a frequency of 0 away from the remainder below, where it would be a division by
    // zero.
    if (frequency <= 0) {
        // The content check refuses this; a pack that slipped through shows no interstitial at all.
        Log::Error("AdManager: the interstitial frequency is {}; no interstitial is shown", frequency);
        return false;
    }
    // With a frequency of 3, totals of 3, 6 and 9 are turns, and so is 0; a total of 4 leaves 1
    // and is not.
    return Saver::Load<int>(Saver::BATTLES_TOTAL_COUNT) % frequency == 0;
}

void AdManager::ShowRewarded(Action action) {
    // Overwrites the action of the previous request, which is still held here because completion
    // does not clear it.
    _rewardAction = std::move(action);
    // Opened before Show, so that even a callback arriving from inside that call finds the popup
    // there to close.
    _popupManager->ShowLoading();
    AdService::Get().Show(_rewardedId, *this);
}

// The outcome arrives in OnAdLoaded or OnAdFailedToLoad, which only write log lines; whether an
// advert can be shown is asked of the service separately.
void AdManager::LoadInterstitial() {
    AdService::Get().Load(_interstitialId, *this);
}

void AdManager::LoadRewarded() {
    AdService::Get().Load(_rewardedId, *this);
}

void AdManager::WriteLog(const std::string& line) const {
    // The line is passed as an argument, not as the format, so braces in a service's message are
    // not read as fields.
    Log::Info("{}", line);
    _popupManager->AddLog(line);
}

void AdManager::FinishInterstitial() {
    // Cleared before it runs: the level load it starts may ask for the next interstitial.
    Action action = std::move(_loadAction);
    // Moving from a std::function leaves it in an unspecified state, so it is emptied explicitly.
    _loadAction = nullptr;
    // Empty when the advert was requested without an action.
    if (action) {
        action();
    }
    // Closed last, so the loading popup stays up while the action runs.
    _popupManager->CloseLoading();
}

void AdManager::OnAdLoaded(const std::string& placement) {
    WriteLog(fmt::format("Adverts: placement {} loaded", placement));
}

void AdManager::OnAdFailedToLoad(const std::string& placement, const std::string& message) {
    WriteLog(fmt::format("Adverts: placement {} failed to load: {}", placement, message));
}

void AdManager::OnAdShowFailure(const std::string& placement, const std::string& message) {
    WriteLog(fmt::format("Adverts: placement {} failed to show: {}", placement, message));
    // The two kinds fail differently: a rewarded advert reports the error and pays nothing, while
    // an interstitial still runs its waiting action, so the player is not held up by a missing
    // advert.
    if (placement == _rewardedId) {
        _popupManager->CloseLoading();
        _popupManager->ShowErrorLogSomethingWrong();
        return;
    }
    if (placement == _interstitialId) {
        FinishInterstitial();
    }
}

void AdManager::OnAdShowStart(const std::string& placement) {
    WriteLog(fmt::format("Adverts: placement {} started", placement));
}

void AdManager::OnAdShowClick(const std::string& placement) {
    WriteLog(fmt::format("Adverts: placement {} clicked", placement));
}

void AdManager::OnAdShowComplete(const std::string& placement, AdShowCompletionState state) {
    WriteLog(fmt::format("Adverts: placement {} finished: {}", placement, StateName(state)));
    if (placement == _rewardedId) {
        // Only a completed advert pays; a skipped or unknown outcome just closes the popup. An
        // interstitial, further down, carries on whatever the state.
        if (state == AdShowCompletionState::Completed) {
            // Kept after use: it runs again only on another completed advert, which comes with a new request.
            if (_rewardAction) {
                _rewardAction();
            }
            WriteLog("Adverts: the rewarded advert was watched to the end");
        }
        _popupManager->CloseLoading();
        return;
    }
    if (placement == _interstitialId) {
        FinishInterstitial();
    }
}
