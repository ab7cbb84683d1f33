// Palette repaint.
#include "scenes/art/palette_repaint.h"

#include "core/content_pack.h"
#include "core/info_palette.h"
#include "scenes/art/art_enemies.h"
#include "scenes/art/art_hud.h"

// The constructor installs a palette change handler holding references to its three arguments, and
// the destructor clears it so a later switch cannot reach objects already gone.
PaletteRepaint::PaletteRepaint(Painter& painter, Sprites& sprites, const ContentPack& content) {
    InfoPalette::SetChangeHandler([&painter, &sprites, &content] {
        Art::PaintEnemies(painter, sprites);
        Art::PaintContentPictures(painter, sprites, content.Enemies, content.Campaign);
    });
}

PaletteRepaint::~PaletteRepaint() {
    InfoPalette::SetChangeHandler(nullptr);
}
