// Taps on the main menu's tabs, lists and buttons through the input layer.
#include "autoplay/main_menu_taps.h"

#include "battle/enemy_level_database_settings.h"
#include "core/loading_image.h"
#include "core/scene_switch_manager.h"
#include "menus/lab/lab_buy_button.h"
#include "menus/lab/lab_sub_menu.h"
#include "menus/lab/lab_toggle.h"
#include "menus/lab/sub_lab_controller.h"
#include "menus/lab/update_lab_button.h"
#include "menus/levels/battle_sub_menu.h"
#include "menus/levels/level_button.h"
#include "menus/levels/play_button.h"
#include "menus/levels/sub_battle_controller.h"
#include "menus/main_menu/main_menu_manager.h"
#include "menus/popup.h"
#include "menus/popup_manager.h"
#include "menus/toggle_switch.h"
#include "progression/lab_updates_manager.h"
#include "progression/update_data.h"
#include "scenes/scene_names.h"

#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/snapping_scroll_list.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

// Whether a player sees the element's middle: inside the list's own rectangle and on the screen.
bool OnScreen(const GameObject& element, const SnappingScrollList& scroll) {
    // An inactive element is ruled out before its position is asked for.
    if (!element.ActiveInHierarchy()) {
        return false;
    }
    const Vector2 middle = InputDriver::ScreenCenter(element);
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const auto* view = scroll.GetGameObject().GetComponent<RectTransform>();
    // A list without a rectangle of its own leaves the screen as the only limit.
    return screen.Contains(middle) && (!view || view->ScreenRect().Contains(middle));
}

} // namespace

// The engine is kept by address, so it must outlive this object.
MainMenuTaps::MainMenuTaps(Engine& engine) : _engine(&engine), _driver(engine) {}

bool MainMenuTaps::IsUp() const {
    const Scene* scene = _engine->ActiveScene();
    const LoadingImage* blocker = ProjectContext::EnsureStarted().Resolve<PopupManager>().LoadingImage();
    // The scene is tested before its name is read, as there may be none; the blocker may be null
    // too, which counts as not showing.
    return scene && scene->Name() == SceneNames::MainMenu && !_engine->GetSceneManager().IsLoading() &&
           !ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>().IsSwitchProcess() &&
           !(blocker && blocker->IsShow());
}

// The limit covers only the wait for IsUp; the settling frames come on top of it.
Refusal MainMenuTaps::WaitUntilUp(int maxFrames) {
    if (!_engine->RunUntil([this] { return IsUp(); }, maxFrames)) {
        const Scene* scene = _engine->ActiveScene();
        return fmt::format("the main menu did not come up within {} frames (the scene is {})", maxFrames,
                           scene ? scene->Name() : std::string("none"));
    }
    _engine->RunFrames(SettleFrames);
    return std::nullopt;
}

// The one way to the menu's objects for the methods below. It throws instead of refusing, so a
// caller has to make sure the menu is up, for example with WaitUntilUp, before it asks for a tab,
// a level or an upgrade.
MainMenuManager& MainMenuTaps::Menu() const {
    // IsUp is true only with an active scene, so the dereference behind it is never of null.
    const Container* scene = IsUp() ? SceneContext::ForScene(*_engine->ActiveScene()) : nullptr;
    if (!scene) {
        throw std::runtime_error("main menu: the menu is not up");
    }
    return scene->Resolve<MainMenuManager>();
}

// The path is looked up from the menu manager's own object, and null means no such child.
GameObject* MainMenuTaps::MenuPart(const std::string& path) const {
    Transform* found = Menu().GetTransform().Find(path);
    return found ? &found->GetGameObject() : nullptr;
}

Refusal MainMenuTaps::ClosePopups() {
    const PopupManager& popups = ProjectContext::EnsureStarted().Resolve<PopupManager>();
    // A few presses at most: each closes the top popup, and a notice may open another behind it.
    for (int press = 0; press < 8 && !popups.ActivePopups().empty(); ++press) {
        const Popup& top = *popups.ActivePopups().back();
        // Asked before the key is pressed, so a popup that needs an answer is reported by name
        // instead of being pressed at in vain.
        if (!top.IsCloseByBackBtn()) {
            return fmt::format("the popup \"{}\" over the menu does not close with the back key",
                               top.GetGameObject().Name());
        }
        _driver.PressKey(KeyCode::Escape);
        _engine->RunFrames(SettleFrames);
    }
    // The loop ends either with no popups left or after eight presses; only the second is a
    // refusal.
    if (!popups.ActivePopups().empty()) {
        return fmt::format("the popup \"{}\" stays open over the menu",
                           popups.ActivePopups().back()->GetGameObject().Name());
    }
    return std::nullopt;
}

