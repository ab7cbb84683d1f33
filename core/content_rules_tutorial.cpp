// The content rules of the tutorial: lists that move the tutorial on must say from where and must not
// compete, messages need what they show, and pointers must land on controls that can be pressed.
#include "core/content_pack.h"
#include "core/content_rules.h"
#include "towers/tower_parameters.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace {

// The lists a player's action moves the tutorial on with; an empty one would move it on from any step.
constexpr const char* AdvancingLists[] = {
    "buildTowerSteps",   "startWaveSteps",   "destroyWaveSteps", "hideTowerMenuSteps",  "winMenuSteps",
    "showMainMenuSteps", "showLabMenuSteps", "buyUpdatesSteps",  "showBattleMenuSteps", "playSteps"};

// Lists whose steps fade a part of the battle interface out and back in.
constexpr std::pair<const char*, const char*> OppositeLists[] = {
    {"hideInterfaceSafeAreaSteps", "showInterfaceSafeAreaSteps"},
    {"hideInterfaceBottomSteps", "showInterfaceBottomSteps"}};

bool Contains(const TutorialManager::Steps& steps, TutorialStep step) {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

} // namespace

void ContentRules::CheckTutorial(const ContentPack& pack) {
    const ContentFile file(_folder.DisplayName(ContentFolder::Tutorial), _problems);
    if (file.IsUnreadable()) {
        return;
    }
    TutorialManager::Settings settings = pack.Tutorial.Manager;
    std::map<std::string, const TutorialManager::Steps*> lists;
    for (const auto& [key, list] : TutorialStepLists(settings)) {
        lists.emplace(key, list);
        std::set<TutorialStep> seen;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const TutorialStep step = (*list)[i];
            const std::string path = fmt::format("$.{}[{}]", key, i);
            if (!seen.insert(step).second) {
                file.Report(path, fmt::format("{} is in the list twice", TutorialStepName(step)));
            }
            if (step == TutorialStep::Complite) {
                file.Report(path, "Complite ends the tutorial; no list is asked about it");
            }
        }
    }

    // One action per step: a step two actions could finish would let the player skip what it teaches.
    std::map<TutorialStep, std::string> advancedBy;
    const auto claim = [&](TutorialStep step, const std::string& by, const std::string& path) {
        const auto [it, added] = advancedBy.emplace(step, by);
        if (!added && it->second != by) {
            file.Report(path, fmt::format("{} is already moved on by {}; a step is finished by one action",
                                          TutorialStepName(step), it->second));
        }
    };
    for (const char* key : AdvancingLists) {
        const TutorialManager::Steps& list = *lists.at(key);
        if (list.empty()) {
            file.Report(fmt::format("$.{}", key), "an empty list moves the tutorial on at every call");
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            claim(list[i], key, fmt::format("$.{}[{}]", key, i));
        }
    }
    const std::vector<TowerButtonTutorialRules>& rules = settings.TowerButtonRules;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        claim(rules[i].TutorialStep, "towerButtonRules", fmt::format("$.towerButtonRules[{}].step", i));
    }
    // Building rebuilds the tower menu in the same tap. A build of the tower a rule just pointed at, followed
    // by a rule for that same tower, would see its button shown at once and skip the step without the player.
    const TutorialManager::Steps& builds = *lists.at("buildTowerSteps");
    const auto offset = [](TutorialStep step, int by) {
        return static_cast<TutorialStep>(static_cast<std::int32_t>(step) + by);
    };
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const TutorialStep build = offset(rules[i].TutorialStep, -1);
        if (rules[i].TutorialStep == TutorialStep::Welcome_0 || !Contains(builds, build)) {
            continue;
        }
        // A rule whose tower did not load (towers.json broken) is reported where the tower is named.
        const TowerParameters* tower = pack.Towers.GetTower(rules[i].TowerHashCode);
        for (const TowerButtonTutorialRules& pointed : rules) {
            if (tower && build != TutorialStep::Welcome_0 && pointed.TutorialStep == offset(build, -1) &&
                pointed.TowerHashCode == rules[i].TowerHashCode) {
                file.Report(
                    fmt::format("$.towerButtonRules[{}].step", i),
                    fmt::format("{} comes right after {} builds the same tower ({}): the tower menu that "
                                "building rebuilds shows its button at once, so the step is skipped",
                                TutorialStepName(rules[i].TutorialStep), TutorialStepName(build), tower->Id));
            }
        }
    }
    for (const auto& [hide, show] : OppositeLists) {
        for (std::size_t i = 0; i < lists.at(show)->size(); ++i) {
            const TutorialStep step = (*lists.at(show))[i];
            if (Contains(*lists.at(hide), step)) {
                file.Report(fmt::format("$.{}[{}]", show, i),
                            fmt::format("{} is also in {}", TutorialStepName(step), hide));
            }
        }
    }

    // Levels that did not load are reported on their own; what names them is not checked meanwhile.
    const bool campaignLoaded =
        !ContentFile(_folder.DisplayName(ContentFolder::Campaign), _problems).IsUnreadable();
    std::set<std::string> scenes;
    for (const EnemyLevelDatabaseSettings& level : pack.Campaign.Levels) {
        scenes.insert(level.Scene);
    }
    for (std::size_t i = 0; i < settings.Messages.size(); ++i) {
        const TutorialMessage& message = settings.Messages[i];
        const std::string path = fmt::format("$.messages[{}]", i);
        if (campaignLoaded && !message.Scene.empty() && !scenes.contains(message.Scene)) {
            file.Report(path + ".scene", fmt::format("no level plays in the scene \"{}\"", message.Scene));
        }
        const bool shows = message.Type != TutorialMessageType::Close;
        if (shows && message.Text.empty()) {
            file.Report(path + ".text", "a big or small message needs the term of its text");
        } else if (!shows && !message.Text.empty()) {
            file.Report(path + ".text", "a Close message shows no text");
        }
    }

    const TutorialPointers& pointers = pack.Tutorial.Pointers;
    for (std::size_t i = 0; i < pointers.BuildTiles.size(); ++i) {
        const TutorialTilePointer& tile = pointers.BuildTiles[i];
        const std::string path = fmt::format("$.pointers.buildTiles[{}]", i);
        const auto level =
            std::find_if(pack.Campaign.Levels.begin(), pack.Campaign.Levels.end(),
                         [&](const EnemyLevelDatabaseSettings& l) { return l.Name == tile.Level; });
        if (level == pack.Campaign.Levels.end()) {
            if (campaignLoaded) {
                file.Report(path + ".level", fmt::format("no level is called \"{}\"", tile.Level));
            }
        } else if (const ContentFile levelFile(_folder.DisplayName(ContentFolder::LevelFile(tile.Level)),
                                               _problems);
                   !levelFile.IsUnreadable() &&
                   (tile.Tile < 0 || tile.Tile >= static_cast<int>(level->Tiles.size()))) {
            file.Report(path + ".tile", fmt::format("{} has no build tile {} (it has {})", tile.Level,
                                                    tile.Tile, level->Tiles.size()));
        }
        for (std::size_t k = 0; k < tile.Steps.size(); ++k) {
            if (Contains(settings.LockTilesSteps, tile.Steps[k])) {
                file.Report(
                    fmt::format("{}.steps[{}]", path, k),
                    fmt::format("tiles ignore presses at {}, so the pointed tile could not be pressed",
                                TutorialStepName(tile.Steps[k])));
            }
        }
    }
}
