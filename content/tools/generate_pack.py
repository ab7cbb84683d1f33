#!/usr/bin/env python3
"""Writes the default content pack (economy, enemies, towers, lab, campaign and level files) into content/.

The campaign is laid out here by hand (roads, unlock order, difficulty curve); build tiles, moving
tiles, decorations, camera bounds and waves follow from it by fixed rules and a fixed seed, so running
the script again gives the same files. Edit this script, run it, run `td content check`, commit both.
"""

import json
import math
import pathlib
import random

CONTENT = pathlib.Path(__file__).resolve().parent.parent
VERSION = 1


def hash_code(text):
    """FNV-1a 32-bit over the UTF-8 bytes, as a signed int: the identity every record stores."""
    value = 2166136261
    for byte in text.encode("utf-8"):
        value ^= byte
        value = (value * 16777619) & 0xFFFFFFFF
    return value - (1 << 32) if value >= (1 << 31) else value


def dumps(value, indent=0):
    """JSON with short lists and small records on one line, so a level reads top to bottom."""
    flat = json.dumps(value, ensure_ascii=False)
    if not isinstance(value, (dict, list)) or (len(flat) + indent <= 120 and indent > 0):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        if not value:
            return "[]"
        return "[\n" + ",\n".join(pad + dumps(item, indent + 2) for item in value) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(key) + ": " + dumps(item, indent + 2) for key, item in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write(relative, value):
    path = CONTENT / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(dumps(value) + "\n", encoding="utf-8")


# --- Economy -------------------------------------------------------------------------------------

ECONOMY = {
    "version": VERSION,
    "moneyBase": 500,
    "energyBase": 5,
    "timeForOneEnergy": 900,
    "priceForOneEnergy": 20,
    "coefDecreaseRewardForRepeatWin": 3.0,
    "coefDecreaseRewardForRepeatWinWithMoreScores": 1.5,
    "minPlayerLevelDailyReward": 2,
    "timeDailyReward": 86400,
    "dailyRewardBase": 100,
    "minTimeOfDayHoursForPush": 10,
    "maxTimeOfDayHoursForPush": 21,
    "minPlayerLevelPushReward": 2,
    "pushRewards": [
        {"time": [0, 8, 0, 0], "reward": 100},
        {"time": [1, 0, 0, 0], "reward": 200},
        {"time": [3, 0, 0, 0], "reward": 400},
        {"time": [7, 0, 0, 0], "reward": 800},
    ],
    "appReviewMinPlayerLevel": 4,
    "appReviewTimeRequest": 259200,
}

# --- Enemies -------------------------------------------------------------------------------------

# id, type, ballistic armour %, energy armour %, speed, price, scale, base hit points, explosions
ENEMIES = [
    ("runner", "Ground", 0, 0, 2.4, 6, 0.7, 30, ["explosion_small"]),
    ("trooper", "Ground", 25, 5, 1.5, 10, 0.9, 60, ["explosion_small"]),
    ("crawler", "Ground", 5, 30, 1.2, 12, 1.0, 75, ["explosion_small", "explosion_medium"]),
    ("tank", "Ground", 60, 20, 0.8, 30, 1.4, 220, ["explosion_medium", "explosion_large"]),
    ("juggernaut", "Ground", 40, 60, 0.6, 50, 1.6, 420, ["explosion_large"]),
    ("wasp", "Air", 0, 10, 2.8, 10, 0.7, 40, ["explosion_small"]),
    ("gunship", "Air", 35, 10, 1.4, 25, 1.2, 150, ["explosion_medium"]),
    ("airship", "Air", 20, 45, 0.7, 40, 1.7, 330, ["explosion_large"]),
    ("skiff", "Water", 0, 0, 2.0, 9, 0.9, 50, ["splash_small"]),
    ("gunboat", "Water", 40, 10, 1.1, 22, 1.2, 165, ["splash_small", "splash_large"]),
    ("ironclad", "Water", 50, 50, 0.7, 45, 1.6, 390, ["splash_large"]),
]
KIND = {row[0]: row for row in ENEMIES}


