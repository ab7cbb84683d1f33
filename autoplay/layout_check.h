// The layout check of one screen: every visible text whose words do not fit its box (laid out by the same
// text layout the window draws with), every two pressable buttons that overlap, and every pressable widget
// outside the screen's safe area (but the panels of a snapping list, which are dragged in to be used), each
// reported with the object's path. Tests open screens at several
// sizes and languages and run it over their canvases.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/rect.h"

class GameObject;
class Text;
class TextRenderer;
struct SDL_Renderer;
struct SDL_Surface;

struct LayoutFinding {
    enum class Kind { TextOverflow, ButtonsOverlap, OutsideSafeArea };
    Kind Problem = Kind::TextOverflow;
    std::string Path; // from the checked root, "PopupCanvas/Popups/WinMenu/..."
    std::string Detail;

    std::string ToString() const;
};

class LayoutCheck {
public:
    // Lays texts out with DejaVu Sans from the given folder (the window's); throws std::runtime_error when
    // the font or the software renderer that measures glyphs cannot be made.
    explicit LayoutCheck(const std::string& fontFolder = DefaultFontFolder());
    ~LayoutCheck();
    LayoutCheck(const LayoutCheck&) = delete;
    LayoutCheck& operator=(const LayoutCheck&) = delete;

    // Places every canvas, then checks every active canvas layer at or under root on the current screen.
    std::vector<LayoutFinding> Check(const GameObject& root);

    static std::string DefaultFontFolder();

private:
    void CheckTexts(const GameObject& root, std::vector<LayoutFinding>& out);
    void CheckWidgets(const GameObject& root, std::vector<LayoutFinding>& out) const;

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<TextRenderer> _text;
};

// A text the window would draw: its screen pixels per canvas unit and its box in its own space.
struct VisibleText {
    const Text* Target = nullptr;
    float Scale = 0.0f;
    Rect LocalRect;
};
// Every non-empty text the window would draw at or under root (after the canvases are placed).
std::vector<VisibleText> VisibleTexts(const GameObject& root);

// The path of an object from root ("root/child/grandchild"); the object's own name when root is not above it.
std::string LayoutPath(const GameObject& root, const GameObject& object);
