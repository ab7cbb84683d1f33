// Laying out and popping up the statistics panel.
#include "menus/stats_panel.h"

#include "core/instantiator_extensions.h"

#include "platform/di/instantiator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"

#include <stdexcept>

// Shows a list of statistics in StatContainer copies that are made on demand and kept for reuse. A
// container's own active flag marks it as taken: SetStats clears the flags, and SetStat then takes
// the first inactive container for each entry. Configure and Inject must come first, as a new
// container needs both the template and the DI container.
void StatsPanel::Configure(const Settings& settings) {
    if (!settings.StatContainerTemplate.IsValid()) {
        throw std::invalid_argument("StatsPanel on \"" + GetGameObject().Name() +
                                    "\": the statistic container template is needed");
    }
    _settings = settings;
}

void StatsPanel::SetStats(const StatContainer::Stats& stats) {
    for (StatContainer* stat : _stats) {
        stat->GetGameObject().SetActive(false);
    }
    for (const auto& [type, value] : stats) {
        SetStat(type, value.x, static_cast<int>(value.y));
    }
    GetGameObject().SetActive(true);
}

void StatsPanel::SetStat(StatContainer::StatType type, float value, int multiplier) {
    StatContainer* free = nullptr;
    for (StatContainer* stat : _stats) {
        if (!stat->GetGameObject().ActiveSelf()) {
            free = stat;
            break;
        }
    }
    if (free == nullptr) {
        free = &InstantiatorExtensions::Instantiate<StatContainer>(
            Instantiator(*_container), _settings.StatContainerTemplate, GetTransform());
        _stats.push_back(free);
    }
    free->Set(type, value, multiplier);
}

void StatsPanel::SetAndShow(const StatContainer::Stats& stats) {
    Transform& transform = GetTransform();
    // Shrunk before SetStats activates the panel, so that it does not show at its earlier size
    // first.
    transform.SetLocalScale(Vector3{0.0f, 0.0f, 0.0f});
    SetStats(stats);
    _sequence.Kill();
    _sequence = Sequence::Create();
    // With the default settings the scale runs 0, 1.2, 1, a pause, 1.2, 0, which takes 0.2 + 0.13
    // + 2 + 0.13 + 0.2 = 2.66 seconds.
    _sequence.Append(DoScale(transform, _settings.CoefBloop, _settings.TimeTweenWithoutBloop))
        .Append(DoScale(transform, 1.0f, _settings.TimeTweenBloop))
        .AppendInterval(_settings.TimeTweenWait)
        .Append(DoScale(transform, _settings.CoefBloop, _settings.TimeTweenBloop))
        .Append(DoScale(transform, 0.0f, _settings.TimeTweenWithoutBloop))
        .AppendCallback([this] { GetGameObject().SetActive(false); })
        .SetUpdate(true);
}

void StatsPanel::OnDisable() {
    // A sequence left running would hide the panel at its end, even if it had been shown again
    // meanwhile.
    _sequence.Kill();
}