// Success is judged by the page being active and not by the tab's own look. The last argument only
// names the tab in the refusals.
Refusal MainMenuTaps::OpenTab(const std::string& path, const GameObject& page, const char* what) {
    // An open page needs no tap, so callers can ask for their tab each time without checking.
    if (page.ActiveInHierarchy()) {
        return std::nullopt;
    }
    GameObject* tab = MenuPart(path);
    if (!tab || !tab->ActiveInHierarchy()) {
        return fmt::format("the {} tab is not on screen", what);
    }
    _driver.Tap(*tab);
    _engine->RunFrames(SettleFrames);
    if (!page.ActiveInHierarchy()) {
        return fmt::format("the tap on the {} tab did not open it", what);
    }
    return std::nullopt;
}

Refusal MainMenuTaps::OpenLevels() {
    // The path must match the names in the menu's object tree; after a rename there, OpenTab
    // refuses with the tab not on screen.
    return OpenTab("SafeArea/TabBar/LevelsTab", Menu().BattleSubMenu()->GetGameObject(), "levels");
}

Refusal MainMenuTaps::OpenLab() {
    return OpenTab("SafeArea/TabBar/LabTab", Menu().LabMenu()->GetGameObject(), "lab");
}

LabSubMenu& MainMenuTaps::Lab() const {
    return *Menu().LabMenu();
}

void MainMenuTaps::Settle(const SnappingScrollList& scroll) {
    // Waits for up to 180 frames. Whether the list stopped in time is not reported; CenterPanel
    // judges by the index it rests on.
    _engine->RunUntil([&scroll] { return !scroll.IsMoving(); }, SettleFrames * 3);
    _engine->RunFrames(10);
}

// The panels must be in the list's own order, as target and the list's current index are both
// compared with positions in this vector.
Refusal MainMenuTaps::CenterPanel(SnappingScrollList& scroll, const std::vector<GameObject*>& panels,
                                  int target, const std::string& what) {
    // At most one tap more than there are panels, so a list that does not respond ends in a
    // refusal and not in an endless loop.
    for (std::size_t tap = 0; tap <= panels.size() && scroll.CurrentIndex() != target; ++tap) {
        int nearest = -1;
        for (int i = 0; i < static_cast<int>(panels.size()); ++i) {
            // With target 7 and panels 2, 3 and 4 on screen, the distances are 5, 4 and 3, so 4 is
            // tapped, which should bring later panels into view for the next round. On equal
            // distances the lower index stays.
            if (OnScreen(*panels[static_cast<std::size_t>(i)], scroll) &&
                (nearest < 0 || std::abs(i - target) < std::abs(nearest - target))) {
                nearest = i;
            }
        }
        if (nearest < 0) {
            return fmt::format("no panel of the list holding {} is on screen", what);
        }
        _driver.Tap(*panels[static_cast<std::size_t>(nearest)]);
        Settle(scroll);
    }
    if (scroll.CurrentIndex() != target) {
        return fmt::format("the taps did not bring {} to the middle of its list", what);
    }
    return std::nullopt;
}

