// The one walk over a canvas tree that drawing, hit testing and the per-frame placement share: each element
// is placed inside its parent's rectangle on the way down, with its screen transform and canvas group state
// worked out incrementally, so a whole walk costs one step per element and allocates nothing. Visitors must
// not change the hierarchy.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/math/affine2d.h"
#include "platform/engine/math/rect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

#include <cstddef>

struct CanvasNode {
    GameObject& Object;
    const RectTransform& Element;
    Graphic* Target; // the element's graphic, if it has one (enabled or not)
    const Affine2D& LocalToScreen;
    const ::Rect& LocalRect;
    const CanvasGroupState& Group;
};

enum class CanvasWalkOrder {
    BackToFront, // drawing: an element, then its children in sibling order
    FrontToBack, // hit testing: children last sibling first, then the element
    // Placement only: every active element below a root canvas, other layers and hidden canvases included.
    Everything,
};

class CanvasWalker {
public:
    // Walks the layer of `canvas` from the canvas object down.
    template <class Visit> static void Walk(const Canvas& canvas, CanvasWalkOrder order, Visit&& visit) {
        const RectTransform* rect = canvas.GetComponent<RectTransform>();
        if (!rect) {
            return;
        }
        rect->Refresh();
        const Affine2D toScreen = canvas.GetTransform().LocalToWorld();
        const Transform* parent = canvas.GetTransform().Parent();
        const CanvasGroupState above =
            parent ? CanvasGroup::Resolve(parent->GetGameObject()) : CanvasGroupState{};
        Node(*rect, toScreen, rect->_rect, above, order, visit);
    }

private:
    template <class Visit>
    static void Node(const RectTransform& rect, const Affine2D& toScreen, const Rect& localRect,
                     const CanvasGroupState& above, CanvasWalkOrder order, Visit& visit) {
        const CanvasGroup* group = rect.LinkedGroup();
        const CanvasGroupState state = group && group->IsActiveAndEnabled() ? group->ApplyTo(above) : above;
        GameObject& object = rect.GetGameObject();
        const CanvasNode node{object, rect, rect.LinkedGraphic(), toScreen, localRect, state};
        if (order != CanvasWalkOrder::FrontToBack) {
            visit(node);
        }
        const std::vector<Transform*>& children = object.GetTransform().Children();
        const std::size_t count = children.size();
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t index = order == CanvasWalkOrder::FrontToBack ? count - 1 - k : k;
            Transform& child = *children[index];
            GameObject& childObject = child.GetGameObject();
            if (!childObject.ActiveSelf()) {
                continue;
            }
            const RectTransform* childRect = childObject.GetComponent<RectTransform>();
            if (!childRect) {
                continue;
            }
            if (order != CanvasWalkOrder::Everything) {
                const Canvas* canvas = childRect->LinkedCanvas();
                if (canvas && (canvas->OverrideSorting() || !canvas->IsEnabled())) {
                    continue; // a layer of its own, or hidden with its canvas
                }
            }
            const Rect& childLocal = childRect->Place(localRect);
            Node(*childRect, toScreen * child.LocalToParent(), childLocal, state, order, visit);
        }
        if (order == CanvasWalkOrder::FrontToBack) {
            visit(node);
        }
    }
};
