// The developer panel's controls, bound once when it is created.
#include "devtools/cheats_popup.h"

#include "battle/battle_state.h"
#include "battle/cheat_events.h"
#include "core/core_events.h"
#include "core/event_manager.h"
#include "core/localized_text.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "core/time_manager.h"
#include "core/timer_events.h"
#include "devtools/cheat_number_field.h"
#include "menus/popup_manager.h"
#include "progression/ad_manager.h"
#include "progression/lab_updates_events.h"
#include "progression/player_manager.h"
#include "progression/progression_events.h"
#include "services/google_play_manager.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

#include <fmt/format.h>

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace {

// Adds a listener without removing earlier ones, so binding the same button twice would run both
// actions on one press. The button must not be null, which `Configure` sees to.
void OnClick(Button* button, std::function<void()> action) {
    button->onClick.AddListener(std::move(action));
}

// The format always writes the sign, so 100 shows as "+100" and -100 as "-100". A button without a
// text below it is left as it is.
void Caption(Button* button, int amount) {
    if (Text* text = button->GetGameObject().GetComponentInChildren<Text>(true)) {
        text->SetText(fmt::format("{:+}", amount));
    }
}

} // namespace

void CheatsPopup::Configure(const Settings& s) {
    // Pointers of different types are gathered as plain addresses so that one loop can check them.
    // A control added to `Settings` has to be added here too, or a missing one goes unnoticed
    // until `Awake` uses it. The step amounts are not checked, as they have defaults.
    const std::initializer_list<const void*> parts = {s.Content,
                                                      s.Close,
                                                      s.HardMini.Minus,
                                                      s.HardMini.Plus,
                                                      s.HardBig.Minus,
                                                      s.HardBig.Plus,
                                                      s.SoftMini.Minus,
                                                      s.SoftMini.Plus,
                                                      s.SoftBig.Minus,
                                                      s.SoftBig.Plus,
                                                      s.HardInput,
                                                      s.HardOk,
                                                      s.SoftInput,
                                                      s.SoftOk,
                                                      s.LevelUp,
                                                      s.LevelDown,
                                                      s.LevelInput,
                                                      s.LevelOk,
                                                      s.EnergyUp,
                                                      s.EnergyDown,
                                                      s.LevelStatDelete,
                                                      s.LevelStatAdd,
                                                      s.LabUpdateDelete,
                                                      s.LabClearAll,
                                                      s.ClearUpdatesShowed,
                                                      s.Lose,
                                                      s.Win,
                                                      s.OnlyTower,
                                                      s.TutorialReset,
                                                      s.TutorialGetLevelReward,
                                                      s.TutorialLoadLevel,
                                                      s.TutorialComplete,
                                                      s.LoadInterstitial,
                                                      s.ShowInterstitial,
                                                      s.LoadRewarded,
                                                      s.ShowRewarded,
                                                      s.ResetEnergyAdWindow,
                                                      s.ResetDailyBonusTimer,
                                                      s.DailyBonusSoon,
                                                      s.SignIn,
                                                      s.SignOut,
                                                      s.ShowLeaderboards,
                                                      s.ShowAchievements,
                                                      s.SaveToCloud,
                                                      s.LoadFromCloud};
    for (const void* part : parts) {
        if (!part) {
            throw std::invalid_argument("CheatsPopup::Configure: the content and every control are needed");
        }
    }
    // Reached only with a complete set, so a failed call leaves the earlier settings untouched.
    _settings = s;
}

// The services are kept as plain pointers that the panel does not own, so they must outlive it.
// The button actions go through these pointers when pressed, so this has to run before the first
// press.
void CheatsPopup::Inject(const Container& container) {
    Popup::Inject(container);
    _adManager = &container.Resolve<AdManager>();
    _playerManager = &container.Resolve<PlayerManager>();
    _timeManager = &container.Resolve<TimeManager>();
    _googlePlayManager = &container.Resolve<GooglePlayManager>();
    _sceneSwitchManager = &container.Resolve<SceneSwitchManager>();
}

