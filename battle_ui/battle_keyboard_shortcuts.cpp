// Battle keys through the HUD's widgets, with the same locks the pointer meets.
#include "battle_ui/battle_keyboard_shortcuts.h"

#include "battle/battle_manager.h"
#include "menus/popup_events.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/toggle.h"

#include <stdexcept>
#include <string>

namespace {

// Turns key presses into presses of the HUD's own buttons and toggles. FromHud looks the widgets
// up by path, Configure stores them and must run before Awake, and Inject supplies the battle and
// tutorial managers that the checks read. Space and 2 are polled in Update, while Escape arrives
// as an event; both routes ask IsLocked first and then go through Press or Flip, which ask
// IsUsable about the single widget. The popup events keep _popups up to date while the component
// is enabled, and a non-empty list locks the keys.
GameObject& HudObject(const GameObject& hudRoot, const std::string& path) {
    Transform* found = hudRoot.GetTransform().Find(path);
    if (!found) {
        throw std::invalid_argument("BattleKeyboardShortcuts: the HUD \"" + hudRoot.Name() + "\" has no " +
                                    path);
    }
    return found->GetGameObject();
}

// A path that exists but whose object lacks a T fails with its own message, so a missing object
// and a wrong widget can be told apart.
template <class T> T& HudWidget(const GameObject& hudRoot, const std::string& path) {
    T* widget = HudObject(hudRoot, path).GetComponent<T>();
    if (!widget) {
        throw std::invalid_argument("BattleKeyboardShortcuts: the HUD \"" + hudRoot.Name() + "\" object " +
                                    path + " is not the widget a key presses");
    }
    return *widget;
}

} // namespace

BattleKeyboardShortcuts::Settings BattleKeyboardShortcuts::FromHud(const GameObject& hudRoot) {
    Settings settings;
    settings.StartWave = &HudWidget<Button>(hudRoot, "Bottom/SpeedControls/StartWave");
    settings.Play = &HudWidget<Toggle>(hudRoot, "Bottom/SpeedControls/Play");
    settings.Acs = &HudWidget<Toggle>(hudRoot, "Bottom/SpeedControls/Acs");
    // Kept as an object, not a widget, because only its active state is read, to tell whether the
    // tower menu is open.
    settings.TowerMenuWrapper = &HudObject(hudRoot, "TowerMenu/Wrapper");
    settings.TowerMenuClose = &HudWidget<Button>(hudRoot, "TowerMenu/Wrapper/Panel/Header/Close");
    settings.Menu = &HudWidget<Button>(hudRoot, "SafeArea/MenuButtons/Menu");
    return settings;
}

void BattleKeyboardShortcuts::Configure(const Settings& settings) {
    // All six pointers are checked before the first assignment, so a throw leaves the earlier
    // widgets untouched.
    if (!settings.StartWave || !settings.Play || !settings.Acs || !settings.TowerMenuWrapper ||
        !settings.TowerMenuClose || !settings.Menu) {
        throw std::invalid_argument("BattleKeyboardShortcuts on \"" + GetGameObject().Name() +
                                    "\": the start button, both toggles, the tower menu with its close "
                                    "button and the menu button are needed");
    }
    _startWave = settings.StartWave;
    _play = settings.Play;
    _acs = settings.Acs;
    _towerMenuWrapper = settings.TowerMenuWrapper;
    _towerMenuClose = settings.TowerMenuClose;
    _menu = settings.Menu;
}

void BattleKeyboardShortcuts::Inject(const Container& container) {
    _battleManager = &container.Resolve<BattleManager>();
    _tutorialManager = &container.Resolve<TutorialManager>();
}

void BattleKeyboardShortcuts::Awake() {
    // Configure stores all six widgets or none, so testing one of them stands for the whole set.
    if (!_startWave) {
        throw std::logic_error("BattleKeyboardShortcuts on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its widgets");
    }
}

void BattleKeyboardShortcuts::OnEnable() {
    EventManager::Attach<PopupShowEvent>(this, &BattleKeyboardShortcuts::OnPopupShow);
    EventManager::Attach<PopupCloseEvent>(this, &BattleKeyboardShortcuts::OnPopupClose);
    EventManager::Attach<ShowDefaultPopupEvent>(this, &BattleKeyboardShortcuts::OnShowDefaultPopup);
}

void BattleKeyboardShortcuts::OnDisable() {
    EventManager::Detach<PopupShowEvent>(this, &BattleKeyboardShortcuts::OnPopupShow);
    EventManager::Detach<PopupCloseEvent>(this, &BattleKeyboardShortcuts::OnPopupClose);
    EventManager::Detach<ShowDefaultPopupEvent>(this, &BattleKeyboardShortcuts::OnShowDefaultPopup);
    // No close events arrive while detached, so a popup that closed in the meantime would stay
    // listed and keep the keys locked after the next enable.
    _popups.clear();
}

void BattleKeyboardShortcuts::Update() {
    if (IsLocked()) {
        return;
    }
    if (Input::GetKeyDown(KeyCode::Space)) {
        // While the first wave waits, Space is its start; after that the play toggle.
        if (_startWave->GetGameObject().ActiveInHierarchy()) {
            Press(*_startWave);
        } else {
            Flip(*_play);
        }
    }
    // Tested apart from Space, so both keys pressed in one frame both act.
    if (Input::GetKeyDown(KeyCode::Digit2)) {
        Flip(*_acs);
    }
}

// Escape reaches the battle through the popup service, which sends this only when no popup is open and no
// scene switch or blocker is up, so one key press is one step back.
void BattleKeyboardShortcuts::OnShowDefaultPopup(const ShowDefaultPopupEvent&) {
    // The event does not pass through Update, so the lock is asked again here; it also keeps
    // Escape quiet once the battle is won or lost.
    if (IsLocked()) {
        return;
    }
    // The tower menu goes first: with it open, one Escape closes it and the next one reaches the
    // pause menu.
    if (_towerMenuWrapper->ActiveInHierarchy()) {
        Press(*_towerMenuClose);
    } else {
        Press(*_menu);
    }
}

bool BattleKeyboardShortcuts::IsLocked() const {
    const BattleState state = _battleManager->BattleState();
    return !_popups.empty() || state == BattleState::BattleLose || state == BattleState::BattleWin;
}

// A part the tutorial has faded out is not there for the player, whatever its switches say.
bool BattleKeyboardShortcuts::IsUsable(const Selectable& widget) const {
    const GameObject& object = widget.GetGameObject();
    // Any alpha above zero counts as visible, so a widget fading at 0.1 still answers its key,
    // while one at 0 does not.
    return widget.IsInteractable() && CanvasGroup::Resolve(object).Alpha > 0.0f &&
           !_tutorialManager->IsLockByTutorial(object, false);
}

void BattleKeyboardShortcuts::Press(Button& button) const {
    if (IsUsable(button)) {
        button.Press();
    }
}

void BattleKeyboardShortcuts::Flip(Toggle& toggle) const {
    if (IsUsable(toggle)) {
        toggle.SetIsOn(!toggle.IsOn());
    }
}

void BattleKeyboardShortcuts::OnPopupShow(const PopupShowEvent& event) {
    _popups.push_back(event.GetPopup());
}

void BattleKeyboardShortcuts::OnPopupClose(const PopupCloseEvent& event) {
    // Erases every equal entry, so one close clears a popup that was listed twice, and closing an
    // unlisted one changes nothing. The pointers are only compared, never followed.
    std::erase(_popups, event.GetPopup());
}
