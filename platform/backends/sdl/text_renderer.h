// Interface text through SDL2_ttf: DejaVu Sans at any pixel size and style, a glyph cache per renderer,
// UTF-8 decoding, word wrapping, the nine alignments and best fit.
#pragma once

#include "platform/engine/math/affine2d.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/rect.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

class Text;

// A text laid out in its box, in screen pixels.
struct TextBlock {
    int PixelSize = 0;       // the font size chosen (after best fit)
    float WidestLine = 0.0f; // the widest line's width
    float LineHeight = 0.0f;
    std::size_t Lines = 0;      // lines after wrapping
    std::size_t DrawnLines = 0; // lines drawn: a truncating box keeps only those that fit (at least one)
};

class TextRenderer {
public:
    // Throws std::runtime_error naming the font file when it cannot be opened.
    TextRenderer(SDL_Renderer* renderer, std::filesystem::path fontFolder);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws the text inside localRect; localToScreen maps its space to top-left, y-down window pixels.
    void Draw(const Text& text, const Affine2D& localToScreen, const Rect& localRect, Color color);

    // Lays the text out exactly as Draw does in a box of boxWidth x boxHeight screen pixels at `scale`
    // screen pixels per canvas unit, drawing nothing.
    TextBlock LayOut(const Text& text, float scale, float boxWidth, float boxHeight);

    // The folder fonts-dejavu-core installs to.
    static std::filesystem::path DefaultFontFolder();

private:
    struct Glyph {
        SDL_Texture* Texture = nullptr;
        int Width = 0;
        int Height = 0;
        int Advance = 0;
    };
    // The characters [Begin, End) of _characters, Width pixels wide.
    struct Line {
        std::size_t Begin = 0;
        std::size_t End = 0;
        int Width = 0;
    };

    TTF_Font* Font(int pixelSize, bool bold, bool italic);
    const Glyph& GetGlyph(char32_t character, int pixelSize, bool bold, bool italic);
    int Measure(const Line& line, int pixelSize, bool bold, bool italic);
    // Breaks _characters into _lines.
    void Layout(int pixelSize, bool bold, bool italic, float maxWidth, bool wrap);

    SDL_Renderer* _renderer;
    std::filesystem::path _fontFolder;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> _fonts;
    std::map<std::tuple<char32_t, int, bool, bool>, Glyph> _glyphs;
    // The text being drawn and its lines, kept between texts so drawing one does not allocate.
    std::u32string _characters;
    std::vector<Line> _lines;
};

// UTF-8 to code points into out (emptied first); malformed bytes become U+FFFD.
void DecodeUtf8(const std::string& text, std::u32string& out);
