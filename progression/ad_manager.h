// The advert service of the game: starts the advertising service, shows the interstitial before some battles
// and rewarded adverts on request, and runs what a completed advert pays for.
#pragma once

#include "platform/engine/component.h"
#include "platform/services/ad_service.h"

#include <functional>
#include <string>

class AdDatabase;
class PlayerManager;
class PopupManager;

class AdManager : public Component, public IAdListener {
public:
    using Action = std::function<void()>;

    void Inject(const Container& container) override;

    bool IsInit() const;
    bool IsReadyRewarded() const;

    // Runs `action` at once unless an interstitial is due: ready, the player senior enough and this battle
    // load's turn. Without an action (developer tools) the advert is shown whatever the rules say.
    void ShowInterstitial(Action action);
    // `action` runs only when the advert is watched to the end.
    void ShowRewarded(Action action);
    void LoadInterstitial();
    void LoadRewarded();

    const std::string& InterstitialId() const { return _interstitialId; }
    const std::string& RewardedId() const { return _rewardedId; }

    void OnAdLoaded(const std::string& placement) override;
    void OnAdFailedToLoad(const std::string& placement, const std::string& message) override;
    void OnAdShowFailure(const std::string& placement, const std::string& message) override;
    void OnAdShowStart(const std::string& placement) override;
    void OnAdShowClick(const std::string& placement) override;
    void OnAdShowComplete(const std::string& placement, AdShowCompletionState state) override;

protected:
    void Awake() override;
    // The service's callbacks are delivered here, on the main thread, in real time.
    void Update() override;

private:
    // Battle loads are counted as they happen; an interstitial comes at every multiple of the frequency.
    bool IsInterstitialTurn() const;
    void WriteLog(const std::string& line) const;
    void FinishInterstitial();

    const AdDatabase* _adDatabase = nullptr;
    PlayerManager* _playerManager = nullptr;
    PopupManager* _popupManager = nullptr;

    std::string _gameId;
    std::string _interstitialId;
    std::string _rewardedId;
    Action _rewardAction;
    Action _loadAction;
};
