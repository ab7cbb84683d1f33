// The content rules behind the content check.
#include "core/content_rules.h"

#include "core/content_pack.h"
#include "core/localization_rules.h"
#include "platform/engine/hash.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// Field layout limits the battle scene and its interface are laid out for.
constexpr std::size_t MinRoads = 1;
constexpr std::size_t MaxRoads = 3;
constexpr std::size_t MinTiles = 8;
constexpr std::size_t MaxTiles = 16;
constexpr std::size_t MinWaves = 4;
constexpr std::size_t MaxWaves = 15;
// The widest screen the battle supports (19.5:9): the bounds must fit the closest zoom there.
constexpr float WidestAspect = 19.5f / 9.0f;
// Enemies walk up to OffsetMax beside the road line; a tile needs this much more room to sit beside them.
constexpr float TileClearance = 0.5f;
// Lane counting stops here: a road with this many lanes is a content fault in itself.
constexpr int LaneLimit = 1000;

// Index() and Field() nest to build the JSON path of a problem: Index(Field("$.waves[2]",
// "lines"), 0) gives $.waves[2].lines[0].
std::string Index(std::string_view path, std::size_t index) {
    return fmt::format("{}[{}]", path, index);
}

std::string Field(std::string_view path, std::string_view key) {
    return fmt::format("{}.{}", path, key);
}

// Loading takes stored hash codes as they are, so this is where a stale one shows up, typically
// after an id was renamed. The message gives the recomputed value to store instead.
void CheckHash(const ContentFile& file, const std::string& path, std::int32_t stored, std::string_view id) {
    const std::int32_t expected = HashCode(id);
    if (stored != expected) {
        file.Report(path, fmt::format("stored hash code {} differs from {}, the hash of \"{}\"", stored,
                                      expected, id));
    }
}

// The number of side lanes a road builds from its offsets, counted the way the road builds them.
int LaneCount(float offsetMax, float offsetDelta) {
    // The first count is the centre line, and each further step adds two lanes. With offsetMax 1
    // and offsetDelta 0.5 the sum goes 0, 0.5, 1 and the result is 5. A spread of 0 gives 1.
    // Leaving through the break gives an odd count, so LaneLimit itself comes back only when the
    // loop ran out.
    int count = 0;
    float sum = 0.0f;
    while (count < LaneLimit) {
        ++count;
        if (sum > offsetMax - offsetDelta) {
            break;
        }
        sum += offsetDelta;
        ++count;
    }
    return count;
}

float DistanceToSegment(Vector2 point, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSquared = ab.SqrMagnitude();
    // The point is projected onto the line and the position clamped to the segment, so beyond an
    // end the distance is to that end. For (0, 0) to (4, 0) and the point (6, 0), 24 / 16 = 1.5 is
    // clamped to 1 and the distance is 2. Repeated checkpoints have length 0, and t = 0 avoids
    // dividing by it.
    const float t =
        lengthSquared > 0.0f ? std::clamp(Vector2::Dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(point, a + ab * t);
}

std::string_view TypeName(EnemyType type) {
    switch (type) {
    case EnemyType::Ground:
        return "ground";
    case EnemyType::Air:
        return "air";
    case EnemyType::Water:
        return "water";
    }
    // Reached only by a value that is none of the enumerators above.
    return "unknown";
}

} // namespace

// Runs the rules on a pack that has already been read. The per-file checks below first ask whether
// their file could be parsed and return if not, because its records would hold only defaults and
// each rule they break would be a false report. CheckTowerBalance() stands apart from CheckLevel()
// because it also needs the towers.
void ContentRules::Check(const ContentPack& pack) {
    CheckEconomy(pack);
    CheckEnemies(pack);
    CheckCampaign(pack);
    for (const EnemyLevelDatabaseSettings& level : pack.Campaign.Levels) {
        CheckLevel(level);
        CheckTowerBalance(level, pack);
    }
    CheckTowers(pack);
    CheckLab(pack);
    CheckAds(pack);
    CheckTips(pack);
    CheckAudio(pack);
    CheckTutorial(pack);
    LocalizationRules(_folder, _problems).Check();
}

