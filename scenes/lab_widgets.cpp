// The pieces the lab and encyclopedia tabs share.
#include "scenes/lab_widgets.h"

#include "battle_ui/battle_hud_builder.h"
#include "core/localization_terms.h"
#include "core/localized_text.h"
#include "menus/stats_panel.h"
#include "menus/toggle_switch.h"
#include "progression/updates_database_settings.h"
#include "scenes/popup_layout.h"
#include "scenes/tower_template_reader.h"
#include "towers/area_tower.h"
#include "towers/tower_groups_database.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace LabWidgets {

namespace {

// Builds the small interface parts that the two tabs put together: pictures, captions, a page
// title, bands, switches and a grid of statistics. Sizes, colours and sprite names come from the
// LabTheme passed in, while the text helpers take their remaining style from a default PopupTheme.
// StatsGrid puts a grid and a StatsPanel on one object and gives the panel the template made by
// StatContainerTemplate, which builds one statistic box each time it runs. The builders keep no
// state and return references to components owned by the object they were given or by its new
// child. TowerStats supplies numbers instead of widgets.
PopupTheme TextTheme() {
    return PopupTheme{};
}

} // namespace

// The path is the prefix plus the name AbilityTypesName gives the kind, so the sprite must be
// named exactly like the kind; renaming a kind in that table also changes the sprite asked for.
std::string UpgradeIcoSprite(AbilityTypes type) {
    return std::string("ui/upgrade/") + AbilityTypesName(type);
}

// Pairs fields with kinds by hand, so a new upgrade kind needs its own line here or its field
// keeps its default.
UpdateIco::Settings UpgradeKindSprites() {
    UpdateIco::Settings s;
    s.CriticalStrikeIco = UpgradeIcoSprite(AbilityTypes::CriticalStrike);
    s.ArmorPenetrationIco = UpgradeIcoSprite(AbilityTypes::ArmorPenetration);
    s.BurnIco = UpgradeIcoSprite(AbilityTypes::Burn);
    s.SlowIco = UpgradeIcoSprite(AbilityTypes::Slow);
    s.TeleportationIco = UpgradeIcoSprite(AbilityTypes::Teleportation);
    s.PoisonTimeIco = UpgradeIcoSprite(AbilityTypes::PoisonTimeInc);
    s.DamageIncIco = UpgradeIcoSprite(AbilityTypes::DamageInc);
    s.SpeedIncIco = UpgradeIcoSprite(AbilityTypes::SpeedInc);
    s.RadiusIncIco = UpgradeIcoSprite(AbilityTypes::RadiusInc);
    s.DamageAreaIco = UpgradeIcoSprite(AbilityTypes::DamageArea);
    s.SpeedAreaIco = UpgradeIcoSprite(AbilityTypes::SpeedArea);
    s.ArmorPenetrationAreaIco = UpgradeIcoSprite(AbilityTypes::ArmorPenetrationArea);
    // This field and the next have nearly the same name but different kinds: RadiusAreaIncIco
    // takes RadiusAreaInc, RadiusIncAreaIco takes RadiusArea. Swapping them would compile and show
    // the wrong icons.
    s.RadiusAreaIncIco = UpgradeIcoSprite(AbilityTypes::RadiusAreaInc);
    s.RadiusIncAreaIco = UpgradeIcoSprite(AbilityTypes::RadiusArea);
    s.EnergyAddIco = UpgradeIcoSprite(AbilityTypes::EnergyAdd);
    s.X2SpeedSkillIco = UpgradeIcoSprite(AbilityTypes::X2SpeedSkill);
    s.X2DamageSkillIco = UpgradeIcoSprite(AbilityTypes::X2DamageSkill);
    s.SupportDamageIco = UpgradeIcoSprite(AbilityTypes::SupportDamage);
    s.SupportSlowIco = UpgradeIcoSprite(AbilityTypes::SupportSlow);
    return s;
}

