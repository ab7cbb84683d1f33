// The settings tab: the game-service sign-in button with the player's nickname, the language choice, the
// credits, the player identifier for support and the game's version. The sound switches are on the tab too
// (AudioTogglesContloller).
#pragma once

#include "menus/sub_menu.h"

#include "platform/engine/object_ref.h"

#include <string>

class AnalyticsManager;
class Button;
class GooglePlayManager;
class PopupManager;
class SocialLoginEvent;
class Text;

class SettingsSubMenu : public SubMenu {
public:
    // Editor values; set before the object wakes. Captions and formats are terms.
    struct SettingsTab {
        Button* Social = nullptr;
        Button* Language = nullptr;
        Button* Authors = nullptr;
        Text* SocialText = nullptr;
        Text* NicknameText = nullptr;
        std::string LogIn, LogOut;
        std::string PlayerIdFormat; // one placeholder
        Text* PlayerIdText = nullptr;
        std::string AppVerFormat; // one placeholder
        Text* AppVerText = nullptr;
    };
    // Throws std::invalid_argument for a missing part.
    void ConfigureSettings(const SettingsTab& settings);
    void Inject(const Container& container) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowLogin(bool isLogIn);
    void OnSocialLogin(const SocialLoginEvent& e);

    PopupManager* _popupManager = nullptr;
    GooglePlayManager* _googlePlayManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    SettingsTab _settings;
};
