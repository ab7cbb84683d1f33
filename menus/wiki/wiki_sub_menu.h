// The encyclopedia tab of the main menu: the tips page and the page of enemy kinds met and not yet met.
#pragma once

#include "menus/sub_menu.h"

class WikiSubMenu : public SubMenu {
public:
    // Builds both pages; called once when the main menu starts.
    void Init();
};
