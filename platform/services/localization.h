// The game's texts in the player's language. Term tables are JSON files, one per language, in one folder:
// languages.json lists the language codes in the order the language menu shows them, and <code>.json holds
// {"terms": {"key": "text", ...}}. English ("en") is the source language: a term another table lacks is
// shown in English, and a language whose table is missing or broken is left out (one warning) so the game
// still starts. The chosen language is kept by this layer in a small file of its own in the data folder.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

struct Language {
    std::string Code; // "de"
    std::string Name; // the language's own name, "Deutsch": its table's LanguageTerm
};

class Localization {
public:
    static constexpr const char* SourceLanguage = "en";
    // The term whose text in each table is that language's own name.
    static constexpr const char* LanguageTerm = "Language";
    static constexpr const char* LanguageListFile = "languages.json";
    // The file in the data folder that keeps the chosen language's code.
    static constexpr const char* CurrentLanguageFile = "language";

    // Reads the tables in tablesDir and the chosen language from dataDir. Never throws for bad tables or a
    // bad stored language: it warns and falls back to English (or, with no English table, to the keys).
    Localization(std::filesystem::path tablesDir, std::filesystem::path dataDir);

    // The languages whose tables loaded, in the list's order.
    const std::vector<Language>& Languages() const { return _languages; }
    bool HasLanguage(std::string_view code) const;
    const std::string& CurrentLanguage() const { return _current; }
    // Switches and stores the choice. A code no table has changes nothing and returns false.
    bool SetCurrentLanguage(std::string_view code);

    // The term's text in the current language, else in English (with one warning per term and language),
    // else the key itself.
    const std::string& Translate(std::string_view term) const { return Translate(term, _current); }
    const std::string& Translate(std::string_view term, std::string_view language) const;
    // A format text ("Wave {0} of {1}") filled in. A translation whose placeholders do not fit the arguments
    // is reported once and the English text is used instead.
    template <class... Args> std::string Format(std::string_view term, const Args&... args) const {
        return FormatWith(term, fmt::make_format_args(args...));
    }
    // The same with arguments counted at run time (a lab card's chance and values).
    std::string FormatArgs(std::string_view term, fmt::format_args args) const {
        return FormatWith(term, args);
    }
    bool HasTerm(std::string_view term, std::string_view language) const;

private:
    using Table = std::map<std::string, std::string, std::less<>>;

    void LoadTables();
    void LoadCurrentLanguage();
    const Table* FindTable(std::string_view language) const;
    std::string FormatWith(std::string_view term, fmt::format_args args) const;
    void WarnOnce(const std::string& key, const std::string& message) const;

    std::filesystem::path _tablesDir;
    std::filesystem::path _dataDir;
    std::map<std::string, Table, std::less<>> _tables;
    std::vector<Language> _languages;
    std::string _current = SourceLanguage;
    mutable std::set<std::string, std::less<>> _warned;
    // Keys shown as themselves (in no table), kept so Translate can hand out a reference.
    mutable std::set<std::string, std::less<>> _untranslated;
};
