// The content rules of the advert economy and the tip catalogue.
#include "core/content_pack.h"
#include "core/content_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

// Holds the advert settings to lower limits, then looks at the service identifiers. No check stops
// the ones after it, so one run reports each broken rule in the file under its own JSON path.
// CheckTips below follows the same pattern.
void ContentRules::CheckAds(const ContentPack& pack) {
    const ContentFile file(_folder.DisplayName(ContentFolder::Ads), _problems);
    // The rules are skipped for an unreadable file, since the pack then has no content from it
    // worth judging.
    if (file.IsUnreadable()) {
        return;
    }
    const AdDatabase& ads = pack.Ads;
    // The limit itself passes: interstitialFrequency 1 is accepted, while 0 is reported at
    // "$.interstitialFrequency" with the reason appended.
    const auto atLeast = [&](std::string_view key, int value, int min, std::string_view why) {
        if (value < min) {
            file.Report(fmt::format("$.{}", key), fmt::format("{} is below {}: {}", value, min, why));
        }
    };
    atLeast("coefBonusReward", ads.CoefBonusReward(), 1, "the win reward is divided by it");
    atLeast("loseMenuBonusLivesCount", ads.LoseMenuBonusLivesCount(), 1,
            "the revival advert would continue a lost battle with no lives");
    atLeast("resetEnergyAdCount", ads.ResetEnergyAdCount(), 0, "an allowance cannot be negative");
    atLeast("timeResetAdCountForResetEnergy", ads.TimeResetAdCountForResetEnergy(), 1,
            "the refill-advert allowance would never be limited");
    atLeast("interstitialMinLevel", ads.InterstitialMinLevel(), 0, "player levels start at 0");
    atLeast("interstitialFrequency", ads.InterstitialFrequency(), 1,
            "the battle count is taken modulo it to decide when an interstitial comes");

    const AdPlacements& placements = ads.Placements();
    // Each pair holds a pointer, so the identifiers are not copied. The braced list needs pairs of
    // one type, which works because std::pair deduces const char* for literals of any length.
    for (const auto& [key, value] : {std::pair{"androidGameId", &placements.AndroidGameId},
                                     std::pair{"iosGameId", &placements.IosGameId},
                                     std::pair{"interstitialAndroidId", &placements.InterstitialAndroidId},
                                     std::pair{"interstitialIosId", &placements.InterstitialIosId},
                                     std::pair{"rewardedAndroidId", &placements.RewardedAndroidId},
                                     std::pair{"rewardedIosId", &placements.RewardedIosId}}) {
        if (value->empty()) {
            file.Report(fmt::format("$.service.{}", key),
                        "an identifier of the advertising service is empty");
        }
    }
    // Two empty identifiers would compare equal, so the guard keeps a blank pair, already reported
    // by the loop above, from also counting as a shared placement. Only identifiers of the same
    // platform are compared.
    if (!placements.InterstitialAndroidId.empty() &&
        placements.InterstitialAndroidId == placements.RewardedAndroidId) {
        file.Report("$.service.rewardedAndroidId", "the rewarded placement is the interstitial one");
    }
    if (!placements.InterstitialIosId.empty() && placements.InterstitialIosId == placements.RewardedIosId) {
        file.Report("$.service.rewardedIosId", "the rewarded placement is the interstitial one");
    }
}

// Checks each entry by itself and against the earlier ones, then asks one question of the
// catalogue as a whole.
void ContentRules::CheckTips(const ContentPack& pack) {
    const ContentFile file(_folder.DisplayName(ContentFolder::Tips), _problems);
    if (file.IsUnreadable()) {
        return;
    }
    std::set<Tips> seen;
    for (std::size_t i = 0; i < pack.TipsCatalogue.size(); ++i) {
        const TipRule& tip = pack.TipsCatalogue[i];
        const std::string path = fmt::format("$.tips[{}]", i);
        // insert gives false when the value is already in the set, so the later entry is the one
        // reported: the same tip at indices 0 and 3 yields "$.tips[3].tip".
        if (!seen.insert(tip.Tip).second) {
            file.Report(path + ".tip", "the tip is in the catalogue twice");
        }
        if (tip.Text.empty()) {
            file.Report(path + ".text", "a tip needs a text");
        }
        if (tip.MinLevel < 0) {
            file.Report(path + ".minLevel",
                        fmt::format("{} is below 0: player levels start at 0", tip.MinLevel));
        }
        if (tip.AbilityType == AbilityTypes::NewTower) {
            file.Report(path + ".abilityType",
                        "an upgrade that unlocks a tower never counts as a bought upgrade "
                        "kind, so a tip about NewTower would never show");
        }
    }
    // A new player must have something to read while the first battles load.
    const bool anyForNewPlayer =
        std::any_of(pack.TipsCatalogue.begin(), pack.TipsCatalogue.end(), [](const TipRule& tip) {
            // Both conditions must hold in the same tip. A negative minLevel does not count as 0
            // here.
            return tip.MinLevel == 0 && tip.AbilityType == AbilityTypes::None;
        });
    // any_of is false for an empty range, so without the size test an empty catalogue would be
    // reported too; it is accepted instead.
    if (!pack.TipsCatalogue.empty() && !anyForNewPlayer) {
        file.Report("$.tips", "no tip has minLevel 0 and abilityType None, so a new player never sees one");
    }
}
