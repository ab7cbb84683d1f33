// Next-wave panel: clearing, then adding, one icon every _timeToNextIco seconds of real time.
#include "battle_ui/unit_next_icons_container.h"

#include "battle/enemy_controller.h"
#include "battle/enemy_kind.h"
#include "core/settings_checks.h"
#include "menus/stats_panel.h"

#include "battle_ui/unit_next_ico.h"

#include "platform/di/container.h"
#include "platform/di/instantiator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/time.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// Moves rect under parent without moving it on screen; the anchors go to the parent's centre, so an
// anchored position of zero is the middle of the new parent.
void ReparentKeepingScreenPosition(RectTransform& rect, RectTransform& parent) {
    // The screen point has to be read before the parent changes, because SetParent with false
    // keeps the local values and so shifts the icon on screen.
    const Vector2 screen = rect.LocalToScreen().Apply(Vector2::Zero());
    rect.GetTransform().SetParent(&parent.GetTransform(), false);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    const std::optional<Vector2> local = parent.ScreenPointToLocalPoint(screen);
    // Local points count from the parent's pivot and the anchored position from its centre, so the
    // centre is subtracted: a point at (80, 20) in a parent centred on (50, 50) gives (30, -30).
    // If the screen point can't be converted, the icon starts in the middle.
    rect.SetAnchoredPosition(local ? *local - parent.GetRect().Center() : Vector2::Zero());
}

} // namespace

void UnitNextIconsContainer::Configure(const Settings& settings) {
    const std::string where = fmt::format("UnitNextIconsContainer on \"{}\"", GetGameObject().Name());
    if (!settings.UnitNextIcoTemplate.IsValid() || !settings.IcoContainer.IsValid()) {
        throw std::invalid_argument(where + ": the icon and slot templates are needed");
    }
    if (!settings.NextWaveState || !settings.WaitWaveState || !settings.Grid) {
        throw std::invalid_argument(where + ": the slot parent, the waiting place and the grid are needed");
    }
    // The limit becomes the grid's column count in SetIco, and a grid needs at least one column.
    if (settings.MaxColums < 1) {
        throw std::invalid_argument(where + ": MaxColums must be at least 1, got " +
                                    std::to_string(settings.MaxColums));
    }
    SettingsChecks::RequireSeconds(where, {{"TimeToNextIco", settings.TimeToNextIco},
                                           {"TimeTweenWithoutBloop", settings.TimeTweenWithoutBloop},
                                           {"TimeTweenBloop", settings.TimeTweenBloop}});
    _unitNextIcoTemplate = settings.UnitNextIcoTemplate;
    _icoContainer = settings.IcoContainer;
    _nextWaveState = settings.NextWaveState;
    _waitWaveState = settings.WaitWaveState;
    _grid = settings.Grid;
    _statsPanel = settings.StatsPanel;
    _maxColums = settings.MaxColums;
    _timeToNextIco = settings.TimeToNextIco;
    _coefBloop = settings.CoefBloop;
    _timeTweenWithoutBloop = settings.TimeTweenWithoutBloop;
    _timeTweenBloop = settings.TimeTweenBloop;
}

void UnitNextIconsContainer::Inject(const Container& container) {
    _container = &container;
}

void UnitNextIconsContainer::Awake() {
    if (!_grid || !_container) {
        throw std::logic_error("UnitNextIconsContainer on \"" + GetGameObject().Name() +
                               "\" woke before it was configured and injected");
    }
    // The count that SetIco sets later is a number of columns only under this constraint.
    _grid->SetConstraint(GridConstraint::FixedColumnCount);
}

void UnitNextIconsContainer::SetIcons(std::vector<EnemyIcoParameters>& list) {
    // Only the address is kept, and Update removes each entry from the caller's list as its icon
    // arrives, so the list must live until it is drained or replaced.
    _enemies = &list;
    // A negative timer makes clearing due at the next Update, even while an earlier list is still
    // arriving. An empty list just sends the shown icons away.
    _clearIconsTimer = -1.0f;
}

void UnitNextIconsContainer::ShowStats(const EnemyKind& enemy) {
    if (StatsPanel* panel = _statsPanel.Get()) {
        panel->GetGameObject().SetActive(true);
        panel->SetAndShow(EnemyController::GetStats(enemy.Parameters));
    }
}

void UnitNextIconsContainer::Close() {
    // A second call drops the running sequence and starts again, so only one of them scales the
    // panel and deactivates the object.
    _closeTween.Kill();
    Transform& panel = _nextWaveState->GetTransform();
    _closeTween = Sequence::Create();
    _closeTween.Append(DoScale(panel, _coefBloop, _timeTweenBloop))
        .Append(DoScale(panel, 0.0f, _timeTweenWithoutBloop))
        .SetUpdate(true)
        .OnComplete([this] { GetGameObject().SetActive(false); });
}