// Goes step by step as a player would: tab, panel, play button, then the waits for the blocker and
// for the battle scene. Each step is checked before the next, so the refusal names the first one
// that failed.
Refusal MainMenuTaps::PlayLevel(const EnemyLevelDatabaseSettings& level) {
    if (Refusal refused = OpenLevels()) {
        return refused;
    }
    BattleSubMenu& list = *Menu().BattleSubMenu();
    const auto& buttons = list.Levels();
    const auto found = std::find_if(buttons.begin(), buttons.end(), [&](const LevelButton* button) {
        // Looks for an unlocked button with the level's hash, so a level missing from the list
        // gets the same refusal as a locked one.
        return button->Stats().HashCode == level.HashCode && !button->IsLocked();
    });
    if (found == buttons.end()) {
        return fmt::format("the level list shows {} locked", level.Name);
    }
    std::vector<GameObject*> panels;
    for (LevelButton* button : buttons) {
        panels.push_back(&button->GetGameObject());
    }
    // A match was found above, so the list has a first button.
    auto* controller = buttons.front()->GetGameObject().GetComponentInParent<SubBattleController>();
    if (!controller) {
        return std::string("the level list has no snapping list");
    }
    if (Refusal refused = CenterPanel(controller->Scroll(), panels, static_cast<int>(found - buttons.begin()),
                                      "the panel of " + level.Name)) {
        return refused;
    }
    // Compares addresses, so the level passed in must be the very object the menu holds; a copy
    // with equal values is refused here.
    if (list.Level() != &level) {
        return fmt::format("{} rests in the middle of the list but the play button is not for it",
                           level.Name);
    }
    _driver.Tap(list.PlayButton().GetGameObject());
    // An advert may come first: the battle loads once it has played.
    const LoadingImage* blocker = ProjectContext::EnsureStarted().Resolve<PopupManager>().LoadingImage();
    // Waits for up to 3600 frames. The result is not used, because the test for a scene switch
    // below decides whether the press worked.
    _engine->RunUntil([&] { return !(blocker && blocker->IsShow()); }, 60 * 60);
    if (!ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>().IsSwitchProcess()) {
        const PopupManager& popups = ProjectContext::EnsureStarted().Resolve<PopupManager>();
        // Tested first to give lack of energy its own message; any other cause is told by the
        // names of the open popups.
        if (popups.LastPopup(PopupKind::ResetEnergyPopup)) {
            return std::string("the play button asked for energy");
        }
        std::string open;
        for (const Popup* popup : popups.ActivePopups()) {
            open += (open.empty() ? "" : ", ") + popup->GetGameObject().Name();
        }
        return fmt::format("the play button started no battle (popups open: {})",
                           open.empty() ? "none" : open);
    }
    // A second wait, for up to 1800 frames: the level's scene must be active and the switch
    // finished, so the caller does not start in a half-changed scene.
    if (!_engine->RunUntil(
            [&] {
                const Scene* scene = _engine->ActiveScene();
                return scene && scene->Name() == level.Scene &&
                       !ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>().IsSwitchProcess();
            },
            60 * 30)) {
        return fmt::format("the battle of {} did not come up after the play button", level.Name);
    }
    return std::nullopt;
}

Refusal MainMenuTaps::BuyUpgrade(const UpdateData& update) {
    if (Refusal refused = OpenLab()) {
        return refused;
    }
    LabSubMenu& lab = Lab();
    // Pages and toggles are paired by position, so the loop stops at the end of the shorter list.
    for (std::size_t group = 0; group < lab.SubLabs().size() && group < lab.Toggles().size(); ++group) {
        SubLabController& page = *lab.SubLabs()[group];
        const auto& cards = page.Updates();
        const auto card = std::find_if(cards.begin(), cards.end(), [&](const UpdateLabButton* button) {
            // Matched by address, so the caller must pass the lab's own object and not a copy.
            return &button->UpdateData() == &update;
        });
        if (card == cards.end()) {
            continue;
        }
        LabToggle& toggle = *lab.Toggles()[group];
        // The page must be showing before its cards can be tapped; one that already shows needs no
        // toggle.
        if (!page.GetGameObject().ActiveInHierarchy()) {
            _driver.Tap(toggle.Toggle().GetGameObject());
            _engine->RunFrames(SettleFrames);
            if (!page.GetGameObject().ActiveInHierarchy()) {
                return fmt::format("the tap on the lab's group toggle did not show the page of {}",
                                   update.Setting.Id);
            }
        }
        std::vector<GameObject*> panels;
        for (UpdateLabButton* button : cards) {
            panels.push_back(&button->GetGameObject());
        }
        if (Refusal refused = CenterPanel(page.Scroll(), panels, static_cast<int>(card - cards.begin()),
                                          "the card of " + update.Setting.Id)) {
            return refused;
        }
        LabBuyButton& buy = lab.BuyButton();
        // Checked before the press, so that the money is not spent on another upgrade.
        if (buy.UpdateDataCurrent() != &update) {
            return fmt::format("the buy button does not act on {} in the middle", update.Setting.Id);
        }
        _driver.Tap(buy.GetGameObject());
        _engine->RunFrames(10);
        // The purchase is read from the progress data and not from the button, so a press that
        // changed nothing is noticed.
        if (!ProjectContext::EnsureStarted().Resolve<LabUpdatesManager>().IsBuyed(update.HashCode)) {
            return fmt::format("the buy button did not buy {}", update.Setting.Id);
        }
        return std::nullopt;
    }
    // Reached only when none of the groups looked through has a card for the upgrade.
    return fmt::format("the lab shows no card for {}", update.Setting.Id);
}
