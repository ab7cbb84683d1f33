// Builds the lab tab.
#include "scenes/lab_tab_builder.h"

#include "menus/lab/lab_sub_menu.h"

#include "platform/engine/game_object.h"

LabSubMenu& BuildLabTab(GameObject& page, const ContentPack&) {
    return page.AddComponent<LabSubMenu>();
}

void AddLabNewMark(GameObject&) {}
