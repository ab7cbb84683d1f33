// Rocket launcher and rocket templates.
#include "scenes/rocket_launcher_tower_template.h"

#include "battle/effect_templates.h"
#include "scenes/art/art_effects.h"
#include "scenes/effect_views.h"
#include "scenes/tower_template_reader.h"
#include "towers/rocket_controller.h"
#include "towers/rocket_launcher_tower.h"
#include "towers/tower_parameters.h"
#include "towers/tower_template_settings.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/render/field_layers.h"
#include "platform/render/sprite_renderer.h"

#include <fmt/format.h>

#include <array>
#include <string>

namespace {

// Turns a tower's content entry into a launcher template, registering the rocket and trail
// templates it needs on the way. The entry is read once, when MakeRocketLauncherTowerTemplate
// runs; the returned builder only attaches components and hands them the captured values. Rockets
// and trails are shared by name through Resources, so the first entry to use a new name fixes its
// values for later ones. The rocket template keeps plain pointers to its trail and explosions,
// which is why those are looked up or registered before it.
constexpr int RocketSectors = 8;
// Barrels sit this far ahead of the turret's middle, side by side this far apart.
constexpr float BarrelForward = 0.25f;
constexpr float BarrelSpacing = 0.12f;
// Where the smoke leaves, behind the rocket's middle.
constexpr float TailOffset = 0.2f;

// Rockets turn and the sprites do not, so the picture follows the facing sector.
class RocketSpriteView : public Component {
protected:
    // Resolves the sprite handles once so that LateUpdate only has to index them. The renderer is
    // taken from the same object and used unchecked, so it has to be there before this view is
    // added.
    void Awake() override {
        _renderer = GetComponent<SpriteRenderer>();
        for (int sector = 0; sector < RocketSectors; ++sector) {
            _sectors[static_cast<std::size_t>(sector)] = Art::RocketId(sector);
        }
    }
    void LateUpdate() override {
        // Each sector covers 45 degrees centred on its own direction: 100 / 45 is about 2.2 and
        // picks sector 2.
        const int sector = Mathf::RoundToInt(GetTransform().LocalRotationZ() / (360.0f / RocketSectors));
        // The remainder keeps the sign of a negative angle, so the count is added and reduced
        // again: -45 degrees gives -1, then 7, and 360 degrees gives 8, then 0.
        const int wrapped = ((sector % RocketSectors) + RocketSectors) % RocketSectors;
        _renderer->SetSpriteId(_sectors[static_cast<std::size_t>(wrapped)]);
    }

private:
    SpriteRenderer* _renderer = nullptr;
    std::array<SpriteHandle, RocketSectors> _sectors;
};

// A rocket that leaves its launcher quickly, wobbles less as it settles on its aim, and turns harder the
// longer it flies so it cannot circle its target for good.
RocketParameters RocketFlight(const std::string& id, const TowerTemplateSettings& settings) {
    RocketParameters flight;
    flight.Id = id;
    flight.Speed = TemplateValue(settings, "speed", 6.0f);
    flight.RotateSpeed = TemplateValue(settings, "rotateSpeed", 360.0f);
    flight.DistanceToHit = TemplateValue(settings, "distanceToHit", 0.25f);
    flight.WaitCurveTime = TemplateValue(settings, "waitCurveTime", 0.1f);
    flight.WaitHitTime = TemplateValue(settings, "waitHitTime", 0.15f);
    flight.TimeLifeMax = TemplateValue(settings, "timeLifeMax", 3.0f);
    // The default jitter falls from 20 to 0 by time 0.6, so it is down to 10 at 0.3.
    flight.JitterCurve = TemplateCurve(settings, "jitterCurve", Curve::Linear(0.0f, 20.0f, 0.6f, 0.0f));
    flight.SpeedCurve = TemplateCurve(settings, "speedCurve", Curve::EaseInOut(0.0f, 1.0f, 0.5f, 1.6f));
    flight.RotateCurve = TemplateCurve(settings, "rotateCurve", Curve::Linear(0.0f, 1.0f, 1.0f, 3.0f));
    return flight;
}

// Falls back to the shared "trail_rocket" when the entry names no trail, and registers only a name
// that is still free. The caller keeps the address of the result in the rocket template, so a
// registered trail must stay in place while rockets can be created from it.
const Template& RocketTrail(const TowerTemplateSettings& settings) {
    std::string name = TemplateName(settings, "rocketTrail");
    if (name.empty()) {
        name = "trail_rocket";
    }
    if (!Resources::Contains(name)) {
        Resources::Register(WithTrailView(MakeTrailTemplate(name, EffectSeconds)));
    }
    return Resources::Load(name);
}

// Settings count only for the first caller of a name. If "rocket" is already registered, a second
// launcher with another "speed" but the same name gets the first one's speed, so an entry with its
// own flight values needs its own "rocketTemplate" name.
const Template* RegisterRocket(const std::string& name, const TowerTemplateSettings& settings) {
    if (!Resources::Contains(name)) {
        TowerTemplateSettings rocketFields = settings;
        // Fills in the default on a copy, and only when the key is absent; a key that is present
        // but blank stays blank.
        rocketFields.Effects.try_emplace("rocketExplosion", "explosion_small");
        // An entry may blank the blast out: the rocket then explodes unseen.
        std::vector<const Template*> explosions;
        // A null effect is not added, which keeps the promise that the list holds no null entries.
        if (const Template* explosion = TemplateEffect(rocketFields, "rocketExplosion")) {
            explosions.push_back(explosion);
        }
        // The name is also the flight's Id and thus the template's name, which lets the check
        // above find it next time.
        Resources::Register(
            MakeRocketTemplate(RocketFlight(name, settings), &RocketTrail(settings), std::move(explosions)));
    }
    return &Resources::Load(name);
}

// Barrel b of view s faces the view's own angle, the barrels side by side across it.
std::vector<ToolsViews> MakeBarrels(GameObject& root, std::size_t viewCount, int toolsCount) {
    GameObject& barrels = root.CreateChild("Barrels");
    std::vector<ToolsViews> toolViews(viewCount);
    for (std::size_t view = 0; view < viewCount; ++view) {
        // The views split the full turn evenly: with 8 views, view 2 faces 90 degrees.
        const float facing = 360.0f * static_cast<float>(view) / static_cast<float>(viewCount);
        for (int b = 0; b < toolsCount; ++b) {
            // Centres the row on the turret's axis: three barrels sit at -0.12, 0 and 0.12, two at
            // -0.06 and 0.06, and a single one at 0.
            const float side =
                (static_cast<float>(b) - 0.5f * static_cast<float>(toolsCount - 1)) * BarrelSpacing;
            ::Transform& barrel = barrels.CreateChild(fmt::format("s{}b{}", view, b)).GetTransform();
            // Before the turn x points ahead and y sideways, so the offset is used as it stands at
            // facing 0 and swings round with the view otherwise.
            barrel.SetLocalPosition(Vector3(Mathf::Rotate({BarrelForward, side}, facing)));
            barrel.SetLocalRotationZ(facing);
            toolViews[view].Views.push_back(&barrel);
        }
    }
    return toolViews;
}

} // namespace

