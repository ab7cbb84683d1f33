// Canvas group state and how groups combine down the tree.
#include "platform/ui/canvas_group.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/ui/canvas.h"

#include <cmath>

// Holds the alpha and input switches of a branch and combines them with the groups above. ApplyTo
// does one step for a walk going down, while Resolve climbs from an object and starts from
// nothing. Changes to the raycast switch, the ignore flag or the enabled state report to
// Canvas::HitAreasChanged; alpha changes do not. NaN becomes 0, as it would otherwise spread
// through every product below.
void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::isnan(alpha) ? 0.0f : Mathf::Clamp01(alpha);
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    if (_blocksRaycasts != blocks) {
        _blocksRaycasts = blocks;
        Canvas::HitAreasChanged();
    }
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    if (_ignoreParentGroups != ignore) {
        _ignoreParentGroups = ignore;
        Canvas::HitAreasChanged();
    }
}

void CanvasGroup::OnEnable() {
    Canvas::HitAreasChanged();
}

void CanvasGroup::OnDisable() {
    Canvas::HitAreasChanged();
}

CanvasGroupState CanvasGroup::ApplyTo(const CanvasGroupState& above) const {
    if (_ignoreParentGroups) {
        return {_alpha, _interactable, _blocksRaycasts};
    }
    return {above.Alpha * _alpha, above.Interactable && _interactable,
            above.BlocksRaycasts && _blocksRaycasts};
}

CanvasGroupState CanvasGroup::Resolve(const GameObject& object) {
    CanvasGroupState state;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, its ignore flag included, so the climb goes on past
        // it.
        if (!group || !group->IsActiveAndEnabled()) {
            continue;
        }
        state.Alpha *= group->_alpha;
        state.Interactable = state.Interactable && group->_interactable;
        state.BlocksRaycasts = state.BlocksRaycasts && group->_blocksRaycasts;
        // Tested after merging, so an ignoring group of 0.5 under a parent of 0.2 gives 0.5, as in
        // ApplyTo.
        if (group->_ignoreParentGroups) {
            break;
        }
    }
    return state;
}
