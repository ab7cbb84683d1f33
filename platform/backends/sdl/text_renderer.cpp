// Text drawing with a glyph cache.
#include "platform/backends/sdl/text_renderer.h"

#include "platform/ui/text.h"
#include "platform/ui/text_anchor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Decodes a text, breaks it into lines of glyphs and copies those glyphs to the SDL renderer. Draw
// takes scale and box from its transform and calls LayOut, which leaves code points in _characters
// and line ranges in _lines; Draw then reads both members, so no other text may be laid out in
// between. Widths and pictures come from the same glyph cache, which opens fonts on first use and
// keeps entries until destruction. In the decoder, C3 A9 gives (3 << 6) | 0x29 = 0xE9.
void DecodeUtf8(const std::string& text, std::u32string& out) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            // A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and up cannot start a
            // character.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Checks that the whole sequence lies inside the text before the loop reads its bytes, so
        // a sequence cut off at the end counts as malformed.
        bool valid = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
            } else {
                code = (code << 6) | (next & 0x3F);
            }
        }
        if (!valid) {
            out.push_back(0xFFFD);
            // Skip the lead byte alone: the bytes after it may start characters of their own. C3
            // 41 becomes U+FFFD followed by 'A'.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::filesystem::path fontFolder)
    : _renderer(renderer), _fontFolder(std::move(fontFolder)) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw std::runtime_error(fmt::format("text: SDL2_ttf did not start: {}", TTF_GetError()));
    }
    Font(14, false, false); // a missing font shows now, not in the middle of a frame
}

// Textures belong to the SDL renderer, so this object must be destroyed before that renderer is.
TextRenderer::~TextRenderer() {
    for (auto& [key, glyph] : _glyphs) {
        SDL_DestroyTexture(glyph.Texture);
    }
    for (auto& [key, font] : _fonts) {
        TTF_CloseFont(font);
    }
}

std::filesystem::path TextRenderer::DefaultFontFolder() {
    return "/usr/share/fonts/truetype/dejavu";
}

// Returns the cached font for this size and style, opening it on first use. A failed open throws
// before anything is stored, so a later call tries again. The map owns the pointer; callers must
// not close it.
TTF_Font* TextRenderer::Font(int pixelSize, bool bold, bool italic) {
    const auto key = std::make_tuple(pixelSize, bold, italic);
    if (const auto found = _fonts.find(key); found != _fonts.end()) {
        return found->second;
    }
    const char* file = bold && italic ? "DejaVuSans-BoldOblique.ttf"
                       : bold         ? "DejaVuSans-Bold.ttf"
                       : italic       ? "DejaVuSans-Oblique.ttf"
                                      : "DejaVuSans.ttf";
    const std::filesystem::path path = _fontFolder / file;
    TTF_Font* font = TTF_OpenFont(path.string().c_str(), pixelSize);
    if (font == nullptr) {
        throw std::runtime_error(fmt::format("text: cannot open the font {} ({}); install fonts-dejavu-core",
                                             path.string(), TTF_GetError()));
    }
    _fonts.emplace(key, font);
    return font;
}

// The returned reference stays good while other glyphs are added, because std::map does not move
// its nodes. A glyph that fails to render is cached as well, with a null texture, and is not tried
// again.
const TextRenderer::Glyph& TextRenderer::GetGlyph(char32_t character, int pixelSize, bool bold, bool italic) {
    const auto key = std::make_tuple(character, pixelSize, bold, italic);
    if (const auto found = _glyphs.find(key); found != _glyphs.end()) {
        return found->second;
    }
    TTF_Font* font = Font(pixelSize, bold, italic);
    Glyph glyph;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(character), &minX, &maxX, &minY, &maxY,
                           &glyph.Advance) == 0) {
        // Rendered in white because Draw tints by multiplying: one texture then serves every
        // colour.
        SDL_Surface* surface =
            TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(character), SDL_Color{255, 255, 255, 255});
        if (surface != nullptr) {
            glyph.Width = surface->w;
            glyph.Height = surface->h;
            glyph.Texture = SDL_CreateTextureFromSurface(_renderer, surface);
            SDL_FreeSurface(surface);
        }
    }
    return _glyphs.emplace(key, glyph).first->second;
}

