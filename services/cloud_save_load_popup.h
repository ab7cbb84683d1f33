// The choice offered when the cloud holds progress saved somewhere else: load it (the local progress is
// replaced and the game restarts) or keep the local progress, which then overwrites the cloud copy.
#pragma once

#include "menus/popup.h"
#include "menus/popup_setups.h"

#include <functional>

class AnalyticsManager;
class Button;
class GooglePlayManager;
class PlayerManager;
class Text;

class CloudSaveLoadPopup : public Popup, public PopupSetup::WithCloudSave {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Transform* Content = nullptr;
        Button* Close = nullptr;
        Button* CloseLayer = nullptr;
        Text* Level = nullptr; // the cloud copy's player level
        Text* Money = nullptr; // and its money
        Button* Ok = nullptr;
        Button* No = nullptr;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;
    void Set(int level, int money, std::function<void()> action) override;
    void Close() override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OnOk();
    void OnNo();

    Settings _settings;
    PlayerManager* _playerManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    GooglePlayManager* _googlePlayManager = nullptr;
    int _level = 0;
    int _money = 0;
    std::function<void()> _action;
};
