// Bought and seen lab upgrades as the store keeps them, and the groups of upgrades that apply.
#include "progression/lab_updates_manager.h"

#include "core/event_manager.h"
#include "core/saver.h"
#include "progression/lab_updates_events.h"
#include "progression/player_manager.h"
#include "progression/progression_events.h"
#include "progression/updates_database_settings.h"
#include "services/analytics_manager.h"
#include "towers/tower_groups_database.h"

#include "platform/di/container.h"

#include <algorithm>

namespace {

// Turns the saved list of bought upgrades and the player's level into two derived tables: the
// unlocked towers and, per group key, the upgrades that apply. Init loads the lists and
// SetGroupsUpdates builds the tables; a purchase extends them in place, while a deletion, a
// clearing or a level change rebuilds them. Most queries read these tables, others the catalogue's
// own order of upgrades. Inject must come before Init, since the rebuild needs the catalogue and
// the level.
bool Contains(const std::vector<int>& list, std::int32_t value) {
    return std::ranges::find(list, value) != list.end();
}

} // namespace

void LabUpdatesManager::Inject(const Container& container) {
    _playerManager = &container.Resolve<PlayerManager>();
    _analyticsManager = &container.Resolve<AnalyticsManager>();
    // A project that binds no catalogue has no groups: no tower unlocks and no upgrade applies.
    static const TowerGroupsDatabase noTowers;
    // Both fallbacks are static so that the stored pointers stay valid; after Inject neither
    // catalogue pointer is null, and the other methods use them unchecked.
    static const UpdatesDatabaseSettings noUpdates;
    const TowerGroupsDatabase* towers = container.TryResolve<TowerGroupsDatabase>();
    const UpdatesDatabaseSettings* updates = container.TryResolve<UpdatesDatabaseSettings>();
    _towerGroupsDatabase = towers != nullptr ? towers : &noTowers;
    _updatesDatabase = updates != nullptr ? updates : &noUpdates;
    // Room for three towers avoids regrowth in the usual call; a longer list still fits by
    // growing.
    _nextUnlockedTowersCash.reserve(3);
}

void LabUpdatesManager::OnEnable() {
    EventManager::Attach<LabUpdateBuyedEvent>(this, &LabUpdatesManager::OnLabUpdateBuyed);
    EventManager::Attach<LabUpdateDelEvent>(this, &LabUpdatesManager::OnLabUpdateDel);
    EventManager::Attach<LabClearAllByCheatEvent>(this, &LabUpdatesManager::OnLabClearAllByCheat);
    EventManager::Attach<ChangePlayerLevelEvent>(this, &LabUpdatesManager::OnChangePlayerLevel);
}

void LabUpdatesManager::OnDisable() {
    EventManager::Detach<LabUpdateBuyedEvent>(this, &LabUpdatesManager::OnLabUpdateBuyed);
    EventManager::Detach<LabUpdateDelEvent>(this, &LabUpdatesManager::OnLabUpdateDel);
    EventManager::Detach<LabClearAllByCheatEvent>(this, &LabUpdatesManager::OnLabClearAllByCheat);
    EventManager::Detach<ChangePlayerLevelEvent>(this, &LabUpdatesManager::OnChangePlayerLevel);
}

void LabUpdatesManager::Init() {
    // A list missing from the store counts as empty. Both are loaded before the rebuild, which
    // asks IsBuyed for each upgrade.
    _labUpdatesBuyed = Saver::LoadList<int>(Saver::UPDATES_LIST).value_or(std::vector<int>{});
    _labUpdatesShowed = Saver::LoadList<int>(Saver::UPDATES_SHOWED).value_or(std::vector<int>{});
    SetGroupsUpdates();
}

int LabUpdatesManager::PlayerLevel() const {
    return _playerManager->Level();
}

