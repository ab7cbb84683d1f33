// Colour choice service.
#include "core/palette_manager.h"

#include "core/info_palette.h"
#include "core/saver.h"

// Turns the stored colour choice into the palette in use, at wake-up and on each change; the save
// must be open first, since both paths go through Saver.
void PaletteManager::Awake() {
    InfoPalette::Use(IsColourBlind() ? PaletteKind::ColourBlind : PaletteKind::Standard);
}

void PaletteManager::SetColourBlind(bool value) {
    Saver::Save(Saver::COLOUR_BLIND_PALETTE, value);
    InfoPalette::Use(value ? PaletteKind::ColourBlind : PaletteKind::Standard);
}

bool PaletteManager::IsColourBlind() const {
    return Saver::KeyExists(Saver::COLOUR_BLIND_PALETTE) && Saver::Load<bool>(Saver::COLOUR_BLIND_PALETTE);
}
