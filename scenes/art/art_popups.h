// Popup sprites: panels at the proportions the popup templates use, the title ribbon, button faces, the
// menus' glyphs, stars, the loading spinner.
#pragma once

#include "scenes/popup_layout.h"

class Painter;
class Sprites;

namespace Art {

// Every sprite the theme names, and a panel for each panel size it lists.
void PaintPopups(Painter& painter, Sprites& sprites, const PopupTheme& theme);

} // namespace Art
