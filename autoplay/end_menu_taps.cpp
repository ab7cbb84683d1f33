// The end menus' leave buttons, found by their place in the popup and tapped through the input layer.
#include "autoplay/end_menu_taps.h"

#include "autoplay/input_driver.h"
#include "core/scene_switch_manager.h"
#include "menus/popup.h"
#include "menus/popup_manager.h"

#include "platform/di/project_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

#include <fmt/format.h>

Refusal LeaveThroughTheEndMenu(Engine& engine) {
    PopupManager& popups = ProjectContext::EnsureStarted().Resolve<PopupManager>();
    Popup* won = popups.LastPopup(PopupKind::WinMenu);
    Popup* menu = won != nullptr ? won : popups.LastPopup(PopupKind::LoseMenu);
    if (menu == nullptr) {
        return "no end menu is open";
    }
    // The menu's opening plays out on real time first.
    engine.RunFrames(6 * 60);
    const std::string path = won != nullptr ? "SafeArea/Content/Buttons/Continue" : "SafeArea/Content/Exit";
    Transform* button = menu->GetTransform().Find(path);
    if (button == nullptr) {
        return "the end menu has no " + path;
    }
    const std::string_view kind = won != nullptr ? PopupKind::WinMenu : PopupKind::LoseMenu;
    const SceneSwitchManager& switcher = ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>();
    const auto closed = [&] { return !switcher.IsSwitchProcess() && popups.LastPopup(kind) == nullptr; };
    // A first win first shows what it unlocked: the button answers once that has played out, so a press
    // that starts nothing is made again a second later, as a player would.
    for (int press = 0; press < 20 && !switcher.IsSwitchProcess() && popups.LastPopup(kind); ++press) {
        if (button->GetGameObject().ActiveInHierarchy()) {
            InputDriver(engine).Tap(button->GetGameObject());
        }
        if (!switcher.IsSwitchProcess()) {
            engine.RunFrames(60);
        }
    }
    if (!engine.RunUntil(closed, 60 * 20)) {
        return fmt::format("the {} stayed open 20 seconds after its {} was pressed{}", kind, path,
                           switcher.IsSwitchProcess() ? ", in a scene switch" : "");
    }
    return std::nullopt;
}
