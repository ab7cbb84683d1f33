// The lab over a real store: towers unlocked by group level and by unlock upgrades, the upgrades that apply
// to a chain (unique and non-unique kinds), buying order, seen marks, skills and the developer removal.
#include "tests/progression/project_fixture.h"

#include "progression/lab_updates_events.h"
#include "progression/updates_database_settings.h"
#include "towers/tower_groups_database.h"

#include "platform/engine/hash.h"

namespace {

// Drives the lab service with buy and delete events and compares its answers with a small
// catalogue and with the store. The catalogue has three groups: a chain of three guns, a cannon
// group with a minimum level of 2, and a group without a main tower that holds the skills and
// energy. SetUp fills it and attaches these counters. Every test but the identifier one then calls
// Start, which binds the databases and wakes the services, so stored profiles and changed settings
// are prepared before that call.
struct LabEvents {
    int Shown = 0;
    int Refreshed = 0;
    void OnShown() { ++Shown; }
    void OnRefreshed() { ++Refreshed; }
};

class LabUpdatesManagerTest : public ProjectFixture {
protected:
    void SetUp() override {
        // The base SetUp clears the event manager, so it has to run before the Attach calls below
        // or it would drop them.
        ProjectFixture::SetUp();
        MakeCampaign(3);
        TowerGroupDatabase guns;
        TowerGroupDatabase cannons;
        gun1 = &AddTower(guns, "gun_1");
        gun2 = &AddTower(guns, "gun_2");
        gun3 = &AddTower(guns, "gun_3");
        cannon1 = &AddTower(cannons, "cannon_1");
        // The links run gun1 to gun2 to gun3, while the cannon stands alone. Upgrades bought for
        // the gun group are later read through gun3, at the far end of the chain.
        gun1->NextTowers = {gun2};
        gun2->NextTowers = {gun3};
        towers.Groups = {guns, cannons};

        UpdateDatabaseSettings& gunGroup = catalogue.Updates.emplace_back();
        gunGroup.IsMainGroup = true;
        gunGroup.TowerGroupMain = gun1;
        // The order of these calls is the buying order and also decides the identifiers: damage10
        // and damage20 share a type, so they are numbered 0 and 1.
        damage10 = Add(gunGroup, AbilityTypes::DamageInc, {10});
        unlockGun2 = Add(gunGroup, AbilityTypes::NewTower, {}, gun2);
        critical2 = Add(gunGroup, AbilityTypes::CriticalStrike, {2}, nullptr, true);
        damage20 = Add(gunGroup, AbilityTypes::DamageInc, {20});
        critical3 = Add(gunGroup, AbilityTypes::CriticalStrike, {3}, nullptr, true);
        hidden = Add(gunGroup, AbilityTypes::RadiusInc, {10});
        // The disabled upgrade is last in the group, so once the five before it are bought nothing
        // that can be offered is left.
        hidden->Setting.IsEnable = false;

        // If adding a group moves the earlier ones, gunGroup no longer refers to anything, so it
        // must not be used from here on. The upgrade pointers survive, because the groups hold
        // their upgrades through shared pointers.
        UpdateDatabaseSettings& cannonGroup = catalogue.Updates.emplace_back();
        cannonGroup.TowerGroupMain = cannon1;
        cannonGroup.MinLevel = 2;
        cannonSpeed = Add(cannonGroup, AbilityTypes::SpeedInc, {10});

        // With no main tower set, the identifiers of this group start with "Player" instead of a
        // tower id.
        UpdateDatabaseSettings& skills = catalogue.Updates.emplace_back();
        damageSkill = Add(skills, AbilityTypes::X2DamageSkill, {20, 2, 5});
        energy = Add(skills, AbilityTypes::EnergyAdd, {1});
        skillLonger = Add(skills, AbilityTypes::X2DamageSkillUpdate, {20}, nullptr, true);
        skillLongest = Add(skills, AbilityTypes::X2DamageSkillUpdate, {40}, nullptr, true);
        // Identifiers and hash codes depend on each upgrade's group and position, so they are
        // generated after the last Add. The tests compare upgrades by these hashes.
        catalogue.GenerateIds();

        EventManager::Attach<LabUpdateWasShowEvent>(&events, &LabEvents::OnShown);
        EventManager::Attach<LabUpdateEvent>(&events, &LabEvents::OnRefreshed);
    }

