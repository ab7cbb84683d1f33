// Battle HUD root: counters, pulses, the wave countdown on scaled time and the next-wave list.
#include "battle_ui/interface_panel.h"

#include "battle/battle_manager.h"
#include "battle/enemy_kind.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/start_wave_force_button.h"
#include "battle_ui/animate_value_text.h"
#include "battle_ui/battle_speed_controler.h"
#include "battle_ui/ico_pulse.h"
#include "battle_ui/tower_menu.h"
#include "battle_ui/unit_next_icons_container.h"
#include "core/event_manager.h"
#include "core/settings_checks.h"
#include "menus/popup_manager.h"
#include "services/audio_manager.h"
#include "tutorial/tutorial_events.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

// Runs the battle HUD: it pulses the counters' icons, counts down to the next wave, lists that
// wave's enemies and hides or fades in its two halves as the tutorial advances. The countdown is
// one number: positive is running, zero is idle, negative is due. StartNextWaveTimer sets it,
// Update counts it down and asks the battle manager for the wave, and StartWave puts it back to
// idle and moves the icons on. Configure and Inject have to come before the panel is used.
void InterfacePanel::Configure(const Settings& settings) {
    // The checks come before the first assignment, so rejected settings leave the panel as it was.
    if (!settings.MenuButtons || !settings.Menu || !settings.BonusMenu || !settings.InfoCanvas ||
        !settings.Live || !settings.Wave || !settings.Money || !settings.LiveIco || !settings.MoneyIco ||
        !settings.BattleSpeedControler || !settings.UnitNextIconsContainer ||
        !settings.StartWaveForceButton || !settings.TowerMenu || !settings.CanvasGroupSafeArea ||
        !settings.CanvasGroupBottom) {
        throw std::invalid_argument("InterfacePanel on \"" + GetGameObject().Name() +
                                    "\": every part of the HUD is needed");
    }
    const std::string where = fmt::format("InterfacePanel on \"{}\"", GetGameObject().Name());
    SettingsChecks::RequireSeconds(where, {{"IcoTweenGrowTime", settings.IcoTweenGrowTime},
                                           {"IcoTweenNormalTime", settings.IcoTweenNormalTime},
                                           {"CanvasGroupFadeTime", settings.CanvasGroupFadeTime}});
    _menuButtons = settings.MenuButtons;
    _menu = settings.Menu;
    _bonusMenu = settings.BonusMenu;
    _infoCanvas = settings.InfoCanvas;
    _live = settings.Live;
    _wave = settings.Wave;
    _money = settings.Money;
    _liveIco = settings.LiveIco;
    _moneyIco = settings.MoneyIco;
    _icoTweenScale = settings.IcoTweenScale;
    _icoTweenGrowTime = settings.IcoTweenGrowTime;
    _icoTweenNormalTime = settings.IcoTweenNormalTime;
    _battleSpeedControler = settings.BattleSpeedControler;
    _unitNextIconsContainer = settings.UnitNextIconsContainer;
    _startWaveForceButton = settings.StartWaveForceButton;
    _towerMenu = settings.TowerMenu;
    _canvasGroupSafeArea = settings.CanvasGroupSafeArea;
    _canvasGroupBottom = settings.CanvasGroupBottom;
    _canvasGroupFadeTime = settings.CanvasGroupFadeTime;
    _loseLifeSound = settings.LoseLifeSound;
    _startWaveSound = settings.StartWaveSound;
}

void InterfacePanel::Inject(const Container& container) {
    _battleManager = &container.Resolve<BattleManager>();
    _tutorialManager = &container.Resolve<TutorialManager>();
    _popupManager = &container.Resolve<PopupManager>();
    // May be null in a game without sound, so LoseLive and StartWave test it before playing
    // anything.
    _audioManager = container.TryResolve<AudioManager>();
}

void InterfacePanel::Awake() {
    // One part stands for all of them, because Configure stores either the whole set or nothing.
    if (!_menu) {
        throw std::logic_error("InterfacePanel on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its parts");
    }
    _menu->onClick.AddListener([this] { _popupManager->ShowGameMenu(this, _battleManager); });
    _bonusMenu->onClick.AddListener([this] { _popupManager->ShowBonusMenu(this, _battleManager); });
}

void InterfacePanel::OnEnable() {
    EventManager::Attach<TutorialStepComplite>(this, &InterfacePanel::OnTutorialStepComplite);
}

void InterfacePanel::OnDisable() {
    EventManager::Detach<TutorialStepComplite>(this, &InterfacePanel::OnTutorialStepComplite);
    _liveSequence.Kill();
    _moneySequence.Kill();
}

// The countdown runs on scaled time: it stops while paused and runs twice as fast at double speed.
void InterfacePanel::Update() {
    // These steps freeze the countdown, and a wave that is already due waits as well, until the
    // first Update after them.
    if (_tutorialManager->IsCurrentStepAt(_tutorialManager->IgnoreCreateEnemiesSteps())) {
        return;
    }
    // Counting and firing are separate tests, so a countdown that ends here starts its wave in the
    // same frame: 0.01 left with a 0.02 s frame gives -0.01, stored as -1.
    if (_startWaveTimer > 0.0f) {
        _startWaveTimer -= Time::DeltaTime();
        // Landing exactly on 0 is due too; otherwise the countdown would read as idle and never fire.
        if (_startWaveTimer <= 0.0f) {
            _startWaveTimer = -1.0f;
        }
    }
    if (_startWaveTimer < 0.0f) {
        // Idle before the call, so the wave starts once even if the battle flow does not call back.
        _startWaveTimer = 0.0f;
        // A countdown set from inside this call survives, since the timer is not touched again
        // afterwards.
        _battleManager->StartWave();
    }
}

