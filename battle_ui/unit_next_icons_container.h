// The next-wave panel: for every wave the old icons leave one by one, then the new ones arrive one by one in
// a grid of slots. Slots and icons are pooled; the panel closes for good after the last wave has started.
#pragma once

#include "battle_ui/enemy_ico_parameters.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/template.h"
#include "platform/tween/sequence.h"

#include <vector>

class GridLayoutGroup;
class RectTransform;
class StatsPanel;
class UnitNextIco;
struct EnemyKind;

class UnitNextIconsContainer : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Template UnitNextIcoTemplate;           // its root carries a UnitNextIco
        Template IcoContainer;                  // one slot
        RectTransform* NextWaveState = nullptr; // parent of the slots: the visible panel
        RectTransform* WaitWaveState = nullptr; // where idle icons wait
        GridLayoutGroup* Grid = nullptr;        // arranges the slots
        int MaxColums = 5;
        float TimeToNextIco = 0.2f;
        float CoefBloop = 1.2f;
        float TimeTweenWithoutBloop = 0.2f;
        float TimeTweenBloop = 0.13f;
        ::StatsPanel* StatsPanel = nullptr; // pops an icon's enemy statistics up; none shows nothing
    };
    // Throws std::invalid_argument for a missing template or part, MaxColums below 1 or a negative time.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // The list stays the caller's and must outlive the panel's use of it: the panel takes entries off its
    // front as it shows them, so the caller refills the same list for the next wave.
    void SetIcons(std::vector<EnemyIcoParameters>& list);
    // Bounces the panel shut on unscaled time; the panel's object then deactivates.
    void Close();
    // Pops the kind's statistics up for a moment.
    void ShowStats(const EnemyKind& enemy);

    const std::vector<UnitNextIco*>& Icons() const { return _icons; }
    const std::vector<RectTransform*>& Containers() const { return _containers; }

protected:
    void Awake() override;
    void Update() override;

private:
    // Sends the first icon still in a slot to the waiting place; false when none is left.
    bool ClearNextIcon();
    void PrepareSlots();
    void SetIco(const EnemyIcoParameters& entry, RectTransform& slot);
    int ActiveSlotCount() const;

    const Container* _container = nullptr;
    Template _unitNextIcoTemplate;
    Template _icoContainer;
    ObjectRef<RectTransform> _nextWaveState;
    ObjectRef<RectTransform> _waitWaveState;
    ObjectRef<GridLayoutGroup> _grid;
    ObjectRef<::StatsPanel> _statsPanel;
    int _maxColums = 5;
    float _timeToNextIco = 0.2f;
    float _coefBloop = 1.2f;
    float _timeTweenWithoutBloop = 0.2f;
    float _timeTweenBloop = 0.13f;

    // Pooled children of the panel, alive as long as it is.
    std::vector<RectTransform*> _containers;
    std::vector<UnitNextIco*> _icons;
    float _clearIconsTimer = 0.0f;
    float _addIconsTimer = 0.0f;
    std::vector<EnemyIcoParameters>* _enemies = nullptr;
    int _containerIndex = 0;
    Sequence _closeTween;
};