void CheatsPopup::Awake() {
    Popup::Awake();
    const Settings& s = _settings;
    // The content stands for every other part, since `Configure` stores all of them or none.
    // Without this check the bindings below would go through null buttons.
    if (!s.Content) {
        throw std::logic_error("CheatsPopup on \"" + GetGameObject().Name() + "\" was not configured");
    }
    // The actions capture `this` and go through `_settings`, not through the local reference `s`,
    // which ends with this method.
    OnClick(s.Close, [this] { Close(); });

    BindSteps(s.HardMini, s.HardMiniValue, &CheatsPopup::AddMoney);
    BindSteps(s.HardBig, s.HardBigValue, &CheatsPopup::AddMoney);
    // The field is read when OK is pressed, not when the button is bound, so the number on display
    // is the one applied. A negative number takes money away.
    OnClick(s.HardOk, [this] { AddMoney(_settings.HardInput->Value()); });
    BindSteps(s.SoftMini, s.SoftMiniValue, &CheatsPopup::AddBattleMoney);
    BindSteps(s.SoftBig, s.SoftBigValue, &CheatsPopup::AddBattleMoney);
    OnClick(s.SoftOk, [this] { AddBattleMoney(_settings.SoftInput->Value()); });
    OnClick(s.LevelUp, [this] { AddLevel(1); });
    OnClick(s.LevelDown, [this] { AddLevel(-1); });
    // The field holds a difference, not a target: 3 entered here asks for three levels more, and
    // -3 for three fewer.
    OnClick(s.LevelOk, [this] { AddLevel(_settings.LevelInput->Value()); });
    OnClick(s.EnergyUp, [this] { _playerManager->AddEnergyByCheats(1); });
    OnClick(s.EnergyDown, [this] { _playerManager->AddEnergyByCheats(-1); });

    // One event serves both buttons, with false for deleting and true for adding. The panel only
    // announces the change and leaves the work to whoever listens.
    OnClick(s.LevelStatDelete, [] { EventManager::Send(LevelStatChangedByCheatEvent(false)); });
    OnClick(s.LevelStatAdd, [] { EventManager::Send(LevelStatChangedByCheatEvent(true)); });
    OnClick(s.LabUpdateDelete, [] { EventManager::Send(LabUpdateDelByCheatEvent{}); });
    OnClick(s.LabClearAll, [] { EventManager::Send(LabClearAllByCheatEvent{}); });
    // This one edits the save directly and sends no event.
    OnClick(s.ClearUpdatesShowed, [] { Saver::DeleteKey(Saver::UPDATES_SHOWED); });
    OnClick(s.Lose, [] { EventManager::Send(LevelStateChangedByCheatEvent(BattleState::BattleLose)); });
    OnClick(s.Win, [] { EventManager::Send(LevelStateChangedByCheatEvent(BattleState::BattleWin)); });
    // The stored choice is shown without notifying and before the listener is attached, so opening
    // the panel does not write the setting back to the save.
    s.OnlyTower->SetIsOnWithoutNotify(Saver::Load<bool>(Saver::ONLY_TOWER));
    s.OnlyTower->onValueChanged.AddListener([](bool isOn) { Saver::Save(Saver::ONLY_TOWER, isOn); });

    // The four tutorial buttons share one path and differ only in the step stored; an empty value
    // removes the stored step.
    OnClick(s.TutorialReset, [this] { SetTutorialStep(std::nullopt); });
    OnClick(s.TutorialGetLevelReward, [this] { SetTutorialStep(TutorialStep::GetLevelReward_0); });
    OnClick(s.TutorialLoadLevel, [this] { SetTutorialStep(TutorialStep::LoadLevel_1); });
    OnClick(s.TutorialComplete, [this] { SetTutorialStep(TutorialStep::Complite); });

    OnClick(s.LoadInterstitial, [this] { _adManager->LoadInterstitial(); });
    OnClick(s.ShowInterstitial, [this] { _adManager->ShowInterstitial(nullptr); });
    OnClick(s.LoadRewarded, [this] { _adManager->LoadRewarded(); });
    OnClick(s.ShowRewarded, [this] { _adManager->ShowRewarded(nullptr); });
    // Both resets only remove the stored time. Unlike `SetDailyBonusSoon`, they send no timer
    // event.
    OnClick(s.ResetEnergyAdWindow, [] { Saver::DeleteKey(Saver::TIMER_AD_RESET_ENERGY_COUNT); });
    OnClick(s.ResetDailyBonusTimer, [] { Saver::DeleteKey(Saver::TIMER_DAILY_REWARD); });
    OnClick(s.DailyBonusSoon, [this] { SetDailyBonusSoon(); });

    OnClick(s.SignIn, [this] { _googlePlayManager->SignIn(nullptr); });
    OnClick(s.SignOut, [this] { _googlePlayManager->SignOut(); });
    OnClick(s.ShowLeaderboards, [this] { _googlePlayManager->ShowLeaderboardUI("", 0); });
    OnClick(s.ShowAchievements, [this] { _googlePlayManager->ShowAchievementsUI(); });
    OnClick(s.SaveToCloud, [this] { _googlePlayManager->SaveData(); });
    OnClick(s.LoadFromCloud, [this] { _googlePlayManager->LoadData(); });
}

