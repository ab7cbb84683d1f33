// The battle field shared by the unit tests.
#include "tests/support/battle_fixture.h"

#include "battle/effect_templates.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_kind.h"
#include "battle/enemy_template.h"
#include "battle/explosion_controller.h"
#include "battle/road_controller.h"
#include "battle/roads_container.h"
#include "battle/units_container.h"
#include "battle/units_pre_load_manager.h"
#include "battle_ui/battle_hud_builder.h"
#include "battle_ui/interface_panel.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/math/random.h"
#include "platform/engine/resources.h"

#include <fmt/format.h>

// Builds a battle scene in code, with roads, pools and enemies chosen by the test. SetUp registers
// the effect templates and a scene builder that runs later, when the battle scene loads, so roads
// are laid out before Begin, and the scene's parts can be used only after it. Begin starts the
// battle; Spawn then puts an enemy straight into the units container, which gets each kind's
// template from a cache filled on first use. MakeViews supplies sprite ids: two sectors of two
// frames give s0f0, s0f1, s1f0 and s1f1.
IsometricUnit::ViewTable MakeViews(int sectors, int frames) {
    auto table = std::make_shared<std::vector<IsometricUnit::AnimationViews>>();
    for (int s = 0; s < sectors; ++s) {
        IsometricUnit::AnimationViews sector;
        for (int f = 0; f < frames; ++f) {
            sector.Views.push_back(fmt::format("s{}f{}", s, f));
        }
        table->push_back(std::move(sector));
    }
    return table;
}

void BattleFixture::SetUp() {
    BattleManagerFixture::SetUp();
    // A fixed seed makes random choices repeat from run to run.
    Random::Global().Seed(7);
    // The names registered here must match those given to the catalogue below; "Boom" is the
    // explosion AddKind gives to each kind.
    Resources::Register(MakeExplosionTemplate("TeleportVfx", 0.5f));
    Resources::Register(MakeExplosionTemplate("Boom", 1.0f));
    Resources::Register(MakeTrailTemplate("Fire", 0.5f));
    Resources::Register(MakeHitEnemyBonusEffectTemplate("Crit", 0.5f));
    Resources::Register(MakeHitEnemyBonusEffectTemplate("ArmorPen", 0.5f));
    enemies.TeleportationVfx = "TeleportVfx";
    enemies.FireTemplate = "Fire";
    enemies.CriticalStrikeEffect = "Crit";
    enemies.ArmorPenetrationEffect = "ArmorPen";
    scout = &AddKind("scout", EnemyType::Air, 40.0f, 0.0f);
    engine.GetSceneManager().RegisterScene("Battle", [this](Scene& scene) { BuildBattle(scene); });
}

// Injection is handed in as a callback and takes what _battleContainer has bound by then, so the
// order of the steps in BuildBattle matters.
template <class T> T& BattleFixture::AddInjected(GameObject& object) {
    return object.AddComponentWith(std::make_unique<T>(),
                                   [this](Component& c) { c.Inject(*_battleContainer); });
}

