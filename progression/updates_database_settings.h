// The lab catalogue: every upgrade group in order, and the identity of the skill group.
#pragma once

#include "progression/update_database_settings.h"

#include <cstdint>
#include <string>
#include <vector>

class UpdatesDatabaseSettings {
public:
    std::vector<UpdateDatabaseSettings> Updates;

    const std::string& SkillId() const { return _skillId; }
    std::int32_t SkillHashCode() const { return _skillHashCode; }
    // The skill group's identifier and its stored hash.
    void SetSkill(std::string skillId, std::int32_t skillHashCode);

    // The first group whose main tower has this hash, or, without a main tower, whose key is the skill hash,
    // or that holds an upgrade of this hash; an empty group when none does.
    const UpdateDatabaseSettings& GetGroup(std::int32_t hash) const;
    // The update's position in its group's list; -1 when it is in no group.
    int GetUpdateIndexInUpdates(const UpdateData& update) const;
    // The upgrade of this hash anywhere in the catalogue, or none.
    const UpdateData* GetUpdate(std::int32_t hashCode) const;

    // The identifiers content stores: "<main tower id or skill id>_<type name>_<n>", n counting the earlier
    // upgrades of the same type in the group.
    static std::string MakeUpdateId(const std::string& groupId, AbilityTypes type, int n);
    // The identifier the upgrade at this position of the group must carry.
    std::string ExpectedUpdateId(const UpdateDatabaseSettings& group, std::size_t index) const;
    // Sets every Id, HashCode and Chance, and the skill hash, from the identifiers' rule.
    void GenerateIds();

private:
    std::string _skillId = "Player";
    std::int32_t _skillHashCode = 0;
};

// The name of a type as the upgrade identifiers spell it.
const char* AbilityTypesName(AbilityTypes type);
