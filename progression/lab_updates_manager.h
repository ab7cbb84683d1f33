// The lab: which permanent upgrades the player bought, which towers may be built, which bought upgrades
// apply to each group, and which upgrades the player has seen.
#pragma once

#include "progression/ability_types.h"

#include "platform/engine/component.h"

#include <cstdint>
#include <map>
#include <vector>

class AnalyticsManager;
class ChangePlayerLevelEvent;
class LabUpdateBuyedEvent;
class LabUpdateDelEvent;
class PlayerManager;
class TowerGroupsDatabase;
class UpdateData;
class UpdatesDatabaseSettings;
struct TowerParameters;

class LabUpdatesManager : public Component {
public:
    void Inject(const Container& container) override;

    // Reads the bought and seen upgrades from the store (also after a cloud copy replaced it) and rebuilds
    // the groups for the player level.
    void Init();

    bool IsBuyed(std::int32_t hashCode) const;
    // The first of its group, or the one before it is bought; false for an upgrade in no group.
    bool IsPrevBuyed(std::int32_t hashCode) const;
    bool IsUpdateShowed(std::int32_t hashCode) const;
    void AddShowedUpdate(std::int32_t hashCode);

    bool IsTowerUnlocked(const TowerParameters& parameters) const;
    // The unlocked towers among parameters.NextTowers, in order; the list is reused by the next call.
    const std::vector<const TowerParameters*>& GetNextUnlockedTowers(const TowerParameters& parameters);
    // The applying upgrades of the tower's chain; none with the developer switch ONLY_TOWER on.
    std::vector<const UpdateData*> GetTowerUpdates(const TowerParameters& parameters) const;
    // The applying energy upgrades of the skill group, in group order.
    std::vector<const UpdateData*> GetEnergyUpdates() const;
    // The first upgrade of the type in the skill group, bought or not.
    const UpdateData* GetSkillData(AbilityTypes type) const;
    // The applying improvement of a bought skill; none for other types.
    const UpdateData* GetSkillUpdateData(AbilityTypes type) const;
    bool IsBuyedAbilityTypes(AbilityTypes type) const;
    // By a group key or any upgrade of the group: the first enabled upgrade not bought, else the last
    // enabled one; -1 when none is enabled or no group matches.
    std::int32_t GetFirstPossibleUpdate(std::int32_t hashCode) const;
    // The last bought upgrade of the group, else its first; 0 for a hash of no group.
    std::int32_t GetLastOpenedUpdate(std::int32_t hashCode) const;
    // Whether the player could buy it now, money aside or not: not bought, in order and at a high enough
    // level.
    bool CanBuy(const UpdateData& update, int playerLevel, int playerMoney) const;

    // Developer tooling: forget every bought upgrade.
    void ClearAll();

    const std::vector<int>& LabUpdatesBuyed() const { return _labUpdatesBuyed; }
    const std::vector<int>& LabUpdatesShowed() const { return _labUpdatesShowed; }
    const std::vector<int>& UnlockedTowers() const { return _unlockedTowers; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetGroupsUpdates();
    void AddUpdateToGroup(const UpdateData& update);
    int PlayerLevel() const;
    void OnLabUpdateBuyed(const LabUpdateBuyedEvent& evt);
    void OnLabUpdateDel(const LabUpdateDelEvent& evt);
    void OnLabClearAllByCheat();
    void OnChangePlayerLevel();

    PlayerManager* _playerManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    const TowerGroupsDatabase* _towerGroupsDatabase = nullptr;
    const UpdatesDatabaseSettings* _updatesDatabase = nullptr;

    std::vector<int> _labUpdatesBuyed;  // in buying order
    std::vector<int> _labUpdatesShowed; // upgrades whose new-upgrade mark was seen
    std::vector<int> _unlockedTowers;
    std::map<std::int32_t, std::vector<const UpdateData*>> _groupsUpdates;
    std::vector<const TowerParameters*> _nextUnlockedTowersCash;
};
