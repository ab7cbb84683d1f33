// Next-wave icon: picture, count and the slide in and out of its slot.
#include "battle_ui/unit_next_ico.h"

#include "battle/enemy_kind.h"
#include "battle_ui/interface_panel.h"
#include "battle_ui/unit_next_icons_container.h"
#include "progression/player_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

#include <fmt/format.h>

#include <stdexcept>

// Shows one enemy entry and moves the icon by a single tween that both Set and Clear start through
// MoveToCentre. Configure and Inject have to come before Set, which uses the widgets and the
// player manager unchecked. Neither Set nor Clear picks a parent: the caller moves the icon under
// its slot or waiting place, and the slide ends at that parent's middle. After Clear the icon
// switches itself off, which marks it free for another entry.
void UnitNextIco::Configure(const Settings& settings) {
    if (!settings.Image || !settings.Text) {
        throw std::invalid_argument("UnitNextIco on \"" + GetGameObject().Name() +
                                    "\": the image and the count text are needed");
    }
    _image = settings.Image;
    _text = settings.Text;
    _timeToMove = settings.TimeToMove;
    _button = settings.Button;
}

void UnitNextIco::Inject(const Container& container) {
    _playerManager = &container.Resolve<PlayerManager>();
    _interfacePanel = container.TryResolve<InterfacePanel>();
}

void UnitNextIco::Awake() {
    if (!_image) {
        throw std::logic_error("UnitNextIco on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its widgets");
    }
}

UnitNextIco& UnitNextIco::Set(const EnemyIcoParameters& entry) {
    if (!entry.Enemy) {
        throw std::invalid_argument("UnitNextIco::Set on \"" + GetGameObject().Name() +
                                    "\": the entry has no enemy");
    }
    _enemy = entry.Enemy;
    _image->SetSprite(entry.Enemy->Parameters.Ico);
    _text->SetText(fmt::format("{}", entry.Count));
    MoveToCentre(false);
    if (::Button* button = _button.Get()) {
        // The icon is reused for other enemies, so the old listener has to go, or a tap would also
        // ask for the statistics of earlier ones.
        button->onClick.RemoveAllListeners();
        // The listener keeps only this pointer, so the enemy kind must outlive it.
        const EnemyKind* enemy = entry.Enemy;
        button->onClick.AddListener([this, enemy] {
            if (_interfacePanel) {
                _interfacePanel->UnitNextIconsContainer().ShowStats(*enemy);
            }
        });
    }
    _playerManager->TryFoundEnemy(entry.Enemy->Parameters);
    return *this;
}

void UnitNextIco::Clear() {
    MoveToCentre(true);
}

void UnitNextIco::MoveToCentre(bool deactivateAfter) {
    // One slide at a time: a leftover one from Clear would still deactivate the icon on arrival,
    // even after Set had given it a new entry.
    _moveTween.Kill();
    RectTransform& rect = RectTransform::Require(GetGameObject());
    _moveTween = DoAnchorPos(rect, Vector2::Zero(), _timeToMove).SetUpdate(true);
    if (deactivateAfter) {
        _moveTween.OnComplete([this] { GetGameObject().SetActive(false); });
    }
}

void UnitNextIco::OnDisable() {
    _moveTween.Kill();
}