// The builder owns copies of the flight values and of the explosion list, but the templates they
// point to belong to someone else and must outlive this one.
Template MakeRocketTemplate(RocketParameters parameters, const Template* trail,
                            std::vector<const Template*> explosions) {
    // Copied first because the builder's capture moves the parameters, and the name and its hash
    // must not depend on what is left.
    const std::string id = parameters.Id;
    return Template{
        id, HashCode(id),
        [parameters = std::move(parameters), trail, explosions = std::move(explosions)](GameObject& root) {
            GameObject& tail = root.CreateChild("Trail");
            // A child of the rocket, so the tail stays behind it as it turns.
            tail.GetTransform().SetLocalPosition({-TailOffset, 0.0f, 0.0f});
            RocketController& rocket = root.AddComponent<RocketController>();
            rocket.SetParameters(parameters);
            rocket.SetExplosions(explosions);
            rocket.SetTrail(trail, &tail.GetTransform());
            SpriteRenderer& sprite = root.AddComponent<SpriteRenderer>();
            // Gives the rocket a picture until the sprite view first picks the one for its facing.
            sprite.SetSpriteId(Art::RocketSpriteId);
            sprite.SetSortingLayer(FieldLayers::Effects);
            root.AddComponent<RocketSpriteView>();
        }};
}

std::optional<Template> MakeRocketLauncherTowerTemplate(const TowerParameters& tower,
                                                        const TowerTemplateSettings& settings) {
    const auto views = TurretViews(settings.Look.empty() ? tower.Id : settings.Look);
    std::string rocketName = TemplateName(settings, "rocketTemplate");
    if (rocketName.empty()) {
        rocketName = "rocket";
    }
    // Resolved now, so building a tower needs no lookup by name.
    const Template* rocket = RegisterRocket(rocketName, settings);
    const Template* flash = TemplateEffect(settings, "fireExplosion");
    const float damageRadius = TemplateValue(settings, "damageRadius", 1.0f);
    const float timeDeltaShoots = TemplateValue(settings, "timeDeltaShoots", 0.1f);
    const float targetRadius = TemplateValue(settings, "targetRadius", 0.0f);
    const float angDelta = TemplateValue(settings, "angDelta", 0.0f);
    const bool isTrackTarget = TemplateFlag(settings, "isTrackTarget", true);
    const int rocketsCount = TemplateCount(settings, "rocketsCount", 3);
    const int fireExplosionCount = TemplateCount(settings, "fireExplosionCount", 1);
    const int fireEnemyVfxCount = TemplateCount(settings, "fireEnemyVfxCount", 3);
    const bool skillAnimation = TemplateFlag(settings, "isSkillTimeScaleAnimation", true);
    return Template{
        tower.Id, tower.HashCode,
        [&tower, views, rocket, flash, damageRadius, timeDeltaShoots, targetRadius, angDelta, isTrackTarget,
         rocketsCount, fireExplosionCount, fireEnemyVfxCount, skillAnimation](GameObject& root) {
            RocketLauncherTower& launcher = root.AddComponent<RocketLauncherTower>();
            launcher.SetViews(views);
            launcher.SetParameters(tower);
            launcher.SetSkillTimeScaleAnimation(skillAnimation);
            // Sized by the turret's views, so each view has its own list of barrels; the number in
            // each list comes from the tower record.
            launcher.SetToolViews(MakeBarrels(root, views->size(), tower.ToolsCount));
            launcher.SetRocket(rocket, flash);
            launcher.SetSalvo(damageRadius, timeDeltaShoots, targetRadius, angDelta, isTrackTarget);
            launcher.SetPreLoadCounts(rocketsCount, fireExplosionCount, fireEnemyVfxCount);
        }};
}
