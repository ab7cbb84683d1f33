// Towers on the battle field of the battle tests.
#include "tests/towers/tower_fixture.h"

#include "battle/hp_bar_controller.h"
#include "towers/machine_gun_tower.h"
#include "towers/shotgun_tower.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"

// Supplies battle tests with a small tower catalogue and helpers that build towers and place
// enemies. SetUp runs the base set-up first, then registers the explosion templates and binds the
// two catalogues, which start empty. A test makes a record, adjusts it, adds it and then builds
// the tower by the record's hash code. The template lambdas refer back to the stored record, so
// the catalogue has to outlive their use.
void TowerFixture::SetUp() {
    BattleFixture::SetUp();
    ExplosionController::RandomLook still;
    still.IsRandomRotationX = false;
    Resources::Register(MakeExplosionTemplate("Spark", 1.0f, still));
    Resources::Register(MakeExplosionTemplate("Flash", 1.0f, still));
    container.BindInstance(towers);
    container.BindInstance(updates);
    // With quarter-second frames, a record from MakeParameters can turn 360 * 0.25 = 90 degrees in
    // a frame, and its two shots a second fall two frames apart.
    SetFrameTime(0.25f);
}

TowerParameters TowerFixture::MakeParameters(const std::string& id) const {
    TowerParameters parameters;
    parameters.Id = id;
    parameters.HashCode = HashCode(id);
    parameters.Damage = 10.0f;
    parameters.RadiusFire = 5.0f;
    parameters.FireSpeed = 2.0f;
    parameters.RotationSpeed = 360.0f;
    parameters.AngBetweenTargetFireConditions = 10;
    parameters.TimeShootDelay = 0.0f;
    parameters.DamageType = DamageType::Ballistic;
    parameters.SearchType = SearchType::ByDistance;
    parameters.EnemyTypeToSearchPriority = {EnemyType::Ground, EnemyType::Air};
    return parameters;
}

const TowerParameters& TowerFixture::AddMachineGun(TowerParameters parameters) {
    // The reference is to the stored record, not to the moved-from parameter; the group, the
    // lambda and the caller all go on pointing at it.
    const TowerParameters& added = towers.AddTower(std::move(parameters));
    towers.Groups.push_back({{&added}});
    Resources::Register(Template{added.Id, added.HashCode, [&added](GameObject& root) {
                                     MachineGunTower& tower = root.AddComponent<MachineGunTower>();
                                     tower.SetViews(MakeViews(8, 4));
                                     tower.SetParameters(added);
                                     tower.SetHitExplosion(&Resources::Load("Spark"), 2);
                                 }});
    return added;
}

const TowerParameters& TowerFixture::AddShotgun(TowerParameters parameters, float angleFire,
                                                float distColideMax) {
    const TowerParameters& added = towers.AddTower(std::move(parameters));
    towers.Groups.push_back({{&added}});
    // The two fan values are captured by copy because they are gone once this method returns,
    // while the record is captured by reference and lives on in the catalogue.
    Resources::Register(
        Template{added.Id, added.HashCode, [&added, angleFire, distColideMax](GameObject& root) {
                     ShotgunTower& tower = root.AddComponent<ShotgunTower>();
                     tower.SetViews(MakeViews(8, 4));
                     tower.SetParameters(added);
                     tower.SetExplosions(&Resources::Load("Spark"), &Resources::Load("Flash"));
                     tower.SetFan(angleFire, distColideMax);
                 }});
    return added;
}

void TowerFixture::Unlock(const TowerParameters& parameters) {
    UpdateDatabaseSettings& group = updates.Updates.emplace_back();
    group.TowerGroupMain = &parameters;
}

TowerController& TowerFixture::Build(const TowerParameters& parameters, Vector2 pos) {
    GameObject& spot = engine.GetSceneManager().ActiveScene()->CreateGameObject("Spot");
    spot.GetTransform().SetLocalPosition(Vector3(pos));
    // The hash code links the record to its template, so the record must have been through
    // AddMachineGun or AddShotgun first.
    return units->CreateTower(parameters.HashCode, nullptr, spot.GetTransform(), 0.0f);
}

EnemyController& TowerFixture::Place(const EnemyKind& kind, Vector2 pos, float lives) {
    EnemyController& enemy = Spawn(kind, lives);
    enemy.Transform().SetLocalPosition(Vector3(pos));
    return enemy;
}

float TowerFixture::Hp(const EnemyController& enemy) {
    return enemy.Info()->Hp();
}
