// Missing, unused and untranslated terms of the term tables.
#include "core/localization_rules.h"

#include "core/localization_terms.h"

#include <fmt/format.h>

#include <fstream>
#include <set>

namespace {

// Reads the language list and the term tables, compares each translation with English, then
// compares the English terms with those the code and the content show. Check runs these steps in
// order: ReadTable turns a file into a Table, CompareWithEnglish works on one language,
// CollectContentTerms fills the shared term map and CheckUse reads it. Findings go to the shared
// problem list and do not stop the run. Without a readable English table the comparisons are
// skipped, since every term would look wrong.
std::string TableFile(const std::string& code) {
    return fmt::format("{}/{}.json", LocalizationRules::Dir, code);
}

// Keys hold slashes, so the path quotes them in brackets: Stats/Slow becomes
// $.terms["Stats/Slow"].
std::string TermPath(const std::string& key) {
    return fmt::format("$.terms[\"{}\"]", key);
}

// A text with no letter ("{0}/{1}", "x2") reads the same in every language.
bool HasLetter(const std::string& text) {
    // Letters inside braces belong to a placeholder and do not count: "{0}/{1}" leaves just the
    // slash and gives false, while "Wave {0}" stops at the W.
    bool inPlaceholder = false;
    for (const unsigned char c : text) {
        inPlaceholder = c == '{' ? true : c == '}' ? false : inPlaceholder;
        // A byte from 0x80 up is part of a non-ASCII UTF-8 character and counts as a letter, so
        // texts in other scripts are recognised without decoding them.
        if (!inPlaceholder && (c >= 0x80 || std::isalpha(c))) {
            return true;
        }
    }
    return false;
}

// The placeholders of a format text ("{0}", "{1}"); a translation must keep every one, and add none.
std::set<std::string> Placeholders(const std::string& text) {
    // A set, so order and repeats do not matter: "{1} of {0}" matches "{0} of {1}". The whole text
    // between the braces counts, so "{0:F1}" and "{0}" differ.
    std::set<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i; // "{{" is a brace shown as it is
            continue;
        }
        const std::size_t end = text.find('}', i);
        // A brace that is never closed puts the rest of the text in the set: "Level {0" gives
        // "{0", which does not match a proper "{0}" in the other text.
        if (end == std::string::npos) {
            found.insert(text.substr(i));
            break;
        }
        found.insert(text.substr(i, end - i + 1));
        // Goes on after the closing brace, so nothing inside a placeholder is read as the start of
        // another.
        i = end;
    }
    return found;
}

// For messages: the placeholders in set order with spaces between, or the word none, so the
// sentence still reads well when a text has no placeholder.
std::string Join(const std::set<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : " ") + part;
    }
    return text.empty() ? "none" : text;
}

// Content files the rules only read names from; their own faults are reported by their own rules.
std::optional<nlohmann::json> ReadQuietly(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // The last argument turns exceptions off; a malformed file comes back as a discarded value and
    // is treated like one that cannot be opened.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    return json.is_discarded() ? std::nullopt : std::optional(std::move(json));
}

} // namespace

// Meant for one run per object: the collected terms and the unread flag are not reset, so a second
// run would report the same missing content terms twice over.
void LocalizationRules::Check() {
    const std::string listName = fmt::format("{}/languages.json", Dir);
    const ContentFile listFile(_folder.DisplayName(listName), _problems);
    const std::optional<nlohmann::json> list = listFile.Parse(_folder.Path(listName));
    std::vector<std::string> codes;
    if (list) {
        const auto languages = list->find("languages");
        if (languages == list->end() || !languages->is_array()) {
            listFile.Report("$.languages", "expected a list of language codes");
        } else {
            for (std::size_t i = 0; i < languages->size(); ++i) {
                if (!(*languages)[i].is_string()) {
                    listFile.Report(fmt::format("$.languages[{}]", i), "expected a language code");
                    // A bad entry is reported and passed over, so the languages after it are still
                    // checked.
                    continue;
                }
                codes.push_back((*languages)[i].get<std::string>());
            }
        }
        if (std::find(codes.begin(), codes.end(), "en") == codes.end()) {
            listFile.Report("$.languages", "English (\"en\") is the source language and must be listed");
        }
    }

    // English is read whether or not the list names it, so its table is checked even when the list
    // itself cannot be read.
    const std::optional<Table> english = ReadTable("en");
    for (const std::string& code : codes) {
        if (code == "en") {
            continue;
        }
        // The table is read before English is tested, so faults inside a translation file are
        // reported even when there is no English to compare it with.
        if (const std::optional<Table> table = ReadTable(code); table && english) {
            CompareWithEnglish(code, *table, english->terms);
        }
    }
    if (english) {
        // Must come before CheckUse, which would otherwise take every term shown only by content
        // for unused.
        CollectContentTerms();
        CheckUse(english->terms);
    }
}

