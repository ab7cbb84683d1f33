// The templates of the progression's popups: the energy refill and the return reward.
#pragma once

#include "scenes/popup_layout.h"

class GameObject;
class PopupManager;

namespace ProgressionPopups {

// Each builds the popup's object tree under root with the popup component configured.
void BuildResetEnergyPopup(GameObject& root, const PopupTheme& theme);
void BuildPushRewardPopup(GameObject& root, const PopupTheme& theme);
// Registers both with the popup service.
void Register(PopupManager& manager, const PopupTheme& theme = {});

} // namespace ProgressionPopups
