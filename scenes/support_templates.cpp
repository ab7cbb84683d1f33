// Air-support templates. The formation's numbers are the look and feel of the strike; what the player buys
// (charge, radius, delay) comes from the lab.
#include "scenes/support_templates.h"

#include "abilities/support_area.h"
#include "abilities/support_plane_controller.h"
#include "battle/effect_templates.h"
#include "battle/units_container.h"
#include "core/info_palette.h"
#include "scenes/art/art_abilities.h"
#include "scenes/effect_views.h"
#include "scenes/rocket_launcher_tower_template.h"
#include "scenes/tower_template_reader.h"
#include "services/sound_events.h"
#include "towers/rocket_parameters.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/resources.h"
#include "platform/render/field_layers.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the template of an air strike's area and registers the ones it relies on: the plane, its
// rockets, their trail and the strike's blast. An area points to the plane template, and a plane
// to its rocket and trail, so all of these must be in Resources before an area is created. They
// are registered once and shared by the damage and the slowing strike, which differ only in id,
// colour, icon and the enemies they reach. The builders run later, once per object, and look the
// templates up by name at that point.
constexpr const char* PlaneId = "support_plane";
constexpr const char* PlaneTrailId = "trail_rocket";
// The planes' own rockets, kept apart from the launchers' so a strike never changes which rocket a launcher
// reuses.
constexpr const char* RocketId = "rocket_support";
// Not registered here: the rockets use this blast only if it already exists when their template is
// made.
constexpr const char* RocketBlastId = "explosion_small";
constexpr int PlaneSectors = 8;
constexpr int PlanesCount = 3;
constexpr float PlanesDist = 0.9f;
// Also the speed of the planes' rockets, so a change here affects both.
constexpr float PlaneSpeed = 7.0f;
constexpr float RocketsPerPlane = 2.0f;
constexpr float RocketAngDelta = 20.0f;
// Screen-up on the field is along (1, 1): the plane flies this high over its shadow.
constexpr float PlaneHeight = 1.6f;
constexpr float RingWidth = 0.08f;

// The plane's picture rides above its shadow, so its renderer is a child's and reads the plane's sector.
class PlaneSpriteView : public Component {
public:
    // Must be called before the first LateUpdate, which reads the plane unchecked. The plane is
    // not owned; it sits on the parent object.
    void SetPlane(const IsometricUnit& plane) { _plane = &plane; }

protected:
    void Awake() override { _renderer = GetComponent<SpriteRenderer>(); }
    void LateUpdate() override {
        // Waits until the plane has a sprite, then changes the picture only when it differs from
        // the one shown.
        if (_plane->HasSprite() && _renderer->Sprite() != _plane->CurrentSprite()) {
            _renderer->SetSpriteId(_plane->CurrentSprite());
        }
    }

private:
    const IsometricUnit* _plane = nullptr;
    SpriteRenderer* _renderer = nullptr;
};

// One entry per sector, in sector order, each with a single sprite. The table is shared by all
// planes made from the template, so it must not be changed for one of them.
IsometricUnit::ViewTable PlaneViews() {
    auto table = std::make_shared<std::vector<IsometricUnit::AnimationViews>>();
    for (int sector = 0; sector < PlaneSectors; ++sector) {
        table->push_back({{Art::SupportPlaneId(sector)}});
    }
    return table;
}

// Calls make only when the name is free. The template made must carry that same name, or the check
// would miss it on the next call.
void RegisterOnce(const std::string& name, const std::function<Template()>& make) {
    if (!Resources::Contains(name)) {
        Resources::Register(make());
    }
}

// For show: they fly to their aim points and burst without damage; the circle's strike is what hits.
Template MakeSupportRocketTemplate() {
    RocketParameters flight;
    flight.Id = RocketId;
    flight.Speed = PlaneSpeed;
    flight.RotateSpeed = 540.0f;
    flight.DistanceToHit = 0.3f;
    flight.WaitCurveTime = 0.1f;
    flight.WaitHitTime = 0.2f;
    flight.TimeLifeMax = 3.0f;
    flight.JitterCurve = Curve::Linear(0.0f, 12.0f, 0.5f, 0.0f);
    flight.RotateCurve = Curve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
    std::vector<const Template*> blasts;
    // Decided once, when the rocket is registered. Without the blast the list stays empty, and a
    // blast registered later is not picked up.
    if (Resources::Contains(RocketBlastId)) {
        blasts.push_back(&Resources::Load(RocketBlastId));
    }
    // Loads the trail immediately, so the trail has to be registered before this function runs.
    return MakeRocketTemplate(std::move(flight), &Resources::Load(PlaneTrailId), std::move(blasts));
}

