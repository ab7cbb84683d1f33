// Reading the content folder into the game's records.
#include "core/content_pack.h"

#include "core/content_reader.h"
#include "core/content_rules.h"
#include "platform/engine/hash.h"

#include <fmt/format.h>

#include <algorithm>

// Found by argument-dependent lookup from the field readers, so it lives beside the enumeration.
static void ReadValue(const ContentValue& value, EnemyType& out) {
    ReadEnum(value, out,
             {{"Ground", EnemyType::Ground}, {"Air", EnemyType::Air}, {"Water", EnemyType::Water}});
}

namespace {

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
    object.Required("time", reward.Time);
    object.Required("reward", reward.Reward);
}

void ReadEnemyParameters(ContentObject& object, EnemyParameters& parameters) {
    object.Required("id", parameters.Id);
    object.Required("hashCode", parameters.HashCode);
    object.Required("type", parameters.Type);
    object.Optional("ballisticArmorPercent", parameters.BallisticArmorPercent);
    object.Optional("energyArmorPercent", parameters.EnergyArmorPercent);
    object.Required("speed", parameters.Speed);
    object.Required("price", parameters.Price);
    object.Optional("ico", parameters.Ico);
}

void ReadEnemyKind(ContentObject& object, EnemyKind& kind) {
    object.Object("parameters", true,
                  [&](ContentObject& parameters) { ReadEnemyParameters(parameters, kind.Parameters); });
    object.Required("look", kind.Look);
    object.Optional("scale", kind.Scale);
    object.Optional("center", kind.Center);
    object.Optional("hpBarOffset", kind.HpBarOffset);
    object.ValueList("explosions", false, kind.Explosions);
    object.Optional("teleportationVfxSize", kind.TeleportationVfxSize);
}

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

// Level names become file names and scene names, so they are kept to plain word characters.
bool IsPlainName(std::string_view name) {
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

class LevelReader {
public:
    explicit LevelReader(const EnemiesDatabaseSettings& enemies) : _enemies(enemies) {}

    void Read(ContentObject& root, EnemyLevelDatabaseSettings& level) const {
        ReadVersion(root);
        root.Required("hashCode", level.HashCode);
        root.Optional("money", level.Money);
        root.Optional("lives", level.Lives);
        root.Optional("waveStartTime", level.WaveStartTime);
        root.Optional("waveForceButtonTime", level.WaveForceButtonTime);
        root.Optional("waveForceButtonBonusMoney", level.WaveForceButtonBonusMoney);
        root.Optional("waveForceButtonFullBonusTime", level.WaveForceButtonFullBonusTime);
        root.Optional("leaderboardId", level.LeaderboardId);
        root.Optional("achievementId", level.AchievementId);
        root.Object("rewardAndScoresSettings", false,
                    [&](ContentObject& object) { ReadReward(object, level.RewardAndScoresSettings); });
        root.Object("bonusMenuSettings", false,
                    [&](ContentObject& object) { ReadBonusMenu(object, level.BonusMenuSettings); });
        root.Optional("background", level.Background);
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
    }

private:
    static void ReadReward(ContentObject& object, RewardAndScoresSettings& reward) {
        object.Optional("baseMoney", reward.BaseMoney);
        object.Optional("baseScoresForMoney", reward.BaseScoresForMoney);
        object.Optional("baseScoresForLives", reward.BaseScoresForLives);
        object.Optional("coefForWaveForceReward", reward.CoefForWaveForceReward);
    }

    static void ReadBonusMenu(ContentObject& object, BonusMenuSettings& bonus) {
        object.Optional("isActive", bonus.IsActive);
        object.Optional("priceMultiplier", bonus.PriceMultiplier);
        object.Optional("bonusMoneyCount", bonus.BonusMoneyCount);
        object.Optional("bonusMoneyPrice", bonus.BonusMoneyPrice);
        object.Optional("bonusLivesCount", bonus.BonusLivesCount);
        object.Optional("bonusLivesPrice", bonus.BonusLivesPrice);
        object.Optional("bonusDamageX2Price", bonus.BonusDamageX2Price);
        object.Optional("bonusSpeedX2Price", bonus.BonusSpeedX2Price);
        object.Optional("bonusSupportDamagePrice", bonus.BonusSupportDamagePrice);
        object.Optional("bonusSupportSlowPrice", bonus.BonusSupportSlowPrice);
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
            } else if (value->Json.is_string()) {
                value->Report(fmt::format("unknown enemy \"{}\"", id));
            }
        }
        object.Optional("road", line.Road);
        object.Optional("timeStart", line.TimeStart);
        object.Optional("timeDelta", line.TimeDelta);
        object.Required("count", line.Count);
        object.Optional("waitPrevious", line.WaitPrevious);
        object.Required("lives", line.Lives);
    }

    static void ReadTowerBalance(ContentObject& object, TowerBalanceSpesial& balance) {
        if (const auto value = object.Field("tower", true)) {
            std::string id;
            ReadValue(*value, id);
            balance.Tower = HashCode(id);
        }
        object.Optional("damageCoef", balance.DamageCoef);
    }

    static void ReadRoad(ContentObject& object, RoadSettings& road) {
        object.ValueList("checkpoints", true, road.Checkpoints);
        object.Optional("isWater", road.IsWater);
        object.Optional("offsetMax", road.OffsetMax);
        object.Optional("offsetDelta", road.OffsetDelta);
        object.Optional("noRepeatOffsetCount", road.NoRepeatOffsetCount);
        object.Optional("timeDeltaDirAnimation", road.TimeDeltaDirAnimation);
        object.Optional("dirSpeed", road.DirSpeed);
    }

    static void ReadTile(ContentObject& object, BuildTileSettings& tile) {
        object.Required("x", tile.X);
        object.Required("y", tile.Y);
        object.Optional("isMovable", tile.IsMovable);
        object.Object("move", false, [&](ContentObject& move) {
            move.Required("target", tile.Move.Target);
            move.Optional("duration", tile.Move.Duration);
        });
    }

    static void ReadCamera(ContentObject& object, CameraBoundsSettings& camera) {
        object.Optional("scaleBound", camera.ScaleBound);
        object.Optional("offset", camera.Offset);
        object.Optional("position", camera.Position);
        object.Optional("size", camera.Size);
        object.Optional("minZoom", camera.MinZoom);
        object.Optional("maxZoom", camera.MaxZoom);
    }

    static void ReadDecoration(ContentObject& object, DecorationSettings& decoration) {
        object.Required("kind", decoration.Kind);
        object.Required("position", decoration.Position);
        object.Optional("scale", decoration.Scale);
    }

    const EnemiesDatabaseSettings& _enemies;
};

} // namespace

