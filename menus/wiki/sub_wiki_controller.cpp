// SubWikiController: collecting the panels the first time the list settles, then opening on the last.
#include "menus/wiki/sub_wiki_controller.h"

#include "menus/wiki/unit_info_button.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/snapping_scroll_list.h"

#include <stdexcept>

// Gathers the UnitInfoButton panels of a snapping list at the first panel-chosen event that finds
// any, then jumps to the last one. Configure must come before Awake, which subscribes to the list.
// UnitInfoButton later looks itself up in the gathered list to learn its panel index.
void SubWikiController::Configure(const Settings& settings) {
    if (!settings.Scroll) {
        throw std::invalid_argument("SubWikiController on \"" + GetGameObject().Name() +
                                    "\": the snapping list is needed");
    }
    _scroll = settings.Scroll;
}

void SubWikiController::Awake() {
    if (!_scroll) {
        throw std::logic_error("SubWikiController on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its list");
    }
    _scroll->onPanelChosen.AddListener([this](int index) { OnPanelChosen(index); });
}

void SubWikiController::OnPanelChosen(int) {
    // The gathering is done once; this also stops the jump below from starting it again if it
    // raises the event.
    if (!_unitInfos.empty()) {
        return;
    }
    const RectTransform* content = _scroll->Content();
    if (!content) {
        return;
    }
    for (Transform* panel : content->GetTransform().Children()) {
        if (UnitInfoButton* info = panel->GetGameObject().GetComponent<UnitInfoButton>()) {
            // Positions here serve as panel indexes, so each child of the content should carry a
            // UnitInfoButton; one without it would shift those after it.
            _unitInfos.push_back(info);
        }
    }
    // Nothing was gathered, so the next event tries again.
    if (_unitInfos.empty()) {
        return;
    }
    // Twelve panels give index 11.
    _scroll->JumpToPanel(static_cast<int>(_unitInfos.size()) - 1);
    _scroll->ApplyTransitionEffects();
}
