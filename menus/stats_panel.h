// The statistics of a tower or an enemy, laid out in reused containers; it can pop up for a moment.
#pragma once

#include "menus/stat_container.h"

#include "platform/engine/component.h"
#include "platform/engine/template.h"
#include "platform/tween/sequence.h"

#include <vector>

class Container;

class StatsPanel : public Component {
public:
    // Editor values.
    struct Settings {
        Template StatContainerTemplate; // holds a configured StatContainer; a copy carries its builder
        float CoefBloop = 1.2f;
        float TimeTweenWithoutBloop = 0.2f; // seconds
        float TimeTweenBloop = 0.13f;
        float TimeTweenWait = 2.0f;
    };
    // Throws std::invalid_argument without a container template.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override { _container = &container; }

    // Hides every container, shows one per statistic (the multiplier truncated) and shows the panel.
    void SetStats(const StatContainer::Stats& stats);
    // Grows in, waits and shrinks away on real time, then hides the panel.
    void SetAndShow(const StatContainer::Stats& stats);

    const std::vector<StatContainer*>& Containers() const { return _stats; }

protected:
    void OnDisable() override;

private:
    void SetStat(StatContainer::StatType type, float value, int multiplier);

    const Container* _container = nullptr;
    Settings _settings;
    std::vector<StatContainer*> _stats;
    Sequence _sequence;
};