void ContentRules::CheckEconomy(const ContentPack& pack) {
    const ContentFile file(_folder.DisplayName(ContentFolder::Economy), _problems);
    if (file.IsUnreadable()) {
        return;
    }
    const GameDatabase& economy = pack.Economy;
    // The minimum itself passes. Taking doubles lets one helper serve whole and fractional
    // settings alike, and `why` tells the content author what the bad value would lead to.
    const auto atLeast = [&](std::string_view key, double value, double min, std::string_view why) {
        if (value < min) {
            file.Report(Field("$", key), fmt::format("{} is below {}: {}", value, min, why));
        }
    };
    atLeast("moneyBase", economy.MoneyBase(), 0, "a new profile cannot start in debt");
    atLeast("energyBase", economy.EnergyBase(), 1, "a new profile could never start a battle");
    atLeast("timeForOneEnergy", economy.TimeForOneEnergy(), 1, "energy would refill instantly");
    atLeast("priceForOneEnergy", economy.PriceForOneEnergy(), 0, "a refill would pay the player");
    // A divisor of exactly 1 passes and leaves the reward of a repeat win unchanged; 0.5 would
    // double it.
    atLeast("coefDecreaseRewardForRepeatWin", economy.CoefDecreaseRewardForRepeatWin(), 1,
            "it divides the reward of a repeat win, which must not grow");
    atLeast("coefDecreaseRewardForRepeatWinWithMoreScores",
            economy.CoefDecreaseRewardForRepeatWinWithMoreScores(), 1,
            "it divides the reward of a repeat win, which must not grow");
    atLeast("timeDailyReward", economy.TimeDailyReward(), 1, "the daily bonus would be due at once, forever");
    atLeast("dailyRewardBase", economy.DailyRewardBase(), 0, "the daily bonus would take money");
    atLeast("appReviewTimeRequest", economy.AppReviewTimeRequest(), 0, "the wait cannot be negative");
    // Each hour is tested by itself first, so a value such as 24 is named by its own field. The
    // order of the two is a separate rule after the loop.
    for (const auto& [key, hour] :
         {std::pair{"minTimeOfDayHoursForPush", economy.MinTimeOfDayHoursForPush()},
          std::pair{"maxTimeOfDayHoursForPush", economy.MaxTimeOfDayHoursForPush()}}) {
        if (hour < 0 || hour > 23) {
            file.Report(Field("$", key), fmt::format("hour {} is not an hour of the day (0 to 23)", hour));
        }
    }
    // Equal hours pass. A window across midnight, such as 22 to 6, does not, because the earliest
    // hour must not be the larger number.
    if (economy.MinTimeOfDayHoursForPush() > economy.MaxTimeOfDayHoursForPush()) {
        file.Report("$.minTimeOfDayHoursForPush",
                    fmt::format("the earliest reminder hour {} is after the latest {}",
                                economy.MinTimeOfDayHoursForPush(), economy.MaxTimeOfDayHoursForPush()));
    }
    const auto& rewards = economy.PushRewards();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const Vector4& time = rewards[i].Time;
        // x, y, z and w are days, hours, minutes and seconds. (0, 0, 0, 30) passes, while four
        // zeros or a single negative part are reported, even if the total would still be positive.
        if (time.x < 0 || time.y < 0 || time.z < 0 || time.w < 0 ||
            (time.x == 0 && time.y == 0 && time.z == 0 && time.w == 0)) {
            file.Report(Field(Index("$.pushRewards", i), "time"),
                        "the delay must be non-negative days, hours, minutes and seconds, and not all zero");
        }
        if (rewards[i].Reward < 0) {
            file.Report(Field(Index("$.pushRewards", i), "reward"), "a reminder reward cannot take money");
        }
    }
}

// Checks each enemy kind by itself and then the slow-effect settings shared by all kinds. Problems
// name a kind by its index in the list, which relies on the list keeping the order and length it
// has in the file.
void ContentRules::CheckEnemies(const ContentPack& pack) {
    const ContentFile file(_folder.DisplayName(ContentFolder::Enemies), _problems);
    if (file.IsUnreadable()) {
        return;
    }
    const EnemiesDatabaseSettings& enemies = pack.Enemies;
    if (enemies.Enemies.empty()) {
        file.Report("$.enemies", "the catalogue has no enemy kinds");
    }
    std::map<std::string, std::size_t> firstById;
    for (std::size_t i = 0; i < enemies.Enemies.size(); ++i) {
        const EnemyKind& kind = enemies.Enemies[i];
        const EnemyParameters& parameters = kind.Parameters;
        const std::string path = Index("$.enemies", i);
        const std::string parametersPath = Field(path, "parameters");
        // The hash and duplicate rules both work on the id, so a kind without one is reported once
        // and its other rules are skipped.
        if (parameters.Id.empty()) {
            file.Report(Field(parametersPath, "id"), "the enemy kind has no id");
            continue;
        }
        CheckHash(file, Field(parametersPath, "hashCode"), parameters.HashCode, parameters.Id);
        // emplace() keeps the entry already there, so a third kind with the same id is also
        // reported against the first one.
        if (const auto [first, isNew] = firstById.emplace(parameters.Id, i); !isNew) {
            file.Report(
                Field(parametersPath, "id"),
                fmt::format("id \"{}\" is already used by $.enemies[{}]; two kinds would count as one",
                            parameters.Id, first->second));
        }
        for (const auto& [key, armor] : {std::pair{"ballisticArmorPercent", parameters.BallisticArmorPercent},
                                         std::pair{"energyArmorPercent", parameters.EnergyArmorPercent}}) {
            // Both 0 and 100 are allowed.
            if (armor < 0.0f || armor > 100.0f) {
                file.Report(Field(parametersPath, key),
                            fmt::format("armour {} is not a percentage (0 to 100)", armor));
            }
        }
        if (parameters.Speed <= 0.0f) {
            file.Report(Field(parametersPath, "speed"),
                        fmt::format("speed {} would never bring the enemy along its road", parameters.Speed));
        }
        if (parameters.Price < 0) {
            file.Report(Field(parametersPath, "price"), "a kill cannot cost battle money");
        }
        if (kind.Scale <= 0.0f) {
            file.Report(Field(path, "scale"), fmt::format("scale {} would hide the enemy", kind.Scale));
        }
    }
    // A factor of 1 passes and means no slowing at all, while 0 is refused because it would stop
    // the enemy altogether.
    if (enemies.SlowCoefMin <= 0.0f || enemies.SlowCoefMin > 1.0f) {
        file.Report("$.slowCoefMin",
                    fmt::format("{} is not a speed factor above 0 and at most 1", enemies.SlowCoefMin));
    }
    // Equal limits count as empty too, so the maximum must be strictly greater.
    if (enemies.SlowEnergyMin >= enemies.SlowEnergyMax) {
        file.Report("$.slowEnergyMin", fmt::format("the slow energy range {} to {} is empty",
                                                   enemies.SlowEnergyMin, enemies.SlowEnergyMax));
    }
    if (enemies.SlowEnergyRegenerationPerSec < 0.0f) {
        file.Report("$.slowEnergyRegenerationPerSec", "slow energy cannot drain by itself");
    }
}

