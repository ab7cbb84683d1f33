// The game service's popups: the cloud-save choice, and the local service's sign-in prompt and screens with
// the presenter that opens them in the window.
#pragma once

#include "scenes/popup_layout.h"

#include "platform/services/game_service.h"

#include <memory>
#include <string_view>

class GameObject;
class Localization;
class PopupManager;

namespace ServicePopups {

// The kinds of the local service's own popups.
inline constexpr std::string_view SignInPrompt = "GameServiceSignIn";
inline constexpr std::string_view AchievementsScreen = "GameServiceAchievements";
inline constexpr std::string_view LeaderboardsScreen = "GameServiceLeaderboards";

// Each builds the popup's object tree under root with the popup component configured.
void BuildCloudSaveLoadPopup(GameObject& root, const PopupTheme& theme);
void BuildSignInPrompt(GameObject& root, const PopupTheme& theme);
void BuildScreen(GameObject& root, std::string_view titleTerm, const PopupTheme& theme);
// Registers all of them with the popup service.
void Register(PopupManager& manager, const PopupTheme& theme = {});

// Opens the prompt and the screens through the running game's popup service; localization must outlive it.
std::unique_ptr<LocalGameService::Presenter> MakePresenter(const Localization& localization);

} // namespace ServicePopups
