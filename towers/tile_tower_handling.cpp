// Move control of a moving build tile.
#include "towers/tile_tower_handling.h"

#include "services/audio_manager.h"
#include "towers/tile_move_animation.h"
#include "towers/tile_tower.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"

#include <fmt/format.h>

#include <stdexcept>

// Lets a tap start and stop the movement of one tile. Set must first find the TileMoveAnimation on
// that tile; until then IsMove answers false and a tap does nothing. The alpha doubles as the
// lock: OnPointerClick acts only at exactly 1, which is why Configure refuses a lock alpha of 1.
void TileTowerHandling::Configure(const Settings& settings) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(settings.LockAlpha >= 0.0f && settings.LockAlpha < 1.0f)) {
        throw std::invalid_argument(
            fmt::format("TileTowerHandling on \"{}\": LockAlpha must be at least 0 and below 1, got {}",
                        GetGameObject().Name(), settings.LockAlpha));
    }
    _lockAlpha = settings.LockAlpha;
    _clickSound = settings.ClickSound;
}

void TileTowerHandling::Inject(const Container& container) {
    _audioManager = &container.Resolve<AudioManager>();
}

void TileTowerHandling::Set(TileTower& tile) {
    _moveAnimation = tile.GetGameObject().GetComponent<TileMoveAnimation>();
    if (!_moveAnimation) {
        throw std::logic_error("TileTowerHandling on \"" + GetGameObject().Name() + "\": the tile \"" +
                               tile.GetGameObject().Name() + "\" has no movement to switch");
    }
}

void TileTowerHandling::Set(TileTower& tile, bool isMove) {
    // The movement has to be found before its state can be set.
    Set(tile);
    _moveAnimation->SetIsMove(isMove);
}

bool TileTowerHandling::IsMove() const {
    return _moveAnimation && _moveAnimation->IsMove();
}

void TileTowerHandling::OnPointerClick(PointerEventData&) {
    if (_alpha != 1.0f || !_moveAnimation) {
        return;
    }
    _moveAnimation->SetIsMove(!_moveAnimation->IsMove());
    _audioManager->PlayOneShot(_clickSound);
}