void ContentRules::CheckCampaign(const ContentPack& pack) {
    const ContentFile file(_folder.DisplayName(ContentFolder::Campaign), _problems);
    // Without a readable list each file in the levels folder would be reported as unlisted, so the
    // whole check stops here.
    if (file.IsUnreadable()) {
        return;
    }
    const auto& levels = pack.Campaign.Levels;
    if (levels.empty()) {
        file.Report("$.levels", "the campaign has no levels");
    }
    // Names and hash codes are tracked separately, because two different names can still share a
    // hash code.
    std::map<std::string, std::size_t> indexByName;
    std::map<std::int32_t, std::size_t> indexByHash;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string& name = levels[i].Name;
        if (name.empty()) {
            continue;
        }
        if (const auto [first, isNew] = indexByName.emplace(name, i); !isNew) {
            file.Report(Index("$.levels", i),
                        fmt::format("level \"{}\" is already listed at $.levels[{}]; level names must differ",
                                    name, first->second));
            // An equal name has an equal hash code, so going on would report the same pair a
            // second time.
            continue;
        }
        // Stored results are keyed by the hash, so two names must not meet there either.
        if (const auto [first, isNew] = indexByHash.emplace(HashCode(name), i); !isNew) {
            file.Report(Index("$.levels", i),
                        fmt::format("level \"{}\" has the same hash code as \"{}\"; rename one of them", name,
                                    levels[first->second].Name));
        }
    }
    // With the error_code overload, a levels folder that cannot be opened gives an empty loop
    // instead of an exception.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(_folder.Path(ContentFolder::LevelsDir), error)) {
        const std::filesystem::path& path = entry.path();
        // The file name without its extension is the level name, the reverse of
        // ContentFolder::LevelFile(): levels/forest.json must be listed as "forest". Other
        // extensions are ignored.
        if (path.extension() == ".json" && !indexByName.contains(path.stem().string())) {
            // The problem is filed under the stray level file rather than the campaign list, since
            // that is the file to list or remove.
            const ContentFile levelFile(_folder.DisplayName(ContentFolder::LevelFile(path.stem().string())),
                                        _problems);
            levelFile.Report("$", fmt::format("the level is not listed in {}", ContentFolder::Campaign));
        }
    }
}

// Checks the level's own numbers first, then hands the same ContentFile to CheckField() and
// CheckWaves(), so all problems of a level appear under its file name. Only this level is looked
// at; its references to towers are left to CheckTowerBalance().
void ContentRules::CheckLevel(const EnemyLevelDatabaseSettings& level) {
    if (level.Name.empty()) {
        return; // a faulty entry of the campaign list, reported there
    }
    const ContentFile file(_folder.DisplayName(ContentFolder::LevelFile(level.Name)), _problems);
    if (file.IsUnreadable()) {
        return;
    }
    CheckHash(file, "$.hashCode", level.HashCode, level.Name);
    if (level.Money < 0) {
        file.Report("$.money", "the battle cannot start in debt");
    }
    if (level.Lives < 1) {
        file.Report("$.lives",
                    fmt::format("{} lives would lose the battle at the first escape", level.Lives));
    }
    if (level.WaveStartTime < 0.0f) {
        file.Report("$.waveStartTime", "the countdown cannot be negative");
    }
    // Unlike the countdown above, this window may not be 0.
    if (level.WaveForceButtonTime <= 0.0f) {
        file.Report("$.waveForceButtonTime", "the early-call window must last a while");
    }
    // Both ends of the window are allowed: with a window of 10 s, 0 and 10 pass and 12 is
    // reported.
    if (level.WaveForceButtonFullBonusTime < 0.0f ||
        level.WaveForceButtonFullBonusTime > level.WaveForceButtonTime) {
        file.Report("$.waveForceButtonFullBonusTime",
                    fmt::format("{} s is outside the early-call window of {} s",
                                level.WaveForceButtonFullBonusTime, level.WaveForceButtonTime));
    }
    if (level.WaveForceButtonBonusMoney < 0) {
        file.Report("$.waveForceButtonBonusMoney", "an early call cannot take money");
    }

    const BonusMenuSettings& bonus = level.BonusMenuSettings;
    // With the menu switched off the amounts and the multiplier are not tested, so such a level
    // may leave them at 0.
    if (bonus.IsActive) {
        // The battle divides the amounts bought by these to count purchases.
        for (const auto& [key, count] : {std::pair{"bonusMoneyCount", bonus.BonusMoneyCount},
                                         std::pair{"bonusLivesCount", bonus.BonusLivesCount}}) {
            if (count <= 0) {
                file.Report(Field("$.bonusMenuSettings", key),
                            fmt::format("{} must be above 0 while the bonus menu is active", count));
            }
        }
        // A multiplier of 1 passes and keeps the price the same from one purchase to the next.
        if (bonus.PriceMultiplier < 1) {
            file.Report(
                "$.bonusMenuSettings.priceMultiplier",
                fmt::format("{} would make bonuses cheaper with every purchase", bonus.PriceMultiplier));
        }
    }
    for (std::size_t i = 0; i < level.TowerBalanceSpesial.size(); ++i) {
        // A coefficient of 0 is accepted; only negative ones are reported.
        if (level.TowerBalanceSpesial[i].DamageCoef < 0.0f) {
            file.Report(Field(Index("$.towerBalanceSpesial", i), "damageCoef"),
                        "a damage coefficient cannot heal");
        }
    }
    CheckField(level, file);
    CheckWaves(level, file);
}

