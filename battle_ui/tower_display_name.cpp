// Tower names from the term tables or from content ids.
#include "battle_ui/tower_display_name.h"

#include "core/localization_terms.h"

#include "platform/services/localization.h"

#include <algorithm>
#include <cctype>

// Returns the translated term when the localisation has one in its source language, and otherwise
// builds a name from the id's words between underscores, dropping those made only of digits. If no
// word is left, the id comes back unchanged, so "12_3" stays "12_3".
std::string TowerDisplayName(const Localization* localization, std::string_view id) {
    const std::string term = Terms::TowerName(id);
    if (localization && localization->HasTerm(term, Localization::SourceLanguage)) {
        return localization->Translate(term);
    }
    std::string name;
    std::size_t start = 0;
    while (start <= id.size()) {
        // After the last underscore find gives npos, which min cuts to the id's size; the next
        // start then lies past the size and ends the loop.
        const std::size_t end = std::min(id.find('_', start), id.size());
        const std::string_view word = id.substr(start, end - start);
        const bool number = !word.empty() && std::all_of(word.begin(), word.end(),
                                                         [](unsigned char c) { return std::isdigit(c); });
        if (!word.empty() && !number) {
            name += (name.empty() ? "" : " ") + std::string(word);
        }
        start = end + 1;
    }
    if (!name.empty()) {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name.empty() ? std::string(id) : name;
}
