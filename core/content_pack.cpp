// Reading the content folder into the game's records.
#include "core/content_pack.h"

#include "core/content_limits.h"
#include "core/content_reader.h"
#include "core/content_rules.h"
#include "platform/engine/hash.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

// Found by argument-dependent lookup from the field readers, so they live beside the enumerations.
static void ReadValue(const ContentValue& value, EnemyType& out) {
    ReadEnum(value, out,
             {{"Ground", EnemyType::Ground}, {"Air", EnemyType::Air}, {"Water", EnemyType::Water}});
}

static void ReadValue(const ContentValue& value, DamageType& out) {
    ReadEnum(value, out,
             {{"Universal", DamageType::Universal},
              {"Ballistic", DamageType::Ballistic},
              {"Energy", DamageType::Energy}});
}

static void ReadValue(const ContentValue& value, SearchType& out) {
    ReadEnum(value, out, {{"ByAngle", SearchType::ByAngle}, {"ByDistance", SearchType::ByDistance}});
}

static void ReadValue(const ContentValue& value, TowerKind& out) {
    ReadEnum(value, out,
             {{"MachineGun", TowerKind::MachineGun},
              {"Shotgun", TowerKind::Shotgun},
              {"Laser", TowerKind::Laser},
              {"RocketLauncher", TowerKind::RocketLauncher},
              {"Area", TowerKind::Area}});
}

// Goes through a string, since TryParseTutorialStep knows the step names. The is_string test keeps
// a value of the wrong type to the one type fault of the string read; without it a number would be
// reported a second time as an unknown step.
static void ReadValue(const ContentValue& value, TutorialStep& out) {
    std::string name;
    ReadValue(value, name);
    if (value.Json.is_string() && !TryParseTutorialStep(name, out)) {
        value.Report(fmt::format("unknown tutorial step \"{}\"", name));
    }
}

static void ReadValue(const ContentValue& value, TutorialMessageType& out) {
    ReadEnum(value, out,
             {{"Big", TutorialMessageType::Big},
              {"Mini", TutorialMessageType::Mini},
              {"Close", TutorialMessageType::Close}});
}

static void ReadValue(const ContentValue& value, Tips& out) {
    ReadEnum(value, out,
             {{"CameraMove", Tips::CameraMove},
              {"PlayerEnergy", Tips::PlayerEnergy},
              {"StartWaveBonus", Tips::StartWaveBonus},
              {"DamageType", Tips::DamageType},
              {"EnemyInfo", Tips::EnemyInfo},
              {"AirType", Tips::AirType},
              {"Aura", Tips::Aura},
              {"DailyReward", Tips::DailyReward},
              {"BonusMenu", Tips::BonusMenu},
              {"Skills", Tips::Skills},
              {"TileMove", Tips::TileMove}});
}

// Unlike the readers with name pairs above, this one takes the accepted names from
// AbilityTypesName, so the names are not written down twice. The array has to list a type for its
// name to be accepted: a type added only to the enumeration is reported as unknown. None is listed
// too, so content may name it outright. On a fault `out` keeps the value it came with.
static void ReadValue(const ContentValue& value, AbilityTypes& out) {
    constexpr AbilityTypes all[] = {AbilityTypes::NewTower,
                                    AbilityTypes::CriticalStrike,
                                    AbilityTypes::ArmorPenetration,
                                    AbilityTypes::Burn,
                                    AbilityTypes::Slow,
                                    AbilityTypes::Teleportation,
                                    AbilityTypes::PoisonTimeInc,
                                    AbilityTypes::DamageInc,
                                    AbilityTypes::SpeedInc,
                                    AbilityTypes::RadiusInc,
                                    AbilityTypes::DamageArea,
                                    AbilityTypes::SpeedArea,
                                    AbilityTypes::ArmorPenetrationArea,
                                    AbilityTypes::RadiusAreaInc,
                                    AbilityTypes::RadiusArea,
                                    AbilityTypes::EnergyAdd,
                                    AbilityTypes::X2SpeedSkill,
                                    AbilityTypes::X2SpeedSkillUpdate,
                                    AbilityTypes::X2DamageSkill,
                                    AbilityTypes::X2DamageSkillUpdate,
                                    AbilityTypes::SupportDamage,
                                    AbilityTypes::SupportSlow,
                                    AbilityTypes::None};
    if (!value.Json.is_string()) {
        value.ReportType("an upgrade type name");
        return;
    }
    const std::string name = value.Json.get<std::string>();
    for (const AbilityTypes type : all) {
        if (name == AbilityTypesName(type)) {
            out = type;
            return;
        }
    }
    value.Report(fmt::format("unknown upgrade type \"{}\"", name));
}