// Subscribing here and unsubscribing in `OnDisable` keeps the two in pairs however often the panel
// is switched on and off, so one language change is handled once.
void CheatsPopup::OnEnable() {
    Popup::OnEnable();
    PlayOpen(*_settings.Content);
    EventManager::Attach<LanguageChangedEvent>(this, &CheatsPopup::OnLanguageChanged);
}

void CheatsPopup::OnDisable() {
    Popup::OnDisable();
    // Must name the same object and method as the attach. Otherwise the event manager would go on
    // holding a handler for a panel that may be gone.
    EventManager::Detach<LanguageChangedEvent>(this, &CheatsPopup::OnLanguageChanged);
}

void CheatsPopup::OnLanguageChanged(const LanguageChangedEvent&) {
    // The captions are searched for on each language change instead of being kept, so texts added
    // below the panel after it woke are refreshed as well.
    std::vector<LocalizedText*> captions;
    GetGameObject().GetComponentsInChildren<LocalizedText>(captions, true);
    for (LocalizedText* caption : captions) {
        caption->Refresh();
    }
}

void CheatsPopup::Close() {
    DestroyPopup();
}

// Ties a pair of buttons to one amount and one handler. The amount and the handler are copied into
// the actions: with 10 and `AddBattleMoney`, plus calls it with 10 and minus with -10. Any method
// taking a single int can be bound this way.
void CheatsPopup::BindSteps(const StepButtons& buttons, int amount, void (CheatsPopup::*apply)(int)) {
    // The captions come from the same amount as the actions below, so what a button shows and what
    // it does cannot drift apart.
    Caption(buttons.Plus, amount);
    Caption(buttons.Minus, -amount);
    OnClick(buttons.Plus, [this, amount, apply] { (this->*apply)(amount); });
    OnClick(buttons.Minus, [this, amount, apply] { (this->*apply)(-amount); });
}

void CheatsPopup::AddMoney(int amount) {
    _playerManager->AddMoneyByCheats(amount);
}

// Heard only by a battle that is running.
void CheatsPopup::AddBattleMoney(int amount) {
    // Sent as an event because the panel holds no battle object: `Inject` resolves none, and the
    // panel can be open where no battle exists.
    EventManager::Send(LevelMoteyChangedByCheatEvent(amount));
}

void CheatsPopup::AddLevel(int amount) {
    _playerManager->AddLevelByCheats(amount);
}

// The start-up reads the step again and leads to where it belongs, as at a fresh start of the game.
void CheatsPopup::SetTutorialStep(std::optional<TutorialStep> step) {
    // The save is changed before the first scene is loaded, because the start-up takes the step
    // from there; the other order could let it read the old one. The step is stored as an int, the
    // same form the headless battle writes.
    if (step) {
        Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(*step));
    } else {
        Saver::DeleteKey(Saver::TUTORIAL_STEP);
    }
    _sceneSwitchManager->LoadFirstScene();
    // A tutorial message still open belongs to the step just replaced, so it is closed too.
    _popupManager->CloseTutorialBigMessage();
}

// The moment is stored first, so it holds on a screen without a live countdown; one that runs reads it again.
void CheatsPopup::SetDailyBonusSoon() {
    // Works on a copy of the current time and moves it forward by the constant: pressed at
    // 12:00:00, the stored moment is 12:00:10.
    TimeAndTicks soon = _timeManager->GetCurrentTime();
    soon.AddSeconds(DailyBonusSoonSeconds, _timeManager->GetCurrentElapsedTime());
    Saver::Save(Saver::TIMER_DAILY_REWARD, soon);
    // Has to follow the save, or a countdown reading the key on this event would pick up the
    // previous moment.
    EventManager::Send(TimerElementUpdateExternalEvent(Saver::TIMER_DAILY_REWARD, 0.0f, *_timeManager));
}
