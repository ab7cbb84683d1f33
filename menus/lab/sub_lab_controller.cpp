// SubLabController: opening on the first upgrade still to buy, and following the list's centre.
#include "menus/lab/sub_lab_controller.h"

#include "menus/lab/lab_buy_button.h"
#include "menus/lab/update_lab_button.h"
#include "progression/lab_updates_manager.h"
#include "progression/update_data.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/ui/snapping_scroll_list.h"

#include <stdexcept>

void SubLabController::Configure(const Settings& settings) {
    if (!settings.Scroll) {
        throw std::invalid_argument("SubLabController on \"" + GetGameObject().Name() +
                                    "\": the snapping list is needed");
    }
    _scroll = settings.Scroll;
}

void SubLabController::Inject(const Container& container) {
    _labUpdatesManager = &container.Resolve<LabUpdatesManager>();
}

void SubLabController::Awake() {
    if (!_scroll) {
        throw std::logic_error("SubLabController on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its list");
    }
    _scroll->onPanelChosen.AddListener([this](int index) { OnPanelChosen(index); });
}

// The page opens on the group's first upgrade still to buy, or on its last one when all are bought.
void SubLabController::Start() {
    _started = true;
    if (_updates.empty()) {
        return;
    }
    const int hash = _labUpdatesManager->GetFirstPossibleUpdate(_updates.front()->UpdateData().HashCode);
    for (std::size_t i = 0; i < _updates.size(); ++i) {
        if (_updates[i]->UpdateData().HashCode == hash) {
            _scroll->JumpToPanel(static_cast<int>(i));
            break;
        }
    }
    _scroll->ApplyTransitionEffects();
}

// Coming back to a page the player saw before: the list stands where it was left, so its centre card is the
// buy button's again.
void SubLabController::OnEnable() {
    if (_started && !_scroll->IsMoving()) {
        OnPanelChosen(_scroll->CurrentIndex());
    }
}

void SubLabController::OnPanelChosen(int index) {
    if (index < 0 || index >= static_cast<int>(_updates.size())) {
        return;
    }
    for (std::size_t i = 0; i < _updates.size(); ++i) {
        if (static_cast<int>(i) != index) {
            _updates[i]->AnimationChoosedStop();
        }
    }
    UpdateLabButton& current = *_updates[static_cast<std::size_t>(index)];
    current.AnimationChoosed();
    if (_buyButton) {
        _buyButton->OnLabUpdateChoosed(current.UpdateData());
    }
}

void SubLabController::UpdateLabButtons() {
    for (UpdateLabButton* update : _updates) {
        update->UpdateState();
    }
}
