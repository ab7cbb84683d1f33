// Reading battle plans: every entry has one key (wave or time) and one action, and anything else is refused
// with where it is, so a typing mistake never silently drops an action.
#include "autoplay/battle_plan.h"

#include "towers/tower_groups_database.h"

#include "platform/engine/hash.h"
#include "platform/engine/json_nesting.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Turns the JSON text of a plan into a list of PlanAction and refuses anything off the format.
// Load reads the file and passes its text to Parse, which checks the outer shape and gives every
// list element to an EntryReader of its own. Read picks the fields out by key, and each refusal
// goes through Fail, which adds the source and the entry's position. CheckTowers is a separate
// step because it needs the tower catalogue, so it has to be called before the plan is played. An
// EntryReader holds references to the source name and the entry, so it must not outlive them.
class EntryReader {
public:
    EntryReader(const std::string& source, std::size_t index, const nlohmann::json& entry)
        : _source(source), _index(index), _entry(entry) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        // Entries are counted from 0. Index 2 with field "tile" gives: plan p.json: entry 2, field
        // "tile": and then the reason. An empty field name leaves the field part out, for faults
        // of the entry as a whole.
        throw std::invalid_argument(fmt::format("plan {}: entry {}{}: {}", _source, _index,
                                                field.empty() ? "" : fmt::format(", field \"{}\"", field),
                                                what));
    }

    int WholeNumber(const nlohmann::json& value, const std::string& field, int least) const {
        // The kind is tested first, because get on a string would throw the JSON library's own
        // exception instead of the one from Fail. A value such as 2.0 is refused too, as it is
        // stored as a floating-point number. The upper limit keeps the later conversion to int
        // within range.
        if (!value.is_number_integer() || value.get<long long>() < least ||
            value.get<long long>() > 1'000'000) {
            Fail(field, fmt::format("expected a whole number, {} or more, got {}", least, value.dump()));
        }
        return value.get<int>();
    }

    double Number(const nlohmann::json& value, const std::string& field, bool positive) const {
        // Zero passes when positive is false, as for a time of 0, and is refused when it is true,
        // as for a pause.
        if (!value.is_number() || value.get<double>() < 0.0 || (positive && value.get<double>() <= 0.0)) {
            Fail(field, fmt::format("expected a number {}, got {}", positive ? "above 0" : "0 or more",
                                    value.dump()));
        }
        return value.get<double>();
    }

    // {"tile": N} or {"tile": N, "tower": ID}.
    void TileAndTower(const nlohmann::json& value, const std::string& action, bool withTower,
                      PlanAction& out) const {
        if (!value.is_object()) {
            Fail(action, withTower ? "expected {\"tile\": N, \"tower\": ID}" : "expected {\"tile\": N}");
        }
        for (const auto& [key, field] : value.items()) {
            if (key == "tile") {
                out.Tile = WholeNumber(field, "tile", 0);
            } else if (key == "tower" && withTower) {
                if (!field.is_string() || field.get<std::string>().empty()) {
                    Fail("tower", "expected a tower id");
                }
                out.Tower = field.get<std::string>();
            } else {
                // A "tower" given to sell or downgrade also ends up here, because the branch above
                // takes it only when withTower is set.
                Fail(action, fmt::format("unknown field \"{}\"", key));
            }
        }
        // Tile starts at -1 and WholeNumber returns nothing below 0 here, so a negative value can
        // only mean the key was absent.
        if (out.Tile < 0) {
            Fail(action, "field \"tile\" is missing");
        }
        if (withTower && out.Tower.empty()) {
            Fail(action, "field \"tower\" is missing");
        }
    }

    PlanAction Read() const {
        if (!_entry.is_object()) {
            Fail("", "expected an object");
        }
        PlanAction action;
        std::string actionName;
        for (const auto& [key, value] : _entry.items()) {
            if (key == "comment") {
                continue;
            }
            if (key == "wave") {
                action.Wave = WholeNumber(value, key, 1);
                continue;
            }
            if (key == "time") {
                action.Time = Number(value, key, false);
                continue;
            }
            // This comes before the key is looked up, so an unknown key met after an action is
            // reported as a second action, not as an unknown field.
            if (!actionName.empty()) {
                Fail(key, fmt::format("a second action besides \"{}\"", actionName));
            }
            actionName = key;
            if (key == "build" || key == "upgrade") {
                action.What = key == "build" ? PlanAction::Kind::Build : PlanAction::Kind::Upgrade;
                TileAndTower(value, key, true, action);
            } else if (key == "sell" || key == "downgrade") {
                action.What = key == "sell" ? PlanAction::Kind::Sell : PlanAction::Kind::Downgrade;
                TileAndTower(value, key, false, action);
            } else if (key == "callWave") {
                // Compared as JSON values, so 1 or the string "true" is refused as well as false.
                if (value != true) {
                    Fail(key, "expected true");
                }
                action.What = PlanAction::Kind::CallWave;
            } else if (key == "speed") {
                // Numbers compare by value whether whole or floating-point, so 1.0 is accepted and
                // becomes 1.
                if (value != 1 && value != 2) {
                    Fail(key, fmt::format("expected 1 or 2, got {}", value.dump()));
                }
                action.What = PlanAction::Kind::Speed;
                action.Speed = value.get<int>();
            } else if (key == "pause") {
                action.What = PlanAction::Kind::Pause;
                action.PauseSeconds = Number(value, key, true);
            } else {
                Fail(key, "unknown field (actions: build, upgrade, sell, downgrade, callWave, speed, pause)");
            }
        }
        if (actionName.empty()) {
            Fail("", "no action (build, upgrade, sell, downgrade, callWave, speed or pause)");
        }
        // Equal flags mean that both keys are there or neither is. An entry with wave 3 alone
        // passes, and so does one with time 0 alone, since presence counts and not the value.
        if (action.Wave.has_value() == action.Time.has_value()) {
            Fail("", "expected exactly one of \"wave\" and \"time\"");
        }
        return action;
    }