def armor_class(ballistic, energy):
    return "energy" if ballistic > energy else "ballistic"


def enemy_record(row):
    enemy_id, kind_type, ballistic, energy, speed, price, scale, _, explosions = row
    return {
        "parameters": {
            "id": enemy_id,
            "hashCode": hash_code(enemy_id),
            "type": kind_type,
            "ballisticArmorPercent": ballistic,
            "energyArmorPercent": energy,
            "speed": speed,
            "price": price,
            "ico": "ico_enemy_" + enemy_id,
        },
        # One look per movement type and armour class; the kinds of one look differ in size.
        "look": kind_type.lower() + "_" + armor_class(ballistic, energy),
        "scale": scale,
        "center": [0, round(0.45 * scale, 2)],
        "hpBarOffset": [0, round(0.9 * scale + 0.3, 2)],
        "explosions": explosions,
    }


ENEMIES_FILE = {
    "version": VERSION,
    "slowCoefMin": 0.5,
    "slowEnergyMin": -10,
    "slowEnergyMax": 10,
    "slowEnergyRegenerationPerSec": 5,
    "enemyInfo": "hp_bar",
    "teleportationVfx": "vfx_teleport",
    "startVfx": "vfx_portal_in",
    "endVfx": "vfx_portal_out",
    "fireTemplate": "trail_fire",
    "criticalStrikeEffect": "hit_critical",
    "armorPenetrationEffect": "hit_armor_penetration",
    "enemies": [enemy_record(row) for row in ENEMIES],
}

# --- Towers --------------------------------------------------------------------------------------

# What each kind of tower shows and its kind's own numbers; every tier of a chain shares them.
TOWER_KINDS = {
    "MachineGun": {
        "effects": {"hitExplosion": "hit_bullet"},
        "values": {"hitExplosionCount": 2, "hitEnemyEffectCriticalStrikePreLoadCount": 1,
                   "hitEnemyEffectArmorPenetrationPreLoadCount": 1},
    },
    "Shotgun": {
        "effects": {"hitExplosion": "hit_pellet", "fireExplosion": "flash_shotgun"},
        "values": {"angleFire": 30, "distColideMax": 0.35, "hitExplosionCount": 3, "fireExplosionCount": 1},
    },
    "Laser": {
        "effects": {"laserTemplate": "laser_beam", "fireExplosion": "glow_laser", "endLineVfx": "laser_end"},
        "values": {"timeVfxCreate": 0.2, "decreaseDamageByCount": 1, "vfxStartCount": 2, "lasersStartCount": 1},
    },
    "RocketLauncher": {
        "effects": {"rocketTemplate": "rocket", "fireExplosion": "flash_rocket"},
        "values": {"damageRadius": 1.2, "timeDeltaShoots": 0.15, "targetRadius": 0.4, "angDelta": 10,
                   "isTrackTarget": 1, "rocketsCount": 3},
    },
    "Area": {
        "effects": {"gas": "gas_cloud"},
        "values": {"attackTime": 1.5, "slowDamage": 4, "slowDamagePercent": 20, "poisonDamage": 12,
                   "poisonTime": 3, "ballisticArmorDamagePercent": 15, "energyArmorDamagePercent": 15,
                   "armorDamageTime": 3},
    },
}

