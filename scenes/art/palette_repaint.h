// Keeps the art painted from the information palette in step with it: while one lives, switching the
// palette repaints the enemy looks and the content's enemy pictures in the sprite registry, so the next
// frame already shows them in the new colours.
#pragma once

class ContentPack;
class Painter;
class Sprites;

class PaletteRepaint {
public:
    // Everything given must outlive this.
    PaletteRepaint(Painter& painter, Sprites& sprites, const ContentPack& content);
    ~PaletteRepaint();
    PaletteRepaint(const PaletteRepaint&) = delete;
    PaletteRepaint& operator=(const PaletteRepaint&) = delete;
};
