// UnitInfoButton: a met kind's panel or a locked one; a tap brings the panel to the centre.
#include "menus/wiki/unit_info_button.h"

#include "battle/enemy_controller.h"
#include "battle/enemy_kind.h"
#include "core/localization_terms.h"
#include "core/localized_text.h"
#include "menus/stats_panel.h"
#include "menus/update_ico.h"
#include "menus/wiki/sub_wiki_controller.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/snapping_scroll_list.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <stdexcept>

// Shows one enemy kind in the encyclopedia, either opened with its icon, statistics and name or
// locked. Configure must come before Awake, which hooks up the button, and before Set, which swaps
// the frame and the two content objects. Set also hands over the controller, through which a tap
// scrolls the list to this panel.
void UnitInfoButton::Configure(const Settings& settings) {
    if (!settings.UpdateIco || !settings.StatsPanel || !settings.Bound || !settings.Content ||
        !settings.Locked || !settings.Button) {
        throw std::invalid_argument("UnitInfoButton on \"" + GetGameObject().Name() +
                                    "\": the icon, statistics, frame, content, lock and button are needed");
    }
    _settings = settings;
    _bound = settings.Bound;
}

void UnitInfoButton::Inject(const Container& container) {
    _localization = container.TryResolve<Localization>();
}

void UnitInfoButton::Awake() {
    if (!_bound) {
        throw std::logic_error("UnitInfoButton on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its widgets");
    }
    _settings.Button->onClick.AddListener([this] {
        // A tap before the first Set has no list to scroll.
        if (!_subWikiController) {
            return;
        }
        const auto& infos = _subWikiController->UnitInfos();
        const auto found = std::find(infos.begin(), infos.end(), this);
        // The panel's position in UnitInfos is its index in the scroll list: the third entry goes
        // to panel 2. Until the controller has gathered its panels the search fails and the tap
        // does nothing.
        if (found != infos.end()) {
            _subWikiController->Scroll().GoToPanel(static_cast<int>(found - infos.begin()));
        }
    });
}

void UnitInfoButton::Set(SubWikiController& controller, const EnemyKind* enemy) {
    // Only the address is kept, so the controller must live as long as this button can be tapped.
    _subWikiController = &controller;
    _enemy = enemy;
    _bound->SetSprite(enemy ? _settings.OpenedBound : _settings.ClosedBound);
    _settings.Content->SetActive(enemy != nullptr);
    _settings.Locked->SetActive(enemy == nullptr);
    // A null enemy means a locked panel; the icon, statistics and name keep their former values.
    if (!enemy) {
        return;
    }
    _settings.UpdateIco->Set(enemy->Parameters);
    _settings.StatsPanel->SetStats(EnemyController::GetStats(enemy->Parameters));
    // The name text is the one widget Configure does not insist on, so it may be null here.
    if (Text* name = _settings.Name) {
        name->SetText(Translated(_localization, Terms::EnemyName(enemy->Parameters.Id)));
    }
}
