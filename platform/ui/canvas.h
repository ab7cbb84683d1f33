// A screen-space overlay canvas: the root of a tree of interface elements drawn over the field. A root
// canvas covers the screen and scales its content from a reference resolution; its sorting order decides
// which canvases lie on top. A canvas inside another is part of it unless it overrides sorting, in which case
// it is a layer of its own with its own order.
//
// Draw order, for a renderer: Canvas::CollectDrawList gives every visible graphic back to front — layers by
// sorting order (ties in hierarchy order, the active scene before the project scene), and within a layer the
// hierarchy depth first, parents under their children, earlier siblings under later ones. Hit testing walks
// the same order backwards.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/affine2d.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/rect.h"
#include "platform/engine/math/vector2.h"

#include <cstdint>
#include <vector>

class Canvas;
class Graphic;
class RectTransform;

enum class CanvasScaleMode {
    // Canvas units are pixels times the scale factor.
    ConstantPixelSize,
    // The reference resolution fits the screen, matching its width, its height or a blend of them.
    ScaleWithScreenSize,
};

// One graphic as the renderer draws it.
struct CanvasDrawItem {
    const Graphic* Target = nullptr;
    const Canvas* Layer = nullptr;
    // The graphic's own space to screen pixels (carries the canvas scale and any rotation or bounce).
    Affine2D LocalToScreen;
    // The graphic's rectangle in its own space.
    Rect LocalRect;
    // The graphic's colour with the alpha of its canvas groups multiplied in.
    Color EffectiveColor;
};

class Canvas : public Component {
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool override);

    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode);
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    // Throws std::invalid_argument unless both sides are positive.
    void SetReferenceResolution(Vector2 resolution);
    // 0 matches the width, 1 the height; clamped to [0, 1].
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    // Screen pixels per canvas unit: the root canvas's, from the screen size in ScaleWithScreenSize mode.
    float ScaleFactor() const;
    // The factor of ConstantPixelSize mode; throws std::invalid_argument unless positive.
    void SetScaleFactor(float factor);

    bool IsRootCanvas() const;
    const Canvas& RootCanvas() const;
    // A root canvas or one that overrides sorting: drawn and hit as a layer of its own.
    bool IsLayer() const { return _overrideSorting || IsRootCanvas(); }
    // The order of the layer this canvas belongs to.
    int LayerSortingOrder() const;

    // Appends this layer's visible graphics back to front. Call on a layer (IsLayer).
    void CollectDrawItems(std::vector<CanvasDrawItem>& out) const;

    // Lays out every active layout group, and places every element of every canvas if anything that moves
    // an element changed since the last placement (SetDirty). Runs each frame step before the late updates;
    // the event system runs it before hit testing, the renderer before drawing.
    static void ForceUpdateCanvases();
    // Something that moves elements changed: an element's anchors, pivot, position or size, a layout's
    // setting or result, an element shown, hidden, added or moved in the hierarchy, a canvas's scale. The
    // screen's size is checked by the placement itself.
    static void SetDirty();
    // Changes whenever what lies under a screen point may have changed: a placement that had work to do, a
    // graphic or canvas group switched on or off, a raycast switch, a layer's order. A pointer that rests
    // needs no new hit test while it stays the same.
    static std::uint64_t HitTestGeneration();
    static void HitAreasChanged();
    // The active layers, back to front.
    static void GetLayers(std::vector<Canvas*>& out);
    // Every visible graphic on screen, back to front, after ForceUpdateCanvases.
    static void CollectDrawList(std::vector<CanvasDrawItem>& out);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;

    // A root canvas covers the screen: its rectangle is the screen in canvas units and its Transform sits
    // at the pivot's screen point with the scale factor.
    void PlaceRoot(const RectTransform& rect) const;

    int _sortingOrder = 0;
    bool _overrideSorting = false;
    CanvasScaleMode _scaleMode = CanvasScaleMode::ConstantPixelSize;
    Vector2 _referenceResolution{1920.0f, 1080.0f};
    float _matchWidthOrHeight = 0.0f;
    float _scaleFactor = 1.0f;
};
