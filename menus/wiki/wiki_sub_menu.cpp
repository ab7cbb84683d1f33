// WikiSubMenu: building the encyclopedia tab.
#include "menus/wiki/wiki_sub_menu.h"

void WikiSubMenu::Init() {}
