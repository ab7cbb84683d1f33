// Area tower template and the aura displays of every tower.
#include "scenes/area_tower_template.h"

#include "core/info_palette.h"

#include "scenes/art/art_effects.h"
#include "scenes/art/art_hud.h"
#include "scenes/tower_template_reader.h"
#include "towers/area_tower.h"
#include "towers/aura_effect.h"
#include "towers/aura_icons.h"
#include "towers/tower_controller.h"

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/curve.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/field_layers.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// The pulse's glow lies under its ring.
constexpr int RingOrder = 1;

// RingTemplate compares its argument with this name to choose the look of an aura's source. A call
// with another name gets the smaller, thinner ring of a covered tower.
constexpr const char* AuraSourceRing = "aura_effect";
constexpr const char* CoveredRing = "has_aura_effect";

// The cloud's frames run once over the time the cloud acts, then it is gone until the next attack.
class GasCloudView : public Component {
public:
    // Has to run before the cloud is first enabled, since Show reads the handles stored here. The
    // template builder calls it right after adding the component.
    void Set(const std::string& sprite, float seconds) {
        for (int k = 0; k < Art::EffectFrames; ++k) {
            _frames[static_cast<std::size_t>(k)] = Art::EffectFrameId(sprite, k);
        }
        // Show divides by this length, so an attack time of zero or less is raised to one fixed
        // step.
        _seconds = std::max(seconds, Time::FixedStep());
    }

protected:
    // Show uses the renderer without a null check, so the SpriteRenderer has to be on the object
    // before this component wakes. The template builder adds it first.
    void Awake() override { _renderer = GetComponent<SpriteRenderer>(); }
    // Switching the object on is enough to replay the cloud from its first frame. Showing that
    // frame at once replaces the one left from the last run, which would otherwise stay up until
    // the next update.
    void OnEnable() override {
        _time = 0.0f;
        Show();
    }
    void Update() override {
        _time += Time::DeltaTime();
        // The object switches itself off at the end of its run. The return keeps Show from being
        // asked for a time past the end.
        if (_time >= _seconds) {
            GetGameObject().SetActive(false);
            return;
        }
        Show();
    }

private:
    void Show() {
        // The share of the time that has passed picks the frame: 0.75 of 1.5 seconds is a share of
        // 0.5, so the index is half of EffectFrames, rounded down. The min keeps the index inside
        // the array even if the product comes out as EffectFrames.
        const int frame = std::min(static_cast<int>(_time / _seconds * static_cast<float>(Art::EffectFrames)),
                                   Art::EffectFrames - 1);
        _renderer->SetSpriteId(_frames[static_cast<std::size_t>(frame)]);
    }

    SpriteRenderer* _renderer = nullptr;
    // Made once when the cloud is set up, so the frames it runs through every attack cost nothing.
    std::array<SpriteHandle, Art::EffectFrames> _frames;
    float _seconds = 1.0f;
    float _time = 0.0f;
};

// A ring in the tower's own space, so the field's projection lays it flat, and a glow that beats out from
// the tower while the ring fades in and out.
// The colour is the palette's when a copy is made, so a battle after a change of palette shows the new one.
Template MakeAuraEffectTemplate(const std::string& name, float radius, float width, bool source) {
    return Template{name, HashCode(name), [radius, width, source](GameObject& root) {
                        const InfoColors& palette = InfoPalette::Current();
                        // A source's ring is made opaque whatever alpha the palette holds; a
                        // covered tower's ring keeps the palette's own alpha.
                        const Color color = source ? palette.AuraRange.WithAlpha(1.0f) : palette.AuraCovered;
                        LineRenderer& line = root.AddComponent<LineRenderer>();
                        line.SetUseWorldSpace(false);
                        line.SetLoop(true);
                        line.SetStartColor(color);
                        line.SetEndColor(color);
                        line.SetSortingLayer(FieldLayers::GroundMarks);
                        line.SetSortingOrder(RingOrder);
                        // The glow sits on a child so that its transform can beat without moving
                        // the ring, which is on the root.
                        GameObject& pulse = root.CreateChild("Pulse");
                        SpriteRenderer& glow = pulse.AddComponent<SpriteRenderer>();
                        glow.SetSpriteId(Art::AuraRingId);
                        glow.SetColor(color.WithAlpha(0.5f));
                        glow.SetSortingLayer(FieldLayers::GroundMarks);
                        glow.SetSortingOrder(RingOrder - 1);
                        AuraEffect::Settings settings;
                        settings.LineRenderer = &line;
                        settings.Radius = radius;
                        settings.Width = width;
                        settings.Aura = &pulse.GetTransform();
                        // The alpha peaks at 0.6 and ends at 1.2 on the 0.35 it began with, so one
                        // beat can follow another without a jump in brightness.
                        settings.AlphaCurve = Curve({{0.0f, 0.35f}, {0.6f, 0.9f}, {1.2f, 0.35f}});
                        // The glow's sprite is painted for a radius of 4 field units, so 0.25 of
                        // it comes to 1 unit, the radius RingTemplate gives a source.
                        settings.SiveCurve = Curve::EaseInOut(0.0f, 0.0f, 1.2f, 0.25f);
                        // Added last, because the settings point at the line and the pulse made
                        // above.
                        root.AddComponent<AuraEffect>().Configure(settings);
                    }};
}