void LabUpdatesManager::SetGroupsUpdates() {
    // Starting from empty tables matters after a deletion: a unique upgrade may have replaced an
    // earlier one, and only a rebuild brings the earlier one back.
    _unlockedTowers.clear();
    _groupsUpdates.clear();
    const int level = PlayerLevel();
    for (const UpdateDatabaseSettings& group : _updatesDatabase->Updates) {
        // A group above the player's level gives neither its main tower nor its bought upgrades:
        // with MinLevel 5, nothing of it applies at level 4.
        if (group.MinLevel > level) {
            continue;
        }
        if (group.TowerGroupMain != nullptr) {
            _unlockedTowers.push_back(group.TowerGroupMain->HashCode);
        }
        for (const std::shared_ptr<UpdateData>& update : group.Updates) {
            if (IsBuyed(update->HashCode)) {
                AddUpdateToGroup(*update);
            }
        }
    }
}

void LabUpdatesManager::AddUpdateToGroup(const UpdateData& update) {
    const UpdateDatabaseSettings& group = _updatesDatabase->GetGroup(update.HashCode);
    // An empty group stands for a hash that no group holds, so there is nothing to apply.
    if (group.Updates.empty()) {
        return;
    }
    // Groups without a main tower share the skill key. In a group with one, an upgrade that names
    // a tower only unlocks that tower and enters no list; the others go under the main tower's
    // hash.
    std::int32_t key = _updatesDatabase->SkillHashCode();
    if (group.TowerGroupMain != nullptr) {
        if (update.Setting.Tower != nullptr) {
            if (!Contains(_unlockedTowers, update.Setting.Tower->HashCode)) {
                _unlockedTowers.push_back(update.Setting.Tower->HashCode);
            }
            return;
        }
        key = group.TowerGroupMain->HashCode;
    }
    // The lists borrow their pointers, so an upgrade passed in must live as long as it is listed.
    std::vector<const UpdateData*>& list = _groupsUpdates[key];
    if (!update.Setting.IsUniqueAtGroup) {
        list.push_back(&update);
        return;
    }
    // Of a unique type only the furthest bought upgrade applies, in the slot of the first one applied.
    const auto same = std::ranges::find_if(
        list, [&](const UpdateData* applied) { return applied->Setting.Type == update.Setting.Type; });
    // If upgrades at positions 1, 3 and 2 of one type arrive in that order, 3 replaces 1 in its
    // slot and 2 is then dropped. The result does not depend on the order of buying.
    if (same == list.end()) {
        list.push_back(&update);
    } else if (_updatesDatabase->GetUpdateIndexInUpdates(**same) <
               _updatesDatabase->GetUpdateIndexInUpdates(update)) {
        *same = &update;
    }
}

bool LabUpdatesManager::IsBuyed(std::int32_t hashCode) const {
    return Contains(_labUpdatesBuyed, hashCode);
}

bool LabUpdatesManager::IsPrevBuyed(std::int32_t hashCode) const {
    const std::vector<std::shared_ptr<UpdateData>>& updates = _updatesDatabase->GetGroup(hashCode).Updates;
    for (std::size_t i = 0; i < updates.size(); ++i) {
        if (updates[i]->HashCode == hashCode) {
            // Order is the position in the group's list: the first upgrade has no predecessor to
            // wait for, and the third needs only the second, not the first.
            return i == 0 || IsBuyed(updates[i - 1]->HashCode);
        }
    }
    return false;
}

bool LabUpdatesManager::IsUpdateShowed(std::int32_t hashCode) const {
    return Contains(_labUpdatesShowed, hashCode);
}

void LabUpdatesManager::AddShowedUpdate(std::int32_t hashCode) {
    if (IsUpdateShowed(hashCode)) {
        return;
    }
    _labUpdatesShowed.push_back(hashCode);
    // The mark is saved before the event goes out, so a listener finds it already stored. A
    // repeated call neither saves nor sends.
    Saver::Save(Saver::UPDATES_SHOWED, _labUpdatesShowed);
    EventManager::Send(LabUpdateWasShowEvent{});
}

