// The owner of the level list's snapping scroll list: it knows the panels in list order, puts the last opened
// level in the centre the first time the list comes to rest, and marks the panel in the centre as chosen.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <cstdint>
#include <vector>

class LevelButton;
class PlayerManager;
class SnappingScrollList;

class SubBattleController : public Component {
public:
    // Editor value; set before the object wakes.
    void SetScroll(SnappingScrollList& scroll) { _scroll = &scroll; }
    void Inject(const Container& container) override;

    SnappingScrollList& Scroll() const { return *_scroll.Get(); }
    const std::vector<LevelButton*>& Levels() const { return _levels; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The panel in the centre is the chosen one, whatever the notice says: a first jump moves it.
    void OnPanelChosen();

    PlayerManager* _playerManager = nullptr;
    ObjectRef<SnappingScrollList> _scroll;
    std::vector<LevelButton*> _levels;
    std::uint64_t _listener = 0;
};
