// Builds the encyclopedia tab.
#include "scenes/wiki_tab_builder.h"

#include "menus/wiki/wiki_sub_menu.h"

#include "platform/engine/game_object.h"

WikiSubMenu& BuildWikiTab(GameObject& page, const ContentPack&) {
    return page.AddComponent<WikiSubMenu>();
}
