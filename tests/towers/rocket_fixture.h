// Rocket launchers on the battle field of the tower tests: a rocket template whose flight each test chooses,
// launchers built by the scene's own launcher template, and a log of the rockets as they leave.
#pragma once

#include "tests/towers/tower_fixture.h"

#include "battle/effect_templates.h"
#include "battle/units_container.h"
#include "scenes/rocket_launcher_tower_template.h"
#include "towers/rocket_controller.h"
#include "towers/tower_template_settings.h"

#include "platform/engine/resources.h"
#include "platform/engine/transform.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

class RocketFixture : public TowerFixture {
protected:
    static constexpr const char* RocketName = "test_rocket";

    void SetUp() override {
        TowerFixture::SetUp();
        ground = &AddKind("walker", EnemyType::Ground, 0.0f, 0.0f, 0.0f);
        Resources::Register(MakeExplosionTemplate("Blast", 1.0f));
        Resources::Register(MakeTrailTemplate("Smoke", 0.5f));
    }

    // A rocket that keeps still and never explodes or vanishes; tests give it the flight they need.
    static RocketParameters StillFlight() {
        RocketParameters flight;
        flight.Id = RocketName;
        flight.DistanceToHit = 0.3f;
        flight.WaitHitTime = 1e6f;
        flight.TimeLifeMax = 1e6f;
        return flight;
    }
    void RegisterRocket(RocketParameters flight) {
        Resources::Register(
            MakeRocketTemplate(std::move(flight), &Resources::Load("Smoke"), {&Resources::Load("Blast")}));
    }
    const Template& Rocket() const { return Resources::Load(RocketName); }

    // A launcher record facing +x that never turns, fires within 180 degrees, at ground enemies only.
    TowerParameters LauncherParameters(int toolsCount, float fireSpeed) const {
        TowerParameters parameters = MakeParameters("launcher");
        parameters.ToolsCount = toolsCount;
        parameters.FireSpeed = fireSpeed;
        parameters.RotationSpeed = 0.0f;
        parameters.AngBetweenTargetFireConditions = 180;
        parameters.EnemyTypeToSearchPriority = {EnemyType::Ground};
        return parameters;
    }
    // The launcher's template as the battle builds it from a content entry naming the test rocket and the
    // fixture's flash; values as the entry's "values".
    const TowerParameters& AddLauncher(TowerParameters parameters, std::map<std::string, float> values) {
        const TowerParameters& added = towers.AddTower(std::move(parameters));
        towers.Groups.push_back({{&added}});
        TowerTemplateSettings settings;
        settings.Tower = added.HashCode;
        settings.Kind = TowerKind::RocketLauncher;
        settings.Effects = {{"rocketTemplate", RocketName}, {"fireExplosion", "Flash"}};
        settings.Values = std::move(values);
        std::optional<Template> launcher = MakeRocketLauncherTowerTemplate(added, settings);
        Resources::Register(*launcher);
        return added;
    }

    struct Launch {
        int Frame = 0;
        Vector2 Position;
        const RocketController* Rocket = nullptr;
    };
    // Runs frames one at a time and notes every rocket that turned up in flight since the last frame.
    void FramesLoggingLaunches(int count) {
        for (int i = 0; i < count; ++i) {
            Frames(1);
            ++_frame;
            for (const RocketController* rocket : units->RocketsActive) {
                if (std::find(_inFlight.begin(), _inFlight.end(), rocket) == _inFlight.end()) {
                    launches.push_back({_frame, rocket->Transform().LocalPosition().XY(), rocket});
                }
            }
            _inFlight = units->RocketsActive;
        }
    }

    const EnemyKind* ground = nullptr;
    std::vector<Launch> launches;

private:
    int _frame = 0;
    std::vector<RocketController*> _inFlight;
};
