// Safe area: the panel's anchors become the safe rectangle's corners as fractions of the screen.
#include "core/safe_area.h"

#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/ui/rect_transform.h"

void SafeArea::Awake() {
    RectTransform& rect = RectTransform::Require(GetGameObject());
    _safeArea = Screen::SafeArea();
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    if (_bottomSafe) {
        rect.SetAnchorMin({_safeArea.x / width, _safeArea.y / height});
    }
    if (_topSafe) {
        rect.SetAnchorMax(
            {(_safeArea.x + _safeArea.width) / width, (_safeArea.y + _safeArea.height) / height});
    }
}