# One chain per kind: id, next towers, price, damage, fire radius, aura radius, fire speed, barrels,
# damage type, search rule, enemy types in order of preference. Only the machine gun reaches air early;
# the laser and the last rocket launcher reach everything.
TOWER_CHAINS = [
    ("MachineGun", "machine_gun", [
        ("machine_gun_1", ["machine_gun_2"], 70, 6, 3.5, 0, 4.0, 1, "Ballistic", "ByAngle", ["Ground", "Air"]),
        ("machine_gun_2", ["machine_gun_3"], 100, 8, 3.7, 0, 4.5, 1, "Ballistic", "ByAngle", ["Ground", "Air"]),
        ("machine_gun_3", ["machine_gun_minigun", "machine_gun_flak"], 150, 9, 3.9, 0, 5.0, 2, "Ballistic",
         "ByAngle", ["Ground", "Air"]),
        ("machine_gun_minigun", [], 220, 10, 4.0, 0, 7.0, 2, "Ballistic", "ByAngle", ["Ground", "Air"]),
        ("machine_gun_flak", [], 230, 16, 4.6, 0, 3.5, 2, "Ballistic", "ByDistance", ["Air", "Ground"]),
    ]),
    ("Shotgun", "shotgun", [
        ("shotgun_1", ["shotgun_2"], 90, 4, 2.5, 0, 1.2, 3, "Ballistic", "ByDistance", ["Ground", "Water"]),
        ("shotgun_2", ["shotgun_3"], 130, 5, 2.7, 0, 1.3, 4, "Ballistic", "ByDistance", ["Ground", "Water"]),
        ("shotgun_3", [], 190, 6, 2.9, 0, 1.4, 5, "Ballistic", "ByDistance", ["Ground", "Water"]),
    ]),
    ("Laser", "laser", [
        ("laser_1", ["laser_2"], 120, 3, 3.5, 0, 8.0, 1, "Energy", "ByDistance", ["Ground", "Water", "Air"]),
        ("laser_2", ["laser_3", "laser_3_twin"], 170, 4, 3.8, 0, 8.0, 1, "Energy", "ByDistance",
         ["Ground", "Water", "Air"]),
        ("laser_3", [], 240, 6, 4.2, 0, 8.0, 1, "Energy", "ByDistance", ["Ground", "Water", "Air"]),
        ("laser_3_twin", [], 260, 4, 3.9, 0, 8.0, 2, "Energy", "ByDistance", ["Ground", "Air", "Water"]),
    ]),
    ("RocketLauncher", "rocket_launcher", [
        ("rocket_launcher_1", ["rocket_launcher_2"], 150, 25, 4.5, 0, 0.5, 2, "Universal", "ByDistance",
         ["Ground", "Water"]),
        ("rocket_launcher_2", ["rocket_launcher_3"], 210, 32, 4.8, 0, 0.55, 2, "Universal", "ByDistance",
         ["Ground", "Water"]),
        ("rocket_launcher_3", [], 300, 40, 5.2, 0, 0.6, 3, "Universal", "ByDistance",
         ["Ground", "Water", "Air"]),
    ]),
    ("Area", "area_tower", [
        ("area_tower_1", ["area_tower_2"], 130, 0, 2.5, 2.5, 1.0, 1, "Energy", "ByDistance",
         ["Ground", "Water"]),
        ("area_tower_2", ["area_tower_3"], 180, 0, 2.7, 2.8, 1.0, 1, "Energy", "ByDistance",
         ["Ground", "Water"]),
        ("area_tower_3", [], 250, 0, 2.9, 3.2, 1.0, 1, "Energy", "ByDistance", ["Ground", "Water"]),
    ]),
]


def tower_record(kind, family, row):
    (tower_id, next_towers, price, damage, radius, aura, fire_speed, tools, damage_type, search,
     priority) = row
    record = {
        "id": tower_id,
        "hashCode": hash_code(tower_id),
        "kind": kind,
        "look": "tower_" + tower_id,
        "damage": damage,
        "radiusFire": radius,
        "auraRadius": aura,
        "fireSpeed": fire_speed,
        "rotationSpeed": 240 if kind != "RocketLauncher" else 120,
        "toolsCount": tools,
        "angBetweenTargetFireConditions": 10 if kind != "Area" else 360,
        "timeShootDelay": 0.1 if kind in ("MachineGun", "Shotgun") else 0.0,
        "damageType": damage_type,
        "searchType": search,
        "enemyTypeToSearchPriority": priority,
        "nextTowers": next_towers,
        "price": price,
        "ico": "ico_tower_" + tower_id,
        "buildSound": "event:/Towers/Build",
        "shootSound": f"event:/Towers/{kind}/Shoot",
        "buildAchievementId": f"achievement_build_{tower_id}" if not next_towers else "",
    }
    record.update(TOWER_KINDS[kind])
    return record


