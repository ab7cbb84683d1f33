// The move control of a moving build tile: a tap switches the platform's movement on and off while the
// control is active; the platform locks it while travelling.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/event_handlers.h"

#include <string>

class AudioManager;
class TileMoveAnimation;
class TileTower;

class TileTowerHandling : public Component, public IPointerClickHandler {
public:
    // Editor values.
    struct Settings {
        float LockAlpha = 0.6f; // of the control's sprite while locked
        std::string ClickSound; // audio event path
    };
    // Throws std::invalid_argument for an alpha outside 0 to 1 or equal to 1 (locked would read as active).
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // Takes the tile's movement (a TileMoveAnimation on the tile's object) as the one it switches.
    void Set(TileTower& tile);
    void Set(TileTower& tile, bool isMove);

    bool IsMove() const;
    // Alpha 1 is the only mark of an active control.
    float Alpha() const { return _alpha; }
    void ActiveState() { _alpha = 1.0f; }
    void LockState() { _alpha = _lockAlpha; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    AudioManager* _audioManager = nullptr;
    float _lockAlpha = 0.6f;
    std::string _clickSound;
    float _alpha = 1.0f;
    ObjectRef<TileMoveAnimation> _moveAnimation;
};
