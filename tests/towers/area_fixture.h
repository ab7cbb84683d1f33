// Area towers and aura towers on the battle field of the tower tests: area towers with a cloud and a firing
// animation of a chosen length, machine guns with the aura displays, bought upgrades of a chain, and build
// tiles that can be locked and unlocked as a moving platform does.
#pragma once

#include "tests/towers/tower_fixture.h"

#include "core/saver.h"
#include "progression/update_data.h"
#include "scenes/area_tower_template.h"
#include "towers/area_tower.h"
#include "towers/machine_gun_tower.h"
#include "towers/tile_tower.h"
#include "towers/tower_controller.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class AreaFixture : public TowerFixture {
protected:
    static constexpr const char* ShootSound = "event:/Towers/Area/Shoot";

    void SetUp() override {
        TowerFixture::SetUp();
        ground = &AddKind("walker", EnemyType::Ground, 0.0f, 0.0f, 0.0f);
    }

    // Radius 2.5, aura radius 3, ground enemies only.
    TowerParameters MakeAreaParameters(const std::string& id) const {
        TowerParameters parameters = MakeParameters(id);
        parameters.Damage = 0.0f;
        parameters.RadiusFire = 2.5f;
        parameters.AuraRadius = 3.0f;
        parameters.DamageType = DamageType::Energy;
        parameters.EnemyTypeToSearchPriority = {EnemyType::Ground};
        parameters.ShootSound = ShootSound;
        return parameters;
    }
    // A cloud acting 1.5 seconds; poison, slow and armour long enough to outlast the test's clouds.
    static AreaTower::Settings CloudSettings() {
        AreaTower::Settings settings;
        settings.AttackTime = 1.5f;
        settings.SlowDamage = 40.0f;
        settings.SlowDamagePercent = 20.0f;
        settings.PoisonDamage = 12.0f;
        settings.PoisonTime = 30.0f;
        settings.BallisticArmorDamagePercent = 15.0f;
        settings.EnergyArmorDamagePercent = 10.0f;
        settings.ArmorDamageTime = 30.0f;
        return settings;
    }
    // The firing animation shows one turret frame a second, so it lasts frames - 0.5 seconds.
    const TowerParameters& AddAreaTower(TowerParameters parameters,
                                        AreaTower::Settings settings = CloudSettings(), int frames = 2) {
        const TowerParameters& added = towers.AddTower(std::move(parameters));
        towers.Groups.push_back({{&added}});
        Resources::Register(Template{added.Id, added.HashCode, [&added, settings, frames](GameObject& root) {
                                         AreaTower& tower = root.AddComponent<AreaTower>();
                                         tower.SetViews(MakeViews(8, frames));
                                         tower.SetFpsAnimation(1);
                                         tower.SetParameters(added);
                                         AreaTower::Settings withGas = settings;
                                         withGas.Gas = &root.CreateChild("Gas", false);
                                         tower.Configure(withGas);
                                         AddAuraViews(root);
                                     }});
        return added;
    }
    const TowerParameters& AddAuraGun(TowerParameters parameters) {
        const TowerParameters& added = towers.AddTower(std::move(parameters));
        towers.Groups.push_back({{&added}});
        Resources::Register(Template{added.Id, added.HashCode, [&added](GameObject& root) {
                                         MachineGunTower& tower = root.AddComponent<MachineGunTower>();
                                         tower.SetViews(MakeViews(8, 4));
                                         tower.SetParameters(added);
                                         AddAuraViews(root);
                                     }});
        return added;
    }

    // An upgrade of the tower's chain that the player has bought; call before Begin.
    const UpdateData& Buy(const TowerParameters& chain, AbilityTypes type, float value) {
        auto group = std::ranges::find(updates.Updates, &chain, &UpdateDatabaseSettings::TowerGroupMain);
        if (group == updates.Updates.end()) {
            Unlock(chain);
            group = updates.Updates.end() - 1;
        }
        auto update = std::make_shared<UpdateData>();
        update->Setting.Type = type;
        update->Setting.Values = {value};
        update->Init(HashCode(fmt::format("{}_{}", chain.Id, group->Updates.size())));
        group->Updates.push_back(update);
        bought.push_back(update->HashCode);
        Saver::Save(Saver::UPDATES_LIST, bought);
        return *update;
    }

    // A fixed build tile standing at pos.
    TileTower& AddTile(Vector2 pos) {
        GameObject& object = engine.GetSceneManager().ActiveScene()->CreateGameObject("Tile", nullptr, false);
        object.GetTransform().SetLocalPosition(Vector3(pos));
        GameObject& ico = object.CreateChild("Ico");
        GameObject& towerContainer = object.CreateChild("Towers");
        TileTower& tile = object.AddComponentWith(std::make_unique<TileTower>(),
                                                  [this](Component& c) { c.Inject(BattleContainer()); });
        tile.Configure({&ico, &towerContainer.GetTransform()});
        object.SetActive(true);
        return tile;
    }
    TowerController& BuildOnTile(const TowerParameters& parameters, TileTower& tile) {
        TowerController& tower = units->CreateTower(parameters.HashCode, &tile, tile.TowerContainer(), 0.0f);
        tile.SetTower(&tower);
        return tower;
    }
    static void Sell(TowerController& tower) { tower.GetGameObject().SetActive(false); }

    int Clouds() const {
        return static_cast<int>(std::ranges::count(audio->OneShots(), std::string(ShootSound)));
    }

    const EnemyKind* ground = nullptr;
    std::vector<int> bought;
};