// Adds up plain advances without kerning, the same steps Draw takes, so measured and drawn widths
// agree.
int TextRenderer::Measure(const Line& line, int pixelSize, bool bold, bool italic) {
    int width = 0;
    for (std::size_t i = line.Begin; i < line.End; ++i) {
        width += GetGlyph(_characters[i], pixelSize, bold, italic).Advance;
    }
    return width;
}

void TextRenderer::Layout(int pixelSize, bool bold, bool italic, float maxWidth, bool wrap) {
    // There is at least one line from the start, so empty text still lays out as one empty line
    // and _lines.back() is valid.
    _lines.assign(1, Line{});
    std::size_t lastSpace = std::u32string::npos; // index in _characters, on the current line
    for (std::size_t i = 0; i < _characters.size(); ++i) {
        const char32_t character = _characters[i];
        if (character == U'\n') {
            // The newline belongs to neither line: the old one ends before it and the new one
            // starts empty after it. A trailing newline therefore leaves an empty last line.
            _lines.push_back({i + 1, i + 1, 0});
            lastSpace = std::u32string::npos;
            continue;
        }
        const int advance = GetGlyph(character, pixelSize, bold, italic).Advance;
        // A space never causes a break, so it may hang past the edge, and a word with no space
        // before it on its line runs over whole. With 10-pixel advances and a width of 50, "abc
        // def" overflows at 'e': the first line shrinks to "abc" (30), and "d" (10) moves down
        // before 'e' joins it.
        if (wrap && _lines.back().Width + advance > maxWidth && character != U' ' &&
            lastSpace != std::u32string::npos) {
            // Carry the word after the last space to a new line; the space itself goes.
            Line& line = _lines.back();
            // Takes the old End before the next statement cuts it back to the space.
            Line next{lastSpace + 1, line.End, 0};
            line.End = lastSpace;
            line.Width = Measure(line, pixelSize, bold, italic);
            next.Width = Measure(next, pixelSize, bold, italic);
            _lines.push_back(next);
            lastSpace = std::u32string::npos;
        }
        // Fetched again, since push_back may have moved the lines and this character belongs on
        // the newest one.
        Line& current = _lines.back();
        if (character == U' ') {
            lastSpace = i;
        }
        current.End = i + 1;
        current.Width += advance;
    }
}

TextBlock TextRenderer::LayOut(const Text& text, float scale, float boxWidth, float boxHeight) {
    const bool bold =
        text.GetFontStyle() == FontStyle::Bold || text.GetFontStyle() == FontStyle::BoldAndItalic;
    const bool italic =
        text.GetFontStyle() == FontStyle::Italic || text.GetFontStyle() == FontStyle::BoldAndItalic;
    const bool wrap = text.HorizontalOverflow() == HorizontalWrapMode::Wrap;
    DecodeUtf8(text.GetText(), _characters);

    // Lays the text out into _lines at a font size.
    auto measure = [&](int fontSize, float& lineHeight) {
        // Rounded to whole pixels, as fonts open at integer sizes, and kept at 1 or more: size 14
        // at scale 1.25 is 17.5, so 18.
        const int pixelSize =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
        Layout(pixelSize, bold, italic, boxWidth, wrap);
        lineHeight = static_cast<float>(TTF_FontLineSkip(Font(pixelSize, bold, italic))) * text.LineSpacing();
        return pixelSize;
    };
    TextBlock block;
    // This result stands when best fit is off, or when its maximum size is below its minimum.
    block.PixelSize = measure(text.FontSize(), block.LineHeight);
    if (text.ResizeTextForBestFit()) {
        // Tries sizes from the largest down and stops at the first that fits. If none does, the
        // minimum size's layout remains. _lines and PixelSize come from the same pass either way.
        for (int size = text.ResizeTextMaxSize(); size >= text.ResizeTextMinSize(); --size) {
            block.PixelSize = measure(size, block.LineHeight);
            const bool fitsHeight = block.LineHeight * static_cast<float>(_lines.size()) <= boxHeight;
            // Width is tested even when wrapping, because a single long word can still overrun the
            // box.
            const bool fitsWidth = std::all_of(_lines.begin(), _lines.end(), [&](const Line& line) {
                return static_cast<float>(line.Width) <= boxWidth;
            });
            if (fitsHeight && fitsWidth) {
                break;
            }
        }
    }
    block.Lines = _lines.size();
    if (text.VerticalOverflow() == VerticalWrapMode::Truncate && block.LineHeight > 0.0f) {
        // The 0.01 absorbs rounding error: a 59.99 box with lines of 20 gives 2.9995, which would
        // otherwise floor to 2 instead of 3. A box lower than one line still keeps one.
        const auto fit =
            static_cast<std::size_t>(std::max(1.0f, std::floor(boxHeight / block.LineHeight + 0.01f)));
        if (_lines.size() > fit) {
            _lines.resize(fit);
        }
    }
    block.DrawnLines = _lines.size();
    for (const Line& line : _lines) {
        block.WidestLine = std::max(block.WidestLine, static_cast<float>(line.Width));
    }
    return block;
}