// Registers the ring's template on the first request for its name and loads that same one
// afterwards, so towers share it. AddAuraViews hands its address to the tower.
const Template& RingTemplate(const char* name) {
    if (!Resources::Contains(name)) {
        const bool source = std::string(name) == AuraSourceRing;
        // The source's radius comes from its tower; a covered tower's ring hugs its plinth.
        Resources::Register(
            MakeAuraEffectTemplate(name, source ? 1.0f : 0.55f, source ? 0.08f : 0.06f, source));
    }
    return Resources::Load(name);
}

GameObject& AddIcon(GameObject& row, const char* name, const char* sprite) {
    GameObject& icon = row.CreateChild(name, false);
    SpriteRenderer& renderer = icon.AddComponent<SpriteRenderer>();
    renderer.SetSpriteId(sprite);
    renderer.SetSortingLayer(FieldLayers::Info);
    return icon;
}

} // namespace

void AddAuraViews(GameObject& towerRoot) {
    TowerController* tower = towerRoot.GetComponent<TowerController>();
    if (!tower) {
        throw std::invalid_argument(fmt::format(
            "AddAuraViews: \"{}\" has no tower; add the tower component first", towerRoot.Name()));
    }
    // The icons handed over at the end of this function mark a tower that already has its views.
    // Without this return a second call would add a second row.
    if (tower->AuraIconsView()) {
        return;
    }
    GameObject& row = towerRoot.CreateChild("AuraIcons", false);
    AuraIcons::Settings icons;
    icons.DamageAura = &AddIcon(row, "DamageAura", Art::DamageAuraIco);
    icons.SpeedAura = &AddIcon(row, "SpeedAura", Art::SpeedAuraIco);
    icons.RadiusAura = &AddIcon(row, "RadiusAura", Art::RadiusAuraIco);
    icons.ArmorAura = &AddIcon(row, "ArmorAura", Art::ArmorAuraIco);
    // Comes after the four icons because its settings hold pointers to them. They are children of
    // the same row.
    AuraIcons& auraIcons = row.AddComponent<AuraIcons>();
    auraIcons.Configure(icons);
    tower->SetAuraViews(&RingTemplate(AuraSourceRing), &RingTemplate(CoveredRing), &auraIcons);
}

std::optional<Template> MakeAreaTowerTemplate(const TowerParameters& tower,
                                              const TowerTemplateSettings& settings) {
    // A tower whose settings name no look is drawn with the views of its own id.
    const auto views = TurretViews(settings.Look.empty() ? tower.Id : settings.Look);
    AreaTower::Settings values;
    // The defaults of AreaTower::Settings are passed as the fallback for each value the content
    // leaves out.
    values.AttackTime = TemplateValue(settings, "attackTime", values.AttackTime);
    values.SlowDamage = TemplateValue(settings, "slowDamage", values.SlowDamage);
    values.SlowDamagePercent = TemplateValue(settings, "slowDamagePercent", values.SlowDamagePercent);
    values.PoisonDamage = TemplateValue(settings, "poisonDamage", values.PoisonDamage);
    values.PoisonTime = TemplateValue(settings, "poisonTime", values.PoisonTime);
    values.BallisticArmorDamagePercent =
        TemplateValue(settings, "ballisticArmorDamagePercent", values.BallisticArmorDamagePercent);
    values.EnergyArmorDamagePercent =
        TemplateValue(settings, "energyArmorDamagePercent", values.EnergyArmorDamagePercent);
    values.ArmorDamageTime = TemplateValue(settings, "armorDamageTime", values.ArmorDamageTime);
    values.FireEnemyVfxCount = TemplateCount(settings, "fireEnemyVfxCount", values.FireEnemyVfxCount);
    values.TimeCallUpdate = TemplateValue(settings, "timeCallUpdate", values.TimeCallUpdate);
    // Two turret frames at one frame a second play for 1.5 seconds, as long as a cloud of 1.5 seconds acts.
    const int fpsAnimation = TemplateCount(settings, "fpsAnimation", 1);
    const std::string gas = TemplateName(settings, "gas");
    // The tower is held by reference and everything else by value, so the settings need not
    // outlive this call.
    return Template{tower.Id, tower.HashCode, [&tower, views, values, fpsAnimation, gas](GameObject& root) {
                        AreaTower& area = root.AddComponent<AreaTower>();
                        area.SetViews(views);
                        area.SetFpsAnimation(fpsAnimation);
                        area.SetParameters(tower);
                        // Each tower built gets its own copy, since Gas has to point at that
                        // tower's own cloud and the captured values are shared by them all.
                        AreaTower::Settings configured = values;
                        if (!gas.empty()) {
                            GameObject& cloud = root.CreateChild("Gas", false);
                            SpriteRenderer& sprite = cloud.AddComponent<SpriteRenderer>();
                            sprite.SetSpriteId(gas);
                            sprite.SetSortingLayer(FieldLayers::Effects);
                            // The attack time is also the length of the cloud's run, so changing
                            // it in the content changes both together.
                            cloud.AddComponent<GasCloudView>().Set(gas, values.AttackTime);
                            configured.Gas = &cloud;
                        }
                        area.Configure(configured);
                        // Has to follow AddComponent, as it looks the tower up on the root and
                        // throws when there is none.
                        AddAuraViews(root);
                    }};
}
