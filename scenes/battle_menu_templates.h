// Templates of the battle's popups: the pause menu, the lose menu and the win menu.
#pragma once

#include "scenes/popup_layout.h"

#include "platform/engine/template.h"

Template MakeGameMenuTemplate(const PopupTheme& theme);
Template MakeLoseMenuTemplate(const PopupTheme& theme);
Template MakeWinMenuTemplate(const PopupTheme& theme);
