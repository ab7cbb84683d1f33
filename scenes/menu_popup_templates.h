// The templates of the main menu's popups: the exit confirmation, the notice of new levels to come, the
// credits and the language choice.
#pragma once

#include "scenes/popup_layout.h"

class GameObject;
class Localization;
class PopupManager;

namespace MenuPopups {

// Each builds the popup's object tree under root, its texts in the current language.
void BuildExitGamePopup(GameObject& root, const Localization& localization, const PopupTheme& theme);
void BuildLevelsComingSoon(GameObject& root, const Localization& localization, const PopupTheme& theme);
void BuildAuthorsMenu(GameObject& root, const Localization& localization, const PopupTheme& theme);
void BuildLanguageMenu(GameObject& root, const Localization& localization, const PopupTheme& theme);
// Registers all four with the popup service; localization must outlive it.
void Register(PopupManager& manager, const Localization& localization, const PopupTheme& theme = {});

} // namespace MenuPopups
