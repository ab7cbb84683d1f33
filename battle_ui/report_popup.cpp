// The report popup's texts, built from the battle's report in the current language.
#include "battle_ui/report_popup.h"

#include "battle/battle_manager.h"
#include "battle/battle_report.h"
#include "battle_ui/tower_display_name.h"
#include "core/localization_terms.h"
#include "core/localized_text.h"

#include "platform/di/container.h"
#include "platform/di/scene_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Turns a battle report into two blocks of text, one for the towers and one for leaks and
// spending, and shows them in a popup. Show looks up the report of the active scene's battle each
// time it opens, so the texts are a snapshot and do not follow later changes. The two text
// builders are static and depend only on the report and the localization passed in. Configure has
// to run before Awake, which connects both close buttons to the same Close.
std::string Line(const Localization* localization, std::string_view term, const auto&... args) {
    // Without a localization the bare term is returned and the arguments are dropped, so a line
    // still appears but carries no numbers.
    return localization ? localization->Format(term, args...) : std::string(term);
}

long long Whole(float value) {
    // Halves round away from zero, so 12.5 is shown as 13 where a plain cast would give 12.
    return std::llround(static_cast<double>(value));
}

// Goes from the engine to the active scene, its container and the battle, and gives null as soon
// as one of them is absent. The pointer leads to the battle's own report, so use it at once and do
// not keep it.
const BattleReport* ActiveBattleReport() {
    const Engine* engine = Engine::TryCurrent();
    const Scene* scene = engine ? engine->ActiveScene() : nullptr;
    const Container* context = scene ? SceneContext::ForScene(*scene) : nullptr;
    const BattleManager* battle = context ? context->TryResolve<BattleManager>() : nullptr;
    return battle ? &battle->Report() : nullptr;
}

} // namespace

void ReportPopup::Configure(const Settings& settings) {
    if (!settings.Content || !settings.Close || !settings.CloseLayer || !settings.Towers ||
        !settings.Outcome) {
        throw std::invalid_argument(
            "ReportPopup::Configure: the content, both close buttons and both columns "
            "are needed");
    }
    _settings = settings;
}

void ReportPopup::Inject(const Container& container) {
    Popup::Inject(container);
    _localization = container.TryResolve<Localization>();
}

void ReportPopup::Awake() {
    Popup::Awake();
    // Content stands for the whole set here, because Configure stores the settings only when every
    // part is present.
    if (!_settings.Content) {
        throw std::logic_error("ReportPopup on \"" + GetGameObject().Name() + "\" was not configured");
    }
    _settings.Close->onClick.AddListener([this] { Close(); });
    _settings.CloseLayer->onClick.AddListener([this] { Close(); });
}

void ReportPopup::Show() {
    // Opened outside a battle (a tool opening every popup), the report is an empty one.
    const BattleReport empty;
    const BattleReport* report = ActiveBattleReport();
    _settings.Towers->SetText(TowersText(report ? *report : empty, _localization));
    _settings.Outcome->SetText(OutcomeText(report ? *report : empty, _localization));
    PlayOpen(*_settings.Content);
}

void ReportPopup::Close() {
    DestroyPopup();
}

std::string ReportPopup::TowersText(const BattleReport& report, const Localization* localization) {
    std::vector<BattleReport::TowerLine> towers = report.Towers();
    // Sorts a copy, highest damage first. The stable sort leaves towers with equal damage in the
    // report's order, so the same report gives the same list each time.
    std::stable_sort(towers.begin(), towers.end(),
                     [](const auto& a, const auto& b) { return a.Damage > b.Damage; });
    std::string text = Translated(localization, Terms::ReportTowers);
    if (towers.empty()) {
        text += "\n" + Translated(localization, Terms::ReportNoTowers);
    }
    // With 11 towers the loop writes places 1 to 8 and the line after it counts the other 3; with
    // 8 or fewer that line is left out.
    const std::size_t shown = std::min<std::size_t>(towers.size(), ShownTowers);
    for (std::size_t i = 0; i < shown; ++i) {
        text += "\n" + Line(localization, Terms::ReportTowerLine, i + 1,
                            TowerDisplayName(localization, towers[i].Tower), Whole(towers[i].Damage),
                            towers[i].Kills);
    }
    if (towers.size() > shown) {
        text += "\n" + Line(localization, Terms::ReportMoreTowers, towers.size() - shown);
    }
    // Either value is enough: kills without damage still get the line, and it is left out when
    // neither is above zero.
    if (report.OtherDamage() > 0.0f || report.OtherKills() > 0) {
        text += "\n" +
                Line(localization, Terms::ReportAirSupport, Whole(report.OtherDamage()), report.OtherKills());
    }
    return text;
}

std::string ReportPopup::OutcomeText(const BattleReport& report, const Localization* localization) {
    std::string text = Translated(localization, Terms::ReportLeaks);
    const std::vector<BattleReport::LeakLine> leaks = report.Leaks();
    if (leaks.empty()) {
        text += "\n" + Translated(localization, Terms::ReportNoLeaks);
    }
    for (const BattleReport::LeakLine& leak : leaks) {
        // The road index is raised by one for display, so road 0 reads as 1.
        text += "\n" + Line(localization, Terms::ReportLeakLine, leak.Road + 1,
                            Translated(localization, Terms::EnemyName(leak.Enemy)), leak.Count);
    }
    // The total stands above the lines for each kind, so it needs a pass of its own first. With
    // nothing spent the total is still written, as 0.
    int spent = 0;
    for (const auto& [kind, money] : report.SpentByKind()) {
        spent += money;
    }
    text += "\n\n" + Line(localization, Terms::ReportSpent, spent);
    for (const auto& [kind, money] : report.SpentByKind()) {
        text +=
            "\n" + Line(localization, Terms::ReportSpentLine, TowerDisplayName(localization, kind), money);
    }
    return text;
}