bool LabUpdatesManager::IsTowerUnlocked(const TowerParameters& parameters) const {
    return Contains(_unlockedTowers, parameters.HashCode);
}

const std::vector<const TowerParameters*>&
LabUpdatesManager::GetNextUnlockedTowers(const TowerParameters& parameters) {
    _nextUnlockedTowersCash.clear();
    for (const TowerParameters* next : parameters.NextTowers) {
        if (IsTowerUnlocked(*next)) {
            _nextUnlockedTowersCash.push_back(next);
        }
    }
    return _nextUnlockedTowersCash;
}

std::vector<const UpdateData*> LabUpdatesManager::GetTowerUpdates(const TowerParameters& parameters) const {
    if (Saver::Load<bool>(Saver::ONLY_TOWER)) {
        return {};
    }
    // Upgrades are filed under the main tower's hash, so any tower of the chain must first be
    // mapped to it. The caller gets a copy of the list, which a later rebuild does not change.
    const TowerParameters* main = _towerGroupsDatabase->GetTowerGroupMain(parameters.HashCode);
    if (main == nullptr) {
        return {};
    }
    const auto found = _groupsUpdates.find(main->HashCode);
    return found == _groupsUpdates.end() ? std::vector<const UpdateData*>{} : found->second;
}

std::vector<const UpdateData*> LabUpdatesManager::GetEnergyUpdates() const {
    std::vector<const UpdateData*> energy;
    // Only the skill key is searched; an EnergyAdd upgrade filed under a main tower is not
    // returned.
    const auto found = _groupsUpdates.find(_updatesDatabase->SkillHashCode());
    if (found != _groupsUpdates.end()) {
        std::ranges::copy_if(found->second, std::back_inserter(energy), [](const UpdateData* update) {
            return update->Setting.Type == AbilityTypes::EnergyAdd;
        });
    }
    return energy;
}

const UpdateData* LabUpdatesManager::GetSkillData(AbilityTypes type) const {
    // This searches the catalogue, not the applying upgrades, so the player's level and purchases
    // play no part.
    for (const std::shared_ptr<UpdateData>& update :
         _updatesDatabase->GetGroup(_updatesDatabase->SkillHashCode()).Updates) {
        if (update->Setting.Type == type) {
            return update.get();
        }
    }
    return nullptr;
}

const UpdateData* LabUpdatesManager::GetSkillUpdateData(AbilityTypes type) const {
    // This asks only whether the catalogue has the skill; the improvement itself must be among the
    // applying upgrades to be returned.
    if (GetSkillData(type) == nullptr) {
        return nullptr;
    }
    AbilityTypes improvement = AbilityTypes::None;
    if (type == AbilityTypes::X2SpeedSkill) {
        improvement = AbilityTypes::X2SpeedSkillUpdate;
    } else if (type == AbilityTypes::X2DamageSkill) {
        improvement = AbilityTypes::X2DamageSkillUpdate;
    } else {
        return nullptr;
    }
    const auto found = _groupsUpdates.find(_updatesDatabase->SkillHashCode());
    if (found == _groupsUpdates.end()) {
        return nullptr;
    }
    const auto update = std::ranges::find_if(
        found->second, [&](const UpdateData* applied) { return applied->Setting.Type == improvement; });
    return update == found->second.end() ? nullptr : *update;
}

bool LabUpdatesManager::IsBuyedAbilityTypes(AbilityTypes type) const {
    // Looks at applying upgrades only, so one bought in a group above the player's level does not
    // count, nor does one that merely unlocked a tower.
    return std::ranges::any_of(_groupsUpdates, [&](const auto& group) {
        return std::ranges::any_of(group.second,
                                   [&](const UpdateData* update) { return update->Setting.Type == type; });
    });
}

