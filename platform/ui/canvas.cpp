// Canvas scaling, the list of live canvases, layer order and the per-frame layout and placement pass.
#include "platform/ui/canvas.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Tracks the enabled canvases, sizes root canvases to the screen and gives renderers the graphics
// in draw order. Setters and enabling only mark the registry dirty; ForceUpdateCanvases, run by a
// frame hook or on demand, then rebuilds layouts, refreshes the root lists and walks each root. A
// separate generation counter tells pointer code when hit results may have changed. The registry
// holds plain pointers, so a canvas must leave its lists when disabled.
struct CanvasRegistry {
    std::vector<Canvas*> canvases; // enabled ones, in the order they were enabled
    // The root canvases as of the last placement, and those of them that hang under another object.
    std::vector<Canvas*> roots;
    std::vector<Canvas*> hungRoots;
    bool dirty = true;
    int screenWidth = 0;
    int screenHeight = 0;
    std::uint64_t hitTestGeneration = 0;
    // Alive while the frame hook sits in a live engine.
    std::weak_ptr<const bool> hook;
    const Engine* engine = nullptr;
};

CanvasRegistry& Registry() {
    static CanvasRegistry registry;
    return registry;
}

// The hook's closure owns the token and the registry only watches it. When the engine drops the
// hook, the token expires and the next canvas enabled installs a new one; a different current
// engine has the same effect.
void EnsureFrameHook() {
    CanvasRegistry& registry = Registry();
    Engine& engine = Engine::Current();
    if (!registry.hook.expired() && registry.engine == &engine) {
        return;
    }
    auto token = std::make_shared<const bool>(true);
    registry.hook = token;
    registry.engine = &engine;
    engine.AddFrameHook(FramePhase::AfterUpdate, [token] { Canvas::ForceUpdateCanvases(); });
}

// The active scene ranks 0, the project scene 2 and others 1, so project canvases sort over the
// rest at equal sorting order. Without an engine every scene ranks 1.
int SceneRank(const Scene& scene) {
    Engine* engine = Engine::TryCurrent();
    if (engine && &scene == engine->ActiveScene()) {
        return 0;
    }
    return engine && &scene == &engine->ProjectScene() ? 2 : 1;
}

int Depth(const Transform* t) {
    int depth = 0;
    for (; t->Parent(); t = t->Parent()) {
        ++depth;
    }
    return depth;
}

// Hierarchy order: an ancestor before its descendants, earlier siblings (and their subtrees) before later
// ones.
bool HierarchyBefore(const Transform& a, const Transform& b) {
    const int rankA = SceneRank(a.GetGameObject().GetScene());
    const int rankB = SceneRank(b.GetGameObject().GetScene());
    // Two different scenes of the same rank compare as equal, false both ways, so their canvases
    // keep the order they were enabled in.
    if (rankA != rankB || &a.GetGameObject().GetScene() != &b.GetGameObject().GetScene()) {
        return rankA < rankB;
    }
    const Transform* x = &a;
    const Transform* y = &b;
    const int depthA = Depth(x);
    const int depthB = Depth(y);
    // Lifts the deeper one to the other's level: with depths 3 and 1, x climbs two parents and y
    // stays.
    for (int d = depthA; d > depthB; --d) {
        x = x->Parent();
    }
    for (int d = depthB; d > depthA; --d) {
        y = y->Parent();
    }
    // Meeting here means one is the other's ancestor, or both are the same object. The shallower
    // goes first, and an object is not before itself.
    if (x == y) {
        return depthA < depthB;
    }
    // Climbs in step until both are siblings. Two top-level objects both have a null parent, so
    // the loop ends there at the latest.
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    return x->GetSiblingIndex() < y->GetSiblingIndex();
}

bool LayerBefore(const Canvas* a, const Canvas* b) {
    if (a->SortingOrder() != b->SortingOrder()) {
        return a->SortingOrder() < b->SortingOrder();
    }
    return HierarchyBefore(a->GetTransform(), b->GetTransform());
}

} // namespace

void Canvas::SetSortingOrder(int order) {
    if (_sortingOrder != order) {
        _sortingOrder = order;
        // The order moves no element, so the hit-test generation changes without a new layout and
        // placement pass.
        HitAreasChanged();
    }
}

void Canvas::SetOverrideSorting(bool override) {
    if (_overrideSorting != override) {
        _overrideSorting = override;
        SetDirty();
    }
}