// Checks the geometry of the battlefield: the roads by themselves, the tiles against each other
// and against the roads, then the camera and the decorations. A bad count of roads or tiles is
// reported but does not stop the checks of the single entries.
void ContentRules::CheckField(const EnemyLevelDatabaseSettings& level, const ContentFile& file) {
    if (level.Roads.size() < MinRoads || level.Roads.size() > MaxRoads) {
        file.Report("$.roads",
                    fmt::format("{} roads; a level has {} to {}", level.Roads.size(), MinRoads, MaxRoads));
    }
    for (std::size_t r = 0; r < level.Roads.size(); ++r) {
        const RoadSettings& road = level.Roads[r];
        const std::string path = Index("$.roads", r);
        if (road.Checkpoints.size() < 2) {
            file.Report(
                Field(path, "checkpoints"),
                fmt::format("{} checkpoints; a road needs a start and an end", road.Checkpoints.size()));
        }
        // Starts at the second checkpoint and looks back, so a road with fewer than two points has
        // no segments to test. Going from (0, 0) to (3, 0) passes, while (0, 0) to (3, 1) is
        // diagonal. The comparison is exact, so even a tiny drift on the second axis is reported.
        for (std::size_t i = 1; i < road.Checkpoints.size(); ++i) {
            const Vector2 delta = road.Checkpoints[i] - road.Checkpoints[i - 1];
            const std::string pointPath = Index(Field(path, "checkpoints"), i);
            if (delta.x == 0.0f && delta.y == 0.0f) {
                file.Report(pointPath, "the checkpoint repeats the one before it");
            } else if (delta.x != 0.0f && delta.y != 0.0f) {
                file.Report(pointPath,
                            fmt::format("the segment from the checkpoint before runs diagonally ({}, {}); "
                                        "roads run along the field axes",
                                        delta.x, delta.y));
            }
        }
        if (road.OffsetMax < 0.0f) {
            file.Report(Field(path, "offsetMax"), "the lane spread cannot be negative");
        }
        // Lanes are counted only when the spacing is above 0 and the spread is not negative.
        // Otherwise the count would mean nothing, and the faulty field has already been reported.
        if (road.OffsetDelta <= 0.0f) {
            file.Report(Field(path, "offsetDelta"), "lanes need a spacing above 0");
        } else if (road.OffsetMax >= 0.0f) {
            // The road draws lanes until one is free of the most recent ones: it needs more lanes than that.
            const int lanes = LaneCount(road.OffsetMax, road.OffsetDelta);
            // LaneCount() returns LaneLimit only when it gave up counting, so the true number is
            // unknown and the repeat rule is not applied.
            if (lanes >= LaneLimit) {
                file.Report(Field(path, "offsetDelta"),
                            fmt::format("{} and {} give too many lanes", road.OffsetDelta, road.OffsetMax));
            } else if (road.NoRepeatOffsetCount < 0 || road.NoRepeatOffsetCount >= lanes) {
                // A road with 5 lanes accepts 0 to 4. With 5, all lanes could be among the recent
                // ones and the draw would find no free one.
                file.Report(Field(path, "noRepeatOffsetCount"),
                            fmt::format("{} must be from 0 to below the road's {} lanes",
                                        road.NoRepeatOffsetCount, lanes));
            }
        }
        if (road.TimeDeltaDirAnimation <= 0.0f || road.DirSpeed <= 0.0f) {
            // One report covers both fields. When both are wrong, dirSpeed is the one named.
            file.Report(Field(path, road.DirSpeed <= 0.0f ? "dirSpeed" : "timeDeltaDirAnimation"),
                        "the road arrows need a positive interval and speed");
        }
    }

    if (level.Tiles.size() < MinTiles || level.Tiles.size() > MaxTiles) {
        file.Report("$.tiles", fmt::format("{} build tiles; a level has {} to {}", level.Tiles.size(),
                                           MinTiles, MaxTiles));
    }
    for (std::size_t t = 0; t < level.Tiles.size(); ++t) {
        const BuildTileSettings& tile = level.Tiles[t];
        const std::string path = Index("$.tiles", t);
        const Vector2 position{tile.X, tile.Y};
        // A saved layout finds its tile by position, so two tiles must not share one.
        for (std::size_t other = 0; other < t; ++other) {
            // Only earlier tiles are compared, so each pair is met once and the problem lands on
            // the later tile. Coordinates are compared exactly; tiles that merely overlap are not
            // reported here.
            if (level.Tiles[other].X == tile.X && level.Tiles[other].Y == tile.Y) {
                file.Report(path,
                            fmt::format("the tile stands on $.tiles[{}] ({}, {})", other, tile.X, tile.Y));
            }
        }
        for (std::size_t r = 0; r < level.Roads.size(); ++r) {
            const RoadSettings& road = level.Roads[r];
            for (std::size_t i = 1; i < road.Checkpoints.size(); ++i) {
                const float distance =
                    DistanceToSegment(position, road.Checkpoints[i - 1], road.Checkpoints[i]);
                // With an OffsetMax of 1 the tile's centre needs at least 1 + 0.5 = 1.5 units to
                // each segment: 1.5 passes and 1.4 is reported.
                if (distance < road.OffsetMax + TileClearance) {
                    file.Report(path,
                                fmt::format("the tile ({}, {}) lies on road {}: {:.2f} field units from its "
                                            "line, where enemies walk",
                                            tile.X, tile.Y, r, distance));
                    // Leaves only the loop over segments, so a tile near a corner is reported once
                    // for this road while the other roads are still tested.
                    break;
                }
            }
        }
        // The move settings count only for movable tiles; on a fixed tile they are not looked at.
        if (tile.IsMovable) {
            if (tile.Move.Target == position) {
                file.Report(Field(Field(path, "move"), "target"), "a movable tile must move somewhere");
            }
            if (tile.Move.Duration <= 0.0f) {
                file.Report(Field(Field(path, "move"), "duration"), "the movement must take some time");
            }
        }
    }

    const CameraBoundsSettings& camera = level.CameraBounds;
    // The start size is compared with the zoom range only if that range is valid. Against an empty
    // range any size would fail and add a second report for the same fault.
    if (camera.MinZoom <= 0.0f || camera.MinZoom > camera.MaxZoom) {
        file.Report("$.cameraBounds.minZoom", fmt::format("the zoom range {} to {} is empty or not above 0",
                                                          camera.MinZoom, camera.MaxZoom));
    } else if (camera.Size < camera.MinZoom || camera.Size > camera.MaxZoom) {
        file.Report("$.cameraBounds.size", fmt::format("the start size {} is outside the zoom range {} to {}",
                                                       camera.Size, camera.MinZoom, camera.MaxZoom));
    }
    // The view is taken as twice the zoom high, and that times the aspect ratio wide. A MinZoom of
    // 5 needs bounds of at least 10 in height and 2 * 2.1667 * 5, about 21.7, in width.
    if (camera.ScaleBound.x < 2.0f * WidestAspect * camera.MinZoom ||
        camera.ScaleBound.y < 2.0f * camera.MinZoom) {
        file.Report(
            "$.cameraBounds.scaleBound",
            fmt::format("the bounds {} x {} cannot hold the closest view ({:.1f} x {:.1f} on the widest "
                        "screen)",
                        camera.ScaleBound.x, camera.ScaleBound.y, 2.0f * WidestAspect * camera.MinZoom,
                        2.0f * camera.MinZoom));
    }
    for (std::size_t d = 0; d < level.Decorations.size(); ++d) {
        if (level.Decorations[d].Scale <= 0.0f) {
            file.Report(Field(Index("$.decorations", d), "scale"), "the decoration would not show");
        }
    }
}