TOWERS_FILE = {
    "version": VERSION,
    "sellPriceDecreaseCoef": 2.0,
    "radiusSearchAdditional": 0.5,
    "groups": [{"towers": [tower_record(kind, family, row) for row in rows]}
               for kind, family, rows in TOWER_CHAINS],
}

# --- Lab -----------------------------------------------------------------------------------------

SKILL_ID = "Player"

# Per group: main tower (None for the skill group), player level it opens at, and its upgrades in
# unlocking order: type, player level, price, values, chance percent, unique, unlocked tower.
LAB_GROUPS = [
    ("machine_gun_1", 0, [
        ("DamageInc", 0, 150, [15], 0, False, None),
        ("NewTower", 0, 200, [], 0, False, "machine_gun_2"),
        ("SpeedInc", 1, 250, [10], 0, False, None),
        ("NewTower", 2, 350, [], 0, False, "machine_gun_3"),
        ("CriticalStrike", 2, 400, [2], 10, True, None),
        ("CriticalStrike", 4, 600, [2.5], 15, True, None),
        ("NewTower", 5, 700, [], 0, False, "machine_gun_minigun"),
        ("NewTower", 5, 700, [], 0, False, "machine_gun_flak"),
        ("RadiusInc", 6, 800, [10], 0, False, None),
        ("DamageInc", 7, 1000, [15], 0, False, None),
    ]),
    ("shotgun_1", 1, [
        ("DamageInc", 1, 200, [15], 0, False, None),
        ("NewTower", 1, 300, [], 0, False, "shotgun_2"),
        ("Slow", 2, 400, [6], 20, True, None),
        ("NewTower", 3, 500, [], 0, False, "shotgun_3"),
        ("Slow", 5, 700, [8], 30, True, None),
        ("RadiusInc", 6, 800, [10], 0, False, None),
    ]),
    ("laser_1", 3, [
        ("NewTower", 3, 400, [], 0, False, "laser_2"),
        ("Teleportation", 4, 500, [2], 5, True, None),
        ("SpeedInc", 4, 550, [10], 0, False, None),
        ("NewTower", 6, 800, [], 0, False, "laser_3"),
        ("NewTower", 6, 850, [], 0, False, "laser_3_twin"),
        ("Teleportation", 7, 900, [3], 8, True, None),
        ("DamageInc", 8, 1100, [20], 0, False, None),
    ]),
    ("rocket_launcher_1", 4, [
        ("ArmorPenetration", 4, 450, [], 20, True, None),
        ("NewTower", 4, 500, [], 0, False, "rocket_launcher_2"),
        ("Burn", 5, 600, [3], 25, True, None),
        ("DamageInc", 6, 700, [20], 0, False, None),
        ("NewTower", 7, 900, [], 0, False, "rocket_launcher_3"),
        ("ArmorPenetration", 8, 1000, [], 35, True, None),
        ("RadiusInc", 9, 1200, [10], 0, False, None),
    ]),
    ("area_tower_1", 5, [
        ("PoisonTimeInc", 5, 500, [20], 0, False, None),
        ("NewTower", 5, 600, [], 0, False, "area_tower_2"),
        ("DamageArea", 6, 700, [15], 0, True, None),
        ("SpeedArea", 6, 700, [10], 0, True, None),
        ("RadiusAreaInc", 7, 800, [20], 0, False, None),
        ("NewTower", 7, 900, [], 0, False, "area_tower_3"),
        ("ArmorPenetrationArea", 8, 1000, [], 15, True, None),
        ("RadiusArea", 8, 1000, [10], 0, True, None),
        ("DamageInc", 9, 1200, [20], 0, False, None),
        ("DamageArea", 9, 1300, [25], 0, True, None),
    ]),
    # Skill values: charge time, charge speed, active seconds; support: charge time, charge speed,
    # strike radius, delay; improvements: percent more active time; energy: units added.
    (None, 0, [
        ("X2DamageSkill", 1, 300, [20, 2, 5], 0, False, None),
        ("X2SpeedSkill", 2, 300, [20, 2, 5], 0, False, None),
        ("EnergyAdd", 2, 400, [1], 0, False, None),
        ("X2DamageSkillUpdate", 3, 500, [20], 0, True, None),
        ("X2SpeedSkillUpdate", 4, 500, [20], 0, True, None),
        ("SupportDamage", 5, 700, [30, 1.5, 1.5, 1], 0, False, None),
        ("SupportSlow", 6, 700, [30, 1.5, 1.5, 1], 0, False, None),
        ("EnergyAdd", 7, 900, [1], 0, False, None),
        ("X2DamageSkillUpdate", 8, 1000, [40], 0, True, None),
        ("X2SpeedSkillUpdate", 9, 1000, [40], 0, True, None),
    ]),
]


