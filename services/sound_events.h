// The sound event paths the game's code names itself (content names the rest: tower, music and ambience
// paths). The content check holds every one of them against the audio table.
#pragma once

#include <array>
#include <string_view>

namespace SoundEvents {

// Gives event paths names that are checked at compile time and gathers the same paths in All, so
// they can be walked as one list. A mistyped constant fails to compile, while a mistyped path
// string doesn't. A path renamed in the audio content has to be changed here as well.
inline constexpr const char* Click = "event:/UI/Click";
inline constexpr const char* Disable = "event:/UI/Disable";
inline constexpr const char* Error = "event:/UI/Error";
inline constexpr const char* Buy = "event:/UI/Buy";
inline constexpr const char* TileClick = "event:/UI/TileClick";
inline constexpr const char* PlatformSwitch = "event:/UI/PlatformSwitch";
inline constexpr const char* SwitchOn = "event:/UI/SwitchOn";
inline constexpr const char* SwitchOff = "event:/UI/SwitchOff";
inline constexpr const char* SkillOn = "event:/UI/SkillOn";
inline constexpr const char* SkillOff = "event:/UI/SkillOff";
inline constexpr const char* WinStars = "event:/UI/WinStars";
inline constexpr const char* WinMoney = "event:/UI/WinMoney";
inline constexpr const char* WinScores = "event:/UI/WinScores";
inline constexpr const char* WinUpgrade = "event:/UI/WinUpgrade";
inline constexpr const char* LoseLife = "event:/UI/LoseLife";
inline constexpr const char* StartWave = "event:/UI/StartWave";
inline constexpr const char* MoneyCounter = "event:/UI/MoneyCounter";
inline constexpr const char* SupportPlane = "event:/Battle/SupportPlane";
inline constexpr const char* CallSupport = "event:/Battle/CallSupport";
inline constexpr const char* Explosion = "event:/Battle/Explosion";
inline constexpr const char* ExplosionSmall = "event:/Battle/ExplosionSmall";
inline constexpr const char* MainMenuMusic = "event:/Music/MainMenu";

// Kept by hand: a new constant must be added here and the size raised. With 22 as the size, a 23rd
// name fails to compile. A size of 23 with 22 names does compile and leaves an empty last path. A
// constant missing from the list compiles too, and a loop over All would skip it.
inline constexpr std::array<std::string_view, 22> All{
    Click,        Disable,      Error,       Buy,       TileClick,      PlatformSwitch, SwitchOn, SwitchOff,
    SkillOn,      SkillOff,     WinStars,    WinMoney,  WinScores,      WinUpgrade,     LoseLife, StartWave,
    MoneyCounter, SupportPlane, CallSupport, Explosion, ExplosionSmall, MainMenuMusic};

} // namespace SoundEvents
