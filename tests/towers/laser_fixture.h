// Laser towers on the battle field of the tower tests: a beam template per tower, a glow that lasts long
// enough to be counted, an end spark, and the tower's hum under a sound path of its own.
#pragma once

#include "tests/towers/tower_fixture.h"

#include "battle/effect_templates.h"
#include "towers/laser_controller.h"
#include "towers/laser_tower.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/math/curve.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/render/line_renderer.h"

#include <memory>
#include <string>

struct LaserSetup {
    Curve DamageCurve = Curve::Constant(1.0f);
    Curve WidthCurve = Curve::Constant(1.0f);
    bool DecreaseDamageByCount = false;
    // Seconds between two emitter glows and between two end sparks.
    float TimeVfxCreate = 0.5f;
};

class LaserFixture : public TowerFixture {
protected:
    static constexpr const char* Hum = "event:/Towers/Laser/Shoot";
    static constexpr const char* Impact = "event:/Towers/Laser/Impact";
    // The emitter, up the turret from the tower's spot.
    static constexpr Vector2 ToolOffset{0.0f, 0.5f};

    void SetUp() override {
        TowerFixture::SetUp();
        ExplosionController::RandomLook still;
        still.IsRandomRotationX = false;
        // Glows outlast every test, so the ones made can be counted.
        Resources::Register(MakeExplosionTemplate("Glow", 100.0f, still));
        Resources::Register(MakeExplosionTemplate("BeamEnd", 100.0f, still));
    }

    // An energy laser with one beam, ticking twice a second, humming while it fires.
    TowerParameters MakeLaserParameters(const std::string& id) const {
        TowerParameters parameters = MakeParameters(id);
        parameters.DamageType = DamageType::Energy;
        parameters.ShootSound = Hum;
        parameters.ToolsCount = 1;
        return parameters;
    }

    const TowerParameters& AddLaser(TowerParameters parameters, LaserSetup setup = {}) {
        const TowerParameters& added = towers.AddTower(std::move(parameters));
        towers.Groups.push_back({{&added}});
        const std::string beamName = "Beam_" + added.Id;
        LaserParameters beam;
        beam.Id = beamName;
        beam.HashCode = HashCode(beamName);
        Resources::Register(Template{beamName, beam.HashCode, [beam, setup](GameObject& root) {
                                         root.AddComponent<LineRenderer>().SetUseWorldSpace(false);
                                         LaserController& laser = root.AddComponent<LaserController>();
                                         laser.SetParameters(beam);
                                         laser.SetEndLineVfx(&Resources::Load("BeamEnd"),
                                                             setup.TimeVfxCreate);
                                         laser.SetWidthCurve(setup.WidthCurve);
                                     }});
        auto damageCurve = std::make_shared<const Curve>(setup.DamageCurve);
        Resources::Register(
            Template{added.Id, added.HashCode, [&added, beamName, damageCurve, setup](GameObject& root) {
                         GameObject& tool = root.CreateChild("Tool");
                         tool.GetTransform().SetLocalPosition(Vector3(ToolOffset));
                         LaserTower& tower = root.AddComponent<LaserTower>();
                         tower.SetViews(MakeViews(8, 4));
                         tower.SetParameters(added);
                         tower.SetTool(&tool.GetTransform());
                         tower.SetLaser(&Resources::Load(beamName), damageCurve, setup.DecreaseDamageByCount);
                         tower.SetFireExplosion(&Resources::Load("Glow"), setup.TimeVfxCreate);
                         tower.SetImpactSound(Impact);
                     }});
        return added;
    }

    LaserTower& BuildLaser(const TowerParameters& parameters, Vector2 pos) {
        return dynamic_cast<LaserTower&>(Build(parameters, pos));
    }

    // The enemies the tower's beams are on, in the order of its beams.
    static std::vector<const EnemyController*> BeamTargets(const LaserTower& tower) {
        std::vector<const EnemyController*> targets;
        for (const LaserController* laser : tower.Lasers()) {
            targets.push_back(laser->Parameters().Enemy.Get());
        }
        return targets;
    }
};
