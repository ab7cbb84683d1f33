// The battle bonus menu's popup: the panel with the player's money and a close cross, and a card per bonus
// with its icon, text, the uses held, the price button and the advert offer.
#pragma once

#include "scenes/popup_layout.h"

class GameObject;
class PopupManager;

namespace BonusMenuPopups {

void BuildBonusMenu(GameObject& root, const PopupTheme& theme);
// Gives the popup service the bonus menu's template.
void Register(PopupManager& manager, const PopupTheme& theme = {});

} // namespace BonusMenuPopups