// The setters mark the canvases only on a change: the HUD fits its canvas to the screen every frame.
void Canvas::SetScaleMode(CanvasScaleMode mode) {
    if (_scaleMode != mode) {
        _scaleMode = mode;
        SetDirty();
    }
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) {
        throw std::invalid_argument("Canvas::SetReferenceResolution on \"" + GetGameObject().Name() +
                                    "\": both sides must be positive, got " + std::to_string(resolution.x) +
                                    "x" + std::to_string(resolution.y));
    }
    if (_referenceResolution != resolution) {
        _referenceResolution = resolution;
        SetDirty();
    }
}

void Canvas::SetMatchWidthOrHeight(float match) {
    // NaN becomes 0. Stored as it is, it would never equal itself and each call would mark the
    // canvases dirty.
    const float clamped = std::isnan(match) ? 0.0f : Mathf::Clamp01(match);
    if (_matchWidthOrHeight != clamped) {
        _matchWidthOrHeight = clamped;
        SetDirty();
    }
}

void Canvas::SetScaleFactor(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        throw std::invalid_argument("Canvas::SetScaleFactor on \"" + GetGameObject().Name() +
                                    "\": the factor must be positive, got " + std::to_string(factor));
    }
    if (_scaleFactor != factor) {
        _scaleFactor = factor;
        SetDirty();
    }
}

// Blending the logarithms keeps a 2x wider screen and a 2x narrower one equally far from 1.
float Canvas::ScaleFactor() const {
    // The scale settings of a canvas inside another are not used; the outermost one decides for
    // the whole tree.
    const Canvas& root = RootCanvas();
    if (root._scaleMode == CanvasScaleMode::ConstantPixelSize) {
        return root._scaleFactor;
    }
    // On a 3840x1080 screen with a 1920x1080 reference the logarithms are 1 and 0. A match of 0
    // gives factor 2, a match of 1 gives 1, and 0.5 gives 2^0.5, about 1.41.
    const float logWidth = std::log2(static_cast<float>(Screen::Width()) / root._referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::Height()) / root._referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, root._matchWidthOrHeight));
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    // Climbs to the very top instead of stopping at the first canvas found, so the outermost one
    // wins.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (const Canvas* canvas = t->GetGameObject().GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return *root;
}

int Canvas::LayerSortingOrder() const {
    if (IsLayer()) {
        return _sortingOrder;
    }
    // A canvas that is no layer has another canvas above it, and the topmost of those is a root
    // and so a layer. The nearest layer on the way up gives the order.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        const Canvas* canvas = t->GetGameObject().GetComponent<Canvas>();
        if (canvas && canvas->IsLayer()) {
            return canvas->_sortingOrder;
        }
    }
    return _sortingOrder;
}

// Sets only what changed, so a settled canvas leaves the cached world placements below it alone. A new
// rectangle (the screen resized, the scale changed) moves what hangs from it.
void Canvas::PlaceRoot(const RectTransform& rect) const {
    const float scale = ScaleFactor();
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // A 1920x1080 screen at scale 2 makes 960x540 canvas units. With the pivot at (0.5, 0.5) the
    // rectangle starts at (-480, -270) and the Transform sits at pixel (960, 540).
    const Vector2 size = screen / scale;
    const Vector2 pivot = rect.Pivot();
    const Rect placed(-Vector3::Scale(size, pivot).XY(), size);
    if (rect._rect != placed) {
        rect._rect = placed;
        SetDirty();
    }
    Transform& transform = GetTransform();
    const Vector2 position = Vector3::Scale(screen, pivot).XY();
    Vector3 localScale{scale, scale, 1.0f};
    if (const Transform* parent = transform.Parent()) {
        // Overlay canvases ignore whatever they hang under.
        const Vector3 parentScale = parent->LossyScale();
        const Vector3 world{position.x, position.y, transform.Position().z};
        if (transform.Position() != world) {
            transform.SetPosition(world);
        }
        if (transform.RotationZ() != 0.0f) {
            transform.SetRotationZ(0.0f);
        }
        // Divides out the parent's scale so the canvas ends up at the wanted one: scale 1 under a
        // parent scaled 2 needs a local 0.5. An axis with parent scale 0 cannot be divided and
        // takes the plain scale.
        localScale = {parentScale.x != 0.0f ? scale / parentScale.x : scale,
                      parentScale.y != 0.0f ? scale / parentScale.y : scale, 1.0f};
    } else {
        const Vector3 local{position.x, position.y, transform.LocalPosition().z};
        if (transform.LocalPosition() != local) {
            transform.SetLocalPosition(local);
        }
        if (transform.LocalRotationZ() != 0.0f) {
            transform.SetLocalRotationZ(0.0f);
        }
    }
    if (transform.LocalScale() != localScale) {
        transform.SetLocalScale(localScale);
    }
}