// The trail and the rocket are loaded inside the builder, so they need to exist by the time a
// plane is created, not when this template is made.
Template MakePlaneTemplate() {
    const auto views = PlaneViews();
    return {PlaneId, HashCode(PlaneId), [views](GameObject& root) {
                SupportPlaneController& plane = root.AddComponent<SupportPlaneController>();
                plane.SetViews(views);
                // The shadow stays at the root's position on the ground, while the picture is a
                // separate child that can be offset from it.
                GameObject& shadow = root.CreateChild("Shadow");
                SpriteRenderer& shadowSprite = shadow.AddComponent<SpriteRenderer>();
                shadowSprite.SetSpriteId(Art::SupportPlaneShadowId);
                shadowSprite.SetSortingLayer(FieldLayers::GroundMarks);
                GameObject& graphic = root.CreateChild("Graphic");
                // Equal steps on both axes: the offset is 1.6 along x and along y, about 2.26
                // units in a straight line.
                graphic.GetTransform().SetLocalPosition({PlaneHeight, PlaneHeight, 0.0f});
                graphic.AddComponent<SpriteRenderer>().SetSortingLayer(FieldLayers::Info);
                // The view comes after the renderer because it looks for one on its own object.
                graphic.AddComponent<PlaneSpriteView>().SetPlane(plane);
                // One engine trail behind the plane, whatever its facing.
                SupportPlaneController::TrailViews trail{{&graphic.GetTransform()}};
                SupportPlaneController::Settings settings;
                settings.Id = PlaneId;
                settings.GraphicTransform = &graphic.GetTransform();
                // The same list is repeated for each of the 8 sectors, matching the number of
                // entries in the plane's view table.
                settings.TrailViews.assign(PlaneSectors, trail);
                settings.TrailTemplate = &Resources::Load(PlaneTrailId);
                settings.RocketTemplate = &Resources::Load(RocketId);
                settings.RocketCount = RocketsPerPlane;
                settings.Speed = PlaneSpeed;
                settings.AngDelta = RocketAngDelta;
                settings.Sound = SoundEvents::SupportPlane;
                plane.Configure(settings);
            }};
}

} // namespace

// Safe to call once per ability: the shared templates are registered by the first call and found
// by the next. Only the area template itself is returned, not registered.
Template MakeSupportAreaTemplate(AbilityTypes type) {
    RegisterOnce(PlaneTrailId, [] { return WithTrailView(MakeTrailTemplate(PlaneTrailId, EffectSeconds)); });
    RegisterOnce(Art::StrikeBlastId, [] {
        return WithExplosionView(MakeExplosionTemplate(Art::StrikeBlastId, EffectSeconds * 1.5f));
    });
    // Has to follow the trail, which the rocket's template loads while it is being made.
    RegisterOnce(RocketId, MakeSupportRocketTemplate);
    RegisterOnce(PlaneId, MakePlaneTemplate);
    // Any type other than SupportSlow gives the damage strike.
    const bool slow = type == AbilityTypes::SupportSlow;
    const std::string id = slow ? "support_area_slow" : "support_area_damage";
    return {id, HashCode(id), [id, slow](GameObject& root) {
                SupportArea& area = root.AddComponent<SupportArea>();
                GameObject& graphic = root.CreateChild("Graphic");
                LineRenderer& ring = graphic.AddComponent<LineRenderer>();
                ring.SetSortingLayer(FieldLayers::GroundMarks);
                // Read when an area is created, so new areas follow the palette in force at that
                // moment.
                const InfoColors& palette = InfoPalette::Current();
                const Color colour = slow ? palette.StrikeSlow : palette.StrikeDamage;
                ring.SetStartColor(colour);
                ring.SetEndColor(colour);
                SpriteRenderer& ico = graphic.AddComponent<SpriteRenderer>();
                ico.SetSpriteId(slow ? Art::SupportSlowAreaId : Art::SupportDamageAreaId);
                ico.SetSortingLayer(FieldLayers::GroundMarks);
                SupportArea::Settings settings;
                settings.Id = id;
                // Bombs reach what walks and swims; the slowing cloud also what flies.
                settings.EnemyTypes =
                    slow ? std::vector<EnemyType>{EnemyType::Ground, EnemyType::Air, EnemyType::Water}
                         : std::vector<EnemyType>{EnemyType::Ground, EnemyType::Water};
                settings.SupportTemplate = &Resources::Load(PlaneId);
                settings.StrikeVfx = &Resources::Load(Art::StrikeBlastId);
                settings.Graphic = &graphic.GetTransform();
                settings.LineRenderer = &ring;
                settings.Width = RingWidth;
                settings.Ico = &ico;
                settings.WrongColor = palette.StrikeForbidden;
                // Scales with the colour's own alpha instead of using fixed values: an alpha of
                // 0.8 goes down to 0.4 at the end of the curve.
                settings.AlphaCurve = Curve::Linear(0.0f, colour.a, 1.0f, colour.a * 0.5f);
                settings.PlanesCount = PlanesCount;
                settings.PlanesDist = PlanesDist;
                area.Configure(settings);
            }};
}
