// Canvas group state and how groups combine down the tree.
#include "platform/ui/canvas_group.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"

#include <cmath>

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::isnan(alpha) ? 0.0f : Mathf::Clamp01(alpha);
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
        if (!group || !group->IsActiveAndEnabled()) {
            continue;
        }
        state.Alpha *= group->_alpha;
        state.Interactable = state.Interactable && group->_interactable;
        state.BlocksRaycasts = state.BlocksRaycasts && group->_blocksRaycasts;
        if (group->_ignoreParentGroups) {
            break;
        }
    }
    return state;
}
