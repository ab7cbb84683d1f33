// Overflowing texts, overlapping pressable widgets and widgets outside the safe area.
#include "autoplay/layout_check.h"

#include "platform/backends/sdl/text_renderer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/snapping_scroll_list.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Half a pixel of rounding is no fault.
constexpr float Tolerance = 0.5f;

// ToString puts these words in the middle of its line, so each reads as a phrase without capital
// or full stop.
const char* KindName(LayoutFinding::Kind kind) {
    switch (kind) {
    case LayoutFinding::Kind::TextOverflow:
        return "text overflows its box";
    case LayoutFinding::Kind::ButtonsOverlap:
        return "buttons overlap";
    case LayoutFinding::Kind::OutsideSafeArea:
        return "outside the safe area";
    }
    // Reached only by a value outside the enumerators; it also gives every path a return.
    return "layout fault";
}

// Rounds to whole pixels, so a reported rectangle can look as if it just fits: an x of -0.6 prints
// as -1, one of 100.4 as 100. The checks themselves compare the exact values.
std::string Describe(const Rect& rect) {
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", rect.x, rect.y, rect.width, rect.height);
}

// A backdrop (the layer under a popup or the tower menu that closes it when pressed beside the panel) covers
// the whole safe area on purpose: it lies under every other button, and may reach past the safe area.
bool IsBackdrop(const Rect& rect) {
    const Rect safe = Screen::SafeArea();
    // All four edges must reach the safe area's edges, give or take the tolerance. With a safe
    // area of 1920x1080 at 0,0, a rectangle at -10,-10 of 1940x1100 is a backdrop, while one
    // starting at x = 1 is not, since 1 is more than 0.5.
    return rect.x <= safe.x + Tolerance && rect.y <= safe.y + Tolerance &&
           rect.x + rect.width >= safe.x + safe.width - Tolerance &&
           rect.y + rect.height >= safe.y + safe.height - Tolerance;
}

// Each edge is judged alone and may stick out by the tolerance.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - Tolerance && inner.y >= outer.y - Tolerance &&
           inner.x + inner.width <= outer.x + outer.width + Tolerance &&
           inner.y + inner.height <= outer.y + outer.height + Tolerance;
}

// The shared length of two spans on one axis, negative when there is a gap. Spans 0..100 and
// 90..150 give 100 - 90 = 10; spans 0..100 and 120..150 give 100 - 120 = -20.
float OverlapLength(float aMin, float aSize, float bMin, float bSize) {
    return std::min(aMin + aSize, bMin + bSize) - std::max(aMin, bMin);
}

// Climbs from the object to the top of its tree. The object itself is the first step, so root
// counts as under itself.
bool IsUnder(const GameObject& root, const GameObject& object) {
    for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        if (&at->GetGameObject() == &root) {
            return true;
        }
    }
    return false;
}

// The panels of a snapping list run past the screen's edges on purpose: the player drags each one into the
// middle to use it.
bool InScrollingList(const GameObject& object) {
    // The climb starts at the parent, so a list is not taken as lying in itself. The nearest list
    // above decides: an object in the list but outside its content, or in a list without content,
    // gets the ordinary safe-area check.
    for (const Transform* at = object.GetTransform().Parent(); at; at = at->Parent()) {
        if (const auto* list = at->GetGameObject().GetComponent<SnappingScrollList>()) {
            const RectTransform* content = list->Content();
            return content && IsUnder(content->GetGameObject(), object);
        }
    }
    return false;
}

} // namespace

// The order is path, fault, detail, as in "Menu/Play: buttons overlap: ...".
std::string LayoutFinding::ToString() const {
    return fmt::format("{}: {}: {}", Path, KindName(Problem), Detail);
}

