// The local analytics client: event lines, their time stamps and the kept device identifier.
#include "platform/services/analytics_client.h"

#include "platform/engine/log.h"
#include "platform/services/clock.h"

#include <fmt/format.h>

#include <fstream>
#include <random>

// Turns each event into a line of JSON appended to a file in the given folder. Init supplies the
// key and SetFolder the folder, and both must come before LogEvent, which otherwise drops the
// event and does not keep it for later. The file is opened anew for each event, and a failed write
// is logged instead of thrown. GetDeviceId needs the folder but no key.
AnalyticsClient& AnalyticsClient::Instance() {
    static AnalyticsClient client;
    return client;
}

void AnalyticsClient::Init(std::string_view apiKey) {
    _apiKey = apiKey;
    if (_apiKey.empty()) {
        Log::Error("AnalyticsClient: no analytics project key is set; events are not sent");
    }
}

void AnalyticsClient::LogEvent(std::string_view name) {
    LogEvent(name, Properties::object());
}

void AnalyticsClient::LogEvent(std::string_view name, const Properties& properties) {
    if (!IsInit()) {
        Log::Error("AnalyticsClient: event '{}' is dropped, the client has no project key", name);
        return;
    }
    if (_folder.empty()) {
        Log::Error("AnalyticsClient: there is no data folder; event '{}' is dropped", name);
        return;
    }
    Properties line;
    line["Time"] = Clock::Wall().LocalNow().ToIsoString();
    line["Event"] = name;
    line["Properties"] = properties;
    // Dumped without indentation, and line breaks inside strings are escaped, so an event always
    // takes exactly one line.
    const std::string text = line.dump();
    if (_logging) {
        Log::Debug("Analytics {}", text);
    }
    const std::filesystem::path file = _folder / FileName;
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << text << '\n';
    // Buffered bytes may fail only when they are flushed, so this comes before the test, which
    // then covers opening, writing and flushing together.
    out.flush();
    if (!out) {
        // The game carries on whatever becomes of its analytics.
        Log::Error("AnalyticsClient: could not append event '{}' to {}", name, file.string());
    }
}

// Made from the system's entropy rather than the game's seeded random, so seeded runs stay the same.
std::string AnalyticsClient::GetDeviceId() {
    if (_folder.empty()) {
        return {};
    }
    const std::filesystem::path file = _folder / DeviceIdFileName;
    std::string id;
    // A missing file, an unreadable one and an empty first line all lead to a new identifier.
    if (std::ifstream in(file, std::ios::binary); !in || !std::getline(in, id) || id.empty()) {
        std::random_device entropy;
        // Each number is padded to eight hexadecimal digits, so 0x1f becomes 0000001f and leading
        // zeros are not lost.
        id = fmt::format("{:08x}{:08x}", entropy(), entropy());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << id << '\n';
        if (!out) {
            Log::Error("AnalyticsClient: could not keep the device identifier in {}", file.string());
        }
    }
    return id;
}