void Canvas::Awake() {
    RectTransform::Require(GetGameObject());
}

void Canvas::OnEnable() {
    Registry().canvases.push_back(this);
    EnsureFrameHook();
    SetDirty();
}

void Canvas::OnDisable() {
    CanvasRegistry& registry = Registry();
    // All three lists are cleaned at once, because the hung roots are visited before the lists are
    // next rebuilt and would otherwise be followed through a stale pointer.
    std::erase(registry.canvases, this);
    std::erase(registry.roots, this);
    std::erase(registry.hungRoots, this);
    SetDirty();
}

void Canvas::SetDirty() {
    Registry().dirty = true;
}

std::uint64_t Canvas::HitTestGeneration() {
    return Registry().hitTestGeneration;
}

void Canvas::HitAreasChanged() {
    ++Registry().hitTestGeneration;
}

// Most frames change nothing on screen but a text or a colour: the layouts and the walk over every element
// are then skipped. Root canvases hung under another object follow it every frame, as that object may move.
void Canvas::ForceUpdateCanvases() {
    CanvasRegistry& registry = Registry();
    // The stored size starts at 0x0, so the first pass on a real screen counts as a resize.
    if (registry.screenWidth != Screen::Width() || registry.screenHeight != Screen::Height()) {
        registry.screenWidth = Screen::Width();
        registry.screenHeight = Screen::Height();
        registry.dirty = true;
    }
    // Runs before the dirty check on purpose: if a root's rectangle changes, PlaceRoot marks the
    // canvases dirty and the full pass follows in this same call.
    for (std::size_t i = 0; i < registry.hungRoots.size(); ++i) {
        if (const RectTransform* rect = registry.hungRoots[i]->GetComponent<RectTransform>()) {
            registry.hungRoots[i]->PlaceRoot(*rect);
        }
    }
    if (!registry.dirty) {
        return;
    }
    LayoutGroup::RebuildAll();
    // Cleared after the layouts, so the marks they make are served by this pass. A mark made
    // later, during the walk, stays for the next one.
    registry.dirty = false;
    ++registry.hitTestGeneration;
    registry.roots.clear();
    registry.hungRoots.clear();
    // Only roots start a walk. A canvas inside another is reached through its root, even if it is
    // a layer of its own.
    for (Canvas* canvas : registry.canvases) {
        if (canvas->IsRootCanvas()) {
            registry.roots.push_back(canvas);
            if (canvas->GetTransform().Parent()) {
                registry.hungRoots.push_back(canvas);
            }
        }
    }
    for (std::size_t i = 0; i < registry.roots.size(); ++i) {
        // The visitor is empty because the walk is run for the placement it does on the way.
        CanvasWalker::Walk(*registry.roots[i], CanvasWalkOrder::Everything, [](const CanvasNode&) {});
    }
}

// Insertion sort: a handful of canvases, mostly in order already, and no allocation once out has grown.
void Canvas::GetLayers(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : Registry().canvases) {
        if (canvas->IsLayer()) {
            out.push_back(canvas);
        }
    }
    // Orders 0, 5, 3 become 0, 3, 5: the 5 shifts right and the 3 drops into the gap. The
    // comparison is strict, so canvases that tie are not swapped.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* canvas = out[i];
        std::size_t j = i;
        for (; j > 0 && LayerBefore(canvas, out[j - 1]); --j) {
            out[j] = out[j - 1];
        }
        out[j] = canvas;
    }
}

void Canvas::CollectDrawItems(std::vector<CanvasDrawItem>& out) const {
    CanvasWalker::Walk(*this, CanvasWalkOrder::BackToFront, [&](const CanvasNode& node) {
        // A node need not carry a graphic, so Target may be null.
        if (node.Target && node.Target->IsActiveAndEnabled()) {
            Color color = node.Target->GetColor();
            // Works on a copy, leaving the graphic's own colour alone: alpha 0.8 in a group of 0.5
            // is drawn at 0.4.
            color.a *= node.Group.Alpha;
            out.push_back({node.Target, this, node.LocalToScreen, node.LocalRect, color});
        }
    });
}

void Canvas::CollectDrawList(std::vector<CanvasDrawItem>& out) {
    // Placement comes first, as the items copy transforms and rectangles that must be current.
    ForceUpdateCanvases();
    out.clear();
    // One buffer shared by all calls, which keeps its capacity from frame to frame. Calls must
    // therefore not overlap.
    static std::vector<Canvas*> layers;
    GetLayers(layers);
    for (const Canvas* layer : layers) {
        layer->CollectDrawItems(out);
    }
}