// Walks the waves and their lines, adding up the enemies twice: per wave, to find one that spawns
// nothing, and over the level, to compare with its lives.
void ContentRules::CheckWaves(const EnemyLevelDatabaseSettings& level, const ContentFile& file) {
    if (level.Waves.empty()) {
        file.Report("$.waves", "the level has no waves; a battle starts with its first wave");
        // Returning here keeps an empty list from also being reported as too few waves.
        return;
    }
    if (level.Waves.size() < MinWaves || level.Waves.size() > MaxWaves) {
        file.Report("$.waves",
                    fmt::format("{} waves; a level has {} to {}", level.Waves.size(), MinWaves, MaxWaves));
    }
    // Kept wider than the int counts it adds up, so large counts in the file cannot overflow the
    // sum.
    long long enemiesTotal = 0;
    for (std::size_t w = 0; w < level.Waves.size(); ++w) {
        const std::string wavePath = Index("$.waves", w);
        long long spawned = 0;
        const auto& lines = level.Waves[w].Lines;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const EnemyLineSettings& line = lines[l];
            const std::string path = Index(Field(wavePath, "lines"), l);
            if (line.Count < 0) {
                file.Report(Field(path, "count"), "a negative count; use 0 for a line that only waits");
            }
            // A line that only waits has no enemies, so its hit points are not tested. Negative
            // counts stay out of the sum and cannot cancel the enemies of another line.
            if (line.Count > 0) {
                spawned += line.Count;
                if (line.Lives <= 0.0f) {
                    file.Report(Field(path, "lives"),
                                fmt::format("enemies with {} hit points are dead on arrival", line.Lives));
                }
            }
            if (line.TimeStart < 0.0f || line.TimeDelta < 0.0f) {
                // One report per line: when both times are negative, timeStart is the one named.
                file.Report(Field(path, line.TimeStart < 0.0f ? "timeStart" : "timeDelta"),
                            "spawn times cannot run backwards");
            }
            // The sign is tested before the cast, since a negative road would turn into a huge
            // unsigned index.
            if (line.Road < 0 || static_cast<std::size_t>(line.Road) >= level.Roads.size()) {
                file.Report(Field(path, "road"), fmt::format("road {} is not one of the level's {} roads",
                                                             line.Road, level.Roads.size()));
            } else if (line.Enemy) {
                // The index is known to be in range here, because the branch above takes the roads
                // that do not exist. That order must stay.
                const RoadSettings& road = level.Roads[static_cast<std::size_t>(line.Road)];
                const EnemyType type = line.Enemy->Parameters.Type;
                // Water enemies need a water road and ground enemies a road that is not water. Air
                // enemies pass on both, which is why they are excluded at the end.
                if ((type == EnemyType::Water) != road.IsWater && type != EnemyType::Air) {
                    file.Report(Field(path, "road"),
                                fmt::format("{} enemy \"{}\" on road {}, which is {}", TypeName(type),
                                            line.Enemy->Parameters.Id, line.Road,
                                            road.IsWater ? "water" : "not water"));
                }
            }
        }
        // This also catches a wave without lines and one whose lines all have a count of 0 or
        // less.
        if (spawned == 0) {
            file.Report(Field(wavePath, "lines"), "the wave spawns no enemy, so it would never end");
        }
        enemiesTotal += spawned;
    }
    // Every enemy of an untowered battle escapes; if they cannot take all the lives, doing nothing wins.
    if (enemiesTotal > 0 && enemiesTotal < level.Lives) {
        // With 20 lives, 19 enemies are reported and 20 pass, since 20 escapes are just enough to
        // lose. A level without any enemy is left to the reports on its waves.
        file.Report("$.lives",
                    fmt::format("{} lives outlast all {} enemies of the level: the battle is won without "
                                "a tower",
                                level.Lives, enemiesTotal));
    }
}

