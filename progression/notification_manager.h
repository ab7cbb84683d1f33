// Reminder notifications: when the game leaves the foreground it schedules the daily bonus reminder and the
// return rewards; when it comes back it cancels them; started from a reward notification it pays the reward.
#pragma once

#include "core/localization_terms.h"

#include "platform/engine/component.h"
#include "platform/engine/date_time.h"

#include <string>

class Localization;
class AnalyticsManager;
class DailyBonusManager;
class GameDatabase;
class PlayerManager;
class PopupManager;

class NotificationManager : public Component {
public:
    static constexpr const char* _channelID = "channel_kvNexar";
    static constexpr const char* _dailyBonusText = "DailyBonus";

    // Editor values (localised texts).
    struct Settings {
        // Terms of the notifications' texts (core/localization_terms.h).
        std::string ReturnTitle{Terms::NotificationReturnTitle};
        std::string ReturnText{Terms::NotificationReturnText}; // one placeholder for the amount
        std::string DailyTitle{Terms::NotificationDailyTitle};
    };
    void Configure(const Settings& settings) { _settings = settings; }
    void Inject(const Container& container) override;

    void SendNotification(const std::string& title, const std::string& text, TimeSpan timeDelayFromNow,
                          const std::string& smallIcon, const std::string& largeIcon,
                          const std::string& customData);
    void AppWasOpenFromNotification();
    // The delay moved into the hours of the day reminders may arrive at.
    TimeSpan ClampPushTime(TimeSpan delay) const;

    // The game came back to the foreground (true) or left it (false).
    void OnApplicationFocus(bool hasFocus);
    // Called by the runtime while every service is still up.
    void OnApplicationQuit() { ScheduleAll(); }
    // Leaving the game schedules the whole set again.
    void ScheduleAll();

protected:
    void Start() override;

private:
    const GameDatabase* _gameDatabase = nullptr;
    PlayerManager* _playerManager = nullptr;
    PopupManager* _popupManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    DailyBonusManager* _dailyBonusManager = nullptr;

    Settings _settings;
    const Localization* _localization = nullptr;
    bool _initialized = false;
};
