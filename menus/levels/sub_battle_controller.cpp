// Choosing a level panel in the list.
#include "menus/levels/sub_battle_controller.h"

#include "menus/levels/level_button.h"
#include "progression/player_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/snapping_scroll_list.h"

#include <stdexcept>

// Each time the scroll list reports a chosen panel, the listener added in Awake reads the list's
// current index and starts the chosen animation on that panel while stopping it on the others. The
// level buttons are gathered from the list's content on the first such notice, not at waking, and
// the same pass jumps to the player's last open level. OnDestroy needs the id kept in _listener to
// take the listener off again.
void SubBattleController::Inject(const Container& container) {
    _playerManager = &container.Resolve<PlayerManager>();
}

void SubBattleController::Awake() {
    SnappingScrollList* scroll = _scroll.Get();
    if (!scroll) {
        throw std::logic_error("SubBattleController on \"" + GetGameObject().Name() +
                               "\" has no scroll list");
    }
    _listener = scroll->onPanelChosen.AddListener([this](int) { OnPanelChosen(); });
}

void SubBattleController::OnDestroy() {
    if (SnappingScrollList* scroll = _scroll.Get()) {
        scroll->onPanelChosen.RemoveListener(_listener);
    }
}

void SubBattleController::OnPanelChosen() {
    SnappingScrollList& scroll = Scroll();
    // An empty cache marks the first notice. If the content holds no level buttons yet, the cache
    // stays empty and the next notice gathers again.
    if (_levels.empty()) {
        RectTransform* content = scroll.Content();
        if (!content) {
            return;
        }
        const Transform& panels = content->GetTransform();
        for (int i = 0; i < panels.ChildCount(); ++i) {
            if (auto* button = panels.GetChild(i).GetGameObject().GetComponent<LevelButton>()) {
                // Positions in _levels serve as panel indexes below, so they match the list only
                // while each child of the content carries a LevelButton.
                _levels.push_back(button);
            }
        }
        // The first rest of a visit: the list starts on the level the player is to play next.
        const int lastOpen = _playerManager->GetLastOpenLevel();
        for (std::size_t i = 0; i < _levels.size(); ++i) {
            // With hash codes 11, 22, 33 and a last open level of 22, the list jumps to panel 1;
            // without a match it stays where it came to rest.
            if (_levels[i]->Stats().HashCode == lastOpen) {
                scroll.JumpToPanel(static_cast<int>(i));
                scroll.ApplyTransitionEffects();
                break;
            }
        }
    }
    const int current = scroll.CurrentIndex();
    for (std::size_t i = 0; i < _levels.size(); ++i) {
        if (static_cast<int>(i) == current) {
            _levels[i]->AnimationChoosed();
        } else {
            _levels[i]->AnimationChoosedStop();
        }
    }
}
