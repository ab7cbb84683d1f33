// The level-selection tab of the main menu: the snapping list of level panels and the play button.
#pragma once

#include "scenes/main_menu_theme.h"
#include "scenes/popup_layout.h"

class BattleSubMenu;
class GameObject;
class Localization;

// Fills page (a stretched interface object) and returns the tab's BattleSubMenu, which lives on page.
BattleSubMenu& BuildLevelsTab(GameObject& page, const Localization& localization, const MainMenuTheme& menu,
                              const PopupTheme& theme);