def lab_group(main_tower, min_level, updates):
    group_id = main_tower if main_tower else SKILL_ID
    records = []
    for index, (kind, level, price, values, chance, unique, tower) in enumerate(updates):
        n = sum(1 for earlier in updates[:index] if earlier[0] == kind)
        update_id = f"{group_id}_{kind}_{n}"
        record = {"id": update_id, "hashCode": hash_code(update_id), "type": kind}
        if tower:
            record["tower"] = tower
        if chance:
            record["chancePercent"] = chance
        if values:
            record["values"] = values
        if unique:
            record["isUniqueAtGroup"] = True
        record["minLevel"] = level
        record["price"] = price
        records.append(record)
    group = {"isMainGroup": main_tower == "machine_gun_1"}
    if main_tower:
        group["towerGroupMain"] = main_tower
    group["minLevel"] = min_level
    group["sprite"] = "lab_group_" + group_id.lower()
    group["updates"] = records
    return group


LAB_FILE = {
    "version": VERSION,
    "skillId": SKILL_ID,
    "skillHashCode": hash_code(SKILL_ID),
    "groups": [lab_group(*group) for group in LAB_GROUPS],
}

# Levels whose layout favours one tower get its damage evened out.
TOWER_BALANCE = {
    4: [{"tower": "rocket_launcher_1", "damageCoef": 0.9}],
    7: [{"tower": "laser_1", "damageCoef": 1.2}, {"tower": "laser_2", "damageCoef": 1.1}],
}

# --- Campaign ------------------------------------------------------------------------------------

