// A caption: UTF-8 text with its font size, style and alignment. Shaping and drawing belong to the renderer
// (DejaVu Sans through the text backend); this only holds what it needs.
#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

#include <string>

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Lines longer than the rectangle break at spaces, or run past it.
enum class HorizontalWrapMode { Wrap, Overflow };
// Lines below the rectangle are cut off, or drawn past it.
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // Pixels at a canvas scale of 1; at least 1.
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size < 1 ? 1 : size; }
    FontStyle GetFontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style) { _fontStyle = style; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    // Multiple of the font's line height.
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }
    HorizontalWrapMode HorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { _horizontalOverflow = mode; }
    VerticalWrapMode VerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) { _verticalOverflow = mode; }

    // Best fit: the renderer picks the largest size in [min, max] at which the text fits the rectangle
    // (localised strings differ in length).
    bool ResizeTextForBestFit() const { return _bestFit; }
    void SetResizeTextForBestFit(bool bestFit) { _bestFit = bestFit; }
    int ResizeTextMinSize() const { return _bestFitMin; }
    int ResizeTextMaxSize() const { return _bestFitMax; }
    // Throws std::invalid_argument unless 1 <= min <= max.
    void SetResizeTextSizes(int minSize, int maxSize);

private:
    std::string _text;
    int _fontSize = 14;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    float _lineSpacing = 1.0f;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    bool _bestFit = false;
    int _bestFitMin = 10;
    int _bestFitMax = 40;
};
