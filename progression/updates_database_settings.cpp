// Group lookups and identifier generation of the lab catalogue.
#include "progression/updates_database_settings.h"

#include "towers/tower_parameters.h"

#include "platform/engine/hash.h"

#include <fmt/format.h>

// Finds groups and upgrades of the catalogue by hash and derives the identifiers those hashes are
// made from. Lookups scan the groups in list order and compare stored hashes, so the hashes must
// have been set before, for upgrades by GenerateIds or UpdateData::Init. GenerateIds asks
// ExpectedUpdateId for each identifier, hashes it and hands the hash to Init. A group without a
// main tower takes its key and its identifier prefix from the skill id and hash kept here.
void UpdatesDatabaseSettings::SetSkill(std::string skillId, std::int32_t skillHashCode) {
    _skillId = std::move(skillId);
    _skillHashCode = skillHashCode;
}

// Groups are tested one after another, key first and then upgrades, so an upgrade in an earlier
// group wins over the key of a later one. The result refers into Updates and is valid only until
// that list changes.
const UpdateDatabaseSettings& UpdatesDatabaseSettings::GetGroup(std::int32_t hash) const {
    static const UpdateDatabaseSettings empty;
    for (const UpdateDatabaseSettings& group : Updates) {
        if (group.TowerGroupMain != nullptr ? group.TowerGroupMain->HashCode == hash
                                            : _skillHashCode == hash) {
            return group;
        }
        for (const std::shared_ptr<UpdateData>& update : group.Updates) {
            if (update->HashCode == hash) {
                return group;
            }
        }
    }
    return empty;
}

// Finds the group by hash but the upgrade by address, so a copy of an upgrade gives -1 even though
// its hash is known.
int UpdatesDatabaseSettings::GetUpdateIndexInUpdates(const UpdateData& update) const {
    const std::vector<std::shared_ptr<UpdateData>>& updates = GetGroup(update.HashCode).Updates;
    for (std::size_t i = 0; i < updates.size(); ++i) {
        if (updates[i].get() == &update) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The first match in catalogue order wins. The catalogue keeps ownership of the returned upgrade.
const UpdateData* UpdatesDatabaseSettings::GetUpdate(std::int32_t hashCode) const {
    for (const UpdateDatabaseSettings& group : Updates) {
        for (const std::shared_ptr<UpdateData>& update : group.Updates) {
            if (update->HashCode == hashCode) {
                return update.get();
            }
        }
    }
    return nullptr;
}

std::string UpdatesDatabaseSettings::MakeUpdateId(const std::string& groupId, AbilityTypes type, int n) {
    return fmt::format("{0}_{1}_{2}", groupId, AbilityTypesName(type), n);
}

// The index must be below the group's size. For the types DamageInc, SpeedInc, DamageInc, index 2
// finds one earlier DamageInc and ends in "_DamageInc_1". Reordering upgrades of one type
// therefore changes their identifiers and hashes.
std::string UpdatesDatabaseSettings::ExpectedUpdateId(const UpdateDatabaseSettings& group,
                                                      std::size_t index) const {
    const AbilityTypes type = group.Updates[index]->Setting.Type;
    int n = 0;
    for (std::size_t j = 0; j < index; ++j) {
        n += group.Updates[j]->Setting.Type == type ? 1 : 0;
    }
    return MakeUpdateId(group.TowerGroupMain != nullptr ? group.TowerGroupMain->Id : _skillId, type, n);
}

void UpdatesDatabaseSettings::GenerateIds() {
    _skillHashCode = HashCode(_skillId);
    for (UpdateDatabaseSettings& group : Updates) {
        for (std::size_t i = 0; i < group.Updates.size(); ++i) {
            UpdateData& update = *group.Updates[i];
            // The identifier has to be in place before Init, which stores its hash and also
            // derives Chance, so 25 percent becomes 0.25.
            update.Setting.Id = ExpectedUpdateId(group, i);
            update.Init(HashCode(update.Setting.Id));
        }
    }
}

// These spellings are part of the upgrade identifiers, so changing one changes the hashes made
// from it.
const char* AbilityTypesName(AbilityTypes type) {
    switch (type) {
    case AbilityTypes::NewTower:
        return "NewTower";
    case AbilityTypes::CriticalStrike:
        return "CriticalStrike";
    case AbilityTypes::ArmorPenetration:
        return "ArmorPenetration";
    case AbilityTypes::Burn:
        return "Burn";
    case AbilityTypes::Slow:
        return "Slow";
    case AbilityTypes::Teleportation:
        return "Teleportation";
    case AbilityTypes::PoisonTimeInc:
        return "PoisonTimeInc";
    case AbilityTypes::DamageInc:
        return "DamageInc";
    case AbilityTypes::SpeedInc:
        return "SpeedInc";
    case AbilityTypes::RadiusInc:
        return "RadiusInc";
    case AbilityTypes::DamageArea:
        return "DamageArea";
    case AbilityTypes::SpeedArea:
        return "SpeedArea";
    case AbilityTypes::ArmorPenetrationArea:
        return "ArmorPenetrationArea";
    case AbilityTypes::RadiusAreaInc:
        return "RadiusAreaInc";
    case AbilityTypes::RadiusArea:
        return "RadiusArea";
    case AbilityTypes::EnergyAdd:
        return "EnergyAdd";
    case AbilityTypes::X2SpeedSkill:
        return "X2SpeedSkill";
    case AbilityTypes::X2SpeedSkillUpdate:
        return "X2SpeedSkillUpdate";
    case AbilityTypes::X2DamageSkill:
        return "X2DamageSkill";
    case AbilityTypes::X2DamageSkillUpdate:
        return "X2DamageSkillUpdate";
    case AbilityTypes::SupportDamage:
        return "SupportDamage";
    case AbilityTypes::SupportSlow:
        return "SupportSlow";
    case AbilityTypes::None:
        return "None";
    }
    return "Unknown";
}
