// Loading the term tables, the fallbacks to English and keeping the chosen language.
#include "platform/services/localization.h"

#include "platform/engine/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace {

// Loads one term table per language from JSON, works out which language is current and answers
// text lookups from what it loaded. The constructor reads the tables first and the stored choice
// second, because the choice counts only if its language is among those that loaded. A lookup goes
// from the requested table to the English one and ends at the key, and formatting runs through the
// same lookup. The lookups are const but write to two mutable sets: the warnings already given and
// the keys handed out as text.
nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot be opened");
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& error) { // also a number too large for a double
        throw std::runtime_error(fmt::format("is not valid JSON ({})", error.what()));
    }
}

// A code is a few lowercase letters, maybe with a region ("pt-br"); anything else in the stored file is
// treated as a code no table has.
bool IsLanguageCode(std::string_view code) {
    // The match is strict: "pt-br" passes, while "pt-BR", "de_at" and an empty string do not.
    return !code.empty() && code.size() <= 16 &&
           std::all_of(code.begin(), code.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
}

} // namespace

Localization::Localization(std::filesystem::path tablesDir, std::filesystem::path dataDir)
    : _tablesDir(std::move(tablesDir)), _dataDir(std::move(dataDir)) {
    LoadTables();
    LoadCurrentLanguage();
}

void Localization::LoadTables() {
    std::vector<std::string> codes;
    const std::filesystem::path listPath = _tablesDir / LanguageListFile;
    try {
        const nlohmann::json list = ReadJson(listPath);
        for (const nlohmann::json& code : list.at("languages")) {
            codes.push_back(code.get<std::string>());
        }
    } catch (const std::exception& error) {
        Log::Warning("Localization: the language list {} {}; only English is offered", listPath.string(),
                     error.what());
        // An assignment, not an append: codes read before a bad entry are dropped too, so a list
        // of ["de", 5] offers English alone.
        codes = {SourceLanguage};
    }
    for (const std::string& code : codes) {
        const std::filesystem::path path = _tablesDir / (code + ".json");
        try {
            // Tested before ReadJson opens the path, so a list entry holding a slash or a dot is
            // never read as a file.
            if (!IsLanguageCode(code)) {
                throw std::runtime_error("is not named by a language code");
            }
            // Filled locally and moved into _tables after its last term has passed, so one bad
            // term cannot leave half a table behind for FindTable to return.
            Table table;
            const nlohmann::json json = ReadJson(path);
            const nlohmann::json& terms = json.at("terms");
            if (!terms.is_object()) {
                throw std::runtime_error("has no object of terms");
            }
            for (const auto& [key, text] : terms.items()) {
                if (!text.is_string()) {
                    throw std::runtime_error(fmt::format("has a term \"{}\" that is not a text", key));
                }
                table.emplace(key, text.get<std::string>());
            }
            _tables[code] = std::move(table);
        } catch (const std::exception& error) {
            Log::Warning("Localization: the table {} {}; the language is left out and English shown instead",
                         path.string(), error.what());
            _leftOut.insert(code);
            continue;
        }
        const Table& table = _tables[code];
        const auto name = table.find(LanguageTerm);
        // A table without its own name is listed under its code, so "de" would appear as "de".
        // Adding the entry here, after the table is stored, keeps the two in step and in the
        // list's order.
        _languages.push_back({code, name != table.end() ? name->second : code});
    }
    // Looks for the table, not the list entry, so a list that loads fine but names only "de" ends
    // up here as well.
    if (!FindTable(SourceLanguage)) {
        Log::Warning("Localization: there is no English table in {}; texts show their keys",
                     _tablesDir.string());
    }
}

