// The battle HUD's root: the counters the battle flow writes, the icon pulses, the wave countdown, the
// next-wave list, and the parts of the interface the tutorial hides and shows.
#pragma once

#include "battle_ui/enemy_ico_parameters.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

#include <string>
#include <vector>

class AudioManager;
class BattleManager;
class BattleSpeedControler;
class AnimateValueText;
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class PopupManager;
class StartWaveForceButton;
class Text;
class TowerMenu;
class TutorialManager;
class UnitNextIconsContainer;
struct TutorialStepComplite;

class InterfacePanel : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        GameObject* MenuButtons = nullptr; // holds the menu and bonus-menu buttons
        Button* Menu = nullptr;
        Button* BonusMenu = nullptr;
        Canvas* InfoCanvas = nullptr; // the counters' own canvas
        Text* Live = nullptr;
        Text* Wave = nullptr;
        AnimateValueText* Money = nullptr;
        Graphic* LiveIco = nullptr;
        Graphic* MoneyIco = nullptr;
        float IcoTweenScale = 1.5f;
        float IcoTweenGrowTime = 0.2f;
        float IcoTweenNormalTime = 0.14f;
        ::BattleSpeedControler* BattleSpeedControler = nullptr;
        ::UnitNextIconsContainer* UnitNextIconsContainer = nullptr;
        ::StartWaveForceButton* StartWaveForceButton = nullptr;
        ::TowerMenu* TowerMenu = nullptr;
        CanvasGroup* CanvasGroupSafeArea = nullptr;
        CanvasGroup* CanvasGroupBottom = nullptr;
        float CanvasGroupFadeTime = 0.3f;
        std::string LoseLifeSound; // audio event paths; empty is silent
        std::string StartWaveSound;
    };
    // Throws std::invalid_argument for a missing part or a negative time.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    Text& Lives() const { return *_live; }
    Text& Wave() const { return *_wave; }
    AnimateValueText& Money() const { return *_money; }
    ::UnitNextIconsContainer& UnitNextIconsContainer() const { return *_unitNextIconsContainer; }
    ::BattleSpeedControler& BattleSpeedControler() const { return *_battleSpeedControler; }
    ::StartWaveForceButton& StartWaveForceButton() const { return *_startWaveForceButton; }
    ::TowerMenu& TowerMenu() const { return *_towerMenu; }
    // Null once the menu has gone with its scene (objects torn down after it still ask).
    ::TowerMenu* LiveTowerMenu() const { return _towerMenu.Get(); }

    // An enemy took a life.
    void LoseLive();
    // A tower button was pressed without the money for it.
    void NotEnoughMoney();
    // A wave has started: the following wave's icons come up and the countdown goes idle.
    void StartWave();
    // Closes the early call, then counts down in battle time to the next wave; 0 or less starts it on the
    // next frame.
    void StartNextWaveTimer(float time);
    // The icons of wave num (0-based); num equal to the number of waves closes the panel for good.
    void SetWaveEnemyIco(int num);
    // The battle flow offers the early call here.
    void ShowWaveForceButton();
    void SetActiveBonusMenuButton(bool active);
    // The bonus menu hides the menu buttons and lifts the counters above itself while it is open.
    void SetActiveMenuButtons(bool active);
    void ChangeMainInfoCanvasSort(bool overrideSorting);

    void OnTutorialStepComplite(const TutorialStepComplite& evt);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Pulse(Graphic& ico, Sequence& sequence) const;
    void FadeIn(CanvasGroup& group, Tween& tween) const;

    BattleManager* _battleManager = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    PopupManager* _popupManager = nullptr;
    AudioManager* _audioManager = nullptr;

    ObjectRef<GameObject> _menuButtons;
    ObjectRef<Button> _menu;
    ObjectRef<Button> _bonusMenu;
    ObjectRef<Canvas> _infoCanvas;
    ObjectRef<Text> _live;
    ObjectRef<Text> _wave;
    ObjectRef<AnimateValueText> _money;
    ObjectRef<Graphic> _liveIco;
    ObjectRef<Graphic> _moneyIco;
    float _icoTweenScale = 1.5f;
    float _icoTweenGrowTime = 0.2f;
    float _icoTweenNormalTime = 0.14f;
    ObjectRef<::BattleSpeedControler> _battleSpeedControler;
    ObjectRef<::UnitNextIconsContainer> _unitNextIconsContainer;
    ObjectRef<::StartWaveForceButton> _startWaveForceButton;
    ObjectRef<::TowerMenu> _towerMenu;
    ObjectRef<CanvasGroup> _canvasGroupSafeArea;
    ObjectRef<CanvasGroup> _canvasGroupBottom;
    float _canvasGroupFadeTime = 0.3f;
    std::string _loseLifeSound;
    std::string _startWaveSound;

    Sequence _liveSequence;
    Sequence _moneySequence;
    Tween _canvasGroupSafeAreaTween;
    Tween _canvasGroupBottomTween;
    // 0 idle, above 0 counting down, below 0 due on the next frame.
    float _startWaveTimer = 0.0f;
    std::vector<EnemyIcoParameters> _enemiesIco;
};
