// Arrow over the selected empty tile; it bobs on real time, so a paused battle still shows it.
#include "towers/arrow_tile_ui.h"

#include "towers/tile_tower.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

// Keeps one arrow object that is handed from tile to tile. Configure has to run first, since Set
// uses the arrow without checking it. Set moves the object under the given tile and starts a new
// out-and-back sequence, which OnDisable kills when the object goes inactive.
void ArrowTileUI::Configure(const Settings& settings) {
    if (!settings.Arrow) {
        throw std::invalid_argument("ArrowTileUI on \"" + GetGameObject().Name() + "\": the arrow is needed");
    }
    if (!std::isfinite(settings.TimeToEndPos) || settings.TimeToEndPos < 0.0f) {
        throw std::invalid_argument(
            fmt::format("ArrowTileUI on \"{}\": TimeToEndPos must be a finite number of seconds >= 0, got {}",
                        GetGameObject().Name(), settings.TimeToEndPos));
    }
    _arrow = settings.Arrow;
    _arrowEndPosY = settings.ArrowEndPosY;
    _timeToEndPos = settings.TimeToEndPos;
}

void ArrowTileUI::Set(TileTower& tile) {
    GetTransform().SetParent(&tile.Transform(), false);
    GetTransform().SetLocalPosition(Vector3::Zero());
    _arrow->SetLocalPosition(Vector3::Zero());
    // The earlier sequence is killed before a new one is made, so two bobs never pull at the same
    // arrow when tiles are selected in quick succession.
    _arrowTween.Kill();
    _arrowTween = Sequence::Create();
    _arrowTween.Append(DoLocalMoveY(*_arrow, _arrowEndPosY, _timeToEndPos))
        .Append(DoLocalMoveY(*_arrow, 0.0f, _timeToEndPos))
        .SetUpdate(true);
}

void ArrowTileUI::OnDisable() {
    _arrowTween.Kill();
}
