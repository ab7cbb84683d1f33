// The product-analytics client of this build: each event is appended, with the local time it was sent, as
// one JSON line to analytics.jsonl in the folder it is given, and the device identifier is made once and kept
// beside the events. A phone build puts the platform's analytics SDK behind the same calls.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

class AnalyticsClient {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";
    static constexpr std::string_view DeviceIdFileName = "device_id";

    // Properties keep the order they are added in.
    using Properties = nlohmann::ordered_json;

    // The one client of the process.
    static AnalyticsClient& Instance();

    // With logging on, every event is also written to the engine log.
    void SetLogging(bool enabled) { _logging = enabled; }
    // Ties the client to the analytics project; an empty key is refused and events stay undelivered.
    void Init(std::string_view apiKey);
    bool IsInit() const { return !_apiKey.empty(); }
    const std::string& ApiKey() const { return _apiKey; }

    // Where events and the identifier are kept. Without a folder events are dropped with an error.
    void SetFolder(std::filesystem::path folder) { _folder = std::move(folder); }

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, const Properties& properties);

    // Made on the first call and kept in the folder, so it is the same on every later run; empty without a
    // folder. One that cannot be kept is still given for this run.
    std::string GetDeviceId();

private:
    std::filesystem::path _folder;
    std::string _apiKey;
    bool _logging = false;
};