namespace {

namespace Limits = ContentLimits;

// The readers of a file's root call this before their other fields. The local starts at the
// supported version, so only a readable number that differs reaches the mismatch report. Nothing
// is returned, so the callers have no branch of their own for a wrong version.
void ReadVersion(ContentObject& root) {
    if (const auto value = root.Field("version", true)) {
        int version = ContentPack::Version; // a value of the wrong type is reported once, as a type fault
        ReadValue(*value, version);
        if (version != ContentPack::Version) {
            value->Report(fmt::format("unsupported version {}; this build reads version {}", version,
                                      ContentPack::Version));
        }
    }
}

void ReadPushReward(ContentObject& object, PushReward& reward) {
    object.Required("time", reward.Time, Limits::DelayParts);
    object.Required("reward", reward.Reward, Limits::Money);
}

void ReadEnemyParameters(ContentObject& object, EnemyParameters& parameters) {
    object.Required("id", parameters.Id);
    object.Required("hashCode", parameters.HashCode);
    object.Required("type", parameters.Type);
    object.Optional("ballisticArmorPercent", parameters.BallisticArmorPercent);
    object.Optional("energyArmorPercent", parameters.EnergyArmorPercent);
    object.Required("speed", parameters.Speed, Limits::Rate);
    object.Required("price", parameters.Price, Limits::Money);
    object.Optional("ico", parameters.Ico);
}

void ReadEnemyKind(ContentObject& object, EnemyKind& kind) {
    object.Object("parameters", true,
                  [&](ContentObject& parameters) { ReadEnemyParameters(parameters, kind.Parameters); });
    object.Required("look", kind.Look);
    object.Optional("scale", kind.Scale, Limits::Coefficient);
    object.Optional("center", kind.Center);
    object.Optional("hpBarOffset", kind.HpBarOffset);
    object.ValueList("explosions", false, kind.Explosions);
    object.Optional("teleportationVfxSize", kind.TeleportationVfxSize);
}

// Fills the list that levels later point into: LevelReader::ReadLine stores the address of an
// element, so the list must be complete before the first level is read and must not grow or be
// reordered afterwards.
void ReadEnemies(ContentObject& root, EnemiesDatabaseSettings& enemies) {
    ReadVersion(root);
    root.ObjectList("enemies", true, enemies.Enemies, ReadEnemyKind);
    root.Optional("slowCoefMin", enemies.SlowCoefMin);
    root.Optional("slowEnergyMin", enemies.SlowEnergyMin);
    root.Optional("slowEnergyMax", enemies.SlowEnergyMax);
    root.Optional("slowEnergyRegenerationPerSec", enemies.SlowEnergyRegenerationPerSec);
    root.Optional("enemyInfo", enemies.EnemyInfo);
    root.Optional("teleportationVfx", enemies.TeleportationVfx);
    root.Optional("startVfx", enemies.StartVfx);
    root.Optional("endVfx", enemies.EndVfx);
    root.Optional("fireTemplate", enemies.FireTemplate);
    root.Optional("criticalStrikeEffect", enemies.CriticalStrikeEffect);
    root.Optional("armorPenetrationEffect", enemies.ArmorPenetrationEffect);
}

// Holds one tower between the two passes of ReadTowers. NextTowers stays as ids because a tower
// named there may not have an object yet, and Path is kept so that a bad id can still be reported
// at its place once the reading objects are gone.
struct TowerEntry {
    TowerParameters Parameters;
    TowerTemplateSettings Template;
    std::vector<std::string> NextTowers;
    std::string Path;
};

// Splits one object of the file over two records: kind, look and the four maps go to Template, the
// rest to Parameters, apart from the next towers, which stay ids in the entry. The Template's
// Tower link is not set here but in ReadTowers.
void ReadTowerEntry(ContentObject& object, TowerEntry& entry) {
    TowerParameters& parameters = entry.Parameters;
    entry.Path = object.Path();
    object.Required("id", parameters.Id);
    object.Required("hashCode", parameters.HashCode);
    object.Required("kind", entry.Template.Kind);
    object.Optional("look", entry.Template.Look);
    object.Optional("damage", parameters.Damage, Limits::HitPoints);
    object.Required("radiusFire", parameters.RadiusFire, Limits::FieldLength);
    object.Optional("auraRadius", parameters.AuraRadius, Limits::FieldLength);
    object.Required("fireSpeed", parameters.FireSpeed, Limits::Rate);
    object.Optional("rotationSpeed", parameters.RotationSpeed, Limits::TurnRate);
    object.Optional("toolsCount", parameters.ToolsCount, Limits::ToolsCount);
    object.Optional("angBetweenTargetFireConditions", parameters.AngBetweenTargetFireConditions,
                    Limits::Angle);
    object.Optional("timeShootDelay", parameters.TimeShootDelay, Limits::BattleSeconds);
    object.Required("damageType", parameters.DamageType);
    object.Optional("searchType", parameters.SearchType);
    object.ValueList("enemyTypeToSearchPriority", true, parameters.EnemyTypeToSearchPriority);
    object.ValueList("nextTowers", false, entry.NextTowers);
    object.Required("price", parameters.Price, Limits::Money);
    object.Optional("ico", parameters.Ico);
    object.Optional("buildSound", parameters.BuildSound);
    object.Optional("shootSound", parameters.ShootSound);
    object.Optional("buildAchievementId", parameters.BuildAchievementId);
    // Reads an object used as a map, with keys the content chooses. The mapped type picks the
    // ReadValue overload, so one lambda serves the four maps. A missing field leaves the map
    // alone; a field that is no object is reported and also leaves it alone.
    const auto readMap = [&](std::string_view key, auto& out) {
        if (const auto value = object.Field(key, false)) {
            if (!value->Json.is_object()) {
                value->ReportType("an object");
                return;
            }
            for (const auto& [name, item] : value->Json.items()) {
                // A fault in an entry `shot` is told at the map's path followed by `.shot`.
                // `out[name]` creates the entry before the value is read, so a faulty value still
                // leaves its key in the map.
                ReadValue(ContentValue{item, value->Path + "." + name, object.File()}, out[name]);
            }
        }
    };
    readMap("effects", entry.Template.Effects);
    readMap("values", entry.Template.Values);
    readMap("curves", entry.Template.Curves);
    readMap("sounds", entry.Template.Sounds);
}

// Works in two passes over the groups. The first moves every tower into the database and records
// its address by id; the second builds the groups and turns next tower ids into pointers. The
// addresses stay valid while towers are added because the database holds each tower through a
// smart pointer, as the use of Templates in FindTower shows.
void ReadTowers(ContentObject& root, TowerGroupsDatabase& towers) {
    ReadVersion(root);
    root.Required("sellPriceDecreaseCoef", towers.SellPriceDecreaseCoef, Limits::Coefficient);
    root.Optional("radiusSearchAdditional", towers.RadiusSearchAdditional, Limits::FieldLength);
    std::vector<std::vector<TowerEntry>> groups;
    root.List("groups", true, groups, [](const ContentValue& value, std::vector<TowerEntry>& group) {
        ContentObject object(value);
        object.ObjectList("towers", true, group, ReadTowerEntry);
        object.Finish();
    });
    // Every tower first, so next towers may name towers of later groups.
    std::map<std::string, TowerParameters*, std::less<>> byId;
    // Same shape as `groups`: added[i][j] is the tower made from groups[i][j]. The second pass
    // goes by position and not by id, so two towers with one id still each get their own place in
    // a group and their own next towers.
    std::vector<std::vector<TowerParameters*>> added(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        for (TowerEntry& entry : groups[i]) {
            // The template takes its tower's hash code before the next two lines move both records
            // away. After them the entry's Parameters and Template are spent, and only NextTowers
            // and Path may still be read.
            entry.Template.Tower = entry.Parameters.HashCode;
            towers.TemplateSettings.push_back(std::move(entry.Template));
            TowerParameters& tower = towers.AddTower(std::move(entry.Parameters));
            // emplace keeps the first tower of an id, so a later duplicate is stored but cannot be
            // reached as a next tower.
            byId.emplace(tower.Id, &tower);
            added[i].push_back(&tower);
        }
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        TowerGroupDatabase& group = towers.Groups.emplace_back();
        for (std::size_t j = 0; j < groups[i].size(); ++j) {
            const TowerEntry& entry = groups[i][j];
            TowerParameters& tower = *added[i][j];
            group.Towers.push_back(&tower);
            for (std::size_t k = 0; k < entry.NextTowers.size(); ++k) {
                const auto found = byId.find(entry.NextTowers[k]);
                // An unknown id is reported at its index and skipped, so NextTowers never receives
                // a null. With ids `a`, `x`, `b` and no tower `x`, the report names nextTowers[1]
                // and the tower gets two pointers, to `a` and `b`.
                if (found == byId.end()) {
                    root.File().Report(fmt::format("{}.nextTowers[{}]", entry.Path, k),
                                       fmt::format("unknown tower \"{}\"", entry.NextTowers[k]));
                    continue;
                }
                tower.NextTowers.push_back(found->second);
            }
        }
    }
}

// A tower named by its id in the lab file; an unknown id is reported unless the towers file did not load
// (`towersLoaded` false), when every reference would be a follow-on of that one fault.
const TowerParameters* FindTower(const ContentValue& value, const TowerGroupsDatabase& towers,
                                 bool towersLoaded) {
    std::string id;
    ReadValue(value, id);
    for (const auto& tower : towers.Templates()) {
        if (tower->Id == id) {
            return tower.get();
        }
    }
    // A value that is no string is already a type fault from ReadValue, so the search simply fails
    // and no second problem is added. Each failure gives null, which the lab stores and the
    // tutorial skips.
    if (value.Json.is_string() && towersLoaded) {
        value.Report(fmt::format("unknown tower \"{}\"", id));
    }
    return nullptr;
}

// Fills the setting in place and calls Init last, when the setting holds all that was read. The
// hash code goes through a local because Init takes it as an argument; a missing one leaves 0.
void ReadUpdate(ContentObject& object, UpdateData& update, const TowerGroupsDatabase& towers,
                bool towersLoaded) {
    UpdateSettings& setting = update.Setting;
    object.Required("id", setting.Id);
    std::int32_t hashCode = 0;
    object.Required("hashCode", hashCode);
    object.Required("type", setting.Type);
    if (const auto value = object.Field("tower", false)) {
        setting.Tower = FindTower(*value, towers, towersLoaded);
    }
    object.Optional("chancePercent", setting.ChancePercent);
    object.ValueList("values", false, setting.Values);
    object.Optional("isUniqueAtGroup", setting.IsUniqueAtGroup);
    object.Optional("minLevel", setting.MinLevel, Limits::Count);
    object.Required("price", setting.Price, Limits::Money);
    object.Optional("isEnable", setting.IsEnable);
    update.Init(hashCode);
}

void ReadLab(ContentObject& root, UpdatesDatabaseSettings& updates, const TowerGroupsDatabase& towers,
             bool towersLoaded) {
    ReadVersion(root);
    // The locals gather both values because SetSkill takes them together. The id starts from the
    // current one, so a file without `skillId` keeps it, whereas the hash code starts at 0.
    std::string skillId = updates.SkillId();
    std::int32_t skillHashCode = 0;
    root.Required("skillId", skillId);
    root.Required("skillHashCode", skillHashCode);
    updates.SetSkill(skillId, skillHashCode);
    root.ObjectList(
        "groups", true, updates.Updates, [&](ContentObject& object, UpdateDatabaseSettings& group) {
            object.Optional("isMainGroup", group.IsMainGroup);
            if (const auto value = object.Field("towerGroupMain", false)) {
                group.TowerGroupMain = FindTower(*value, towers, towersLoaded);
            }
            object.Optional("minLevel", group.MinLevel, Limits::Count);
            object.Optional("sprite", group.Sprite);
            // ObjectList fills plain records, but the group holds its updates through shared_ptr,
            // so they are read into a local list and each is then moved into its own allocation.
            // File order is kept.
            std::vector<UpdateData> read;
            object.ObjectList("updates", true, read, [&](ContentObject& entry, UpdateData& update) {
                ReadUpdate(entry, update, towers, towersLoaded);
            });
            for (UpdateData& update : read) {
                group.Updates.push_back(std::make_shared<UpdateData>(std::move(update)));
            }
        });
}

// Level names become file names and scene names, so they are kept to plain word characters.
bool IsPlainName(std::string_view name) {
    // Spelled-out ranges keep the locale out of the decision, unlike std::isalnum. `Level_01`
    // passes; `a/b`, `a.b`, `a b` and the empty name do not.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

struct CampaignFile {
    std::vector<std::string> Names;
};

void ReadCampaign(ContentObject& root, CampaignFile& campaign, Soundtracks& soundtracks,
                  std::string& ambient) {
    ReadVersion(root);
    root.List("levels", true, campaign.Names, [](const ContentValue& value, std::string& name) {
        ReadValue(value, name);
        if (value.Json.is_string() && !IsPlainName(name)) {
            value.Report(fmt::format("level name \"{}\" must be letters, digits and underscores", name));
            // The faulty name is emptied and not removed, so its entry keeps its place. With `A`,
            // `b/c`, `D` the list becomes `A`, empty, `D`, and `D` still ends up as the third
            // level. ContentPack::Read opens no file for an empty name, so a refused name never
            // becomes part of a path.
            name.clear();
        }
    });
    root.Object("soundtracks", false, [&](ContentObject& object) {
        object.ObjectList(
            "tracks", true, soundtracks.Tracks,
            [](ContentObject& track, Soundtrack& soundtrack) { track.Required("track", soundtrack.Track); });
    });
    root.Optional("ambient", ambient);
}

// Reads level files against one enemies list. It keeps only a reference to that list, so the list
// has to outlive the reader and, because wave lines point into it, also the levels. Nothing in the
// reader changes between calls, so one serves all levels.
class LevelReader {
public:
    // With `checkEnemies` false (the enemies file did not load) enemy references are not judged: every one of
    // them would be a follow-on of that one fault.
    LevelReader(const EnemiesDatabaseSettings& enemies, bool checkEnemies)
        : _enemies(enemies), _checkEnemies(checkEnemies) {}

    void Read(ContentObject& root, EnemyLevelDatabaseSettings& level) const {
        ReadVersion(root);
        root.Required("hashCode", level.HashCode);
        root.Optional("money", level.Money, Limits::Money);
        root.Optional("lives", level.Lives, Limits::Count);
        root.Optional("waveStartTime", level.WaveStartTime, Limits::BattleSeconds);
        root.Optional("waveForceButtonTime", level.WaveForceButtonTime, Limits::BattleSeconds);
        root.Optional("waveForceButtonBonusMoney", level.WaveForceButtonBonusMoney, Limits::Money);
        root.Optional("waveForceButtonFullBonusTime", level.WaveForceButtonFullBonusTime,
                      Limits::BattleSeconds);
        root.Optional("leaderboardId", level.LeaderboardId);
        root.Optional("achievementId", level.AchievementId);
        root.Object("rewardAndScoresSettings", false,
                    [&](ContentObject& object) { ReadReward(object, level.RewardAndScoresSettings); });
        root.Object("bonusMenuSettings", false,
                    [&](ContentObject& object) { ReadBonusMenu(object, level.BonusMenuSettings); });
        root.Optional("background", level.Background);
        root.Optional("ambient", level.Ambient);
        root.ObjectList("waves", false, level.Waves, [&](ContentObject& object, EnemyWaveSettings& wave) {
            object.ObjectList(
                "lines", true, wave.Lines,
                [&](ContentObject& line, EnemyLineSettings& settings) { ReadLine(line, settings); });
        });
        root.ObjectList("towerBalanceSpesial", false, level.TowerBalanceSpesial, ReadTowerBalance);
        root.ObjectList("roads", false, level.Roads, ReadRoad);
        root.ObjectList("tiles", false, level.Tiles, ReadTile);
        root.Object("cameraBounds", false,
                    [&](ContentObject& object) { ReadCamera(object, level.CameraBounds); });
        root.ObjectList("decorations", false, level.Decorations, ReadDecoration);
        CheckBattleMoney(root, level);
    }

private:
    // Every value keeps its own limit, yet a long level of dear enemies could still pay more than an int
    // holds; the sum is taken in 64 bits and refused above its own limit.
    static void CheckBattleMoney(ContentObject& root, const EnemyLevelDatabaseSettings& level) {
        // The total is an upper bound, as if the player called every wave early and killed every
        // enemy. Starting money 500, ten waves, a bonus of 20 with coefficient 3 and 30 enemies of
        // price 5 in each wave give 500 + 10 × 60 + 10 × 150 = 2600.
        std::int64_t total = level.Money;
        // Held in 64 bits so that the product with the bonus is too: at the limits one wave gives
        // 1000 × 1,000,000 = 1,000,000,000, and three such waves are already past a 32-bit int.
        const std::int64_t calls = level.RewardAndScoresSettings.CoefForWaveForceReward;
        for (const EnemyWaveSettings& wave : level.Waves) {
            total += calls * level.WaveForceButtonBonusMoney;
            for (const EnemyLineSettings& line : wave.Lines) {
                // Enemy stays null when ReadLine found no match, also when the enemies file did
                // not load; such a line adds nothing to the sum.
                if (line.Enemy != nullptr) {
                    // The cast comes before the multiplication: 10,000 enemies at 1,000,000 each
                    // make 10,000,000,000, more than a 32-bit int holds.
                    total += static_cast<std::int64_t>(line.Count) * line.Enemy->Parameters.Price;
                }
            }
        }
        // A total of exactly 1,000,000,000 still passes; 1 more is reported, at the whole `waves`
        // field, since the sum belongs to no single line.
        if (total > Limits::MaxBattleMoney) {
            root.Report("waves",
                        fmt::format("the battle can pay {} money in all (start, kills and early calls), "
                                    "above the limit of {}",
                                    total, Limits::MaxBattleMoney));
        }
    }

    static void ReadReward(ContentObject& object, RewardAndScoresSettings& reward) {
        object.Optional("baseMoney", reward.BaseMoney, Limits::Money);
        object.Optional("baseScoresForMoney", reward.BaseScoresForMoney, Limits::Scores);
        object.Optional("baseScoresForLives", reward.BaseScoresForLives, Limits::Scores);
        object.Optional("coefForWaveForceReward", reward.CoefForWaveForceReward, Limits::Multiplier);
    }

    static void ReadBonusMenu(ContentObject& object, BonusMenuSettings& bonus) {
        object.Optional("isActive", bonus.IsActive);
        object.Optional("priceMultiplier", bonus.PriceMultiplier, Limits::Multiplier);
        object.Optional("bonusMoneyCount", bonus.BonusMoneyCount, Limits::Money);
        object.Optional("bonusMoneyPrice", bonus.BonusMoneyPrice, Limits::Money);
        object.Optional("bonusLivesCount", bonus.BonusLivesCount, Limits::Count);
        object.Optional("bonusLivesPrice", bonus.BonusLivesPrice, Limits::Money);
        object.Optional("bonusDamageX2Price", bonus.BonusDamageX2Price, Limits::Money);
        object.Optional("bonusSpeedX2Price", bonus.BonusSpeedX2Price, Limits::Money);
        object.Optional("bonusSupportDamagePrice", bonus.BonusSupportDamagePrice, Limits::Money);
        object.Optional("bonusSupportSlowPrice", bonus.BonusSupportSlowPrice, Limits::Money);
    }

    void ReadLine(ContentObject& object, EnemyLineSettings& line) const {
        if (const auto value = object.Field("enemy", true)) {
            std::string id;
            ReadValue(*value, id);
            const auto& kinds = _enemies.Enemies;
            const auto found = std::find_if(kinds.begin(), kinds.end(),
                                            [&](const EnemyKind& kind) { return kind.Parameters.Id == id; });
            if (found != kinds.end()) {
                line.Enemy = &*found;
            } else if (value->Json.is_string() && _checkEnemies) {
                value->Report(fmt::format("unknown enemy \"{}\"", id));
            }
        }
        object.Optional("road", line.Road);
        object.Optional("timeStart", line.TimeStart, Limits::BattleSeconds);
        object.Optional("timeDelta", line.TimeDelta, Limits::BattleSeconds);
        object.Required("count", line.Count, Limits::LineCount);
        object.Optional("waitPrevious", line.WaitPrevious);
        object.Required("lives", line.Lives, Limits::HitPoints);
    }

    static void ReadTowerBalance(ContentObject& object, TowerBalanceSpesial& balance) {
        if (const auto value = object.Field("tower", true)) {
            std::string id;
            ReadValue(*value, id);
            // Only the hash of the id is stored and no tower is looked up here, as LevelReader is
            // not given the towers.
            balance.Tower = HashCode(id);
        }
        object.Optional("damageCoef", balance.DamageCoef, Limits::Coefficient);
    }

    static void ReadRoad(ContentObject& object, RoadSettings& road) {
        object.ValueList("checkpoints", true, road.Checkpoints, Limits::FieldCoordinate);
        object.Optional("isWater", road.IsWater);
        object.Optional("offsetMax", road.OffsetMax, Limits::FieldLength);
        object.Optional("offsetDelta", road.OffsetDelta, Limits::FieldLength);
        object.Optional("noRepeatOffsetCount", road.NoRepeatOffsetCount, Limits::Count);
        object.Optional("timeDeltaDirAnimation", road.TimeDeltaDirAnimation, Limits::BattleSeconds);
        object.Optional("dirSpeed", road.DirSpeed, Limits::Rate);
    }

    static void ReadTile(ContentObject& object, BuildTileSettings& tile) {
        object.Required("x", tile.X, Limits::FieldCoordinate);
        object.Required("y", tile.Y, Limits::FieldCoordinate);
        object.Optional("isMovable", tile.IsMovable);
        // The `move` object may be missing; once present it needs a target. It is read whatever
        // `isMovable` says.
        object.Object("move", false, [&](ContentObject& move) {
            move.Required("target", tile.Move.Target, Limits::FieldCoordinate);
            move.Optional("duration", tile.Move.Duration, Limits::BattleSeconds);
        });
    }

    static void ReadCamera(ContentObject& object, CameraBoundsSettings& camera) {
        object.Optional("scaleBound", camera.ScaleBound, Limits::WorldLength);
        object.Optional("offset", camera.Offset, Limits::WorldCoordinate);
        object.Optional("position", camera.Position, Limits::WorldCoordinate);
        object.Optional("size", camera.Size, Limits::WorldLength);
        object.Optional("minZoom", camera.MinZoom, Limits::WorldLength);
        object.Optional("maxZoom", camera.MaxZoom, Limits::WorldLength);
    }

    static void ReadDecoration(ContentObject& object, DecorationSettings& decoration) {
        object.Required("kind", decoration.Kind);
        object.Required("position", decoration.Position, Limits::FieldCoordinate);
        object.Optional("scale", decoration.Scale, Limits::Coefficient);
    }

    const EnemiesDatabaseSettings& _enemies;
    bool _checkEnemies;
};

} // namespace

void ContentPack::ReadGameDatabase(ContentObject& root, GameDatabase& economy) {
    ReadVersion(root);
    root.Required("moneyBase", economy._moneyBase, Limits::Money);
    root.Required("energyBase", economy._energyBase, Limits::Count);
    root.Required("timeForOneEnergy", economy._timeForOneEnergy, Limits::RealSeconds);
    root.Required("priceForOneEnergy", economy._priceForOneEnergy, Limits::Money);
    root.Required("coefDecreaseRewardForRepeatWin", economy._coefDecreaseRewardForRepeatWin);
    root.Required("coefDecreaseRewardForRepeatWinWithMoreScores",
                  economy._coefDecreaseRewardForRepeatWinWithMoreScores);
    root.Required("minPlayerLevelDailyReward", economy._minPlayerLevelDailyReward);
    root.Required("timeDailyReward", economy._timeDailyReward, Limits::RealSeconds);
    root.Required("dailyRewardBase", economy._dailyRewardBase, Limits::Money);
    root.Required("minTimeOfDayHoursForPush", economy._minTimeOfDayHoursForPush);
    root.Required("maxTimeOfDayHoursForPush", economy._maxTimeOfDayHoursForPush);
    root.Required("minPlayerLevelPushReward", economy._minPlayerLevelPushReward);
    root.ObjectList("pushRewards", true, economy._pushRewards, ReadPushReward);
    root.Required("appReviewMinPlayerLevel", economy._appReviewMinPlayerLevel);
    root.Required("appReviewTimeRequest", economy._appReviewTimeRequest, Limits::RealSeconds);
}

// The two service flags are the only optional fields: `testMode` and `enablePerPlacementMode` keep
// the values AdPlacements already has when they are left out.
void ContentPack::ReadAdDatabase(ContentObject& root, AdDatabase& ads) {
    ReadVersion(root);
    root.Required("coefBonusReward", ads._coefBonusReward, Limits::Multiplier);
    root.Required("loseMenuBonusLivesCount", ads._loseMenuBonusLivesCount, Limits::Count);
    root.Required("resetEnergyAdCount", ads._resetEnergyAdCount, Limits::Count);
    root.Required("timeResetAdCountForResetEnergy", ads._timeResetAdCountForResetEnergy, Limits::RealSeconds);
    root.Required("interstitialMinLevel", ads._interstitialMinLevel);
    root.Required("interstitialFrequency", ads._interstitialFrequency);
    root.Object("service", true, [&](ContentObject& service) {
        AdPlacements& placements = ads._placements;
        service.Required("androidGameId", placements.AndroidGameId);
        service.Required("iosGameId", placements.IosGameId);
        service.Optional("testMode", placements.TestMode);
        service.Optional("enablePerPlacementMode", placements.EnablePerPlacementMode);
        service.Required("interstitialAndroidId", placements.InterstitialAndroidId);
        service.Required("interstitialIosId", placements.InterstitialIosId);
        service.Required("rewardedAndroidId", placements.RewardedAndroidId);
        service.Required("rewardedIosId", placements.RewardedIosId);
    });
}

namespace {

void ReadTips(ContentObject& root, std::vector<TipRule>& tips) {
    ReadVersion(root);
    root.ObjectList("tips", true, tips, [](ContentObject& object, TipRule& tip) {
        // The key is read twice, once as the enumerator and once as plain text, so that the rule
        // carries both the value and the name it had in the file.
        object.Required("tip", tip.Tip);
        object.Required("tip", tip.Name);
        object.Required("text", tip.Text);
        object.Optional("image", tip.Image);
        object.Required("minLevel", tip.MinLevel);
        object.Optional("abilityType", tip.AbilityType);
    });
}

// Needs the towers read first, because the button rules name towers by id and store their hash
// codes. With `towersLoaded` false, ids that find no tower are passed over without a report, as in
// the lab.
void ReadTutorial(ContentObject& root, TutorialContent& tutorial, const TowerGroupsDatabase& towers,
                  bool towersLoaded) {
    ReadVersion(root);
    TutorialManager::Settings& settings = tutorial.Manager;
    root.ObjectList("messages", true, settings.Messages, [](ContentObject& object, TutorialMessage& message) {
        object.Required("step", message.Step);
        object.Required("type", message.Type);
        object.Optional("text", message.Text);
        object.Optional("scene", message.Scene);
        object.Optional("autoNextStep", message.AutoNextStep);
    });
    root.ValueList("saveSteps", true, settings.SaveSteps);
    root.ObjectList("saveRules", true, settings.SaveRules,
                    [](ContentObject& object, TutorialLoadRules& rule) {
                        object.Required("loadedStep", rule.LoadedStep);
                        object.Required("realStep", rule.RealStep);
                    });
    root.Required("showExitPopupAtLevelStep", settings.ShowExitPopupAtLevelStep);
    // TutorialStepLists pairs each field name with the list it fills, so a list added there is
    // read here without another line. These fields are required, unlike the pointer lists below.
    for (const auto& [key, list] : TutorialStepLists(settings)) {
        root.ValueList(key, true, *list);
    }
    root.ObjectList("towerButtonRules", true, settings.TowerButtonRules,
                    [&](ContentObject& object, TowerButtonTutorialRules& rule) {
                        object.Required("step", rule.TutorialStep);
                        if (const auto value = object.Field("tower", true)) {
                            // An id that finds no tower leaves the rule in the list with the hash
                            // code it was created with.
                            if (const TowerParameters* tower = FindTower(*value, towers, towersLoaded)) {
                                rule.TowerHashCode = tower->HashCode;
                            }
                        }
                    });
    root.Object("pointers", true, [&](ContentObject& object) {
        TutorialPointers& p = tutorial.Pointers;
        // Each pointer list is optional, and a missing one leaves the list as it is.
        // TutorialPointerLists decides the field names here. `buildTiles` is read apart from them
        // because its entries are objects with fields of their own.
        for (const auto& [key, list] : TutorialPointerLists(p)) {
            object.ValueList(key, false, *list);
        }
        object.ObjectList("buildTiles", false, p.BuildTiles,
                          [](ContentObject& tile, TutorialTilePointer& pointer) {
                              tile.Required("level", pointer.Level);
                              tile.Required("tile", pointer.Tile);
                              tile.ValueList("steps", true, pointer.Steps);
                          });
    });
}

// Reads one file of the folder with `read(ContentObject& root)`; a file that cannot be parsed is reported
// and read as nothing.
template <class Read>
void ReadFile(const ContentFolder& folder, const std::string& relative, ContentProblems& problems,
              Read read) {
    // Problems are filed under the display name, while the real path serves to open the file.
    // ContentPack::Read later asks IsUnreadable with a name from DisplayName too, so the two must
    // stay the same.
    const ContentFile file(folder.DisplayName(relative), problems);
    const auto json = file.Parse(folder.Path(relative));
    if (!json) {
        return;
    }
    ContentObject root(ContentValue{*json, "$", file});
    read(root);
    // Finish has to follow `read`: only then has the object been asked for all the fields the
    // reader wants.
    root.Finish();
}

// The audio table is the middleware's own format, so its reader checks it; its problems are the file's.
void ReadAudio(const ContentFolder& folder, ContentProblems& problems, AudioBank& bank) {
    // Without a table the game is silent; the content check then names every sound the game plays.
    if (!std::filesystem::exists(folder.Path(ContentFolder::Audio))) {
        return;
    }
    const ContentFile file(folder.DisplayName(ContentFolder::Audio), problems);
    const auto json = file.Parse(folder.Path(ContentFolder::Audio));
    if (!json) {
        return;
    }
    std::vector<AudioBankProblem> found;
    // The bank is taken even when the table has problems, so whatever Parse could make of it is
    // kept while the problems are passed on to the file.
    bank = AudioBank::Parse(*json, found);
    for (AudioBankProblem& problem : found) {
        file.Report(std::move(problem.Path), std::move(problem.Message));
    }
}

} // namespace

// Reads the folder in order of dependence: towers before the lab and the tutorial, which look
// towers up by id, then enemies and the campaign list before the levels, which point to enemies
// and are named by that list. The readers share `problems`, so when it only collects, one call
// gathers the faults of many files. Load and Check both come through here and differ in the
// ContentProblems they pass. A file that cannot be parsed leaves its part of the pack as it was
// created.
ContentPack ContentPack::Read(const std::filesystem::path& dir, ContentProblems& problems) {
    const ContentFolder folder(dir);
    ContentPack pack;
    ReadFile(folder, ContentFolder::Economy, problems, [&](ContentObject& root) {
        ReadGameDatabase(root, pack.Economy);
        // Comes from the economy file but belongs to the pack, not to GameDatabase. It is read in
        // the same callback so that it is asked for before ReadFile finishes the root.
        root.Required("analyticsKey", pack.AnalyticsKey);
    });
    ReadFile(folder, ContentFolder::Enemies, problems,
             [&](ContentObject& root) { ReadEnemies(root, pack.Enemies); });
    ReadFile(folder, ContentFolder::Towers, problems,
             [&](ContentObject& root) { ReadTowers(root, pack.Towers); });
    const std::string towersFile = folder.DisplayName(ContentFolder::Towers);
    // Can only be asked after ReadFile has tried the towers file. The answer goes to both the lab
    // and the tutorial, so that one unreadable file does not turn into an unknown tower at every
    // reference.
    const bool towersLoaded = !problems.IsUnreadable(towersFile);
    if (!towersLoaded) {
        // Tells the reader of the problems that checks were left out; without this entry, wrong
        // tower ids would go unmentioned for as long as the towers file is broken.
        problems.Add(
            {towersFile, "$", "the lab and its tower references are not checked until this file loads"});
    }
    ReadFile(folder, ContentFolder::Lab, problems,
             [&](ContentObject& root) { ReadLab(root, pack.Updates, pack.Towers, towersLoaded); });

    ReadFile(folder, ContentFolder::Ads, problems,
             [&](ContentObject& root) { ReadAdDatabase(root, pack.Ads); });
    ReadFile(folder, ContentFolder::Tips, problems,
             [&](ContentObject& root) { ReadTips(root, pack.TipsCatalogue); });
    ReadFile(folder, ContentFolder::Tutorial, problems,
             [&](ContentObject& root) { ReadTutorial(root, pack.Tutorial, pack.Towers, towersLoaded); });

    ReadAudio(folder, problems, pack.Audio);

    CampaignFile campaign;
    ReadFile(folder, ContentFolder::Campaign, problems, [&](ContentObject& root) {
        ReadCampaign(root, campaign, pack.BattleSoundtracks, pack.BattleAmbient);
    });
    const std::string enemiesFile = folder.DisplayName(ContentFolder::Enemies);
    const bool enemiesLoaded = !problems.IsUnreadable(enemiesFile);
    if (!enemiesLoaded) {
        problems.Add(
            {enemiesFile, "$", "the levels' enemy references are not checked until this file loads"});
    }
    const LevelReader levelReader(pack.Enemies, enemiesLoaded);
    pack.Campaign.Levels.reserve(campaign.Names.size());
    for (const std::string& name : campaign.Names) {
        // The level is added before its name is looked at, so Levels has one entry for each name
        // in the list, and a faulty name leaves a default level at its place.
        EnemyLevelDatabaseSettings& level = pack.Campaign.Levels.emplace_back();
        if (name.empty()) {
            continue; // a faulty entry of the list, already reported
        }
        level.Name = name;
        // For the name `River` the scene is `Battle_River`. Name and scene are set before the
        // level file is read, so they stand even if that file cannot be parsed.
        level.Scene = "Battle_" + name;
        ReadFile(folder, ContentFolder::LevelFile(name), problems,
                 [&](ContentObject& root) { levelReader.Read(root, level); });
    }
    // Wave lines hold pointers into pack.Enemies, so a member by member copy of a pack would still
    // point into the one it came from. Returning the local lets it be moved or built in place.
    return pack;
}

// Does not look at the problems itself: what a fault does to loading is up to ContentProblems,
// made here with `true`, where Check passes `false` and returns the list.
ContentPack ContentPack::Load(const std::filesystem::path& dir) {
    ContentProblems problems(true);
    return Read(dir, problems);
}

// Reads like Load, then runs the rules over the finished pack, so they see the records of all
// files together. Both steps write to one list, so the result holds reading faults and rule faults
// alike. The pack itself is dropped.
std::vector<ContentProblem> ContentPack::Check(const std::filesystem::path& dir) {
    ContentProblems problems(false);
    const ContentPack pack = Read(dir, problems);
    ContentRules(ContentFolder(dir), problems).Check(pack);
    return problems.All();
}
