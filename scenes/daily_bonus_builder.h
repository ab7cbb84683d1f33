// The main menu's daily bonus: the button with its countdown and reward display, and the "ready" note, on a
// canvas of their own at the top left of the safe area.
#pragma once

#include "scenes/popup_layout.h"

class DailyBonusButton;
class DailyBonusMessage;
class GameObject;

struct DailyBonusWidgets {
    DailyBonusButton* Button = nullptr;
    DailyBonusMessage* Message = nullptr;
};

// Builds under parent (a scene root of its own when none is given by the caller).
DailyBonusWidgets BuildDailyBonus(GameObject& parent, const PopupTheme& theme = {});
