// The daily bonus and the reminders: taken once per period through its button, its reminder and the return
// rewards written to the notification file in the allowed hours, and a return reward paid from a
// notification.
#include "tests/progression/project_fixture.h"

#include "progression/daily_bonus_button.h"
#include "progression/daily_bonus_message.h"
#include "progression/push_reward_popup.h"
#include "scenes/daily_bonus_builder.h"
#include "scenes/progression_popup_templates.h"

#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <fstream>

namespace {

// Takes the daily bonus and the notification reminders through whole days on a clock moved by
// hand, in milliseconds. StartAt saves the level, starts the project and builds the bonus widgets;
// the tests then press buttons, advance the clock and run frames for the widgets to catch up.
// Money, analytics events and the notification file in the test's folder show the results.
// Anything start-up reads, such as the notification the game was opened from, has to be set before
// StartAt.
constexpr std::int64_t Second = 1000;

class DailyBonusTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        MakeCampaign(1);
        // 18:00 lies inside the allowed hours, so a reminder due a day later needs no shift.
        clock.SetWall(DateTime::FromCalendar(2026, 3, 14, 18, 0, 0));
    }
    void TearDown() override {
        // A test may leave a listener that refers to its own local variables, so it goes before
        // the base teardown can log.
        Log::SetListener(nullptr);
        ProjectFixture::TearDown();
    }
    void StartAt(int level) {
        Saver::Save(Saver::PLAYER_LEVEL, level);
        StartProject();
        // Comes before the step below, so that a popup opened there has its template.
        ProgressionPopups::Register(*popups);
        // The menu stays inactive until its widgets are built and injected.
        GameObject& menu = engine.ProjectScene().CreateGameObject("Menu", nullptr, false);
        widgets = BuildDailyBonus(menu);
        container.InjectGameObject(menu);
        menu.SetActive(true);
        engine.Step();
    }
    Transform& Find(const std::string& path) const {
        // Paths start at the parent of the bonus button's object, which holds both the bonus and
        // its message.
        Transform* found = widgets.Button->GetGameObject().GetTransform().Parent()->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    Button& BonusButton() const { return *Find("DailyBonus/Button").GetGameObject().GetComponent<Button>(); }
    bool IsBonusShown() const { return BonusButton().GetGameObject().ActiveSelf(); }
    bool IsMessageShown() const { return Find("DailyBonusMessage/Button").GetGameObject().ActiveSelf(); }
    std::string Countdown() const {
        return Find("DailyBonus/Button/Time").GetGameObject().GetComponent<Text>()->GetText();
    }
    void Press(Button& button) {
        button.Press();
        engine.Step();
    }
    // The notifications as the file in the data folder holds them.
    nlohmann::json Scheduled() const {
        // Read afresh on each call, so it shows what is on disk at that moment; parse throws if
        // the file is not whole JSON.
        std::ifstream in(folder.Path() / LocalNotificationService::FileName);
        return nlohmann::json::parse(in)["scheduled"];
    }
    static std::string FireTime(const nlohmann::json& notification) {
        // The first 19 characters run to the seconds, as in 2026-03-15T18:00:00; whatever follows
        // is dropped.
        return notification["fireTime"].get<std::string>().substr(0, 19);
    }

    DailyBonusWidgets widgets;
};

TEST_F(DailyBonusTest, TakenOnceThenRefusedUntilThePeriodHasPassed) {
    const int level = Economy().MinPlayerLevelDailyReward();
    StartAt(level);
    ASSERT_TRUE(IsBonusShown());
    EXPECT_TRUE(IsMessageShown()) << "ready at once: no countdown was ever stored";
    const int money = player->Money();

    Press(BonusButton());
    EXPECT_EQ(player->Money(), money + Economy().DailyRewardBase());
    EXPECT_FALSE(IsMessageShown());
    EXPECT_EQ(AnalyticsEvents("DailyBonusCollect").size(), 1u);
    // One second into a period of 24 hours leaves 23:59:59.
    clock.Advance(Second);
    engine.RunFrames(70);
    EXPECT_EQ(Countdown(), "23:59:59");

    // Twice more the same day: nothing.
    Press(BonusButton());
    clock.Advance(12 * 3600 * Second);
    engine.RunFrames(70);
    Press(BonusButton());
    EXPECT_EQ(player->Money(), money + Economy().DailyRewardBase());
    EXPECT_EQ(AnalyticsEvents("DailyBonusCollect").size(), 1u);

    // A day after it was taken, it is ready again.
    clock.Advance(12 * 3600 * Second);
    // With the first second and two halves of 12 hours, 24 hours and one second have passed since
    // the bonus was taken.
    engine.RunFrames(70);
    EXPECT_TRUE(IsMessageShown());
    Press(BonusButton());
    // The second bonus is the same base amount again; it does not grow from day to day.
    EXPECT_EQ(player->Money(), money + 2 * Economy().DailyRewardBase());
}