// Gives nothing when the file cannot be parsed or has no terms object. A single entry that is not
// a text is reported and left out, so a translation with such an entry is later reported as
// missing that term too.
std::optional<LocalizationRules::Table> LocalizationRules::ReadTable(const std::string& code) {
    const ContentFile file(_folder.DisplayName(TableFile(code)), _problems);
    const std::optional<nlohmann::json> json = file.Parse(_folder.Path(TableFile(code)));
    if (!json) {
        return std::nullopt;
    }
    Table table;
    const auto terms = json->find("terms");
    if (terms == json->end() || !terms->is_object()) {
        file.Report("$.terms", "expected an object of terms and their texts");
        return std::nullopt;
    }
    for (const auto& [key, text] : terms->items()) {
        if (!text.is_string()) {
            file.Report(TermPath(key), fmt::format("expected a text, found {}", text.type_name()));
            continue;
        }
        table.terms.emplace(key, text.get<std::string>());
    }
    // The list is optional. An entry must name a term read above, so one left behind after its
    // term was removed or renamed is reported.
    if (const auto same = json->find("sameAsEnglish"); same != json->end()) {
        for (std::size_t i = 0; same->is_array() && i < same->size(); ++i) {
            const nlohmann::json& key = (*same)[i];
            if (!key.is_string() || !table.terms.contains(key.get<std::string>())) {
                file.Report(fmt::format("$.sameAsEnglish[{}]", i), "not a term of this table");
                continue;
            }
            table.sameAsEnglish.insert(key.get<std::string>());
        }
    }
    return table;
}

void LocalizationRules::CompareWithEnglish(const std::string& code, const Table& table,
                                           const TermTexts& english) {
    const ContentFile file(_folder.DisplayName(TableFile(code)), _problems);
    // Each English term gets one report at most, the first that applies. Testing for equal text
    // before placeholders hides nothing, because equal texts have equal placeholders.
    for (const auto& [key, text] : english) {
        const auto found = table.terms.find(key);
        if (found == table.terms.end()) {
            file.Report(TermPath(key), "missing: the English text is shown instead");
        } else if (found->second == text && HasLetter(text) && !table.sameAsEnglish.contains(key)) {
            file.Report(TermPath(key), fmt::format("untranslated: \"{}\" is the English text (list the term "
                                                   "in sameAsEnglish if it reads the same)",
                                                   text));
        } else if (Placeholders(found->second) != Placeholders(text)) {
            // For example, English "{0}/{1}" against a translation "{0}" reports that English has
            // {0} {1} and this one {0}.
            file.Report(TermPath(key),
                        fmt::format("placeholders: the English text has {}, this one {}; the English text is "
                                    "shown instead",
                                    Join(Placeholders(text)), Join(Placeholders(found->second))));
        }
    }
    // The loop above walks the English terms alone, so extra terms of the translation need this
    // second pass.
    for (const auto& [key, text] : table.terms) {
        if (!english.contains(key)) {
            file.Report(TermPath(key), "unused: not an English term, so nothing shows it");
        }
    }
}

