// The content rule of sound: every event path that content or the game's code plays is in the audio table.
#include "battle/enemy_level_database_settings.h"
#include "core/content_pack.h"
#include "core/content_rules.h"
#include "services/sound_events.h"

#include <fmt/format.h>

// Looks up the sound events named by the towers, the campaign, its levels and the game's own code
// in the audio bank of the pack. A missing event is reported against the content file that names
// it, or against the audio table when the code names it. The check goes on after a problem, so one
// run lists them all. An unreadable audio table ends it at the start, since lookups would then
// prove nothing.
void ContentRules::CheckAudio(const ContentPack& pack) {
    const ContentFile table(_folder.DisplayName(ContentFolder::Audio), _problems);
    if (table.IsUnreadable()) {
        return;
    }
    const AudioBank& bank = pack.Audio;
    const auto need = [&](const ContentFile& file, const std::string& path, std::string_view event) {
        // An empty path means that no sound is set, which is allowed.
        if (!event.empty() && !bank.FindEvent(event)) {
            file.Report(path, fmt::format("plays \"{}\", which is not an event of {}", event, table.Name()));
        }
    };

    const ContentFile towers(_folder.DisplayName(ContentFolder::Towers), _problems);
    if (!towers.IsUnreadable()) {
        for (std::size_t g = 0; g < pack.Towers.Groups.size(); ++g) {
            const auto& members = pack.Towers.Groups[g].Towers;
            for (std::size_t t = 0; t < members.size(); ++t) {
                // Positions count from zero: the second tower of the first group gives
                // $.groups[0].towers[1].
                const std::string path = fmt::format("$.groups[{}].towers[{}]", g, t);
                need(towers, path + ".buildSound", members[t]->BuildSound);
                need(towers, path + ".shootSound", members[t]->ShootSound);
                if (const TowerTemplateSettings* settings =
                        pack.Towers.GetTemplateSettings(members[t]->HashCode)) {
                    for (const auto& [field, event] : settings->Sounds) {
                        need(towers, fmt::format("{}.sounds.{}", path, field), event);
                    }
                }
            }
        }
    }

    const ContentFile campaign(_folder.DisplayName(ContentFolder::Campaign), _problems);
    if (!campaign.IsUnreadable()) {
        const auto& tracks = pack.BattleSoundtracks.Tracks;
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            need(campaign, fmt::format("$.soundtracks.tracks[{}].track", i), tracks[i].Track);
        }
        need(campaign, "$.ambient", pack.BattleAmbient);
    }
    for (const EnemyLevelDatabaseSettings& level : pack.Campaign.Levels) {
        const ContentFile file(_folder.DisplayName(ContentFolder::LevelFile(level.Name)), _problems);
        // The file is named after the level, so a level without a name has no file to report
        // against.
        if (!level.Name.empty() && !file.IsUnreadable()) {
            need(file, "$.ambient", level.Ambient);
        }
    }

    // This does not go through need, because the fault lies in the table and not in a file that
    // names the event.
    for (std::string_view event : SoundEvents::All) {
        if (!bank.FindEvent(event)) {
            table.Report("$.events", fmt::format("has no \"{}\", which the game's code plays", event));
        }
    }
}