std::int32_t LabUpdatesManager::GetFirstPossibleUpdate(std::int32_t hashCode) const {
    const std::vector<std::shared_ptr<UpdateData>>& updates = _updatesDatabase->GetGroup(hashCode).Updates;
    // With A bought, B disabled and C enabled but not bought, the walk skips B and returns C. Once
    // C is bought too, C is returned as the last enabled one.
    std::int32_t lastEnabled = -1;
    for (const std::shared_ptr<UpdateData>& update : updates) {
        if (!update->Setting.IsEnable) {
            continue;
        }
        if (!IsBuyed(update->HashCode)) {
            return update->HashCode;
        }
        lastEnabled = update->HashCode;
    }
    return lastEnabled;
}

std::int32_t LabUpdatesManager::GetLastOpenedUpdate(std::int32_t hashCode) const {
    const std::vector<std::shared_ptr<UpdateData>>& updates = _updatesDatabase->GetGroup(hashCode).Updates;
    if (updates.empty()) {
        return 0;
    }
    // Walking from the end finds the furthest bought upgrade even when there are gaps: with the
    // first and third of four bought, it is the third.
    for (auto update = updates.rbegin(); update != updates.rend(); ++update) {
        if (IsBuyed((*update)->HashCode)) {
            return (*update)->HashCode;
        }
    }
    return updates.front()->HashCode;
}

bool LabUpdatesManager::CanBuy(const UpdateData& update, int playerLevel, int playerMoney) const {
    // All four conditions must hold, and equality is enough for level and money: a price of 100
    // passes with 100 and fails with 99. The level is the upgrade's own, apart from the group's
    // MinLevel.
    return !IsBuyed(update.HashCode) && IsPrevBuyed(update.HashCode) &&
           playerLevel >= update.Setting.MinLevel && playerMoney >= update.Setting.Price;
}

void LabUpdatesManager::ClearAll() {
    // Only purchases are forgotten; the seen marks stay. The event goes out last, so a display
    // that refreshes on it reads the rebuilt tables.
    _labUpdatesBuyed.clear();
    SetGroupsUpdates();
    Saver::Save(Saver::UPDATES_LIST, _labUpdatesBuyed);
    EventManager::Send(LabUpdateEvent{});
}

void LabUpdatesManager::OnLabUpdateBuyed(const LabUpdateBuyedEvent& evt) {
    const UpdateData& update = evt.UpdateData();
    // A repeated event must not count the upgrade twice.
    if (IsBuyed(update.HashCode)) {
        return;
    }
    _labUpdatesBuyed.push_back(update.HashCode);
    // Adding the one upgrade is enough here, because a purchase never takes an earlier effect away
    // except through the unique slot that AddUpdateToGroup handles. Money, level and order are not
    // checked again.
    AddUpdateToGroup(update);
    Saver::Save(Saver::UPDATES_LIST, _labUpdatesBuyed);
    _analyticsManager->LabUpdate(update);
}

void LabUpdatesManager::OnLabUpdateDel(const LabUpdateDelEvent& evt) {
    // Erasing a hash that is not in the list changes nothing, yet the rebuild, the save and the
    // event still follow.
    std::erase(_labUpdatesBuyed, evt.UpdateData().HashCode);
    SetGroupsUpdates();
    Saver::Save(Saver::UPDATES_LIST, _labUpdatesBuyed);
    EventManager::Send(LabUpdateEvent{});
}

void LabUpdatesManager::OnLabClearAllByCheat() {
    _labUpdatesBuyed.clear();
    SetGroupsUpdates();
    Saver::Save(Saver::UPDATES_LIST, _labUpdatesBuyed);
    EventManager::Send(LabUpdateEvent{});
}

void LabUpdatesManager::OnChangePlayerLevel() {
    // A new level can open groups whose upgrades were already bought. The bought list itself stays
    // the same, so nothing is saved.
    SetGroupsUpdates();
}