void LocalizationRules::CollectContentTerms() {
    // Reads one content file and calls each for every element of its list, with the file's display
    // name and the element's path, such as $.tips[2], so a later report can point at the exact
    // place.
    const auto collect = [&](const char* name, const char* listKey, auto&& each) {
        const std::optional<nlohmann::json> json = ReadQuietly(_folder.Path(name));
        // The key is tested before it is indexed: on a const JSON object, operator[] must not be
        // given a key that is absent.
        if (!json || !json->contains(listKey) || !(*json)[listKey].is_array()) {
            // Its own error is reported where the file is read; its terms cannot be told unused meanwhile.
            _contentUnread = true;
            return;
        }
        const nlohmann::json& list = (*json)[listKey];
        for (std::size_t i = 0; i < list.size(); ++i) {
            each(_folder.DisplayName(name), fmt::format("$.{}[{}]", listKey, i), list[i]);
        }
    };
    // Gives nothing for a non-object, an absent key or a value that is not a string, so callers
    // can pass elements of unknown shape.
    const auto stringAt = [](const nlohmann::json& object, const char* key) -> std::optional<std::string> {
        if (!object.is_object() || !object.contains(key) || !object[key].is_string()) {
            return std::nullopt;
        }
        return object[key].get<std::string>();
    };
    collect(ContentFolder::Tips, "tips",
            [&](const std::string& file, const std::string& path, const auto& tip) {
                if (const auto name = stringAt(tip, "tip")) {
                    _contentTerms.emplace(::Terms::TipText(*name), Use{file, path + ".tip"});
                }
            });
    collect(ContentFolder::Tutorial, "messages",
            [&](const std::string& file, const std::string& path, const auto& message) {
                // A message holds the whole term, not an id, so no prefix is added. An empty text
                // names no term and is passed over.
                if (const auto term = stringAt(message, "text"); term && !term->empty()) {
                    _contentTerms.emplace(*term, Use{file, path + ".text"});
                }
            });
    collect(ContentFolder::Enemies, "enemies",
            [&](const std::string& file, const std::string& path, const nlohmann::json& enemy) {
                if (const auto id = stringAt(enemy.value("parameters", nlohmann::json()), "id")) {
                    _contentTerms.emplace(::Terms::EnemyName(*id), Use{file, path + ".parameters.id"});
                }
            });
    collect(ContentFolder::Towers, "groups",
            [&](const std::string& file, const std::string& path, const nlohmann::json& group) {
                // value() throws on anything but an object, so a malformed group is replaced by a
                // null value, and the is_array test then ends the loop before its first turn.
                const nlohmann::json towers =
                    group.is_object() ? group.value("towers", nlohmann::json()) : nlohmann::json();
                for (std::size_t i = 0; towers.is_array() && i < towers.size(); ++i) {
                    if (const auto id = stringAt(towers[i], "id")) {
                        _contentTerms.emplace(::Terms::TowerName(*id),
                                              Use{file, fmt::format("{}.towers[{}].id", path, i)});
                    }
                    // One tower can name two terms, its own name and the title of the achievement
                    // for building it; the second is optional.
                    if (const auto id = stringAt(towers[i], "buildAchievementId"); id && !id->empty()) {
                        _contentTerms.emplace(
                            ::Terms::AchievementTitle(*id),
                            Use{file, fmt::format("{}.towers[{}].buildAchievementId", path, i)});
                    }
                }
            });
    // The game service's screens show the title of each achievement and leaderboard a level names.
    collect(ContentFolder::Campaign, "levels",
            [&](const std::string&, const std::string&, const nlohmann::json& name) {
                // The campaign lists levels by name and each has its own file, so this step opens
                // a second file per entry.
                if (!name.is_string()) {
                    return;
                }
                const std::string levelFile = ContentFolder::LevelFile(name.get<std::string>());
                const std::optional<nlohmann::json> level = ReadQuietly(_folder.Path(levelFile));
                if (!level) {
                    // One unreadable level counts like an unreadable list: the ids it names are
                    // unknown, so no term can be called unused.
                    _contentUnread = true;
                    return;
                }
                // From here the reports point into the level's own file, whose paths start again
                // at its root.
                const std::string file = _folder.DisplayName(levelFile);
                if (const auto id = stringAt(*level, "achievementId"); id && !id->empty()) {
                    _contentTerms.emplace(::Terms::AchievementTitle(*id), Use{file, "$.achievementId"});
                }
                if (const auto id = stringAt(*level, "leaderboardId"); id && !id->empty()) {
                    _contentTerms.emplace(::Terms::LeaderboardTitle(*id), Use{file, "$.leaderboardId"});
                }
            });
}

void LocalizationRules::CheckUse(const TermTexts& english) {
    const ContentFile englishFile(_folder.DisplayName(TableFile("en")), _problems);
    // Gathers the terms of code and content alike, so the last loop can tell which English terms
    // nothing shows.
    std::set<std::string> used;
    for (const std::string_view term : ::Terms::CodeTerms()) {
        used.emplace(term);
        if (!english.contains(std::string(term))) {
            englishFile.Report(TermPath(std::string(term)),
                               "the game's code shows this term but no table has it");
        }
    }
    // The map keeps one entry per place, so a missing term named by three levels is reported three
    // times, each at the file and path that needs mending.
    for (const auto& [term, use] : _contentTerms) {
        used.insert(term);
        if (!english.contains(term)) {
            ContentFile(use.file, _problems)
                .Report(use.path, fmt::format("its term \"{}\" is in no table", term));
        }
    }
    for (const auto& [key, text] : english) {
        // A single unread content file silences all the unused reports, since any of these terms
        // might be named there. Reports of missing terms are still made.
        if (!_contentUnread && !used.contains(key)) {
            englishFile.Report(TermPath(key), "unused: neither the code nor the content shows this term");
        }
    }
}