StatsPanel& StatsGrid(GameObject& object, const LabTheme& theme, float columnSpacing) {
    GridLayoutGroup& grid = object.AddComponent<GridLayoutGroup>();
    // The cell is the size StatContainerTemplate lays its box out for, so both must come from the
    // same theme. With the default width of 184 and a columnSpacing of 12, the two columns take
    // 184 + 12 + 184 = 380 units.
    grid.SetCellSize(theme.StatSize);
    grid.SetSpacing({columnSpacing, 10.0f});
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    grid.SetConstraint(GridConstraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    StatsPanel& stats = object.AddComponent<StatsPanel>();
    StatsPanel::Settings settings;
    settings.StatContainerTemplate = StatContainerTemplate(theme);
    stats.Configure(settings);
    return stats;
}

Template StatContainerTemplate(const LabTheme& theme) {
    // The lambda holds its own copy of the theme, because the template may be run long after the
    // caller's theme is gone.
    return {"LabStatContainer", HashCode("LabStatContainer"), [theme](GameObject& root) {
                using PopupLayout::Element;
                const Vector2 size = theme.StatSize;
                RectTransform::Require(root).SetSizeDelta(size);
                // The icon row takes 58% of the height and the title gets the rest. For the
                // default 184 x 65 box the icon is 37.7 square, the value starts at 45.7 and is
                // 138.3 wide, and the title is 27.3 high.
                const float icon = size.y * 0.58f;
                Image& ico = Element(root, "Ico", {0.0f, 1.0f}, {0.0f, 1.0f}, Vector2::Zero(), {icon, icon})
                                 .GetGameObject()
                                 .AddComponent<Image>();
                ico.SetPreserveAspect(true);
                ico.SetRaycastTarget(false);
                GameObject& valueObject = Element(root, "Value", {0.0f, 1.0f}, {0.0f, 1.0f},
                                                  {icon + 8.0f, 0.0f}, {size.x - icon - 8.0f, icon})
                                              .GetGameObject();
                // Value and title start empty; StatContainer receives pointers to them below and
                // the term names to title them with.
                Text& value = PopupLayout::AddText(valueObject, "", 32, theme.TextColor, TextTheme());
                value.SetAlignment(TextAnchor::MiddleLeft);
                GameObject& titleObject = Element(root, "Title", {0.0f, 0.0f}, {0.0f, 0.0f}, Vector2::Zero(),
                                                  {size.x, size.y - icon})
                                              .GetGameObject();
                Text& title =
                    PopupLayout::AddText(titleObject, "", 22, theme.TextColor.WithAlpha(0.8f), TextTheme());
                title.SetAlignment(TextAnchor::MiddleLeft);
                // AddText gives a bold caption, so the title is set back to normal to stand below
                // the value in weight.
                title.SetFontStyle(FontStyle::Normal);
                // Takes the prefix from the battle HUD's default theme, so these boxes share its
                // statistic icons. The index is a position in StatIcoNames: the numbers 0 to 12
                // below must follow the order of that list.
                const auto id = [](int i) { return BattleHudTheme{}.StatIcoPrefix + StatIcoNames[i]; };
                StatContainer::Settings s;
                s.DamageBallisticIco = id(0);
                s.DamageEnergyIco = id(1);
                s.DamageUniversalIco = id(2);
                s.SpeedIco = id(3);
                s.RadiusIco = id(4);
                s.AuraRadiusIco = id(5);
                s.SlowDamageIco = id(6);
                s.EnemyBallisticArmorIco = id(7);
                s.EnemyEnergyArmorIco = id(8);
                s.EnemySpeedIco = id(9);
                s.PriceIco = id(10);
                s.EnemyTypeGroundIco = id(11);
                s.EnemyTypeAirIco = id(12);
                s.DamageText = Terms::StatsDamage;
                s.SpeedText = Terms::StatsFireRate;
                s.RadiusText = Terms::StatsRange;
                s.AuraRadiusText = Terms::StatsAuraRange;
                s.SlowDamageText = Terms::StatsSlow;
                s.EnemyArmorText = Terms::StatsArmour;
                s.EnemySpeedText = Terms::StatsSpeed;
                s.RewardText = Terms::StatsReward;
                s.EnemyTypeText = Terms::StatsType;
                // The three widgets are children of root, so these pointers last as long as the
                // box itself.
                s.Ico = &ico;
                s.Title = &title;
                s.Value = &value;
                root.AddComponent<StatContainer>().Configure(s);
            }};
}

Image& AddImage(GameObject& object, const std::string& sprite, bool raycast) {
    Image& image = object.AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(raycast);
    return image;
}

Text& AddText(GameObject& object, int fontSize, Color color) {
    return PopupLayout::AddText(object, "", fontSize, color, TextTheme());
}

Text& PageTitle(GameObject& page, const LabTheme& theme) {
    // Centres the title in the top row: with a row of 132 and a title 96 high the offset is -(132
    // - 96) * 0.5 = -18, leaving 18 units above and below.
    RectTransform& rect = PopupLayout::Element(
        page, "Title", {0.0f, 1.0f}, {0.0f, 1.0f},
        {theme.Margin, -(theme.TopRowHeight - theme.TitleSize.y) * 0.5f}, theme.TitleSize);
    Text& title =
        PopupLayout::AddText(rect.GetGameObject(), "", theme.TitleFontSize, theme.TitleColor, TextTheme());
    title.SetAlignment(TextAnchor::MiddleLeft);
    return title;
}

RectTransform& Band(GameObject& parent, const std::string& name, float top, float bottom) {
    RectTransform& rect = RectTransform::Require(parent.CreateChild(name));
    rect.StretchToParent();
    // Offsets are measured from the parent's edges with y pointing up, so bottom goes in as it is
    // and top is negated. On a page 800 high, top 132 and bottom 150 leave a band of 518.
    rect.SetOffsetMin({0.0f, bottom});
    rect.SetOffsetMax({0.0f, -top});
    return rect;
}

ToggleSwitch& Switch(GameObject& parent, const std::string& name, std::string_view caption, Vector2 position,
                     const LabTheme& theme) {
    RectTransform& rect =
        PopupLayout::Element(parent, name, {0.5f, 1.0f}, {0.5f, 1.0f}, position, theme.SwitchSize);
    GameObject& object = rect.GetGameObject();
    Image& background = object.AddComponent<Image>();
    background.SetSprite(theme.SwitchOffSprite);
    // Shown while the switch cannot be used: the same face, dimmed.
    GameObject& disabled = object.CreateChild("Disable");
    RectTransform::Require(disabled).StretchToParent();
    Image& shade = disabled.AddComponent<Image>();
    shade.SetColor(Color{0.05f, 0.04f, 0.08f, 0.6f});
    // The shade covers the whole switch, so it must let the pointer through to the object below
    // it.
    shade.SetRaycastTarget(false);
    // Starts hidden; ToggleSwitch gets this object as its Disable setting.
    disabled.SetActive(false);
    GameObject& label = object.CreateChild("Label");
    RectTransform::Require(label).StretchToParent();
    // Keeps the caption off the edges of the face: a 320 x 96 switch leaves it 288 x 80. As a
    // later child than the shade, the caption is not dimmed by it.
    RectTransform::Require(label).SetOffsetMin({16.0f, 8.0f});
    RectTransform::Require(label).SetOffsetMax({-16.0f, -8.0f});
    // The caption is a term, so the text is created empty and LocalizedText is given the term to
    // fill it from.
    LocalizedText::Add(PopupLayout::AddText(label, "", theme.ButtonFontSize, theme.TextColor, TextTheme()),
                       caption);
    ToggleSwitch& toggle = object.AddComponent<ToggleSwitch>();
    ToggleSwitch::Settings settings;
    settings.Disable = &disabled;
    settings.Background = &background;
    // The off sprite is named both here and on the background above, so the switch already has its
    // off face before its state is first set.
    settings.SelectBackground = theme.SwitchOnSprite;
    settings.DeselectBackground = theme.SwitchOffSprite;
    toggle.Configure(settings);
    return toggle;
}

StatContainer::Stats TowerStats(const TowerParameters& tower, const TowerGroupsDatabase& towers) {
    StatContainer::Stats stats;
    // Null when the database has no template settings for this tower; such a tower gets the
    // ordinary statistics in the else branch.
    const TowerTemplateSettings* settings = towers.GetTemplateSettings(tower.HashCode);
    if (settings && settings->Kind == TowerKind::Area) {
        // A default-built Settings supplies the fallback for each value the content leaves out, so
        // the card and the tower class share one set of defaults.
        const AreaTower::Settings defaults;
        AreaTower::FillStats(tower, TemplateValue(*settings, "poisonDamage", defaults.PoisonDamage),
                             TemplateValue(*settings, "poisonTime", defaults.PoisonTime),
                             TemplateValue(*settings, "slowDamagePercent", defaults.SlowDamagePercent), false,
                             stats);
    } else {
        TowerController::FillStats(tower, stats);
    }
    return stats;
}

} // namespace LabWidgets
