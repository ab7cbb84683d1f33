// The settings tab of the main menu: sign-in, language and credits on the left, the sound switches on the
// right, the player identifier and the version along the bottom.
#pragma once

#include "scenes/main_menu_theme.h"
#include "scenes/popup_layout.h"

class GameObject;
class Localization;
class SettingsSubMenu;

// Fills page (a stretched interface object) and returns the tab's SettingsSubMenu, which lives on page.
SettingsSubMenu& BuildSettingsTab(GameObject& page, const Localization& localization,
                                  const MainMenuTheme& menu, const PopupTheme& theme);