    // Both databases are bound first because StartProject injects the services before it returns.
    void Start() {
        container.BindInstance(towers);
        container.BindInstance(catalogue);
        StartProject();
    }
    // The event does not pass through CanBuy, so a test can buy in any order, for example
    // critical3 before critical2.
    static void Buy(const UpdateData* update) { EventManager::Send(LabUpdateBuyedEvent(*update)); }
    // The applying upgrades of the gun chain, by hash.
    std::vector<std::int32_t> GunUpdates() const {
        std::vector<std::int32_t> hashes;
        for (const UpdateData* update : lab->GetTowerUpdates(*gun3)) {
            hashes.push_back(update->HashCode);
        }
        return hashes;
    }

    TowerGroupsDatabase towers;
    UpdatesDatabaseSettings catalogue;
    LabEvents events;
    // These pointers own nothing: the towers live in the towers member and the upgrades in the
    // catalogue's groups, and both are filled in SetUp.
    TowerParameters* gun1 = nullptr;
    TowerParameters* gun2 = nullptr;
    TowerParameters* gun3 = nullptr;
    TowerParameters* cannon1 = nullptr;
    UpdateData* damage10 = nullptr;
    UpdateData* unlockGun2 = nullptr;
    UpdateData* critical2 = nullptr;
    UpdateData* damage20 = nullptr;
    UpdateData* critical3 = nullptr;
    UpdateData* hidden = nullptr;
    UpdateData* cannonSpeed = nullptr;
    UpdateData* damageSkill = nullptr;
    UpdateData* energy = nullptr;
    UpdateData* skillLonger = nullptr;
    UpdateData* skillLongest = nullptr;

private:
    // Stores the tower in the shared database and lists its address in the group. Callers keep
    // that address while more towers are added, so the database must not move the ones it already
    // has.
    TowerParameters& AddTower(TowerGroupDatabase& group, const std::string& id) {
        TowerParameters parameters;
        parameters.Id = id;
        parameters.HashCode = HashCode(id);
        TowerParameters& tower = towers.AddTower(std::move(parameters));
        group.Towers.push_back(&tower);
        return tower;
    }
    // Returns a plain pointer while the group keeps the shared one. The identifier and hash stay
    // unset until GenerateIds runs.
    static UpdateData* Add(UpdateDatabaseSettings& group, AbilityTypes type, std::vector<float> values,
                           const TowerParameters* tower = nullptr, bool unique = false) {
        auto update = std::make_shared<UpdateData>();
        update->Setting.Type = type;
        update->Setting.Values = std::move(values);
        update->Setting.Tower = tower;
        update->Setting.IsUniqueAtGroup = unique;
        group.Updates.push_back(update);
        return update.get();
    }
};

TEST_F(LabUpdatesManagerTest, IdentifiersCountEarlierUpgradesOfTheSameTypeInTheGroup) {
    EXPECT_EQ(damage10->Setting.Id, "gun_1_DamageInc_0");
    EXPECT_EQ(damage20->Setting.Id, "gun_1_DamageInc_1");
    // Only critical2 is an earlier CriticalStrike in the gun group, so critical3 gets number 1
    // even though its index in the group is 4.
    EXPECT_EQ(critical3->Setting.Id, "gun_1_CriticalStrike_1");
    EXPECT_EQ(skillLongest->Setting.Id, "Player_X2DamageSkillUpdate_1");
    EXPECT_EQ(damage20->HashCode, HashCode("gun_1_DamageInc_1"));
    EXPECT_EQ(catalogue.SkillHashCode(), HashCode("Player"));
    EXPECT_EQ(&catalogue.GetGroup(catalogue.SkillHashCode()), &catalogue.Updates[2]);
    // GetGroup accepts the hash of an upgrade as well as that of a group, and returns the stored
    // group itself, which is why addresses can be compared.
    EXPECT_EQ(&catalogue.GetGroup(critical2->HashCode), &catalogue.Updates[0]);
    EXPECT_EQ(catalogue.GetUpdateIndexInUpdates(*critical3), 4);
    EXPECT_TRUE(catalogue.GetGroup(HashCode("nothing")).Updates.empty());
}

TEST_F(LabUpdatesManagerTest, FreshProfileCanBuildOnlyTheOpenGroupsMainTowers) {
    Start();
    EXPECT_TRUE(lab->IsTowerUnlocked(*gun1));
    EXPECT_FALSE(lab->IsTowerUnlocked(*gun2));
    EXPECT_FALSE(lab->IsTowerUnlocked(*cannon1)); // its group opens at player level 2
    EXPECT_TRUE(lab->GetNextUnlockedTowers(*gun1).empty());
    EXPECT_TRUE(GunUpdates().empty());
    EXPECT_TRUE(lab->GetEnergyUpdates().empty());
}

TEST_F(LabUpdatesManagerTest, ReachingAGroupsLevelUnlocksItsMainTowerAtOnce) {
    Start();
    // Each first win adds one level, so the cannon stays locked at level 1 and opens at 2 without
    // a reload of the lab.
    player->OnBattleWin(0, true);
    EXPECT_FALSE(lab->IsTowerUnlocked(*cannon1));
    player->OnBattleWin(0, true);
    EXPECT_TRUE(lab->IsTowerUnlocked(*cannon1));
}

TEST_F(LabUpdatesManagerTest, BoughtUpgradesAreStoredAndApplyToEveryTowerOfTheChain) {
    Start();
    Buy(damage10);
    Buy(unlockGun2);
    EXPECT_EQ(Saver::LoadList<int>(Saver::UPDATES_LIST),
              (std::vector<int>{damage10->HashCode, unlockGun2->HashCode}));
    EXPECT_TRUE(lab->IsBuyed(damage10->HashCode));
    // The unlock makes a tower buildable but is no tower ability.
    EXPECT_TRUE(lab->IsTowerUnlocked(*gun2));
    EXPECT_EQ(lab->GetNextUnlockedTowers(*gun1), std::vector<const TowerParameters*>{gun2});
    EXPECT_EQ(GunUpdates(), std::vector<std::int32_t>{damage10->HashCode});
    EXPECT_EQ(lab->GetTowerUpdates(*gun1), lab->GetTowerUpdates(*gun3));
    EXPECT_TRUE(lab->IsBuyedAbilityTypes(AbilityTypes::DamageInc));
    EXPECT_FALSE(lab->IsBuyedAbilityTypes(AbilityTypes::NewTower));
    // A repeated buy event does not count the upgrade twice.
    Buy(damage10);
    EXPECT_EQ(lab->LabUpdatesBuyed().size(), 2u);
}

TEST_F(LabUpdatesManagerTest, OnlyTheFurthestUniqueUpgradeAppliesInTheSlotOfTheFirst) {
    Start();
    // critical3 takes the first slot and damage10 the second. critical2 comes earlier in the
    // catalogue than critical3, so it adds nothing, and damage20 goes third because DamageInc is
    // not unique and both entries count.
    Buy(critical3);
    Buy(damage10);
    Buy(critical2);
    Buy(damage20);
    const std::vector<std::int32_t> bought = {critical3->HashCode, damage10->HashCode, damage20->HashCode};
    EXPECT_EQ(GunUpdates(), bought);

    // After a reload the catalogue order rules: the unique kind takes the slot of its first entry.
    lab->Init();
    // Catalogue order is damage10, critical2, damage20, critical3. critical2 opens the second slot
    // and critical3 replaces it there, ahead of damage20.
    EXPECT_EQ(GunUpdates(),
              (std::vector<std::int32_t>{damage10->HashCode, critical3->HashCode, damage20->HashCode}));
}

TEST_F(LabUpdatesManagerTest, UpgradesAreBoughtInGroupOrderAtTheirLevelWithEnoughMoney) {
    damage20->Setting.MinLevel = 3;
    damage20->Setting.Price = 500;
    Start();
    // The first upgrade of a group has nothing before it, so it counts as having its predecessor
    // bought; an unknown hash does not.
    EXPECT_TRUE(lab->IsPrevBuyed(damage10->HashCode));
    EXPECT_FALSE(lab->IsPrevBuyed(unlockGun2->HashCode));
    EXPECT_FALSE(lab->IsPrevBuyed(HashCode("nothing")));
    EXPECT_FALSE(lab->CanBuy(*unlockGun2, 10, 10000));
    Buy(damage10);
    EXPECT_TRUE(lab->CanBuy(*unlockGun2, 0, 0));
    EXPECT_FALSE(lab->CanBuy(*damage10, 10, 10000)); // bought already
    Buy(unlockGun2);
    Buy(critical2);
    // Everything before damage20 is bought by now, so only level and money can refuse it. Both
    // limits are inclusive: level 3 with 500 passes, level 2 or 499 fails.
    EXPECT_FALSE(lab->CanBuy(*damage20, 2, 10000));
    EXPECT_FALSE(lab->CanBuy(*damage20, 3, 499));
    EXPECT_TRUE(lab->CanBuy(*damage20, 3, 500));
}

TEST_F(LabUpdatesManagerTest, FirstPossibleUpdateSkipsBoughtAndHiddenUpgrades) {
    Start();
    EXPECT_EQ(lab->GetFirstPossibleUpdate(gun1->HashCode), damage10->HashCode);
    EXPECT_EQ(lab->GetLastOpenedUpdate(gun1->HashCode), damage10->HashCode);
    for (const UpdateData* update : {damage10, unlockGun2, critical2, damage20, critical3}) {
        Buy(update);
    }
    // Only the hidden one is left, so the last enabled one is offered.
    EXPECT_EQ(lab->GetFirstPossibleUpdate(critical2->HashCode), critical3->HashCode);
    EXPECT_EQ(lab->GetLastOpenedUpdate(gun1->HashCode), critical3->HashCode);
    EXPECT_EQ(lab->GetFirstPossibleUpdate(HashCode("nothing")), -1);
}

TEST_F(LabUpdatesManagerTest, SeenMarksAreStoredOnceAndAnnounced) {
    Start();
    EXPECT_FALSE(lab->IsUpdateShowed(damage10->HashCode));
    // The second call must neither store the hash again nor send another event.
    lab->AddShowedUpdate(damage10->HashCode);
    lab->AddShowedUpdate(damage10->HashCode);
    EXPECT_TRUE(lab->IsUpdateShowed(damage10->HashCode));
    EXPECT_EQ(events.Shown, 1);
    EXPECT_EQ(Saver::LoadList<int>(Saver::UPDATES_SHOWED), std::vector<int>{damage10->HashCode});
}

TEST_F(LabUpdatesManagerTest, StoredPurchasesApplyAfterARestart) {
    Saver::Save(Saver::UPDATES_LIST,
                std::vector<int>{damage10->HashCode, unlockGun2->HashCode, energy->HashCode});
    Saver::Save(Saver::UPDATES_SHOWED, std::vector<int>{critical2->HashCode});
    Start();
    EXPECT_TRUE(lab->IsTowerUnlocked(*gun2));
    EXPECT_EQ(GunUpdates(), std::vector<std::int32_t>{damage10->HashCode});
    EXPECT_TRUE(lab->IsUpdateShowed(critical2->HashCode));
    EXPECT_EQ(lab->GetEnergyUpdates(), std::vector<const UpdateData*>{energy});
    // The stored energy upgrade has the value 1, so the player's capacity is one above the base
    // right after the start.
    EXPECT_EQ(player->EnergyTotal(), Economy().EnergyBase() + 1);
}

TEST_F(LabUpdatesManagerTest, DeveloperSwitchLeavesTowersWithoutUpgrades) {
    Saver::Save(Saver::ONLY_TOWER, true);
    Start();
    Buy(damage10);
    EXPECT_TRUE(GunUpdates().empty());
}

TEST_F(LabUpdatesManagerTest, SkillImprovementIsTheFurthestBoughtOne) {
    Start();
    EXPECT_EQ(lab->GetSkillData(AbilityTypes::X2DamageSkill), damageSkill);
    EXPECT_EQ(lab->GetSkillData(AbilityTypes::X2SpeedSkill), nullptr);
    Buy(damageSkill);
    // The skill itself is bought but is not an improvement of itself, so the answer is still null.
    EXPECT_EQ(lab->GetSkillUpdateData(AbilityTypes::X2DamageSkill), nullptr);
    Buy(energy);
    Buy(skillLonger);
    Buy(skillLongest);
    EXPECT_EQ(lab->GetSkillUpdateData(AbilityTypes::X2DamageSkill), skillLongest);
    EXPECT_EQ(lab->GetSkillUpdateData(AbilityTypes::X2SpeedSkill), nullptr);
    EXPECT_EQ(lab->GetSkillUpdateData(AbilityTypes::EnergyAdd), nullptr);
    EXPECT_EQ(lab->GetEnergyUpdates(), std::vector<const UpdateData*>{energy});
}

TEST_F(LabUpdatesManagerTest, RemovalAndClearingForgetPurchasesAndRefreshTheLab) {
    Start();
    Buy(damage10);
    Buy(unlockGun2);
    EventManager::Send(LabUpdateDelEvent(*unlockGun2));
    EXPECT_FALSE(lab->IsTowerUnlocked(*gun2));
    EXPECT_EQ(Saver::LoadList<int>(Saver::UPDATES_LIST), std::vector<int>{damage10->HashCode});
    // The two purchases before the removal did not raise this count; the removal did.
    EXPECT_EQ(events.Refreshed, 1);
    lab->ClearAll();
    EXPECT_TRUE(GunUpdates().empty());
    EXPECT_EQ(Saver::LoadList<int>(Saver::UPDATES_LIST), std::vector<int>{});
    EXPECT_EQ(events.Refreshed, 2);
}

} // namespace