private:
    const std::string& _source;
    std::size_t _index;
    const nlohmann::json& _entry;
};

} // namespace

std::string PlanAction::Describe() const {
    switch (What) {
    case Kind::Build:
        return fmt::format("build {} on tile {}", Tower, Tile);
    case Kind::Upgrade:
        return fmt::format("upgrade tile {} to {}", Tile, Tower);
    case Kind::Sell:
        return fmt::format("sell tile {}", Tile);
    case Kind::Downgrade:
        return fmt::format("downgrade tile {}", Tile);
    case Kind::CallWave:
        return "call the next wave";
    case Kind::Speed:
        return fmt::format("speed {}", Speed);
    case Kind::Pause:
        return fmt::format("pause for {}s", PauseSeconds);
    }
    // Reached only by a value outside the enum; every named kind returns above.
    return "?";
}

BattlePlan BattlePlan::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::invalid_argument(fmt::format("plan {}: cannot be read", file.string()));
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

BattlePlan BattlePlan::Parse(const std::string& json, const std::string& source) {
    // Measured on the raw text before parsing, so a document nested too deeply is refused without
    // a tree being built for it.
    if (JsonNestingDepth(json) > MaxJsonNesting) {
        throw std::invalid_argument(
            fmt::format("plan {}: nested deeper than {} levels", source, MaxJsonNesting));
    }
    nlohmann::json root;
    try {
        // The parser's exceptions are turned into std::invalid_argument, so a caller handles bad
        // syntax and bad entries the same way.
        root = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& error) { // also a number too large for a double
        throw std::invalid_argument(fmt::format("plan {}: not JSON: {}", source, error.what()));
    }
    if (!root.is_array()) {
        throw std::invalid_argument(fmt::format("plan {}: expected a list of actions", source));
    }
    BattlePlan plan;
    plan._source = source;
    for (std::size_t i = 0; i < root.size(); ++i) {
        // The first bad entry throws and the partly filled plan is dropped, so a caller gets the
        // whole plan or none. An empty list is valid and gives a plan without actions.
        plan._actions.push_back(EntryReader(source, i, root[i]).Read());
    }
    return plan;
}

void BattlePlan::CheckTowers(const TowerGroupsDatabase& towers) const {
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        const PlanAction& action = _actions[i];
        // Only build and upgrade fill Tower, so the other kinds are passed over. Parse adds one
        // action per entry, which makes i the same position that the parse errors report.
        if (!action.Tower.empty() && !towers.GetTower(HashCode(action.Tower))) {
            throw std::invalid_argument(
                fmt::format("plan {}: entry {}, field \"tower\": no tower \"{}\" in the catalogue", _source,
                            i, action.Tower));
        }
    }
}
