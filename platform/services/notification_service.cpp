// The local notification service: the file of scheduled notifications and its recovery.
#include "platform/services/notification_service.h"

#include "platform/engine/log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace {

// Keeps notification channels and scheduled notifications in two lists in memory and mirrors both
// to one JSON file. Choosing a folder replaces the lists with what its file holds, and each later
// change rewrites the whole file. A file that cannot be parsed is replaced by an empty one. The
// pointer here overrides the service that callers get; while it is null they get the process's
// local one.
INotificationService* g_notificationService = nullptr;

nlohmann::json ToJson(const NotificationChannel& channel) {
    return {{"id", channel.Id},
            {"name", channel.Name},
            {"description", channel.Description},
            {"importance", channel.Importance}};
}

// The time is stored twice: fireTime is there to be read by people, while NotificationFrom takes
// only fireTicks, so editing fireTime in the file changes nothing.
nlohmann::json ToJson(const ScheduledNotification& notification) {
    return {{"channel", notification.Channel},
            {"title", notification.Title},
            {"text", notification.Text},
            {"fireTime", notification.FireTime.ToIsoString()},
            {"fireTicks", notification.FireTime.Ticks},
            {"smallIcon", notification.SmallIcon},
            {"largeIcon", notification.LargeIcon},
            {"intentData", notification.IntentData}};
}

// A missing key or a wrong type throws a JSON exception, which Read catches; a single bad field
// therefore rejects the whole file.
NotificationChannel ChannelFrom(const nlohmann::json& json) {
    return {json.at("id").get<std::string>(), json.at("name").get<std::string>(),
            json.at("description").get<std::string>(), json.at("importance").get<int>()};
}

ScheduledNotification NotificationFrom(const nlohmann::json& json) {
    ScheduledNotification notification;
    notification.Channel = json.at("channel").get<std::string>();
    notification.Title = json.at("title").get<std::string>();
    notification.Text = json.at("text").get<std::string>();
    notification.FireTime.Ticks = json.at("fireTicks").get<std::int64_t>();
    notification.SmallIcon = json.at("smallIcon").get<std::string>();
    notification.LargeIcon = json.at("largeIcon").get<std::string>();
    notification.IntentData = json.at("intentData").get<std::string>();
    return notification;
}

} // namespace

void LocalNotificationService::SetFolder(std::filesystem::path folder) {
    _folder = std::move(folder);
    // Cleared before reading because Read leaves the lists alone when there is no folder or file.
    // Otherwise the old folder's entries would be written into the new one at the next change.
    _channels.clear();
    _scheduled.clear();
    Read();
}

void LocalNotificationService::Read() {
    if (_folder.empty()) {
        return;
    }
    const std::filesystem::path file = _folder / FileName;
    std::error_code error;
    // With the error_code overload a failed check does not throw but counts as no file. None is
    // created until something changes.
    if (!std::filesystem::exists(file, error)) {
        return;
    }
    try {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const nlohmann::json json = nlohmann::json::parse(text.str());
        // Both lists are built aside and moved in together, so a fault in the last notification
        // does not leave the channels loaded without their schedule.
        std::vector<NotificationChannel> channels;
        for (const nlohmann::json& channel : json.at("channels")) {
            channels.push_back(ChannelFrom(channel));
        }
        std::vector<ScheduledNotification> scheduled;
        for (const nlohmann::json& notification : json.at("scheduled")) {
            scheduled.push_back(NotificationFrom(notification));
        }
        _channels = std::move(channels);
        _scheduled = std::move(scheduled);
    } catch (const nlohmann::json::exception& fault) {
        Log::Warning("Notifications: {} cannot be read ({}); it is rebuilt empty", file.string(),
                     fault.what());
        // The lists are still as SetFolder cleared them, so this stores an empty but valid file
        // and the next start does not warn again. The input stream was closed on leaving the try
        // block, before the rename in Write.
        Write();
    }
}

void LocalNotificationService::Write() const {
    if (_folder.empty()) {
        return;
    }
    // Both arrays exist even with nothing to store: after CancelAll the file holds "scheduled":
    // [], whereas a missing key would make Read reject the file.
    nlohmann::json json{{"channels", nlohmann::json::array()}, {"scheduled", nlohmann::json::array()}};
    for (const NotificationChannel& channel : _channels) {
        json["channels"].push_back(ToJson(channel));
    }
    for (const ScheduledNotification& notification : _scheduled) {
        json["scheduled"].push_back(ToJson(notification));
    }
    // Written beside and renamed over, so a crash mid-write leaves the previous file whole.
    const std::filesystem::path file = _folder / FileName;
    const std::filesystem::path temporary = _folder / (std::string(FileName) + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.dump(2) << '\n';
        out.flush();
        // Checked after the flush so that buffered write errors count. Returning here skips the
        // rename and keeps the previous file.
        if (!out) {
            Log::Error("Notifications: could not write {}", temporary.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        Log::Error("Notifications: could not replace {}: {}", file.string(), error.message());
    }
}

// Channels are unique by id: registering a known id overwrites that entry in place, and a new id
// goes to the end.
void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    for (NotificationChannel& known : _channels) {
        if (known.Id == channel.Id) {
            known = channel;
            Write();
            return;
        }
    }
    _channels.push_back(channel);
    Write();
}

// Nothing is merged or checked here: sending the same notification twice keeps two entries, and
// the channel need not be registered.
void LocalNotificationService::Send(const ScheduledNotification& notification) {
    _scheduled.push_back(notification);
    Write();
}

// Channels stay registered; only the schedule is emptied.
void LocalNotificationService::CancelAll() {
    _scheduled.clear();
    Write();
}

INotificationService& NotificationService::Get() {
    return g_notificationService ? *g_notificationService : Local();
}

LocalNotificationService& NotificationService::Local() {
    // Created on the first call and shared by the whole process from then on.
    static LocalNotificationService local;
    return local;
}

void NotificationService::Set(INotificationService* service) {
    // Only the pointer is kept, so the service must outlive its use here; null brings the local
    // service back.
    g_notificationService = service;
}
