// The lab tab of the main menu: the upgrade groups, their cards and the buy button.
#pragma once

#include "menus/sub_menu.h"

class LabSubMenu : public SubMenu {
public:
    // Builds the group toggles and the cards; called once when the main menu starts.
    void Init();
    // Refreshes every toggle and card (the player's level or the bought upgrades changed).
    void UpdateLab();
};
