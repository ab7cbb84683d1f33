// Local notifications the game reaches through one interface, and the local service that keeps the scheduled
// notifications in a file of the data folder. The intent data of the notification that opened the game comes
// from the backend (td play --from-notification DATA).
#pragma once

#include "platform/engine/date_time.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    int Importance = 0;
};

struct ScheduledNotification {
    std::string Channel;
    std::string Title;
    std::string Text;
    DateTime FireTime; // local time
    std::string SmallIcon;
    std::string LargeIcon;
    std::string IntentData;
};

class INotificationService {
public:
    virtual ~INotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Send(const ScheduledNotification& notification) = 0;
    virtual void CancelAll() = 0;
    // The intent data of the notification the game was opened from, if it was.
    virtual std::optional<std::string> GetLastIntentData() = 0;
};

// Keeps channels and scheduled notifications in `notifications.json` under the folder it is given, written
// whole at every change. A file that cannot be read is rebuilt empty with a warning: notifications are
// rescheduled at every departure, so nothing the player owns is lost.
class LocalNotificationService final : public INotificationService {
public:
    static constexpr const char* FileName = "notifications.json";

    // Without a folder the notifications are kept in memory only.
    void SetFolder(std::filesystem::path folder);
    void SetOpenedFrom(std::optional<std::string> intentData) { _openedFrom = std::move(intentData); }

    void RegisterChannel(const NotificationChannel& channel) override;
    void Send(const ScheduledNotification& notification) override;
    void CancelAll() override;
    std::optional<std::string> GetLastIntentData() override { return _openedFrom; }

    const std::vector<NotificationChannel>& Channels() const { return _channels; }
    const std::vector<ScheduledNotification>& Scheduled() const { return _scheduled; }

private:
    void Read();
    void Write() const;

    std::filesystem::path _folder;
    std::optional<std::string> _openedFrom;
    std::vector<NotificationChannel> _channels;
    std::vector<ScheduledNotification> _scheduled;
};

// The service the whole process reads; the setter takes one the caller keeps alive until it puts the default
// back (null).
class NotificationService {
public:
    static INotificationService& Get();
    // The process's own local service (the default).
    static LocalNotificationService& Local();
    static void Set(INotificationService* service);
};