# Each level: field size, roads (checkpoints along the field axes; "water" marks a river or canal),
# the enemy kinds it brings in (on top of those of earlier levels), tiles and moving tiles.
LEVELS = [
    {"size": (22, 14), "tiles": 8, "moving": 1, "new": ["runner", "trooper"],
     "roads": [{"points": [(0, 7), (8, 7), (8, 3), (15, 3), (15, 10), (22, 10)]}]},
    {"size": (22, 14), "tiles": 9, "moving": 1, "new": ["crawler"],
     "roads": [{"points": [(0, 2), (6, 2), (6, 11), (12, 11), (12, 4), (17, 4), (17, 12), (22, 12)]}]},
    {"size": (24, 16), "tiles": 10, "moving": 1, "new": ["wasp"],
     "roads": [{"points": [(0, 4), (10, 4), (10, 9), (24, 9)]},
               {"points": [(0, 13), (16, 13), (16, 9), (24, 9)]}]},
    {"size": (24, 16), "tiles": 10, "moving": 2, "new": ["skiff"],
     "roads": [{"points": [(0, 3), (9, 3), (9, 12), (24, 12)]},
               {"points": [(0, 7), (17, 7), (17, 2), (24, 2)], "water": True}]},
    {"size": (26, 16), "tiles": 11, "moving": 2, "new": ["tank", "gunship"],
     "roads": [{"points": [(0, 5), (7, 5), (7, 12), (19, 12), (19, 4), (26, 4)]},
               {"points": [(13, 0), (13, 8), (26, 8)]}]},
    {"size": (26, 18), "tiles": 12, "moving": 2, "new": ["gunboat"],
     "roads": [{"points": [(0, 4), (10, 4), (10, 14), (26, 14)]},
               {"points": [(26, 3), (18, 3), (18, 10), (0, 10)]},
               {"points": [(14, 0), (14, 7), (26, 7)], "water": True}]},
    {"size": (28, 18), "tiles": 13, "moving": 2, "new": ["juggernaut"],
     "roads": [{"points": [(0, 3), (12, 3), (12, 8), (28, 8)]},
               {"points": [(0, 15), (8, 15), (8, 12), (21, 12), (21, 16), (28, 16)]},
               {"points": [(22, 0), (22, 5), (28, 5)], "water": True}]},
    {"size": (28, 18), "tiles": 14, "moving": 3, "new": ["ironclad"],
     "roads": [{"points": [(0, 4), (14, 4), (14, 13), (28, 13)], "water": True},
               {"points": [(28, 1), (21, 1), (21, 9), (0, 9)], "water": True},
               {"points": [(4, 0), (4, 17), (28, 17)]}]},
    {"size": (30, 18), "tiles": 15, "moving": 3, "new": ["airship"],
     "roads": [{"points": [(0, 3), (9, 3), (9, 14), (19, 14), (19, 6), (30, 6)]},
               {"points": [(0, 10), (5, 10), (5, 17), (30, 17)]},
               {"points": [(14, 0), (14, 10), (24, 10), (24, 18)], "water": True}]},
    {"size": (30, 20), "tiles": 16, "moving": 3, "new": [],
     "roads": [{"points": [(0, 4), (11, 4), (11, 15), (30, 15)]},
               {"points": [(0, 10), (6, 10), (6, 19), (24, 19), (24, 9), (30, 9)]},
               {"points": [(17, 0), (17, 11), (30, 11)], "water": True}]},
]

OFFSET_MAX = 1.0           # the roads keep the default lane spread
TILE_CLEARANCE = 2.0       # tiles stand this far from any road line
TILE_SPACING = 2.5         # and this far from each other
DECORATION_CLEARANCE = 2.0


def segments(road):
    points = road["points"]
    return list(zip(points, points[1:]))


