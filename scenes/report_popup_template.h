// The template of the battle report popup opened from the win and lose menus.
#pragma once

#include "scenes/popup_layout.h"

#include "platform/engine/template.h"

Template MakeReportPopupTemplate(const PopupTheme& theme);