void TextRenderer::Draw(const Text& text, const Affine2D& localToScreen, const Rect& localRect, Color color) {
    if (text.GetText().empty()) {
        return;
    }
    // Scale is the length of the mapped x unit and serves both axes. Only it and the mapped corner
    // are used from the transform, so glyphs are drawn upright whatever its rotation.
    const Vector2 unit = localToScreen.ApplyVector({1.0f, 0.0f});
    const float scale = std::sqrt(unit.x * unit.x + unit.y * unit.y);
    if (scale <= 0.0f) {
        return;
    }
    const bool bold =
        text.GetFontStyle() == FontStyle::Bold || text.GetFontStyle() == FontStyle::BoldAndItalic;
    const bool italic =
        text.GetFontStyle() == FontStyle::Italic || text.GetFontStyle() == FontStyle::BoldAndItalic;
    const float boxWidth = localRect.width * scale;
    const float boxHeight = localRect.height * scale;
    const TextBlock block = LayOut(text, scale, boxWidth, boxHeight);
    const std::vector<Line>& lines = _lines;
    const int pixelSize = block.PixelSize;
    const float lineHeight = block.LineHeight;
    const Vector2 anchor = TextAnchorFraction(text.Alignment());
    // The box's top-left corner on screen (y down): local rect's top is yMax.
    const Vector2 topLeft = localToScreen.Apply({localRect.x, localRect.y + localRect.height});
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // An anchor.y of 1 puts the block at the top, 0 at the bottom. At 0.5, a 40-pixel block in a
    // 100-pixel box starts 30 down; a block taller than the box overhangs it.
    float y = topLeft.y + (boxHeight - blockHeight) * (1.0f - anchor.y);
    // Clamped first, because a value outside 0 to 1 would not fit in a Uint8; 0.5 becomes 128.
    const Uint8 r = static_cast<Uint8>(std::lround(std::clamp(color.r, 0.0f, 1.0f) * 255.0f));
    const Uint8 g = static_cast<Uint8>(std::lround(std::clamp(color.g, 0.0f, 1.0f) * 255.0f));
    const Uint8 b = static_cast<Uint8>(std::lround(std::clamp(color.b, 0.0f, 1.0f) * 255.0f));
    const Uint8 a = static_cast<Uint8>(std::lround(std::clamp(color.a, 0.0f, 1.0f) * 255.0f));
    for (const Line& line : lines) {
        // Each line is aligned by its own width, so centred lines start at different x.
        float x = topLeft.x + (boxWidth - static_cast<float>(line.Width)) * anchor.x;
        for (std::size_t i = line.Begin; i < line.End; ++i) {
            const char32_t character = _characters[i];
            const Glyph& glyph = GetGlyph(character, pixelSize, bold, italic);
            if (glyph.Texture != nullptr) {
                // The texture is shared by all texts of this size and style, so the tint of an
                // earlier draw must be replaced before each copy.
                SDL_SetTextureColorMod(glyph.Texture, r, g, b);
                SDL_SetTextureAlphaMod(glyph.Texture, a);
                const SDL_FRect dest{x, y, static_cast<float>(glyph.Width), static_cast<float>(glyph.Height)};
                SDL_RenderCopyF(_renderer, glyph.Texture, nullptr, &dest);
            }
            // Moves on even when there is no texture, keeping the spacing that Measure counted.
            x += static_cast<float>(glyph.Advance);
        }
        y += lineHeight;
    }
}
