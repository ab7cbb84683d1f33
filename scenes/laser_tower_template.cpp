// Laser tower and beam templates.
#include "scenes/laser_tower_template.h"

#include "scenes/art/palette.h"
#include "scenes/tower_template_reader.h"
#include "towers/laser_controller.h"
#include "towers/laser_parameters.h"
#include "towers/laser_tower.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/math/curve.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/render/field_layers.h"
#include "platform/render/line_renderer.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Turns one laser tower record and its content settings into two templates: the beam, a line
// renderer driven by LaserController, and the tower that fires it. MakeLaserTowerTemplate first
// makes sure the beam is registered in Resources, then returns a tower template holding a pointer
// to it. Settings are read once, while the templates are made; the build lambdas only use what
// they captured. Towers that name the same beam share the one registered first.
constexpr float BeamStartWidth = 0.24f;
constexpr float BeamEndWidth = 0.16f;
// The emitter sits up the turret: a height h on screen is (h, h) on the field.
constexpr float ToolHeight = 0.6f;

// A new beam opens from a thread to its full width in a sixth of a second.
Curve DefaultWidthCurve() {
    return Curve::EaseInOut(0.0f, 0.2f, 0.16f, 1.0f);
}

// The beam keeps endLineVfx as a plain pointer, so that effect template must stay alive as long as
// the beam template does.
Template MakeLaserBeamTemplate(const std::string& id, const Template* endLineVfx, float timeVfxCreate,
                               int vfxEndCount, const Curve& widthCurve) {
    LaserParameters parameters;
    parameters.Id = id;
    // The parameters and the template carry the same id and hash, so a beam can be matched to its
    // template by either.
    parameters.HashCode = HashCode(id);
    return Template{id, parameters.HashCode,
                    [parameters, endLineVfx, timeVfxCreate, vfxEndCount, widthCurve](GameObject& root) {
                        LineRenderer& line = root.AddComponent<LineRenderer>();
                        // The points are field points, drawn through the field's projection.
                        line.SetUseWorldSpace(false);
                        line.SetStartWidth(BeamStartWidth);
                        line.SetEndWidth(BeamEndWidth);
                        line.SetStartColor(Palette::LaserCore);
                        line.SetEndColor(Palette::Laser);
                        // Over the units the beam joins.
                        line.SetSortingLayer(FieldLayers::Effects);
                        LaserController& laser = root.AddComponent<LaserController>();
                        laser.SetParameters(parameters);
                        laser.SetEndLineVfx(endLineVfx, timeVfxCreate, vfxEndCount);
                        laser.SetWidthCurve(widthCurve);
                    }};
}

} // namespace

// The returned optional is never empty here: a missing beam name throws, and every other path ends
// in a template.
std::optional<Template> MakeLaserTowerTemplate(const TowerParameters& tower,
                                               const TowerTemplateSettings& settings) {
    const std::string beamName = TemplateName(settings, "laserTemplate");
    if (beamName.empty()) {
        throw std::invalid_argument("Laser tower \"" + tower.Id +
                                    "\": its content names no beam (effects.laserTemplate)");
    }
    // One value serves twice, for the effect at the beam's end and for the glow at the emitter.
    const float timeVfxCreate = TemplateValue(settings, "timeVfxCreate", 0.2f);
    // The first tower to name a beam decides its end effect, counts and width curve. A second
    // tower with the same laserTemplate but, say, a vfxEndCount of 5 still gets the first tower's
    // beam.
    if (!Resources::Contains(beamName)) {
        Resources::Register(
            MakeLaserBeamTemplate(beamName, TemplateEffect(settings, "endLineVfx"), timeVfxCreate,
                                  TemplateCount(settings, "vfxEndCount", 3),
                                  TemplateCurve(settings, "widthCurve", DefaultWidthCurve())));
    }
    // The address is kept by every tower built from this template, so the registered beam must
    // stay where it is in Resources.
    const Template* beam = &Resources::Load(beamName);
    // An entry without a look of its own uses views named after the tower's id.
    const auto views = TurretViews(settings.Look.empty() ? tower.Id : settings.Look);
    const Template* glow = TemplateEffect(settings, "fireExplosion");
    // Shared and constant, so copies of the lambda and the towers it builds can use one curve.
    // Without a damageCurve in the content it is 1 everywhere.
    auto damageCurve =
        std::make_shared<const Curve>(TemplateCurve(settings, "damageCurve", Curve::Constant(1.0f)));
    const bool decreaseDamageByCount = TemplateFlag(settings, "decreaseDamageByCount", false);
    const int vfxStartCount = TemplateCount(settings, "vfxStartCount", 2);
    const int lasersStartCount = TemplateCount(settings, "lasersStartCount", 1);
    const int teleportationCount = TemplateCount(settings, "teleportationEnemyVfxCount", 2);
    const std::string impactSound = TemplateSound(settings, "impactSound");
    // Each coordinate falls back separately: with only toolX set to 0.4 the emitter sits at (0.4,
    // 0.6).
    const Vector2 toolPosition{TemplateValue(settings, "toolX", ToolHeight),
                               TemplateValue(settings, "toolY", ToolHeight)};
    // The tower record is captured by reference and the rest by value, which is why the record has
    // to outlive the template while settings may go.
    return Template{tower.Id, tower.HashCode,
                    [&tower, views, beam, damageCurve, decreaseDamageByCount, glow, timeVfxCreate,
                     vfxStartCount, lasersStartCount, teleportationCount, toolPosition,
                     impactSound](GameObject& root) {
                        GameObject& tool = root.CreateChild("Tool");
                        tool.GetTransform().SetLocalPosition(Vector3(toolPosition));
                        LaserTower& laser = root.AddComponent<LaserTower>();
                        laser.SetViews(views);
                        laser.SetParameters(tower);
                        // The emitter is a child of the tower's own object, so this pointer is
                        // good for the tower's whole life.
                        laser.SetTool(&tool.GetTransform());
                        laser.SetLaser(beam, damageCurve, decreaseDamageByCount);
                        laser.SetFireExplosion(glow, timeVfxCreate);
                        laser.SetPreLoadCounts(vfxStartCount, lasersStartCount, teleportationCount);
                        laser.SetImpactSound(impactSound);
                    }};
}
