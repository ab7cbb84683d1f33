// Copying the content pack and editing its files in place.
#include "tests/support/content_copy.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

// Copies the pack into a temporary folder, then changes single files there by parsing them,
// handing the JSON to a callback and rewriting them whole. The scaling helper goes through Edit as
// well, so its failures are reported the same way. _folder must stay declared before _content,
// whose path is built from it.
ContentCopy::ContentCopy() : _content(_folder.Path() / "content") {
    std::filesystem::copy(TD_CONTENT_DIR, _content, std::filesystem::copy_options::recursive);
}

void ContentCopy::Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) const {
    const std::filesystem::path path = _content / file;
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("content copy: cannot read " + path.string());
    }
    nlohmann::json json = nlohmann::json::parse(in);
    change(json);
    std::ofstream out(path);
    out << json.dump(2) << "\n";
    if (!out.flush()) {
        throw std::runtime_error("content copy: cannot write " + path.string());
    }
}

void ContentCopy::ScaleLevelHitPoints(const std::string& level, double factor) const {
    Edit("levels/" + level + ".json", [factor](nlohmann::json& json) {
        for (nlohmann::json& wave : json.at("waves")) {
            for (nlohmann::json& line : wave.at("lines")) {
                // Rounds to a whole number but never below 1: 4 lives at a factor of 0.1 give 0.4,
                // which becomes 1.
                line["lives"] = std::max(1L, std::lround(line.at("lives").get<double>() * factor));
            }
        }
    });
}
