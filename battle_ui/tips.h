// The gameplay tips and one entry of the tip catalogue (content/tips.json).
#pragma once

#include "progression/ability_types.h"

#include <cstdint>
#include <string>

enum class Tips : std::int32_t {
    CameraMove = 0,
    PlayerEnergy = 1,
    StartWaveBonus = 2,
    DamageType = 3,
    EnemyInfo = 4,
    AirType = 5,
    Aura = 6,
    DailyReward = 7,
    BonusMenu = 8,
    Skills = 9,
    TileMove = 10,
};

struct TipRule {
    ::Tips Tip = ::Tips::CameraMove;
    std::string Text;
    std::string Image;                             // the picture's sprite name; empty for a tip without one
    int MinLevel = 0;                              // the lowest player level that sees the tip
    AbilityTypes AbilityType = AbilityTypes::None; // the lab upgrade kind the tip is about
    std::string Name; // the tip's name in the content ("CameraMove"), which names its text's term

    bool operator==(const TipRule&) const = default;
};
