// The editor values of the tutorial's big and small messages: a missing part or a time that is negative,
// NaN or infinite is refused with the message, the field and the value named.
#include "tutorial/tutor_big_message.h"
#include "tutorial/tutor_message.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Checks how Configure of TutorBigMessage and TutorMessage treats good and spoiled settings.
// BigSettings and SmallSettings build a complete set of parts, and each table row changes its own
// copy of that set. Check hands the copy to a fresh component and compares the outcome with the
// row: no exception for an empty Error, otherwise std::invalid_argument with exactly that text.
// The wording and the number format are therefore part of the contract, so changing an error
// message means changing the tables too.
template <class Settings> struct SettingsCase {
    // Goes into the trace of a failure, so it should tell the rows of one table apart.
    const char* Spoils;
    // Works on a copy of the good settings, so its change does not reach the next row.
    std::function<void(Settings&)> Spoil;
    std::string Error; // empty: the settings are taken
};

class TutorMessageSettingsTest : public testing::Test {
protected:
    // A message object that has not woken yet, as a template's builder makes it.
    template <class Message> Message& Unwoken(const char* name) {
        GameObject& object = engine.ProjectScene().CreateGameObject(name, nullptr, false);
        return object.AddComponent<Message>();
    }
    GameObject& Part(const char* name) { return engine.ProjectScene().CreateGameObject(name); }

    // Sets the seven part pointers and leaves the times at their declared defaults, so the
    // "nothing" row also proves that those defaults are accepted.
    TutorBigMessage::Settings BigSettings() {
        TutorBigMessage::Settings settings;
        settings.Girl = &Part("Girl").AddComponent<RectTransform>();
        settings.Message = &Part("Message").AddComponent<RectTransform>();
        settings.Text = &Part("Text").AddComponent<Text>();
        settings.TapText = &Part("TapText").AddComponent<Text>();
        settings.TextCanvasGroup = &Part("TextBlock").AddComponent<CanvasGroup>();
        settings.TextEffect = &Part("Flash").AddComponent<Image>();
        settings.Close = &Part("Close").AddComponent<Button>();
        return settings;
    }
    // Four parts here, again with default times. A part that Configure newly insists on must be
    // added here too, or the "nothing" row fails and the rows for times report the missing part
    // instead.
    TutorMessage::Settings SmallSettings() {
        TutorMessage::Settings settings;
        settings.Message = &Part("Message").AddComponent<RectTransform>();
        settings.Text = &Part("Text").AddComponent<Text>();
        settings.CanvasGroup = &Part("Panel").AddComponent<CanvasGroup>();
        settings.TextEffect = &Part("Flash").AddComponent<Image>();
        return settings;
    }

    // The caller has to name Message, since no argument carries its type. A failed expectation
    // does not end the loop, so one run can show several broken rows.
    template <class Message, class Settings>
    void Check(const char* name, const Settings& good, const std::vector<SettingsCase<Settings>>& cases) {
        for (const SettingsCase<Settings>& c : cases) {
            SCOPED_TRACE(c.Spoils);
            // Only the struct is copied: the part pointers in it lead to the same objects for each
            // row.
            Settings settings = good;
            c.Spoil(settings);
            // A new object per row, so a component already configured by one row cannot affect the
            // next.
            Message& message = Unwoken<Message>(name);
            if (c.Error.empty()) {
                EXPECT_NO_THROW(message.Configure(settings));
                continue;
            }
            try {
                message.Configure(settings);
                ADD_FAILURE() << "the settings were taken";
            } catch (const std::invalid_argument& e) {
                // Error is a std::string, so the characters are compared and not the pointers. An
                // exception of another type is not caught here: it leaves the loop and fails the
                // test.
                EXPECT_EQ(e.what(), c.Error);
            }
        }
    }

    // GoogleTest builds a new fixture for each test, so the two tables do not share an engine or a
    // scene.
    Engine engine;
};

// NaN fails every ordered comparison, so a plain "value < 0" check would let it through, and
// positive infinity as well. Both need rows of their own.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

