// Tower kinds' editor fields read from content.
#include "scenes/tower_template_reader.h"

#include "battle/effect_templates.h"
#include "scenes/effect_views.h"

#include "platform/engine/resources.h"

#include <memory>
#include <vector>

namespace {

// The two counts fix the table's shape: 8 sectors of 2 frames give 16 view names for each look,
// and a sprite must exist for every one.
constexpr int FacingSectors = 8;
constexpr int TurretFrames = 2;

} // namespace

IsometricUnit::ViewTable TurretViews(const std::string& look) {
    auto table = std::make_shared<std::vector<IsometricUnit::AnimationViews>>();
    for (int sector = 0; sector < FacingSectors; ++sector) {
        IsometricUnit::AnimationViews views;
        for (int frame = 0; frame < TurretFrames; ++frame) {
            views.Views.push_back("tower/" + look + "/s" + std::to_string(sector) + "/f" +
                                  std::to_string(frame));
        }
        // Sectors are appended in ascending order, so entry n holds the names with "s<n>". For
        // look "gun" the first is "tower/gun/s0/f0" and the last "tower/gun/s7/f1".
        table->push_back(std::move(views));
    }
    return table;
}

std::string TemplateName(const TowerTemplateSettings& settings, const std::string& field) {
    auto it = settings.Effects.find(field);
    // A missing field and one set to "" look the same to callers, and TemplateEffect treats both
    // as no effect.
    return it == settings.Effects.end() ? std::string() : it->second;
}

const Template* TemplateEffect(const TowerTemplateSettings& settings, const std::string& field) {
    const std::string name = TemplateName(settings, field);
    if (name.empty()) {
        return nullptr;
    }
    // A template already registered under this name is kept, so the explosion is only a fallback
    // and is registered once.
    if (!Resources::Contains(name)) {
        Resources::Register(WithExplosionView(MakeExplosionTemplate(name, EffectSeconds)));
    }
    return &Resources::Load(name);
}

std::string TemplateSound(const TowerTemplateSettings& settings, const std::string& field) {
    auto it = settings.Sounds.find(field);
    return it == settings.Sounds.end() ? std::string() : it->second;
}

int TemplateCount(const TowerTemplateSettings& settings, const std::string& field, int fallback) {
    auto it = settings.Values.find(field);
    // Counts are stored as floats and cut toward zero, so 2.9 reads as 2.
    return it == settings.Values.end() ? fallback : static_cast<int>(it->second);
}

float TemplateValue(const TowerTemplateSettings& settings, const std::string& field, float fallback) {
    auto it = settings.Values.find(field);
    return it == settings.Values.end() ? fallback : it->second;
}

bool TemplateFlag(const TowerTemplateSettings& settings, const std::string& field, bool fallback) {
    auto it = settings.Values.find(field);
    // A stored 0 gives false even when the fallback is true; other numbers, negative ones
    // included, give true.
    return it == settings.Values.end() ? fallback : it->second != 0.0f;
}

Curve TemplateCurve(const TowerTemplateSettings& settings, const std::string& field, const Curve& fallback) {
    auto it = settings.Curves.find(field);
    return it == settings.Curves.end() ? fallback : it->second;
}
