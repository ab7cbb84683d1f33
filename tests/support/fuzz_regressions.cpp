// Reading the kept fuzz inputs from the source tree.
#include "tests/support/fuzz_regressions.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Reads each entry of the target's folder, found beside the content pack, into memory as raw
// bytes. A missing folder and an empty one end in the same exception, so a mistyped target cannot
// pass as a replay of nothing.
std::vector<FuzzRegression> FuzzRegressions(const std::string& target) {
    const std::filesystem::path folder =
        std::filesystem::path(TD_CONTENT_DIR).parent_path() / "tests" / "fuzz" / "regressions" / target;
    std::vector<FuzzRegression> found;
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            found.push_back({entry.path().filename().string(), bytes.str()});
        }
    }
    if (found.empty()) {
        throw std::runtime_error("no kept fuzz inputs in " + folder.string());
    }
    // A directory iterator promises no order; sorting keeps the replay order the same everywhere.
    std::sort(found.begin(), found.end(),
              [](const FuzzRegression& a, const FuzzRegression& b) { return a.Name < b.Name; });
    return found;
}