void Localization::LoadCurrentLanguage() {
    std::ifstream in(_dataDir / CurrentLanguageFile, std::ios::binary);
    if (!in) {
        return; // never chosen: English
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string code = buffer.str();
    // SetCurrentLanguage ends the file with a newline, so "de\n" has to become "de" before the
    // exact comparison in HasLanguage can match.
    code.erase(
        std::remove_if(code.begin(), code.end(), [](char c) { return c == '\n' || c == '\r' || c == ' '; }),
        code.end());
    if (HasLanguage(code)) {
        _current = code;
        return;
    }
    if (_leftOut.contains(code)) {
        return; // its table's warning already said English is shown
    }
    // Text that does not look like a code is kept out of the log. _current stays at its initial
    // "en" and the file is not rewritten, so the stored choice takes effect again once its table
    // loads.
    Log::Warning("Localization: the stored language \"{}\" has no table; English is shown instead",
                 IsLanguageCode(code) ? code : std::string("(unreadable)"));
}

bool Localization::HasLanguage(std::string_view code) const {
    return std::any_of(_languages.begin(), _languages.end(),
                       [code](const Language& language) { return language.Code == code; });
}

bool Localization::SetCurrentLanguage(std::string_view code) {
    if (!HasLanguage(code)) {
        Log::Warning("Localization: there is no language \"{}\"; the language stays {}", code, _current);
        return false;
    }
    _current = std::string(code);
    // Written beside and renamed over the old file, so a crash never leaves half a code behind.
    const std::filesystem::path path = _dataDir / CurrentLanguageFile;
    const std::filesystem::path temporary = _dataDir / (std::string(CurrentLanguageFile) + ".tmp");
    {
        // The inner block closes the stream before the rename, since some platforms refuse to
        // rename an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << _current << '\n';
        // Flushing brings out write errors that buffering would hide until the stream closes.
        if (!out.flush()) {
            Log::Warning("Localization: the language choice cannot be written to {}", temporary.string());
            // True means the language was switched, not that it was stored: _current has already
            // changed and holds for this run. The failed rename below ends the same way.
            return true;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Log::Warning("Localization: the language choice cannot be stored in {}: {}", path.string(),
                     error.message());
    }
    return true;
}

// Null when the language has no table. The map's transparent comparison lets a string_view be
// looked up without building a string.
const Localization::Table* Localization::FindTable(std::string_view language) const {
    const auto found = _tables.find(language);
    return found != _tables.end() ? &found->second : nullptr;
}

bool Localization::HasTerm(std::string_view term, std::string_view language) const {
    const Table* table = FindTable(language);
    return table && table->find(term) != table->end();
}

// The returned reference points into a table or into _untranslated. Tables are filled only during
// construction and set elements never move, so it stays valid as long as this object lives.
const std::string& Localization::Translate(std::string_view term, std::string_view language) const {
    const Table* table = FindTable(language);
    if (table) {
        if (const auto found = table->find(term); found != table->end()) {
            return found->second;
        }
    }
    if (const Table* english = FindTable(SourceLanguage)) {
        if (const auto found = english->find(term); found != english->end()) {
            // A language without a table was warned about once, when its table failed to load.
            if (table) {
                // The key joins language and term, so a term missing from two tables is reported
                // once for each.
                WarnOnce(fmt::format("{}/{}", language, term),
                         fmt::format("Localization: the term \"{}\" has no {} text; English is shown", term,
                                     language));
            }
            return found->second;
        }
    }
    WarnOnce(fmt::format("key/{}", term), fmt::format("Localization: the term \"{}\" is in no table", term));
    // For a key seen before, emplace inserts nothing and returns the existing element, so repeated
    // calls yield the same string.
    return *_untranslated.emplace(term).first;
}

// Tries the current language's text, then the English one, then gives up on filling it in. For
// "Wave {0} of {1}" with a single argument, vformat throws because {1} has no value, and the
// English text gets its turn. If English is already current, the same text fails twice.
std::string Localization::FormatWith(std::string_view term, fmt::format_args args) const {
    const std::string& text = Translate(term);
    try {
        return fmt::vformat(text, args);
    } catch (const fmt::format_error& error) {
        WarnOnce(fmt::format("format/{}/{}", _current, term),
                 fmt::format("Localization: the {} text of \"{}\" does not fit its values ({})", _current,
                             term, error.what()));
    }
    const std::string& english = Translate(term, SourceLanguage);
    try {
        return fmt::vformat(english, args);
    } catch (const fmt::format_error&) {
        // The last resort shows the raw text with its placeholders, so a bad format text never
        // throws into the caller.
        return english;
    }
}

void Localization::WarnOnce(const std::string& key, const std::string& message) const {
    // insert reports true only the first time a key is added, which limits each warning to one per
    // Localization object.
    if (_warned.insert(key).second) {
        Log::Warning("{}", message);
    }
}
