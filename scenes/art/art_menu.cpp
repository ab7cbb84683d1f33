// Main-menu sprites.
#include "scenes/art/art_menu.h"

namespace Art {

void PaintMainMenu(Painter&, Sprites&, const ContentPack&) {}

} // namespace Art