void InterfacePanel::LoseLive() {
    Pulse(*_liveIco, _liveSequence);
    if (_audioManager) {
        _audioManager->PlayOneShot(_loseLifeSound);
    }
}

void InterfacePanel::NotEnoughMoney() {
    Pulse(*_moneyIco, _moneySequence);
}

void InterfacePanel::StartWave() {
    // The icons show the wave after the current one. In a level of three waves, current wave 0
    // lists index 1, and current wave 2 asks for index 3, which closes the list.
    SetWaveEnemyIco(_battleManager->CurrentWave() + 1);
    // Cancels a countdown still running when the wave was started some other way, so it cannot
    // start another.
    _startWaveTimer = 0.0f;
    if (_audioManager) {
        _audioManager->PlayOneShot(_startWaveSound);
    }
    _tutorialManager->NextStep(&_tutorialManager->StartWaveSteps());
}

void InterfacePanel::StartNextWaveTimer(float time) {
    _startWaveForceButton->CloseButton();
    // Zero means idle, so a wait of zero or less is stored as -1 and the wave starts at the next
    // Update the tutorial does not hold back.
    _startWaveTimer = time > 0.0f ? time : -1.0f;
}

void InterfacePanel::SetWaveEnemyIco(int num) {
    const EnemyLevelDatabaseSettings* level = _battleManager->CurrentLevel();
    if (!level) {
        throw std::logic_error("InterfacePanel::SetWaveEnemyIco: the battle has no level yet");
    }
    const int count = static_cast<int>(level->Waves.size());
    // One past the last index is a valid request meaning that no wave follows, so it is tested
    // before the range check. A level without waves closes the list at 0.
    if (num == count) {
        _unitNextIconsContainer->Close();
        return;
    }
    if (num < 0 || num > count) {
        throw std::out_of_range(
            fmt::format("InterfacePanel::SetWaveEnemyIco: no wave {} in level '{}' of {} waves", num,
                        level->Name, count));
    }
    _enemiesIco.clear();
    for (const EnemyLineSettings& line : level->Waves[static_cast<std::size_t>(num)].Lines) {
        // Lines of the same kind are merged by hash code, in order of first appearance: 3 of A, 2
        // of B and 4 of A become 7 of A and 2 of B. Each line needs an enemy, as the pointer is
        // followed unchecked.
        const std::int32_t kind = line.Enemy->Parameters.HashCode;
        auto same =
            std::find_if(_enemiesIco.begin(), _enemiesIco.end(), [kind](const EnemyIcoParameters& entry) {
                return entry.Enemy->Parameters.HashCode == kind;
            });
        if (same != _enemiesIco.end()) {
            *same = EnemyIcoParameters(same->Enemy, same->Count + line.Count);
        } else {
            _enemiesIco.emplace_back(line.Enemy, line.Count);
        }
    }
    _unitNextIconsContainer->SetIcons(_enemiesIco);
}

void InterfacePanel::ShowWaveForceButton() {
    _startWaveForceButton->ShowButton();
}

void InterfacePanel::SetActiveBonusMenuButton(bool active) {
    _bonusMenu->GetGameObject().SetActive(active);
}

void InterfacePanel::SetActiveMenuButtons(bool active) {
    _menuButtons->SetActive(active);
}

void InterfacePanel::ChangeMainInfoCanvasSort(bool overrideSorting) {
    _infoCanvas->SetOverrideSorting(overrideSorting);
}

// Hiding also stops a fade-in still running, which would otherwise bring the group straight back.
void InterfacePanel::OnTutorialStepComplite(const TutorialStepComplite&) {
    // Hiding is handled before showing, so a step found in both lists sets the alpha to 0 and then
    // fades in.
    if (_tutorialManager->IsCurrentStepAt(_tutorialManager->HideInterfaceSafeAreaSteps())) {
        _canvasGroupSafeAreaTween.Kill();
        _canvasGroupSafeArea->SetAlpha(0.0f);
    }
    if (_tutorialManager->IsCurrentStepAt(_tutorialManager->HideInterfaceBottomSteps())) {
        _canvasGroupBottomTween.Kill();
        _canvasGroupBottom->SetAlpha(0.0f);
    }
    if (_tutorialManager->IsCurrentStepAt(_tutorialManager->ShowInterfaceSafeAreaSteps())) {
        FadeIn(*_canvasGroupSafeArea, _canvasGroupSafeAreaTween);
    }
    if (_tutorialManager->IsCurrentStepAt(_tutorialManager->ShowInterfaceBottomSteps())) {
        FadeIn(*_canvasGroupBottom, _canvasGroupBottomTween);
    }
}

void InterfacePanel::Pulse(Graphic& ico, Sequence& sequence) const {
    // Each icon passes its own sequence, so a life pulse and a money pulse can run together
    // without stopping each other.
    IcoPulse{_icoTweenScale, _icoTweenGrowTime, _icoTweenNormalTime}.Play(ico, sequence);
}

void InterfacePanel::FadeIn(CanvasGroup& group, Tween& tween) const {
    // The old fade has to stop before its handle is overwritten, or two fades could drive the same
    // alpha. Unscaled time lets the new one finish while the battle is paused.
    tween.Kill();
    tween = DoFade(group, 1.0f, _canvasGroupFadeTime).SetUpdate(true);
}