def distance_to_segment(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(p[0] - (ax + dx * t), p[1] - (ay + dy * t))


def distance_to_roads(p, roads):
    return min(distance_to_segment(p, a, b) for road in roads for a, b in segments(road))


def inside(p, size, margin):
    return margin <= p[0] <= size[0] - margin and margin <= p[1] <= size[1] - margin


def place_tiles(level, rng):
    """Candidate spots on both sides of every segment, then a spread pick along the roads."""
    roads, size = level["roads"], level["size"]
    candidates = []
    for road in roads:
        for a, b in segments(road):
            length = abs(b[0] - a[0]) + abs(b[1] - a[1])
            ux, uy = (b[0] - a[0]) / length, (b[1] - a[1]) / length
            steps = int(length // 3)
            for k in range(1, steps + 1):
                along = length * k / (steps + 1)
                for side in (1, -1):
                    p = (a[0] + ux * along - uy * TILE_CLEARANCE * side,
                         a[1] + uy * along + ux * TILE_CLEARANCE * side)
                    p = (round(p[0] * 2) / 2, round(p[1] * 2) / 2)
                    if inside(p, size, 1) and distance_to_roads(p, roads) >= TILE_CLEARANCE - 1e-6:
                        candidates.append((p, (ux, uy)))
    rng.shuffle(candidates)
    chosen = []
    for p, direction in candidates:
        if all(math.dist(p, q) >= TILE_SPACING for q, _ in chosen):
            chosen.append((p, direction))
        if len(chosen) == level["tiles"]:
            break
    if len(chosen) < level["tiles"]:
        raise SystemExit(f"only {len(chosen)} tile spots fit level {level['name']}")
    chosen.sort(key=lambda item: (item[0][1], item[0][0]))

    tiles = [{"x": p[0], "y": p[1]} for p, _ in chosen]
    moving = 0
    for tile, (p, (ux, uy)) in zip(tiles, chosen):
        if moving == level["moving"]:
            break
        # A platform slides along its road, so it carries its tower past a stretch of the enemies' way.
        for sign in (1, -1):
            target = (p[0] + ux * 3 * sign, p[1] + uy * 3 * sign)
            if inside(target, size, 1) and distance_to_roads(target, roads) >= TILE_CLEARANCE - 1e-6 and all(
                    math.dist(target, q) >= TILE_SPACING for q, _ in chosen if q != p):
                tile["isMovable"] = True
                tile["move"] = {"target": [target[0], target[1]], "duration": 2.5}
                moving += 1
                break
    if moving < level["moving"]:
        raise SystemExit(f"only {moving} moving tiles fit level {level['name']}")
    return tiles


def place_decorations(level, tiles, rng):
    roads, size = level["roads"], level["size"]
    water = [road for road in roads if road.get("water")]
    decorations = []
    attempts = 0
    while len(decorations) < 10 + len(roads) * 2 and attempts < 2000:
        attempts += 1
        p = (round(rng.uniform(0.5, size[0] - 0.5), 1), round(rng.uniform(0.5, size[1] - 0.5), 1))
        if distance_to_roads(p, roads) < DECORATION_CLEARANCE:
            continue
        if any(math.dist(p, (t["x"], t["y"])) < 1.5 for t in tiles):
            continue
        if any(math.dist(p, d["position"]) < 1.2 for d in decorations):
            continue
        near_water = water and distance_to_roads(p, water) < 3
        kind = rng.choice(["reeds", "rock"] if near_water else ["tree", "tree", "bush", "rock"])
        decorations.append({"kind": kind, "position": [p[0], p[1]], "scale": round(rng.uniform(0.8, 1.3), 2)})
    return decorations


def camera_bounds(size):
    """The whole field seen through the 2:1 projection (world x = x - y, world y = (x + y) / 2)."""
    w, h = size
    margin = 2
    scale = [w + h + 2 * margin, (w + h) / 2 + 2 * margin]
    offset = [(w - h) / 2, (w + h) / 4]
    return {"scaleBound": scale, "offset": offset, "position": offset, "size": 10, "minZoom": 7, "maxZoom": 15}


def hit_points(enemy_id, wave, level_index):
    return round(KIND[enemy_id][7] * (1 + 0.08 * wave) * (1 + 0.1 * level_index))


def pick(kinds, strength):
    """A kind from a list sorted light to tough; strength 0 is the lightest, 1 the toughest."""
    return kinds[min(len(kinds) - 1, int(strength * len(kinds)))]


def make_waves(level, index, pool, rng):
    """Waves that grow in count and toughness: an opening group, a second road and the river join in,
    a flight now and then, and a tough tail that waits for the groups before it."""
    roads = level["roads"]
    land = [r for r, road in enumerate(roads) if not road.get("water")]
    water = [r for r, road in enumerate(roads) if road.get("water")]
    by_type = {t: sorted((e for e in pool if KIND[e][1] == t), key=lambda e: KIND[e][7])
               for t in ("Ground", "Air", "Water")}
    ground, flyers, boats = by_type["Ground"], by_type["Air"], by_type["Water"]
    waves = []
    count = level["waves"]
    for w in range(count):
        progress = w / (count - 1)
        lines = []

        def line(enemy, road, count_, delta, start=0.0, wait=False):
            entry = {"enemy": enemy, "road": road}
            if start:
                entry["timeStart"] = start
            entry["timeDelta"] = delta
            entry["count"] = count_
            if wait:
                entry["waitPrevious"] = True
            entry["lives"] = hit_points(enemy, w, index)
            lines.append(entry)

        main_road = land[w % len(land)]
        line(pick(ground, progress * 0.6), main_road, 4 + w + index // 2, 1.2)
        if len(land) > 1 and w >= 1:
            line(pick(ground, progress * 0.8), land[(w + 1) % len(land)], 2 + w // 2 + index // 3, 1.5, start=2.0)
        if water and w >= 1:
            line(pick(boats, progress), rng.choice(water), 2 + w // 2 + index // 3, 2.0, start=1.0)
        if flyers and w % 3 == 2:
            line(pick(flyers, progress), rng.choice(land), 3 + w // 3, 1.0, start=2.0, wait=True)
        if w >= 2:
            # The tough tail comes once the groups before it are all on the road.
            line(pick(ground, 0.4 + progress * 0.6), main_road, 1 + w // 3 + index // 4, 2.5, start=3.0, wait=True)
        if w == count - 1 and level["new"]:
            # The last wave brings the level's newest kind once more.
            enemy = level["new"][-1]
            road = rng.choice(water if KIND[enemy][1] == "Water" else land)
            line(enemy, road, 2 + index // 2, 1.8, start=2.0, wait=True)
        waves.append({"lines": lines})
    return waves


def make_level(index, level, pool, rng):
    name = level["name"]
    number = index + 1
    tiles = place_tiles(level, rng)
    roads = []
    for road in level["roads"]:
        entry = {"checkpoints": [list(p) for p in road["points"]]}
        if road.get("water"):
            entry["isWater"] = True
        roads.append(entry)
    record = {
        "version": VERSION,
        "hashCode": hash_code(name),
        "money": 250 + 30 * index,
        "lives": 20 - index,
        "waveStartTime": 15 if index == 0 else 10,
        "waveForceButtonBonusMoney": 60 + 10 * index,
        "leaderboardId": f"leaderboard_level_{number:02d}",
        "achievementId": f"achievement_level_{number:02d}",
        "background": f"level_bg_{number:02d}",
        # Levels on a river or canal hear the water; the others the meadow of the campaign's ambience.
        **({"ambient": "event:/Ambient/Coast"} if any(road.get("water") for road in level["roads"]) else {}),
        "rewardAndScoresSettings": {"baseMoney": 100 + 25 * index},
        "bonusMenuSettings": {"isActive": False} if index < 2 else {"bonusMoneyCount": 100 + 10 * index},
        "roads": roads,
        "tiles": tiles,
        "cameraBounds": camera_bounds(level["size"]),
        "decorations": place_decorations(level, tiles, rng),
        "waves": make_waves(level, index, pool, rng),
    }
    if index in TOWER_BALANCE:
        record["towerBalanceSpesial"] = TOWER_BALANCE[index]
    return record


def main():
    rng = random.Random(20240611)
    write("economy.json", ECONOMY)
    write("enemies.json", ENEMIES_FILE)
    write("towers.json", TOWERS_FILE)
    write("lab.json", LAB_FILE)
    names = []
    pool = []
    for index, level in enumerate(LEVELS):
        level["name"] = f"level_{index + 1:02d}"
        level["waves"] = min(15, 5 + index + (1 if index == len(LEVELS) - 1 else 0))
        pool += level["new"]
        names.append(level["name"])
        write(f"levels/{level['name']}.json", make_level(index, level, list(pool), rng))
    write("levels.json", {
        "version": VERSION,
        "levels": names,
        "soundtracks": {"tracks": [{"track": f"event:/Music/Battle_{n}"} for n in (1, 2, 3)]},
        "ambient": "event:/Ambient/Battle",
    })


if __name__ == "__main__":
    main()
