// The battle HUD's objects and layout. Everything hangs from the screen's corners and edges inside the safe
// area, on a canvas that keeps its height at the reference resolution, so one layout fits 16:9, 19.5:9 and
// 4:3 screens alike.
//
// Objects, by path below the returned panel's object:
//   SafeArea/Info/Lives/Ico, SafeArea/Info/Lives/Text, SafeArea/Info/Money/Ico, SafeArea/Info/Money/Text,
//   SafeArea/Info/Wave, SafeArea/MenuButtons/Menu, SafeArea/MenuButtons/BonusMenu,
//   SafeArea/NextWave (NextWaveState, WaitWaveState), Bottom/SpeedControls/StartWave,
//   Bottom/SpeedControls/Play (Icon), Bottom/SpeedControls/Acs (Check, Label),
//   Bottom/WaveForce (the early call), Bottom/WaveForce/Button (Fill), Bottom/WaveForce/Label,
//   TowerMenu/Wrapper/CloseLayer, TowerMenu/Wrapper/Panel/Header/Title, TowerMenu/Wrapper/Panel/Header/Sell
//   (Price), TowerMenu/Wrapper/Panel/Header/Downgrade (Price), TowerMenu/Wrapper/Panel/Header/Close,
//   TowerMenu/Wrapper/Panel/Stats
//   (a StatContainer each: Ico, Value, Title), TowerMenu/Wrapper/Panel/TowerButtons (a TowerButton each:
//   Name, UpdateIco (Ico, Level, Air, Ground), Price),
//   Bottom/Abilities/DamageX2, Bottom/Abilities/SpeedX2, Bottom/Abilities/SupportDamage,
//   Bottom/Abilities/SupportSlow (each: Fill, Ico, Count (Text)), SafeArea/AbilityTitles (one slot per
//   button, each holding an AbilityTitle), SafeArea/SupportBounds (where air support may be called). The
//   HUD's root also carries the battle's PlayerAbilitiesManager.
#pragma once

#include "core/localization_terms.h"

#include "menus/update_ico.h"
#include "services/sound_events.h"

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/template.h"

#include <string>

class GameObject;
class InterfacePanel;

struct BattleHudTheme {
    Vector2 ReferenceResolution{1920.0f, 1080.0f};
    // The narrowest canvas (in canvas units) the layout fits, that of a 4:3 screen; narrower screens scale
    // the HUD down to it.
    float MinLayoutWidth = 1440.0f;
    int SortingOrder = 10;
    // The counters' canvas while the bonus menu lifts it above the popups.
    int InfoCanvasSortingOrder = 110;
    float Margin = 24.0f;
    float Spacing = 16.0f;
    float CounterIconSize = 72.0f;
    float CounterTextWidth = 170.0f;
    int CounterFontSize = 44;
    Vector2 WaveTextSize{200.0f, 72.0f};
    float ButtonSize = 120.0f;
    Vector2 StartWaveButtonSize{256.0f, 120.0f};
    // The early call sits left of the speed controls, its bonus label above it.
    float WaveForceButtonSize = 120.0f;
    // The tower menu, a panel beside the selected tile: a header with the tower's name and the downgrade,
    // sell and close buttons, the tower's statistics, then its tower buttons (name, picture with level stars
    // and target kinds, price).
    Vector2 TowerButtonSize{130.0f, 176.0f};
    int TowerMenuColumns = 5;
    float TowerMenuHeaderHeight = 104.0f;
    Vector2 StatSize{166.0f, 84.0f};
    int TowerNameFontSize = 40;
    int SmallFontSize = 24;
    std::string EmptyTileTitle{Terms::TowerMenuBuildTower}; // a term
    std::string MaxText{Terms::TowerMenuMax};               // a term
    std::string ErrorSound = SoundEvents::Error;
    std::string LoseLifeSound = SoundEvents::LoseLife;
    std::string StartWaveSound = SoundEvents::StartWave;
    std::string MoneyCounterSound = SoundEvents::MoneyCounter;
    float NextIconSize = 72.0f;
    int NextIconFontSize = 30;
    int NextWaveColumns = 4;
    Color TextColor = Color::White();

