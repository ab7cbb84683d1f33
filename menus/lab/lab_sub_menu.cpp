// LabSubMenu: building and refreshing the lab tab.
#include "menus/lab/lab_sub_menu.h"

void LabSubMenu::Init() {}

void LabSubMenu::UpdateLab() {}
