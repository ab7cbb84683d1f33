// Taps on tiles and buttons, each checked afterwards against what the battle shows, so a tap that did not
// take says why.
#include "autoplay/menu_taps.h"

#include "abilities/player_abilities_manager.h"
#include "abilities/skill_button.h"
#include "abilities/support_button.h"
#include "battle/battle_manager.h"
#include "battle/roads_container.h"
#include "battle/units_container.h"
#include "battle_ui/interface_panel.h"
#include "battle_ui/tower_button.h"
#include "battle_ui/tower_menu.h"
#include "towers/tile_raycaster.h"
#include "towers/tile_tower.h"
#include "towers/tiles_tower_container.h"

#include "platform/di/container.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Looked up from the HUD's root. It ends in a slash so that the rest of a button's path can be
// joined straight on.
constexpr const char* MenuPanel = "TowerMenu/Wrapper/Panel/";

// Names a tile by its place in the list, counted from 0, so the third one is "tile 2".
std::string TileName(const std::vector<TileTower*>& tiles, const TileTower& tile) {
    const auto found = std::find(tiles.begin(), tiles.end(), &tile);
    return fmt::format("tile {}", found - tiles.begin());
}

} // namespace

// The menu is read through _hud, so _hud has to be declared before _menu in the class. Abilities
// are the one part a scene may lack; the pointer is then null and CanCallSupportAt answers false.
MenuTaps::MenuTaps(Engine& engine, const Container& scene, std::function<void()> afterStep)
    : _driver(engine, std::move(afterStep)), _battle(&scene.Resolve<BattleManager>()),
      _roads(&scene.Resolve<RoadsContainer>()), _units(&scene.Resolve<UnitsContainer>()),
      _tiles(&scene.Resolve<TilesTowerContainer>()), _hud(&scene.Resolve<InterfacePanel>()),
      _menu(&_hud->TowerMenu()), _abilities(scene.TryResolve<PlayerAbilitiesManager>()) {}

const std::vector<TileTower*>& MenuTaps::Tiles() const {
    return _tiles->Tiles();
}

bool MenuTaps::CanBuild(const TowerParameters& tower) const {
    return _units->HasTowerTemplate(tower);
}

// Null stands for a closed menu; OpenMenu, Offers and CloseMenu rely on that.
const TileTower* MenuTaps::SelectedTile() const {
    return _menu->TileTower();
}

// An object that is found may still be hidden, so the callers also test whether it is active.
GameObject* MenuTaps::HudObject(const std::string& path) const {
    Transform* found = _hud->GetTransform().Find(path);
    return found ? &found->GetGameObject() : nullptr;
}

// Success means that the tap was given, not that it had an effect; a caller that needs the effect
// compares the state afterwards, as CallWave does.
Refusal MenuTaps::PressHud(const std::string& path, const char* what) {
    GameObject* object = HudObject(path);
    if (!object || !object->ActiveInHierarchy()) {
        return fmt::format("the {} is not on screen", what);
    }
    _driver.Tap(*object);
    return std::nullopt;
}

// A tile near the edge of the screen, or past it, is first brought to the middle by dragging the field, as a
// player would: the HUD lies along the edges.
Refusal MenuTaps::OpenMenu(const TileTower& tile) {
    if (SelectedTile() == &tile) {
        return std::nullopt;
    }
    // A menu open for another tile is closed first, so that its panel does not take the tap meant
    // for this tile.
    CloseMenu();
    // Worked out anew at each call, because the drag below moves the field and an earlier point
    // would be stale.
    const auto screenPoint = [&] { return FieldWorldToScreen(tile.Transform().Position().XY()); };
    // The margin is a share of the screen: on a width of 1920, a margin of 0.1 accepts x from 192
    // up to, but not including, 1728. A margin of 0 accepts the whole screen.
    const auto within = [](Vector2 point, float margin) {
        const float width = static_cast<float>(Screen::Width());
        const float height = static_cast<float>(Screen::Height());
        return point.x >= width * margin && point.y >= height * margin && point.x < width * (1.0f - margin) &&
               point.y < height * (1.0f - margin);
    };
    if (!within(screenPoint(), EdgeMargin)) {
        const Vector2 middle{static_cast<float>(Screen::Width()) * 0.5f,
                             static_cast<float>(Screen::Height()) * 0.5f};
        // Drags by the tile's offset from the middle, reversed. With the middle at x = 960 and the
        // tile at 1900, the drag ends at 960 + (960 - 1900) = 20, which pulls the field 940 pixels
        // to the left.
        _driver.Drag(middle, middle + (middle - screenPoint()), DragFrames);
    }
    // Measured again after the drag, since the field may not have followed all the way.
    const Vector2 point = screenPoint();
    const std::string name = TileName(Tiles(), tile);
    if (!within(point, 0.0f)) {
        return fmt::format("{} is off screen at ({:.0f}, {:.0f})", name, point.x, point.y);
    }
    _driver.Tap(point);
    // Something else may have taken the tap, so the menu has to name this very tile.
    if (SelectedTile() != &tile) {
        return fmt::format("the tap on {} at ({:.0f}, {:.0f}) did not open its menu", name, point.x, point.y);
    }
    return std::nullopt;
}