// As the battle scene's context binds it, with the test's roads.
void BattleFixture::BuildBattle(Scene& scene) {
    // Each part is bound right after it is made, so the parts made later can have it injected:
    // roads before units, units before the preloader, all of them before the battle manager.
    _battleContainer = std::make_unique<Container>(scene, &container);
    GameObject& field = scene.CreateGameObject("Roads");
    roads = &field.AddComponent<RoadsContainer>();
    for (std::size_t i = 0; i < _layouts.size(); ++i) {
        const RoadLayout& layout = _layouts[i];
        GameObject& roadObject = field.CreateChild(fmt::format("Road{}", i));
        GameObject& checkpoints = roadObject.CreateChild("Checkpoints");
        for (const Vector2 point : layout.Points) {
            checkpoints.CreateChild("Point").GetTransform().SetLocalPosition(Vector3(point));
        }
        RoadController& road = AddInjected<RoadController>(roadObject);
        road.SetCheckpoints(checkpoints.GetTransform());
        road.SetOffsets(layout.OffsetMax, layout.OffsetDelta, layout.NoRepeatOffsetCount);
    }
    _battleContainer->BindInstance(*roads);
    units = &AddInjected<UnitsContainer>(scene.CreateGameObject("UnitsContainer"));
    // Templates are cached by the kind's hash. Inserting into a std::map leaves references to its
    // other entries valid, so the returned reference survives later kinds. A kind changed after
    // its first use keeps the template already made.
    units->SetEnemyTemplateSource([this](const EnemyKind& kind) -> const Template& {
        auto it = _enemyTemplates.find(kind.Parameters.HashCode);
        if (it == _enemyTemplates.end()) {
            it = _enemyTemplates.emplace(kind.Parameters.HashCode, MakeEnemyTemplate(kind, _views)).first;
        }
        return it->second;
    });
    _battleContainer->BindInstance(*units);
    preLoader = &AddInjected<UnitsPreLoadManager>(scene.CreateGameObject("PreLoad"));
    _battleContainer->BindInstance(*preLoader);
    GameObject& interface = scene.CreateGameObject("Interface");
    interfacePanel = &BuildBattleHud(interface);
    _battleContainer->BindInstance(*interfacePanel);
    battle = &AddInjected<BattleManager>(scene.CreateGameObject("BattleManager"));
    battle->Configure(settings);
    _battleContainer->BindInstance(*battle);
    // The interface is built earlier because its panel must be bound before the battle manager is
    // made, but it is injected last, when the battle manager is bound too.
    _battleContainer->InjectGameObject(interface);
}

void BattleFixture::Begin(std::vector<EnemyWaveSettings> waves) {
    if (waves.empty()) {
        // The default is one wave with one line of 20 scouts, each with SpawnLine's 100 lives, on
        // road 0.
        EnemyLineSettings line = SpawnLine(*scout);
        line.Count = 20;
        waves = {{{line}}};
    }
    Level(std::move(waves));
    StartBattle();
    // The HUD's speed control caps a frame at 1/20 s when it wakes; frames of a chosen length pass that cap.
    if (_frameSeconds > 0.0f) {
        SetFrameTime(_frameSeconds);
    }
}

// Step and cap are set together, since a cap of 0.05 s would cut a step of 0.25 s. The value is
// also remembered so that Begin can apply it again.
void BattleFixture::SetFrameTime(float seconds) {
    _frameSeconds = seconds;
    engine.GetTime().fixedStep = seconds;
    engine.GetTime().maximumDeltaTime = seconds;
}

const EnemyKind& BattleFixture::AddKind(const std::string& id, EnemyType type, float ballisticArmor,
                                        float energyArmor, float speed) {
    EnemyKind& kind = enemies.Enemies.emplace_back();
    kind.Parameters.Id = id;
    // The template cache is keyed by this hash, so two kinds with the same id would share one
    // template.
    kind.Parameters.HashCode = HashCode(id);
    kind.Parameters.Type = type;
    kind.Parameters.BallisticArmorPercent = ballisticArmor;
    kind.Parameters.EnergyArmorPercent = energyArmor;
    kind.Parameters.Speed = speed;
    kind.Parameters.Price = 15;
    kind.Explosions = {"Boom"};
    return kind;
}

// The line keeps the address of the kind, so pass one from the catalogue, not a temporary.
EnemyLineSettings BattleFixture::SpawnLine(const EnemyKind& kind, float lives, int road) const {
    EnemyLineSettings line;
    line.Enemy = &kind;
    line.Road = road;
    line.Lives = lives;
    return line;
}

EnemyController& BattleFixture::Spawn(const EnemyKind& kind, float lives, int road) {
    return units->CreateEnemy(SpawnLine(kind, lives, road));
}

RoadController& BattleFixture::Road(int index) const {
    return roads->GetRoad(index);
}

int BattleFixture::ActiveEffects(const std::string& templateName) const {
    int count = 0;
    for (const ExplosionController* vfx : units->ExplosionActive) {
        count += vfx->Id() == templateName ? 1 : 0;
    }
    return count;
}

// A pooled effect is in either the active or the disabled list, so the total is their sum: two
// playing and one finished give 3.
int BattleFixture::AllEffects(const std::string& templateName) const {
    int count = ActiveEffects(templateName);
    for (const ExplosionController* vfx : units->ExplosionDisable) {
        count += vfx->Id() == templateName ? 1 : 0;
    }
    return count;
}