    std::string LivesIcoSprite = "ui/hud/lives";
    std::string MoneyIcoSprite = "ui/hud/money";
    std::string MenuSprite = "ui/hud/menu";
    std::string BonusMenuSprite = "ui/hud/bonus_menu";
    std::string ButtonSprite = "ui/hud/button";
    std::string PlaySprite = "ui/hud/play";
    std::string PauseSprite = "ui/hud/pause";
    std::string AcsOnSprite = "ui/hud/x2_on";
    std::string StartWaveSprite = "ui/hud/start_wave";
    std::string WaveForceSprite = "ui/hud/wave_force";
    std::string WaveForceConfirmSprite = "ui/hud/wave_force_confirm"; // the call's face while armed
    std::string WaveForceFillSprite = "ui/hud/wave_force_fill";
    std::string TowerMenuSprite = "ui/tower_menu/panel";
    std::string TowerButtonSprite = "ui/tower_menu/button";
    std::string SellSprite = "ui/tower_menu/sell";
    std::string DowngradeSprite = "ui/tower_menu/downgrade";
    std::string CloseSprite = "ui/tower_menu/close";
    std::string LevelStarSprite = "ui/tower_menu/star";
    std::string AirTypeSprite = "ui/tower_menu/air";
    std::string GroundTypeSprite = "ui/tower_menu/ground";
    // Statistic icons are this prefix and the statistic's name (damage_ballistic, speed, radius, ...).
    std::string StatIcoPrefix = "ui/stats/";

    // The skill and air-support buttons, bottom left: the button face when charging and when ready, the
    // fill that shows the charge, one icon per kind.
    std::string AbilityButtonSprite = "ui/hud/ability_button";
    std::string AbilityButtonReadySprite = "ui/hud/ability_button_ready";
    std::string AbilityFillSprite = "ui/hud/ability_fill";
    std::string AbilityCountSprite = "ui/hud/ability_count";
    std::string DamageX2Sprite = "ui/hud/skill_damage_x2";
    std::string SpeedX2Sprite = "ui/hud/skill_speed_x2";
    std::string SupportDamageSprite = "ui/hud/support_damage";
    std::string SupportSlowSprite = "ui/hud/support_slow";
    std::string AbilityTitleSprite = "ui/hud/ability_title";
    Vector2 AbilityTitleSize{420.0f, 64.0f};
    // Terms of the skills' titles and of the wait title, shown in the current language.
    std::string DamageX2Title{Terms::AbilityDamageX2};
    std::string SpeedX2Title{Terms::AbilitySpeedX2};
    std::string AbilityWaitText{Terms::AbilityWait};
    std::string ActiveSkillSound = SoundEvents::SkillOn;
    std::string DisableSkillSound = SoundEvents::SkillOff;
    std::string SupportClickSound = SoundEvents::Click;
    std::string SupportDisableSound = SoundEvents::Disable;
    std::string CallSupportSound = SoundEvents::CallSupport;
    // The targeting circles the support buttons place (SupportArea templates); a kind without one gets no
    // button.
    Template SupportDamageAreaTemplate;
    Template SupportSlowAreaTemplate;
};

// Builds the HUD canvas under parent and returns its root component. The parent must not be awake yet (an
// object of a scene being built, or an inactive one): the HUD's components need their collaborators
// injected before they wake. Throws std::invalid_argument for an awake parent or a theme with a non-positive
// size or column count.
// The tower menu reads TowerGroupsDatabase, LabUpdatesManager and UnitsContainer from the context that
// injects the HUD.
// The statistic names whose icons the tower menu shows, in the order of the statistic types.
inline constexpr const char* StatIcoNames[] = {"damage_ballistic",
                                               "damage_energy",
                                               "damage_universal",
                                               "speed",
                                               "radius",
                                               "aura_radius",
                                               "slow_damage",
                                               "enemy_ballistic_armor",
                                               "enemy_energy_armor",
                                               "enemy_speed",
                                               "price",
                                               "enemy_type_ground",
                                               "enemy_type_air"};

// A tower's or an upgrade's icon under parent, hanging from the parent's top edge: the picture with the
// tower's chain level as a row of stars along the bottom and its target kinds as markers in the top corners.
// The sprites of the upgrade kinds are taken from kindSprites (its widgets are ignored); the tower menu shows
// towers only and leaves them empty.
UpdateIco& MakeUpdateIco(GameObject& parent, Vector2 position, float size, const BattleHudTheme& theme,
                         const UpdateIco::Settings& kindSprites = {});

InterfacePanel& BuildBattleHud(GameObject& parent, const BattleHudTheme& theme = {});