void UnitNextIconsContainer::Update() {
    const float delta = Time::UnscaledDeltaTime();
    if (_clearIconsTimer > 0.0f) {
        _clearIconsTimer -= delta;
    }
    // The timer's sign holds the phase: negative means an icon is due to leave, positive is the
    // wait after one left, and the zero set by PrepareSlots lets icons arrive. With two icons
    // shown and a step of 0.2, one leaves at once, the other after 0.2 seconds, and after another
    // 0.2 the slots are prepared.
    if (_clearIconsTimer < 0.0f) {
        if (ClearNextIcon()) {
            _clearIconsTimer = _timeToNextIco;
            return;
        }
        // There is no return here: PrepareSlots leaves the add timer negative, so the first new
        // icon arrives in this same Update.
        PrepareSlots();
    }
    if (_clearIconsTimer != 0.0f || !_enemies || _enemies->empty()) {
        return;
    }
    if (_addIconsTimer > 0.0f) {
        _addIconsTimer -= delta;
    }
    if (_addIconsTimer < 0.0f) {
        // The index stays in range because PrepareSlots made one slot per entry and each step uses
        // one slot and one entry; nothing may be added to the list until it is drained.
        SetIco(_enemies->front(), *_containers[static_cast<std::size_t>(_containerIndex)]);
        ++_containerIndex;
        _enemies->erase(_enemies->begin());
        _addIconsTimer = _timeToNextIco;
    }
}

bool UnitNextIconsContainer::ClearNextIcon() {
    Transform& waiting = _waitWaveState->GetTransform();
    for (UnitNextIco* icon : _icons) {
        // An icon already on its way out is still active but sits under the waiting place; the
        // parent test skips it, so each icon is sent off once.
        if (icon->GetGameObject().ActiveSelf() && icon->GetTransform().Parent() != &waiting) {
            // Clear slides to the middle of the current parent, so the icon has to hang under the
            // waiting place first.
            ReparentKeepingScreenPosition(RectTransform::Require(icon->GetGameObject()), *_waitWaveState);
            icon->Clear();
            return true;
        }
    }
    return false;
}

// Every icon has left: the slots are made ready for the new list, which starts arriving at once.
void UnitNextIconsContainer::PrepareSlots() {
    for (RectTransform* slot : _containers) {
        slot->GetGameObject().SetActive(false);
    }
    _clearIconsTimer = 0.0f;
    _addIconsTimer = -1.0f;
    // Slots are kept from wave to wave and made only when short: after a wave of 5, a wave of 3
    // switches on the first three and leaves two off.
    const std::size_t needed = _enemies ? _enemies->size() : 0;
    const Instantiator instantiator(*_container);
    while (_containers.size() < needed) {
        GameObject& slot = instantiator.Instantiate(_icoContainer, &_nextWaveState->GetTransform(), false);
        _containers.push_back(&RectTransform::Require(slot));
    }
    for (std::size_t i = 0; i < needed; ++i) {
        _containers[i]->GetGameObject().SetActive(true);
    }
    _containerIndex = 0;
}

void UnitNextIconsContainer::SetIco(const EnemyIcoParameters& entry, RectTransform& slot) {
    // Icons still sliding out are active and so not free; if no other is idle, a new copy is made
    // rather than one pulled back.
    auto idle = std::find_if(_icons.begin(), _icons.end(),
                             [](const UnitNextIco* icon) { return !icon->GetGameObject().ActiveSelf(); });
    UnitNextIco* icon = idle != _icons.end() ? *idle : nullptr;
    if (!icon) {
        GameObject& copy = Instantiator(*_container)
                               .Instantiate(_unitNextIcoTemplate, &_waitWaveState->GetTransform(), false);
        icon = copy.GetComponent<UnitNextIco>();
        if (!icon) {
            throw std::logic_error("UnitNextIconsContainer: icon template \"" + _unitNextIcoTemplate.Name +
                                   "\" has no UnitNextIco");
        }
        _icons.push_back(icon);
    }
    icon->Set(entry);
    // The slot has to be in its grid place before the icon can keep its screen position under it.
    _grid->Rebuild();
    ReparentKeepingScreenPosition(RectTransform::Require(icon->GetGameObject()), slot);
    icon->GetGameObject().SetActive(true);
    // All slots of the wave are active since PrepareSlots, so the count follows the size of the
    // wave, not the icons arrived so far: with a limit of 4, two slots give 2 columns and seven
    // give 4.
    _grid->SetConstraintCount(std::min(_maxColums, ActiveSlotCount()));
}

int UnitNextIconsContainer::ActiveSlotCount() const {
    return static_cast<int>(
        std::count_if(_containers.begin(), _containers.end(),
                      [](const RectTransform* slot) { return slot->GetGameObject().ActiveSelf(); }));
}