namespace {

std::string TowerPath(std::size_t group, std::size_t tower) {
    return fmt::format("$.groups[{}].towers[{}]", group, tower);
}

// Upgrade kinds whose first value the game reads.
bool NeedsValue(AbilityTypes type) {
    switch (type) {
    case AbilityTypes::NewTower:
    case AbilityTypes::ArmorPenetration:
    case AbilityTypes::ArmorPenetrationArea:
    case AbilityTypes::None:
        return false;
    // A kind added to the enumeration requires a value until it is listed above.
    default:
        return true;
    }
}

// CheckLab() uses this in both directions: these kinds are allowed only in the group without a
// tower, and the others only in groups that have one. A new skill kind must be added here, or it
// will be reported inside the skill group.
bool IsSkillGroupType(AbilityTypes type) {
    switch (type) {
    case AbilityTypes::EnergyAdd:
    case AbilityTypes::X2SpeedSkill:
    case AbilityTypes::X2SpeedSkillUpdate:
    case AbilityTypes::X2DamageSkill:
    case AbilityTypes::X2DamageSkillUpdate:
    case AbilityTypes::SupportDamage:
    case AbilityTypes::SupportSlow:
        return true;
    default:
        return false;
    }
}

} // namespace

// Works in two passes. The first maps each tower to its group; the second checks the towers and
// follows their upgrade links using that map. Attack types gathered on the way are compared with
// the enemy catalogue at the end.
void ContentRules::CheckTowers(const ContentPack& pack) {
    const ContentFile file(_folder.DisplayName(ContentFolder::Towers), _problems);
    if (file.IsUnreadable()) {
        return;
    }
    const TowerGroupsDatabase& towers = pack.Towers;
    if (towers.SellPriceDecreaseCoef < 1.0f) {
        file.Report("$.sellPriceDecreaseCoef",
                    fmt::format("{} would refund more than the tower cost", towers.SellPriceDecreaseCoef));
    }
    if (towers.RadiusSearchAdditional < 0.0f) {
        file.Report("$.radiusSearchAdditional", "the search radius cannot be smaller than the fire radius");
    }
    if (towers.Groups.empty()) {
        file.Report("$.groups", "there are no towers to build");
    }
    std::map<std::string, std::string> pathById;
    std::map<const TowerParameters*, std::string> pathOf;
    // Filled for all groups before any upgrade is checked, because a link may lead to a tower in a
    // later group. Towers are told apart by address, not by id, so duplicate ids do not confuse
    // it.
    std::map<const TowerParameters*, std::size_t> groupOf;
    for (std::size_t g = 0; g < towers.Groups.size(); ++g) {
        const auto& members = towers.Groups[g].Towers;
        if (members.empty()) {
            file.Report(Field(Index("$.groups", g), "towers"), "the group has no tower");
        }
        for (std::size_t t = 0; t < members.size(); ++t) {
            pathOf.emplace(members[t], TowerPath(g, t));
            groupOf.emplace(members[t], g);
        }
    }
    // Collects the enemy types that the towers of all groups can attack, for the test after the
    // loop.
    std::set<EnemyType> reachable;
    for (std::size_t g = 0; g < towers.Groups.size(); ++g) {
        const auto& members = towers.Groups[g].Towers;
        for (std::size_t t = 0; t < members.size(); ++t) {
            const TowerParameters& tower = *members[t];
            const std::string path = TowerPath(g, t);
            if (tower.Id.empty()) {
                file.Report(Field(path, "id"), "the tower has no id");
                continue;
            }
            CheckHash(file, Field(path, "hashCode"), tower.HashCode, tower.Id);
            if (const auto [first, isNew] = pathById.emplace(tower.Id, path); !isNew) {
                file.Report(Field(path, "id"),
                            fmt::format("id \"{}\" is already used by {}", tower.Id, first->second));
            }
            const TowerTemplateSettings* settings = towers.GetTemplateSettings(tower.HashCode);
            // A tower without template settings is treated as one that is not an area tower, so
            // the damage rule applies to it.
            const bool isArea = settings != nullptr && settings->Kind == TowerKind::Area;
            if (tower.FireSpeed <= 0.0f) {
                file.Report(Field(path, "fireSpeed"),
                            fmt::format("{} shots per second would never fire", tower.FireSpeed));
            }
            if (tower.RadiusFire <= 0.0f) {
                file.Report(Field(path, "radiusFire"), "the tower would reach nothing");
            }
            // An area tower needs an aura above 0. For the others 0 is fine and only a negative
            // radius is reported.
            if (isArea ? tower.AuraRadius <= 0.0f : tower.AuraRadius < 0.0f) {
                file.Report(Field(path, "auraRadius"), isArea ? "an area tower needs an aura radius above 0"
                                                              : "a radius cannot be negative");
            }
            // Area towers are exempt, so one that deals no damage is accepted.
            if (!isArea && tower.Damage <= 0.0f) {
                file.Report(Field(path, "damage"), "the tower's hits would do no damage");
            }
            if (tower.ToolsCount < 1) {
                file.Report(Field(path, "toolsCount"), "a tower needs at least one barrel");
            }
            if (tower.Price < 0) {
                file.Report(Field(path, "price"), "building cannot pay battle money");
            }
            if (tower.EnemyTypeToSearchPriority.empty()) {
                file.Report(Field(path, "enemyTypeToSearchPriority"), "the tower could attack nothing");
            }
            std::set<EnemyType> types;
            for (std::size_t i = 0; i < tower.EnemyTypeToSearchPriority.size(); ++i) {
                const EnemyType type = tower.EnemyTypeToSearchPriority[i];
                // The set belongs to this one tower, so a type may appear in several towers but
                // not twice in one priority list.
                if (!types.insert(type).second) {
                    file.Report(Index(Field(path, "enemyTypeToSearchPriority"), i),
                                fmt::format("{} is listed twice", TypeName(type)));
                }
                reachable.insert(type);
            }
            for (std::size_t i = 0; i < tower.NextTowers.size(); ++i) {
                const TowerParameters* next = tower.NextTowers[i];
                const auto nextGroup = groupOf.find(next);
                // A tower found in no group at all is reported the same way as one from another
                // group.
                if (nextGroup == groupOf.end() || nextGroup->second != g) {
                    file.Report(Index(Field(path, "nextTowers"), i),
                                fmt::format("\"{}\" is not in the same group; an upgrade stays in its family",
                                            next->Id));
                }
            }
            // Walks back along previous towers must end, so no tower may lead back to itself.
            std::set<const TowerParameters*> seen{&tower};
            std::vector<const TowerParameters*> pending(tower.NextTowers.begin(), tower.NextTowers.end());
            // Searches everything reachable through upgrades. `seen` lets branches that merge be
            // followed once and ends loops that do not include this tower. With A to B to A, both
            // A and B are reported; a tower D leading into A is not, and its search still ends.
            while (!pending.empty()) {
                const TowerParameters* next = pending.back();
                pending.pop_back();
                if (next == &tower) {
                    file.Report(Field(path, "nextTowers"),
                                fmt::format("the upgrade chain of \"{}\" leads back to it", tower.Id));
                    // One way back is enough, so each tower gets at most one such report.
                    break;
                }
                if (seen.insert(next).second) {
                    pending.insert(pending.end(), next->NextTowers.begin(), next->NextTowers.end());
                }
            }
        }
        // The menu offers Towers[0] on an empty tile, so it must start the chain.
        if (!members.empty()) {
            for (std::size_t o = 0; o < towers.Groups.size(); ++o) {
                for (const TowerParameters* other : towers.Groups[o].Towers) {
                    // All groups are searched, the tower's own included, and each tower that
                    // upgrades into the first one gives a report of its own.
                    if (std::ranges::find(other->NextTowers, members[0]) != other->NextTowers.end()) {
                        file.Report(Field(TowerPath(g, 0), "id"),
                                    fmt::format("the group's first tower \"{}\" is an upgrade of \"{}\"",
                                                members[0]->Id, other->Id));
                    }
                }
            }
        }
    }
    for (const EnemyKind& kind : pack.Enemies.Enemies) {
        if (!reachable.contains(kind.Parameters.Type)) {
            file.Report("$.groups", fmt::format("no tower can attack {} enemies such as \"{}\"",
                                                TypeName(kind.Parameters.Type), kind.Parameters.Id));
            // Marking the type as reachable after the report limits it to one problem per enemy
            // type instead of one per kind.
            reachable.insert(kind.Parameters.Type);
        }
    }
}