TEST_F(DailyBonusTest, BelowItsLevelThereIsNoBonusUntilTheLevelIsReached) {
    StartAt(Economy().MinPlayerLevelDailyReward() - 1);
    EXPECT_FALSE(IsBonusShown());
    EXPECT_FALSE(IsMessageShown());
    // Losing focus is what writes the reminders to the file.
    notificationManager->OnApplicationFocus(false);
    for (const auto& notification : Scheduled()) {
        EXPECT_NE(notification["intentData"], NotificationManager::_dailyBonusText);
    }
    // The player started one level short, and this win closes the gap without a restart.
    player->OnBattleWin(0, true);
    EXPECT_TRUE(IsBonusShown());
    EXPECT_TRUE(IsMessageShown()) << "ready the moment the level is reached";
}

TEST_F(DailyBonusTest, LeavingTheGameWritesTheRemindersInTheAllowedHours) {
    // The higher of the two minimum levels, so that both the daily reminder and the return rewards
    // are due.
    StartAt(std::max(Economy().MinPlayerLevelDailyReward(), Economy().MinPlayerLevelPushReward()));
    Press(BonusButton()); // at 18:00
    notificationManager->OnApplicationFocus(false);

    const nlohmann::json scheduled = Scheduled();
    // The daily reminder comes first, followed by one entry per return reward in the order of the
    // economy data.
    ASSERT_EQ(scheduled.size(), 1 + Economy().PushRewards().size());
    const nlohmann::json& daily = scheduled[0];
    EXPECT_EQ(daily["intentData"], "DailyBonus");
    EXPECT_EQ(daily["channel"], "channel_kvNexar");
    EXPECT_EQ(FireTime(daily), "2026-03-15T18:00:00") << "a day after it was taken, inside the allowed hours";
    for (std::size_t i = 0; i < Economy().PushRewards().size(); ++i) {
        const PushReward& reward = Economy().PushRewards()[i];
        // The data is the bare amount as text, the same form the opened-from cases below feed back
        // in.
        EXPECT_EQ(scheduled[i + 1]["intentData"], std::to_string(reward.Reward));
        EXPECT_NE(scheduled[i + 1]["text"].get<std::string>().find("+" + std::to_string(reward.Reward)),
                  std::string::npos);
    }

    // Back in the game, nothing is left to arrive.
    notificationManager->OnApplicationFocus(true);
    EXPECT_TRUE(Scheduled().empty());
}

struct ClampCase {
    int Hour, Minute;
    std::int64_t ExpectedMinutesLater;
};

TEST_F(DailyBonusTest, ADelayOutsideTheAllowedHoursMovesIntoThem) {
    StartAt(0);
    // The expected shifts in the table hold only for these hours, so a change in the data stops
    // the test here.
    ASSERT_EQ(Economy().MinTimeOfDayHoursForPush(), 10);
    ASSERT_EQ(Economy().MaxTimeOfDayHoursForPush(), 21);
    // From midnight, a delay equals the time of day it lands on.
    clock.SetWall(DateTime::FromCalendar(2026, 3, 14, 0, 0, 0));
    // 23:30 plus 13 hours is 12:30 the next day, 22:00 becomes 11:00 and 7:15 becomes 10:15, so
    // the minutes are kept. 21:30 does not move: the whole of the last hour is allowed.
    for (const ClampCase& c : {ClampCase{23, 30, 13 * 60}, ClampCase{22, 0, 13 * 60},
                               ClampCase{7, 15, 3 * 60}, ClampCase{21, 30, 0}, ClampCase{10, 0, 0}}) {
        const TimeSpan delay{(c.Hour * 60 + c.Minute) * TimeSpan::TicksPerMinute};
        const TimeSpan clamped = notificationManager->ClampPushTime(delay);
        EXPECT_EQ((clamped - delay).Ticks / TimeSpan::TicksPerMinute, c.ExpectedMinutesLater)
            << c.Hour << ":" << c.Minute;
    }
}

