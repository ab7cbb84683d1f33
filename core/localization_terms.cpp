// The list of the code's terms and the terms content names by id.
#include "core/localization_terms.h"

#include <array>

namespace Terms {

namespace {
// Gathers the code's term lists into one constant array and builds the terms of content by putting
// a fixed prefix before an id. The macro keeps an entry's first argument, so TERM(StatsSlow,
// "Stats/Slow") adds the constant StatsSlow, which the header declares from the same list.
#define TD_LIST_TERM(name, key) name,
constexpr std::array kCodeTerms{TD_CODE_TERMS(TD_LIST_TERM) TD_MENU_TERMS(TD_LIST_TERM)
                                    TD_LAB_TERMS(TD_LIST_TERM) TD_TUTORIAL_TERMS(TD_LIST_TERM)
                                        TD_SERVICES_TERMS(TD_LIST_TERM) TD_DEVTOOLS_TERMS(TD_LIST_TERM)
                                            TD_REPORT_TERMS(TD_LIST_TERM) TD_ACCESS_TERMS(TD_LIST_TERM)};
#undef TD_LIST_TERM
} // namespace

std::span<const std::string_view> CodeTerms() {
    // The array lives as long as the program, so callers may keep the span.
    return kCodeTerms;
}

std::string TowerName(std::string_view towerId) {
    return "Tower/" + std::string(towerId);
}

std::string EnemyName(std::string_view enemyId) {
    return "Enemy/" + std::string(enemyId);
}

std::string TipText(std::string_view tipName) {
    return "Tip/" + std::string(tipName);
}

std::string AchievementTitle(std::string_view achievementId) {
    return "Achievement/" + std::string(achievementId);
}

std::string LeaderboardTitle(std::string_view leaderboardId) {
    return "Leaderboard/" + std::string(leaderboardId);
}

} // namespace Terms