void ContentPack::ReadGameDatabase(ContentObject& root, GameDatabase& economy) {
    ReadVersion(root);
    root.Required("moneyBase", economy._moneyBase);
    root.Required("energyBase", economy._energyBase);
    root.Required("timeForOneEnergy", economy._timeForOneEnergy);
    root.Required("priceForOneEnergy", economy._priceForOneEnergy);
    root.Required("coefDecreaseRewardForRepeatWin", economy._coefDecreaseRewardForRepeatWin);
    root.Required("coefDecreaseRewardForRepeatWinWithMoreScores",
                  economy._coefDecreaseRewardForRepeatWinWithMoreScores);
    root.Required("minPlayerLevelDailyReward", economy._minPlayerLevelDailyReward);
    root.Required("timeDailyReward", economy._timeDailyReward);
    root.Required("dailyRewardBase", economy._dailyRewardBase);
    root.Required("minTimeOfDayHoursForPush", economy._minTimeOfDayHoursForPush);
    root.Required("maxTimeOfDayHoursForPush", economy._maxTimeOfDayHoursForPush);
    root.Required("minPlayerLevelPushReward", economy._minPlayerLevelPushReward);
    root.ObjectList("pushRewards", true, economy._pushRewards, ReadPushReward);
    root.Required("appReviewMinPlayerLevel", economy._appReviewMinPlayerLevel);
    root.Required("appReviewTimeRequest", economy._appReviewTimeRequest);
}

namespace {

// Reads one file of the folder with `read(ContentObject& root)`; a file that cannot be parsed is reported
// and read as nothing.
template <class Read>
void ReadFile(const ContentFolder& folder, const std::string& relative, ContentProblems& problems,
              Read read) {
    const ContentFile file(folder.DisplayName(relative), problems);
    const auto json = file.Parse(folder.Path(relative));
    if (!json) {
        return;
    }
    ContentObject root(ContentValue{*json, "$", file});
    read(root);
    root.Finish();
}

} // namespace

ContentPack ContentPack::Read(const std::filesystem::path& dir, ContentProblems& problems) {
    const ContentFolder folder(dir);
    ContentPack pack;
    ReadFile(folder, ContentFolder::Economy, problems,
             [&](ContentObject& root) { ReadGameDatabase(root, pack.Economy); });
    ReadFile(folder, ContentFolder::Enemies, problems,
             [&](ContentObject& root) { ReadEnemies(root, pack.Enemies); });

    CampaignFile campaign;
    ReadFile(folder, ContentFolder::Campaign, problems, [&](ContentObject& root) {
        ReadCampaign(root, campaign, pack.BattleSoundtracks, pack.BattleAmbient);
    });
    const LevelReader levelReader(pack.Enemies);
    pack.Campaign.Levels.reserve(campaign.Names.size());
    for (const std::string& name : campaign.Names) {
        EnemyLevelDatabaseSettings& level = pack.Campaign.Levels.emplace_back();
        if (name.empty()) {
            continue; // a faulty entry of the list, already reported
        }
        level.Name = name;
        level.Scene = "Battle_" + name;
        ReadFile(folder, ContentFolder::LevelFile(name), problems,
                 [&](ContentObject& root) { levelReader.Read(root, level); });
    }
    return pack;
}

ContentPack ContentPack::Load(const std::filesystem::path& dir) {
    ContentProblems problems(true);
    return Read(dir, problems);
}

std::vector<ContentProblem> ContentPack::Check(const std::filesystem::path& dir) {
    ContentProblems problems(false);
    const ContentPack pack = Read(dir, problems);
    ContentRules(ContentFolder(dir), problems).Check(pack);
    return problems.All();
}