std::vector<VisibleText> VisibleTexts(const GameObject& root) {
    // The layer root draws in (a canvas above it), and the layers of its own below it.
    std::vector<const Canvas*> layers;
    // Canvases that are not layers are passed over until the first layer above, and the climb ends
    // there.
    for (const Canvas* canvas = root.GetComponentInParent<Canvas>(); canvas;) {
        if (canvas->IsLayer()) {
            layers.push_back(canvas);
            break;
        }
        // The search goes on from the parent, as starting at the canvas's own object could meet
        // the same canvas again.
        const Transform* parent = canvas->GetTransform().Parent();
        canvas = parent ? parent->GetGameObject().GetComponentInParent<Canvas>() : nullptr;
    }
    std::vector<Canvas*> below;
    root.GetComponentsInChildren<Canvas>(below);
    for (const Canvas* canvas : below) {
        // A layer may turn up in both walks; without the search its texts would be listed twice.
        if (canvas->IsLayer() && std::find(layers.begin(), layers.end(), canvas) == layers.end()) {
            layers.push_back(canvas);
        }
    }
    std::vector<CanvasDrawItem> items;
    for (const Canvas* layer : layers) {
        if (layer->IsActiveAndEnabled()) {
            layer->CollectDrawItems(items);
        }
    }
    std::vector<VisibleText> texts;
    for (const CanvasDrawItem& item : items) {
        // Items of other kinds give null here. The test against root is needed because the layer
        // above root also draws objects beside root.
        const auto* text = dynamic_cast<const Text*>(item.Target);
        if (!text || text->GetText().empty() || !IsUnder(root, text->GetGameObject())) {
            continue;
        }
        // The length of a transformed unit step along x is the scale, and it holds for turned
        // texts too: a step that becomes (0, 2) gives 2.
        const Vector2 unit = item.LocalToScreen.ApplyVector({1.0f, 0.0f});
        const float scale = std::sqrt(unit.x * unit.x + unit.y * unit.y);
        if (scale > 0.0f) { // scaled to nothing is not on screen
            texts.push_back({text, scale, item.LocalRect});
        }
    }
    return texts;
}

// Builds the path from the object upwards, putting each parent's name in front: "C", then "B/C",
// then "A/B/C" when A is root. For root itself the loop does not run and its own name is returned.
std::string LayoutPath(const GameObject& root, const GameObject& object) {
    std::string path = object.Name();
    for (const Transform* parent = object.GetTransform().Parent(); parent && &object != &root;
         parent = parent->Parent()) {
        path = parent->GetGameObject().Name() + "/" + path;
        if (&parent->GetGameObject() == &root) {
            break;
        }
    }
    return path;
}

LayoutCheck::LayoutCheck(const std::string& fontFolder) {
    // Glyphs are measured through a renderer of their own; a tiny software one draws nowhere.
    _surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    // A failed surface leaves the renderer null as well, so the one test below covers both
    // failures.
    _renderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
    if (!_renderer) {
        SDL_FreeSurface(_surface);
        throw std::runtime_error(
            fmt::format("layout check: no software renderer to measure text: {}", SDL_GetError()));
    }
    try {
        _text = std::make_unique<TextRenderer>(_renderer, fontFolder);
    } catch (...) {
        // The destructor does not run when a constructor throws, so what was made so far is
        // released here, the renderer before the surface it draws on.
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
        throw;
    }
}

LayoutCheck::~LayoutCheck() {
    // The text renderer was built on _renderer, so it has to go first; left to the member's own
    // destruction, it would outlive the renderer.
    _text.reset();
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
}

std::string LayoutCheck::DefaultFontFolder() {
    return TextRenderer::DefaultFontFolder().string();
}

std::vector<LayoutFinding> LayoutCheck::Check(const GameObject& root) {
    // Both checks read positions and sizes straight from the canvases, so these are brought up to
    // date first.
    Canvas::ForceUpdateCanvases();
    std::vector<LayoutFinding> findings;
    CheckTexts(root, findings);
    CheckWidgets(root, findings);
    return findings;
}