struct OpenedFromCase {
    const char* Data;
    int Paid;
    // Separate from payment: text that holds no valid amount is still reported.
    bool Reported;
};

class OpenedFromNotificationTest : public DailyBonusTest,
                                   public testing::WithParamInterface<OpenedFromCase> {};

TEST_P(OpenedFromNotificationTest, OnlyAPositiveAmountOpensTheRewardWhichClosingPays) {
    // Must come before StartAt, because the popup is expected as soon as that returns.
    services.notifications.SetOpenedFrom(std::string(GetParam().Data));
    StartAt(0);
    // Read while the popup is still open, so the check at the end shows that closing it is what
    // pays.
    const int money = player->Money();
    auto* popup = dynamic_cast<PushRewardPopup*>(popups->LastPopup(PopupKind::PushRewardPopup));
    EXPECT_EQ(popup != nullptr, GetParam().Paid > 0);
    if (popup) {
        EXPECT_EQ(popup->Reward(), GetParam().Paid);
        popup->GetGameObject()
            .GetTransform()
            .Find("SafeArea/Content/Yes")
            ->GetGameObject()
            .GetComponent<Button>()
            ->Press();
        engine.Step();
        EXPECT_EQ(popups->LastPopup(PopupKind::PushRewardPopup), nullptr);
    }
    EXPECT_EQ(player->Money(), money + GetParam().Paid);
    EXPECT_EQ(AnalyticsEvents("Notification").size(), GetParam().Reported ? 1u : 0u);
    if (GetParam().Paid > 0) {
        const auto changes = AnalyticsEvents("PlayerMoney");
        ASSERT_FALSE(changes.empty());
        // The last money event names the source of the change and carries the amount paid.
        EXPECT_EQ(changes.back()["Properties"]["Data"], "OnPushReward");
        EXPECT_EQ(changes.back()["Properties"]["Value"], GetParam().Paid);
    }
}

// "-20" is a number but not positive, and "12abc" must be refused as a whole, not read as 12.
INSTANTIATE_TEST_SUITE_P(Cases, OpenedFromNotificationTest,
                         testing::Values(OpenedFromCase{"150", 150, true},
                                         OpenedFromCase{"DailyBonus", 0, true},
                                         OpenedFromCase{"-20", 0, true}, OpenedFromCase{"12abc", 0, true},
                                         OpenedFromCase{"", 0, false}),
                         [](const auto& info) {
                             const std::string data = info.param.Data;
                             // Test names cannot hold characters such as a minus sign, so the
                             // index stands in for the data: "-20" becomes Data2.
                             return data.empty() ? std::string("Empty") : "Data" + std::to_string(info.index);
                         });

TEST_F(DailyBonusTest, ACorruptNotificationFileIsRebuiltWithAWarning) {
    {
        // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
        // before the service reads it.
        std::ofstream(folder.Path() / LocalNotificationService::FileName)
            << "{\"scheduled\": [ {\"title\": 3";
    }
    std::vector<std::string> warnings;
    // Set before the service gets its folder, since that is when the file is read and the warning
    // is logged.
    Log::SetListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    LocalNotificationService service;
    service.SetFolder(folder.Path());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("notifications.json"), std::string::npos);
    EXPECT_NE(warnings[0].find("rebuilt"), std::string::npos);
    EXPECT_TRUE(service.Scheduled().empty());
    // The file is whole again and takes new notifications.
    EXPECT_TRUE(Scheduled().empty());
    ScheduledNotification notification;
    notification.Title = "t";
    service.Send(notification);
    // Send reaches the file at once, with no loss of focus needed.
    EXPECT_EQ(Scheduled().size(), 1u);
}

} // namespace
