// A player's language that cannot be shown never stops the game: a missing or broken table, or a stored
// language no table has, starts the game in English with one warning, through td on a temporary data folder.
#include "tests/support/td_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

struct FallbackCase {
    const char* name;
    const char* storedLanguage;
    // Breaks the copy of the content folder.
    std::function<void(const std::filesystem::path& content)> Break;
    const char* warningNames; // what the one warning must name
};

std::vector<FallbackCase> FallbackCases() {
    return {
        {"BrokenTable", "de",
         [](const std::filesystem::path& content) {
             std::ofstream(content / "localization" / "de.json", std::ios::trunc) << R"({"terms": {"Lang)";
         },
         "de.json"},
        {"MissingTable", "ru",
         [](const std::filesystem::path& content) {
             std::filesystem::remove(content / "localization" / "ru.json");
         },
         "ru.json"},
        {"TableWithoutTerms", "de",
         [](const std::filesystem::path& content) {
             std::ofstream(content / "localization" / "de.json", std::ios::trunc) << R"({"version": 1})";
         },
         "de.json"},
        {"StoredLanguageNoTableHas", "pt", [](const std::filesystem::path&) {}, "\"pt\""},
    };
}

class LanguageFallback : public testing::TestWithParam<FallbackCase> {};

TEST_P(LanguageFallback, TheGameStartsInEnglishWithOneWarning) {
    const FallbackCase& broken = GetParam();
    TempDir scratch;
    const std::filesystem::path content = scratch.Path() / "content";
    const std::filesystem::path data = scratch.Path() / "data";
    std::filesystem::copy(TD_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(data);
    std::ofstream(data / "language") << broken.storedLanguage << '\n';
    broken.Break(content);

    const TdRun run = RunTd(
        "sim --level level_01 --content-dir " + content.string() + " --data-dir " + data.string(), scratch);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_TRUE(nlohmann::json::parse(run.Out).contains("result")) << run.Out;
    std::vector<std::string> warnings;
    std::size_t start = 0;
    while (start < run.Err.size()) {
        const std::size_t end = std::min(run.Err.find('\n', start), run.Err.size());
        const std::string line = run.Err.substr(start, end - start);
        if (line.find("Localization") != std::string::npos) {
            warnings.push_back(line);
        }
        start = end + 1;
    }
    ASSERT_EQ(warnings.size(), 1u) << run.Err;
    EXPECT_NE(warnings[0].find("warning"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(broken.warningNames), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("English"), std::string::npos) << warnings[0];
    // The choice is kept, so a repaired table brings the language back.
    std::ifstream stored(data / "language");
    std::string code;
    stored >> code;
    EXPECT_EQ(code, broken.storedLanguage);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageFallback, testing::ValuesIn(FallbackCases()),
                         [](const testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

} // namespace
