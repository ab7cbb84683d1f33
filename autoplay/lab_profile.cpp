// Lab profiles: parsed from the command line's value, written through the store keys the lab reads.
#include "autoplay/lab_profile.h"

#include "core/saver.h"
#include "progression/update_data.h"
#include "progression/update_database_settings.h"
#include "progression/updates_database_settings.h"

#include "platform/engine/hash.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace {

// A profile is made in two stages: Parse checks the form of the value and keeps the upgrade ids as
// text, and Write later resolves them against the catalogue and saves the result. Both report bad
// input through this one exception, with the source in front.
[[noreturn]] void Refuse(const std::string& source, const std::string& what) {
    throw std::invalid_argument(fmt::format("lab profile {}: {}", source, what));
}

} // namespace

LabProfile LabProfile::Parse(const std::string& value) {
    LabProfile profile;
    if (value == "none") {
        return profile;
    }
    if (value == "all") {
        profile._kind = Kind::All;
        return profile;
    }
    // Any other value is taken as a file path, kept in _source so that Write can still name the
    // file.
    profile._kind = Kind::List;
    profile._source = value;
    std::ifstream in(value);
    if (!in) {
        Refuse(value, "cannot be read (expected none, all or a JSON file)");
    }
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& error) {
        Refuse(value, fmt::format("is not JSON: {}", error.what()));
    }
    if (!json.is_object()) {
        Refuse(value,
               "expected an object with \"updates\" (a list of upgrade ids) and an optional \"playerLevel\"");
    }
    for (const auto& [key, field] : json.items()) {
        if (key == "updates") {
            if (!field.is_array()) {
                Refuse(value, "field \"updates\": expected a list of upgrade ids");
            }
            for (std::size_t i = 0; i < field.size(); ++i) {
                if (!field[i].is_string()) {
                    Refuse(value, fmt::format("field \"updates\", entry {}: expected an upgrade id", i));
                }
                profile._updateIds.push_back(field[i].get<std::string>());
            }
        } else if (key == "playerLevel") {
            if (!field.is_number_integer() || field.get<int>() < 0) {
                Refuse(value, "field \"playerLevel\": expected a whole number, 0 or more");
            }
            profile._playerLevel = field.get<int>();
        } else if (key != "comment") {
            // Unknown fields are refused, so a misspelt name does not pass unnoticed; "comment" is
            // let through and ignored.
            Refuse(value, fmt::format("unknown field \"{}\"", key));
        }
    }
    // An empty list is accepted, but leaving the field out is not.
    if (!json.contains("updates")) {
        Refuse(value, "field \"updates\" is missing");
    }
    return profile;
}

void LabProfile::Write(const UpdatesDatabaseSettings& catalogue, int campaignPlayerLevel) const {
    std::vector<const UpdateData*> held;
    for (const std::string& id : _updateIds) {
        const UpdateData* found = catalogue.GetUpdate(HashCode(id));
        // The lookup goes by hash, so the id is compared too: another upgrade sharing the hash
        // must not stand in for the one asked for.
        if (found && found->Setting.Id != id) {
            found = nullptr;
        }
        if (!found) {
            Refuse(_source, fmt::format("the lab has no upgrade \"{}\"", id));
        }
        held.push_back(found);
    }
    // For Kind::None `held` stays empty, and the save gets an empty list with the campaign's
    // level.
    if (_kind == Kind::All) {
        for (const UpdateDatabaseSettings& group : catalogue.Updates) {
            for (const auto& update : group.Updates) {
                held.push_back(update.get());
            }
        }
    }

    int playerLevel = campaignPlayerLevel;
    std::vector<int> hashCodes;
    for (const UpdateData* update : held) {
        // An id listed twice is stored once.
        if (std::find(hashCodes.begin(), hashCodes.end(), update->HashCode) != hashCodes.end()) {
            continue;
        }
        hashCodes.push_back(update->HashCode);
        const int groupLevel = catalogue.GetGroup(update->HashCode).MinLevel;
        // With a campaign level of 3, an upgrade asking for 5 and its group for 4, the level
        // becomes 5.
        playerLevel = std::max({playerLevel, update->Setting.MinLevel, groupLevel});
    }
    Saver::Save(Saver::UPDATES_LIST, hashCodes);
    // A level given in the file replaces the computed one.
    Saver::Save(Saver::PLAYER_LEVEL, _playerLevel.value_or(playerLevel));
}