// Checks the upgrade groups one by one, then three rules on the groups together: one skill group,
// one main group, and a group for each tower chain. The counters and maps filled in the loop serve
// those final rules, so they must cover all groups before the rules run.
void ContentRules::CheckLab(const ContentPack& pack) {
    const ContentFile file(_folder.DisplayName(ContentFolder::Lab), _problems);
    // Without the towers every rule of a tower group would be a follow-on of that file's fault.
    if (file.IsUnreadable() || _problems.IsUnreadable(_folder.DisplayName(ContentFolder::Towers))) {
        return;
    }
    const UpdatesDatabaseSettings& lab = pack.Updates;
    const TowerGroupsDatabase& towers = pack.Towers;
    CheckHash(file, "$.skillHashCode", lab.SkillHashCode(), lab.SkillId());
    std::size_t skillGroups = 0;
    std::size_t mainGroups = 0;
    // Declared outside the loop, so hash codes must differ across all groups and not just within
    // one.
    std::map<std::int32_t, std::string> pathByHash;
    // Only a chain's first tower gets in, because the branch that fills it comes after the one
    // refusing upgrades. The last rule of this method relies on that.
    std::map<const TowerParameters*, std::size_t> groupByMain;
    for (std::size_t g = 0; g < lab.Updates.size(); ++g) {
        const UpdateDatabaseSettings& group = lab.Updates[g];
        const std::string path = Index("$.groups", g);
        mainGroups += group.IsMainGroup ? 1 : 0;
        if (group.MinLevel < 0) {
            file.Report(Field(path, "minLevel"), "a player level cannot be negative");
        }
        if (group.Updates.empty()) {
            file.Report(Field(path, "updates"), "the group has no upgrades");
        }
        // A group without a main tower is the skill group. The tests that follow are exclusive: a
        // main tower with a predecessor is reported for that and is not registered, and a second
        // group for the same tower names the first.
        const TowerParameters* main = group.TowerGroupMain;
        if (main == nullptr) {
            ++skillGroups;
        } else if (towers.GetPrevTower(main->HashCode) != nullptr) {
            file.Report(
                Field(path, "towerGroupMain"),
                fmt::format("\"{}\" is an upgrade of \"{}\"; a group is keyed by its chain's first tower",
                            main->Id, towers.GetPrevTower(main->HashCode)->Id));
        } else if (const auto [first, isNew] = groupByMain.emplace(main, g); !isNew) {
            file.Report(Field(path, "towerGroupMain"),
                        fmt::format("\"{}\" already has $.groups[{}]", main->Id, first->second));
        }
        for (std::size_t u = 0; u < group.Updates.size(); ++u) {
            const UpdateData& update = *group.Updates[u];
            const UpdateSettings& setting = update.Setting;
            const std::string updatePath = Index(Field(path, "updates"), u);
            // The expected id depends on the group and the position of the upgrade, so moving an
            // entry within its list can change the id it must have.
            const std::string expectedId = lab.ExpectedUpdateId(group, u);
            if (setting.Id != expectedId) {
                file.Report(Field(updatePath, "id"),
                            fmt::format("id \"{}\" should be \"{}\"; ids follow group, type and count",
                                        setting.Id, expectedId));
            }
            // Compared with the id as written, not with the expected one. Correcting a wrong id
            // therefore changes the hash code asked for here as well.
            CheckHash(file, Field(updatePath, "hashCode"), update.HashCode, setting.Id);
            if (const auto [first, isNew] = pathByHash.emplace(update.HashCode, updatePath); !isNew) {
                file.Report(Field(updatePath, "hashCode"), fmt::format("hash code {} is already used by {}",
                                                                       update.HashCode, first->second));
            }
            if (setting.Type == AbilityTypes::NewTower) {
                // An unlock must name a tower whose chain starts at this group's main tower. In
                // the skill group there is no such chain, so a tower named there is reported.
                if (setting.Tower == nullptr) {
                    file.Report(Field(updatePath, "tower"), "an unlock upgrade needs the tower it unlocks");
                } else if (main == nullptr || towers.GetTowerGroupMain(setting.Tower->HashCode) != main) {
                    file.Report(
                        Field(updatePath, "tower"),
                        fmt::format("\"{}\" is not a tower of this group's chain", setting.Tower->Id));
                }
            } else if (setting.Tower != nullptr) {
                file.Report(Field(updatePath, "tower"), "only an unlock upgrade names a tower");
            }
            // The two branches mirror each other, so an upgrade can break only one of them.
            if (main != nullptr && IsSkillGroupType(setting.Type)) {
                file.Report(Field(updatePath, "type"), "a skill upgrade belongs to the skill group");
            } else if (main == nullptr && !IsSkillGroupType(setting.Type)) {
                file.Report(Field(updatePath, "type"), "a tower upgrade belongs to a tower chain's group");
            }
            // Kinds that NeedsValue() exempts may leave the list empty, but values given for them
            // are not reported.
            if (NeedsValue(setting.Type) && setting.Values.empty()) {
                file.Report(Field(updatePath, "values"), "the upgrade needs its value");
            }
            if (setting.ChancePercent < 0.0f) {
                file.Report(Field(updatePath, "chancePercent"), "a negative chance would never fire");
            }
            if (setting.Price < 0) {
                file.Report(Field(updatePath, "price"), "buying cannot pay player money");
            }
            // The group's own level is allowed: in a group from level 5, an upgrade for level 5
            // passes and one for level 4 is reported.
            if (setting.MinLevel < group.MinLevel) {
                file.Report(Field(updatePath, "minLevel"), fmt::format("level {} is below the group's {}",
                                                                       setting.MinLevel, group.MinLevel));
            }
        }
    }
    // None and several are both reported; the message carries the number found.
    if (skillGroups != 1) {
        file.Report("$.groups",
                    fmt::format("{} groups without a tower; the skills need exactly one", skillGroups));
    }
    if (mainGroups != 1) {
        file.Report("$.groups", fmt::format("{} groups are marked isMainGroup; the lab opens on exactly one",
                                            mainGroups));
    }
    // A towers file that could not be read has no chains to miss.
    if (!_problems.IsUnreadable(_folder.DisplayName(ContentFolder::Towers))) {
        for (const TowerGroupDatabase& chain : towers.Groups) {
            // The chain is looked up by the address of its first tower, which works because the
            // lab's towers point into the same tower database. Empty chains are skipped here, as
            // CheckTowers() reports them.
            if (!chain.Towers.empty() && !groupByMain.contains(chain.Towers[0])) {
                file.Report("$.groups",
                            fmt::format("the chain of \"{}\" has no group; it could never be built",
                                        chain.Towers[0]->Id));
            }
        }
    }
}

// Checks that the special balance entries of one level name towers that exist. With the towers
// file unreadable nothing could be found and each entry would be reported, so that case returns
// early. The coefficients themselves are tested in CheckLevel().
void ContentRules::CheckTowerBalance(const EnemyLevelDatabaseSettings& level, const ContentPack& pack) {
    if (level.Name.empty()) {
        return;
    }
    const ContentFile file(_folder.DisplayName(ContentFolder::LevelFile(level.Name)), _problems);
    if (file.IsUnreadable() || _problems.IsUnreadable(_folder.DisplayName(ContentFolder::Towers))) {
        return;
    }
    for (std::size_t i = 0; i < level.TowerBalanceSpesial.size(); ++i) {
        // The entry refers to its tower by hash code instead of by id, so the message can show
        // only that number.
        if (pack.Towers.GetTower(level.TowerBalanceSpesial[i].Tower) == nullptr) {
            file.Report(Field(Index("$.towerBalanceSpesial", i), "tower"),
                        fmt::format("no tower has hash code {}", level.TowerBalanceSpesial[i].Tower));
        }
    }
}