void LayoutCheck::CheckTexts(const GameObject& root, std::vector<LayoutFinding>& out) {
    for (const VisibleText& visible : VisibleTexts(root)) {
        const Text* text = visible.Target;
        // The box in screen pixels: 200 canvas units at a scale of 1.5 are 300 pixels.
        const float width = visible.LocalRect.width * visible.Scale;
        const float height = visible.LocalRect.height * visible.Scale;
        const TextBlock block = _text->LayOut(*text, visible.Scale, width, height);
        // The renderer always draws a first line; every line past the box is cut off or drawn outside it.
        const std::size_t room =
            block.LineHeight > 0.0f
                ? static_cast<std::size_t>(std::max(1.0f, std::floor(height / block.LineHeight + 0.01f)))
                : block.Lines;
        const bool tooWide = block.WidestLine > width + Tolerance;
        // With a box 50 high and lines of 24, the room is 2 lines, so a third is a finding. A box
        // 10 high still has room for 1, and the added 0.01 lets a ratio of 1.995 count as 2.
        const bool tooTall = block.Lines > room;
        if (tooWide || tooTall) {
            out.push_back({LayoutFinding::Kind::TextOverflow, LayoutPath(root, text->GetGameObject()),
                           fmt::format("\"{}\" at {} px needs {:.0f}x{:.0f} in a box of {:.0f}x{:.0f}",
                                       text->GetText(), block.PixelSize, block.WidestLine,
                                       block.LineHeight * static_cast<float>(block.Lines), width, height)});
        }
    }
}

// First gathers the widgets that can be pressed now, with their screen rectangles, then tests each
// against the safe area and against the widgets after it.
void LayoutCheck::CheckWidgets(const GameObject& root, std::vector<LayoutFinding>& out) const {
    std::vector<Selectable*> all;
    root.GetComponentsInChildren<Selectable>(all);
    struct Widget {
        const Selectable* Target;
        Rect Area;
    };
    std::vector<Widget> widgets;
    for (const Selectable* selectable : all) {
        if (!selectable->IsActiveAndEnabled() || !selectable->IsInteractable()) {
            continue;
        }
        const RectTransform* rect = selectable->GetComponent<RectTransform>();
        if (!rect) {
            continue;
        }
        const Rect area = rect->ScreenRect();
        // An empty rectangle cannot be pressed, and a backdrop would be reported as overlapping
        // every button above it.
        if (area.width <= 0.0f || area.height <= 0.0f || IsBackdrop(area)) {
            continue;
        }
        widgets.push_back({selectable, area});
    }
    const Rect safe = Screen::SafeArea();
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const Widget& a = widgets[i];
        // Panels of a list are excused from this test only; they still take part in the overlap
        // test below.
        if (!Inside(a.Area, safe) && !InScrollingList(a.Target->GetGameObject())) {
            out.push_back(
                {LayoutFinding::Kind::OutsideSafeArea, LayoutPath(root, a.Target->GetGameObject()),
                 fmt::format("{} reaches past the safe area {}", Describe(a.Area), Describe(safe))});
        }
        // Starting after i meets each pair once, so an overlap gives one finding, filed under the
        // earlier widget with the other named in the detail.
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            const Widget& b = widgets[j];
            // Both axes must overlap by more than one pixel, half a pixel for each widget's edge.
            // Buttons at 0..100 and 99.5..200 share 0.5 and pass as neighbours.
            if (OverlapLength(a.Area.x, a.Area.width, b.Area.x, b.Area.width) > Tolerance * 2.0f &&
                OverlapLength(a.Area.y, a.Area.height, b.Area.y, b.Area.height) > Tolerance * 2.0f) {
                out.push_back({LayoutFinding::Kind::ButtonsOverlap,
                               LayoutPath(root, a.Target->GetGameObject()),
                               fmt::format("{} overlaps {} {}", Describe(a.Area),
                                           LayoutPath(root, b.Target->GetGameObject()), Describe(b.Area))});
            }
        }
    }
}