// Lists only the buttons showing now, in the menu's order, and nothing while the menu is closed.
std::vector<const TowerButton*> MenuTaps::Offers() const {
    std::vector<const TowerButton*> shown;
    if (!SelectedTile()) {
        return shown;
    }
    for (const TowerButton* button : _menu->Towers()) {
        if (button->GetGameObject().ActiveInHierarchy()) {
            shown.push_back(button);
        }
    }
    return shown;
}

Refusal MenuTaps::PressOffer(const std::string& towerId) {
    // Collects what was passed over during the search, so the refusal can tell what the menu did
    // offer.
    std::string offered;
    for (const TowerButton* button : Offers()) {
        // A button at its maximum is not pressed even when its id matches; it goes into the list
        // marked "(max)".
        if (!button->IsMax() && button->Parameters().Id == towerId) {
            // Refused before the tap, so a missing template is told apart from a tap that did
            // nothing.
            if (!CanBuild(button->Parameters())) {
                return fmt::format("the battle has no template for {} yet", towerId);
            }
            _driver.Tap(button->GetGameObject());
            return std::nullopt;
        }
        offered +=
            (offered.empty() ? "" : ", ") + button->Parameters().Id + (button->IsMax() ? " (max)" : "");
    }
    return fmt::format("the menu does not offer {} (offers: {})", towerId,
                       offered.empty() ? "none" : offered);
}

Refusal MenuTaps::PressSell() {
    return PressHud(std::string(MenuPanel) + "Header/Sell", "sell button");
}

Refusal MenuTaps::PressDowngrade() {
    return PressHud(std::string(MenuPanel) + "Header/Downgrade", "downgrade button");
}

void MenuTaps::CloseMenu() {
    if (SelectedTile()) {
        // A refusal is dropped here; OpenMenu notices a menu that stayed open when it checks the
        // selected tile.
        PressHud(std::string(MenuPanel) + "Header/Close", "menu's close button");
    }
}

Refusal MenuTaps::PressStartWave() {
    return PressHud("Bottom/SpeedControls/StartWave", "start-wave button");
}

Refusal MenuTaps::CallWave() {
    // Taken before the presses, as the only proof of success is that the number has changed.
    const int wave = _battle->CurrentWave();
    const std::string path = "Bottom/WaveForce/Button";
    if (Refusal refused = PressHud(path, "early-call button")) {
        return refused;
    }
    // The call takes two presses of the same button, and the second is refused if the button has
    // gone from the screen after the first.
    if (Refusal refused = PressHud(path, "early-call button")) {
        return refused;
    }
    if (_battle->CurrentWave() == wave) {
        return std::string("the early-call button did not call the next wave");
    }
    return std::nullopt;
}

Refusal MenuTaps::SetSpeed(int speed) {
    GameObject* acs = HudObject("Bottom/SpeedControls/Acs");
    if (!acs || !acs->ActiveInHierarchy()) {
        return std::string("the speed toggle is not on screen");
    }
    const Toggle* toggle = acs->GetComponent<Toggle>();
    // On stands for speed 2 and off for every other value. SetSpeed(1) with the toggle on compares
    // true with false and taps; with the toggle off it leaves it alone.
    if (toggle && toggle->IsOn() != (speed == 2)) {
        _driver.Tap(*acs);
    }
    // Reads the toggle again after the tap, and also refuses when the object has no toggle at all.
    if (!toggle || toggle->IsOn() != (speed == 2)) {
        return fmt::format("the speed toggle did not switch to {}", speed);
    }
    return std::nullopt;
}

