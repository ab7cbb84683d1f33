// Scheduling and cancelling reminders through the notification service, the allowed hours of the day, and
// the return reward of the notification that opened the game.
#include "progression/notification_manager.h"

#include "core/localized_text.h"
#include "menus/popup_manager.h"
#include "progression/daily_bonus_manager.h"
#include "progression/game_database.h"
#include "progression/player_manager.h"
#include "services/analytics_manager.h"

#include "platform/di/container.h"
#include "platform/services/clock.h"
#include "platform/services/localization.h"
#include "platform/services/notification_service.h"

#include <fmt/format.h>

#include <charconv>

namespace {

// The platform's importance level for notifications that make a sound and show on screen.
constexpr int ImportanceHigh = 4;

// The intent data as a decimal amount; anything else is 0.
int ParseReward(const std::string& data) {
    // The value counts only when the whole string is digits, with an optional minus sign. "250"
    // gives 250, while "250x" stops early, so the end check turns it into 0. A number too large
    // for int sets the error and is 0 as well. The daily reminder's "DailyBonus" therefore also
    // parses to 0 and opens no reward.
    int value = 0;
    const auto [end, error] = std::from_chars(data.data(), data.data() + data.size(), value);
    return error == std::errc{} && end == data.data() + data.size() ? value : 0;
}

// Each component is cut to a whole number on its own before it is scaled, so (1, 12, 0, 0) is 36
// hours, but 1.5 days counts as one day. The cast to 64 bits comes first because tick counts
// outgrow an int.
TimeSpan FromDaysHoursMinutesSeconds(const Vector4& time) {
    const auto part = [](float value) { return static_cast<std::int64_t>(value); };
    return {part(time.x) * TimeSpan::TicksPerDay + part(time.y) * TimeSpan::TicksPerHour +
            part(time.z) * TimeSpan::TicksPerMinute + part(time.w) * TimeSpan::TicksPerSecond};
}

} // namespace

void NotificationManager::Inject(const Container& container) {
    _gameDatabase = &container.Resolve<GameDatabase>();
    _playerManager = &container.Resolve<PlayerManager>();
    _popupManager = &container.Resolve<PopupManager>();
    _analyticsManager = &container.Resolve<AnalyticsManager>();
    _dailyBonusManager = &container.Resolve<DailyBonusManager>();
    // The only optional dependency: without it the pointer stays null and the texts are built from
    // the raw terms.
    _localization = container.TryResolve<Localization>();
}

void NotificationManager::Start() {
    INotificationService& service = NotificationService::Get();
    // The flag keeps the channel registration to one per component; the channel must exist before
    // SendNotification names it.
    if (!_initialized) {
        service.RegisterChannel({_channelID, Translated(_localization, Terms::NotificationChannelName),
                                 Translated(_localization, Terms::NotificationChannelDescription),
                                 ImportanceHigh});
        _initialized = true;
    }
    AppWasOpenFromNotification();
    service.CancelAll();
}

// Coming back drops the pending reminders, since the player is already here; leaving schedules
// them anew.
void NotificationManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        NotificationService::Get().CancelAll();
    } else {
        ScheduleAll();
    }
}

void NotificationManager::ScheduleAll() {
    // Each departure schedules the full set again; one left from an earlier departure would arrive twice.
    NotificationService::Get().CancelAll();
    // Milliseconds until the next daily bonus. At 0 or below the bonus is already waiting, so no
    // reminder is scheduled for it.
    const std::int64_t dailyRemaining = _dailyBonusManager->TimeDailyBonusRemaining();
    if (dailyRemaining > 0) {
        SendNotification(Translated(_localization, _settings.DailyTitle), "🎁",
                         ClampPushTime({dailyRemaining * TimeSpan::TicksPerMillisecond}), "small", "large",
                         _dailyBonusText);
    }
    // The level gate stands after the daily reminder on purpose of order: a player below the
    // minimum level still gets that one, but no return rewards.
    if (_playerManager->Level() < _gameDatabase->MinPlayerLevelPushReward()) {
        return;
    }
    for (const PushReward& reward : _gameDatabase->PushRewards()) {
        const std::string amount = fmt::format("+{0}{1}", reward.Reward, "💵");
        const std::string text = _localization ? _localization->Format(_settings.ReturnText, amount)
                                               : _settings.ReturnText + " " + amount;
        // The bare number travels as the intent data, and AppWasOpenFromNotification parses it
        // back into the amount to pay. Adding a sign or currency symbol here would make
        // ParseReward return 0.
        SendNotification(Translated(_localization, _settings.ReturnTitle), text,
                         ClampPushTime(FromDaysHoursMinutesSeconds(reward.Time)), "small", "large",
                         std::to_string(reward.Reward));
    }
}

// Only the hour is compared, and both limits are allowed: with a maximum of 21, a reminder at
// 21:45 stays where it is. Shifts are whole hours, so the minutes survive. With limits 9 and 21,
// 06:20 moves by 3 hours to 09:20, and 23:30 moves by 24 - 21 + 9 = 12 hours to 11:30 the next
// day.
TimeSpan NotificationManager::ClampPushTime(TimeSpan delay) const {
    const DateTime now = Clock::Wall().LocalNow();
    DateTime time = now + delay;
    const int hour = time.ToCalendar().Hour;
    const int min = _gameDatabase->MinTimeOfDayHoursForPush();
    const int max = _gameDatabase->MaxTimeOfDayHoursForPush();
    if (hour < min) {
        time = time + TimeSpan{(min - hour) * TimeSpan::TicksPerHour};
    } else if (hour > max) {
        // Past the evening limit: the next morning, as far past the morning limit as it was past the evening.
        time = time + TimeSpan{(24 - max + min) * TimeSpan::TicksPerHour};
    }
    // Handed back as a delay, because SendNotification adds it to its own reading of the clock.
    return time - now;
}

void NotificationManager::SendNotification(const std::string& title, const std::string& text,
                                           TimeSpan timeDelayFromNow, const std::string& smallIcon,
                                           const std::string& largeIcon, const std::string& customData) {
    ScheduledNotification notification;
    notification.Channel = _channelID;
    notification.Title = title;
    notification.Text = text;
    // The two icons go together: with an empty small icon the large one is ignored too.
    if (!smallIcon.empty()) {
        notification.SmallIcon = smallIcon;
        notification.LargeIcon = largeIcon;
    }
    notification.IntentData = customData;
    notification.FireTime = Clock::Wall().LocalNow() + timeDelayFromNow;
    NotificationService::Get().Send(notification);
}

void NotificationManager::AppWasOpenFromNotification() {
    const std::optional<std::string> data = NotificationService::Get().GetLastIntentData();
    // No intent data means that the game was not opened from a notification.
    if (!data) {
        return;
    }
    if (!data->empty()) {
        _analyticsManager->Notification(*data);
    }
    // This only opens the popup. The money is added when PushRewardPopup closes and calls
    // OnPushReward.
    const int reward = ParseReward(*data);
    if (reward > 0) {
        _popupManager->ShowPushReward(reward);
    }
}
