// The content check of the term tables in content/localization: every language of the list has a table, no
// table lacks an English term or carries one English does not have, no text is left in English where it
// should be translated, every translation keeps its English text's placeholders, every term the code or the
// content shows is in the tables, and no English term is left that nothing shows.
#pragma once

#include "core/content_reader.h"

#include <map>
#include <optional>
#include <set>
#include <string>

class LocalizationRules {
public:
    static constexpr const char* Dir = "localization";

    LocalizationRules(const ContentFolder& folder, ContentProblems& problems)
        : _folder(folder), _problems(problems) {}

    void Check();

private:
    using TermTexts = std::map<std::string, std::string>;
    struct Table {
        TermTexts terms;
        std::set<std::string> sameAsEnglish;
    };

    std::optional<Table> ReadTable(const std::string& code);
    void CompareWithEnglish(const std::string& code, const Table& table, const TermTexts& english);
    // Every term content names, each with the file and path that names it.
    void CollectContentTerms();
    void CheckUse(const TermTexts& english);

    struct Use {
        std::string file;
        std::string path;
    };

    const ContentFolder& _folder;
    ContentProblems& _problems;
    std::multimap<std::string, Use> _contentTerms;
    bool _contentUnread = false;
};