Refusal MenuTaps::SetPaused(bool paused) {
    GameObject* play = HudObject("Bottom/SpeedControls/Play");
    if (!play || !play->ActiveInHierarchy()) {
        return std::string("the play toggle is not on screen");
    }
    const Toggle* toggle = play->GetComponent<Toggle>();
    // This toggle is on while the battle runs, so being equal to paused means the wrong state: on
    // with a pause wanted, or off with a resume wanted.
    if (toggle && toggle->IsOn() == paused) {
        _driver.Tap(*play);
    }
    if (!toggle || toggle->IsOn() == paused) {
        return fmt::format("the play toggle did not {}", paused ? "pause" : "resume");
    }
    return std::nullopt;
}

// Null covers a type without a button, a missing button and a hidden one alike, so callers need a
// single test.
GameObject* MenuTaps::AbilityButton(AbilityTypes type) const {
    // Paths made once: a bot or a bench asks every frame.
    static const std::string DamageX2 = "Bottom/Abilities/DamageX2";
    static const std::string SpeedX2 = "Bottom/Abilities/SpeedX2";
    static const std::string SupportDamage = "Bottom/Abilities/SupportDamage";
    static const std::string SupportSlow = "Bottom/Abilities/SupportSlow";
    const std::string* path = nullptr;
    switch (type) {
    case AbilityTypes::X2DamageSkill:
        path = &DamageX2;
        break;
    case AbilityTypes::X2SpeedSkill:
        path = &SpeedX2;
        break;
    case AbilityTypes::SupportDamage:
        path = &SupportDamage;
        break;
    case AbilityTypes::SupportSlow:
        path = &SupportSlow;
        break;
    default:
        return nullptr;
    }
    GameObject* button = HudObject(*path);
    return button && button->ActiveInHierarchy() ? button : nullptr;
}

Refusal MenuTaps::PressSkill(AbilityTypes type) {
    GameObject* object = AbilityButton(type);
    // A button found for the type but without a SkillButton, such as an air-support one, ends in
    // the same refusal as no button.
    const SkillButton* skill = object ? object->GetComponent<SkillButton>() : nullptr;
    if (!skill) {
        return std::string("the skill's button is not on screen");
    }
    _driver.Tap(*object);
    if (!skill->IsRunning()) {
        return std::string("the skill did not start");
    }
    return std::nullopt;
}

Vector2 MenuTaps::FieldToScreen(Vector2 fieldPoint) const {
    // Field points are local to the units container, so they are turned into world positions
    // before the screen position is worked out.
    return FieldWorldToScreen(_units->Transform().TransformPoint(Vector3(fieldPoint)).XY());
}

bool MenuTaps::CanCallSupportAt(Vector2 fieldPoint) const {
    // Without abilities in the scene the answer is false, and the bounds are not asked.
    return _abilities && _abilities->SupportBounds().ContainsScreenPoint(FieldToScreen(fieldPoint));
}

Refusal MenuTaps::CallSupport(AbilityTypes type, Vector2 fieldPoint) {
    GameObject* object = AbilityButton(type);
    const SupportButton* support = object ? object->GetComponent<SupportButton>() : nullptr;
    if (!support) {
        return std::string("the air-support button is not on screen");
    }
    // The count is compared after the drag; if it is unchanged, the release called no strike, for
    // instance because the point was not accepted.
    const int before = _battle->GetAbilityUseCount(type);
    // Starts on the button's middle and lets go over the target, the same screen point that
    // CanCallSupportAt tests.
    _driver.Drag(InputDriver::ScreenCenter(*object), FieldToScreen(fieldPoint), SupportDragFrames);
    if (_battle->GetAbilityUseCount(type) == before) {
        return std::string("no strike was called");
    }
    return std::nullopt;
}