TEST_F(TutorMessageSettingsTest, TheBigMessageNamesAMissingPartOrABadTime) {
    using S = TutorBigMessage::Settings;
    const std::string where = "TutorBigMessage::Configure: ";
    // A time's error is put together as where + field + seconds + value: DelayShow at -0.5 gives
    // "TutorBigMessage::Configure: DelayShow must be a finite number of seconds >= 0, got -0.5".
    const std::string seconds = " must be a finite number of seconds >= 0, got ";
    Check<TutorBigMessage, S>(
        "BigMessage", BigSettings(),
        {
            {"nothing", [](S&) {}, ""},
            {"times of zero",
             [](S& s) {
                 // Zero is the lowest value allowed. All seven times are set at once, so a check
                 // written as "> 0" for just one of them fails this row.
                 s.DelayShow = s.GirlChangePosTime = s.DelayShowMessage = s.ShowMessageTime = s.TextFadeTime =
                     s.TapTextDelayTime = s.AutoCloseTime = 0.0f;
             },
             ""},
            {"presenter", [](S& s) { s.Girl = nullptr; }, where + "Girl is needed"},
            {"panel", [](S& s) { s.Message = nullptr; }, where + "Message is needed"},
            {"text", [](S& s) { s.Text = nullptr; }, where + "Text is needed"},
            {"tap text", [](S& s) { s.TapText = nullptr; }, where + "TapText is needed"},
            {"text block", [](S& s) { s.TextCanvasGroup = nullptr; }, where + "TextCanvasGroup is needed"},
            {"flash", [](S& s) { s.TextEffect = nullptr; }, where + "TextEffect is needed"},
            {"close", [](S& s) { s.Close = nullptr; }, where + "Close is needed"},
            {"delay", [](S& s) { s.DelayShow = -0.5f; }, where + "DelayShow" + seconds + "-0.5"},
            {"presenter move", [](S& s) { s.GirlChangePosTime = NaN; },
             where + "GirlChangePosTime" + seconds + "nan"},
            {"panel delay", [](S& s) { s.DelayShowMessage = -1.0f; },
             where + "DelayShowMessage" + seconds + "-1"},
            {"panel swell", [](S& s) { s.ShowMessageTime = Infinity; },
             where + "ShowMessageTime" + seconds + "inf"},
            {"text fade", [](S& s) { s.TextFadeTime = -2.0f; }, where + "TextFadeTime" + seconds + "-2"},
            {"hint delay", [](S& s) { s.TapTextDelayTime = -3.0f; },
             where + "TapTextDelayTime" + seconds + "-3"},
            {"auto close", [](S& s) { s.AutoCloseTime = -Infinity; },
             where + "AutoCloseTime" + seconds + "-inf"},
            // Parts are checked before times.
            {"both",
             [](S& s) {
                 // Close is the last part in this table and DelayShow the first time, so a time
                 // checked between the parts would show up here as an error about DelayShow.
                 s.Close = nullptr;
                 s.DelayShow = -1.0f;
             },
             where + "Close is needed"},
        });
}

TEST_F(TutorMessageSettingsTest, TheSmallMessageNamesAMissingPartOrABadTime) {
    using S = TutorMessage::Settings;
    const std::string where = "TutorMessage::Configure: ";
    const std::string seconds = " must be a finite number of seconds >= 0, got ";
    Check<TutorMessage, S>(
        "Message", SmallSettings(),
        {
            {"nothing", [](S&) {}, ""},
            {"panel", [](S& s) { s.Message = nullptr; }, where + "Message is needed"},
            {"text", [](S& s) { s.Text = nullptr; }, where + "Text is needed"},
            {"canvas group", [](S& s) { s.CanvasGroup = nullptr; }, where + "CanvasGroup is needed"},
            {"flash", [](S& s) { s.TextEffect = nullptr; }, where + "TextEffect is needed"},
            {"delay", [](S& s) { s.DelayShow = -0.5f; }, where + "DelayShow" + seconds + "-0.5"},
            {"fade", [](S& s) { s.FadeTime = NaN; }, where + "FadeTime" + seconds + "nan"},
            {"slide delay", [](S& s) { s.DelayShowMessage = -1.0f; },
             where + "DelayShowMessage" + seconds + "-1"},
            {"slide", [](S& s) { s.MessageChangePosTime = Infinity; },
             where + "MessageChangePosTime" + seconds + "inf"},
            {"text fade", [](S& s) { s.TextFadeTime = -2.0f; }, where + "TextFadeTime" + seconds + "-2"},
        });
}

} // namespace
