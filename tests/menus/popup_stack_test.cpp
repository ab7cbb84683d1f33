// The popup service's stack and back key, the camera lock events, popups whose template is missing, and the
// loading blocker: popups made from registered templates in the running project.
#include "tests/progression/project_fixture.h"

#include "core/loading_image.h"
#include "menus/popup.h"
#include "menus/popup_events.h"
#include "menus/popup_setups.h"

#include "platform/engine/hash.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"

namespace {

// A popup that closes itself, with the flags a test chooses.
class TestPopup : public Popup, public PopupSetup::WithAmount {
public:
    // Keeps the amount handed to the show call, so a test can see that ShowPushReward(70) reached
    // this popup.
    void Set(int amount) override { Amount = amount; }
    // Counts before destroying, since the popup is not to be touched once DestroyPopup has run.
    void Close() override {
        ++Closes;
        DestroyPopup();
    }
    int Amount = 0;
    int Closes = 0;
};

// Starts a project with real key input and records what the popups announce: who opened, who
// closed, how often the back key fell through to the screen, and which errors were logged. Tests
// compare these records with the service's own list of active popups.
class PopupStackTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        MakeCampaign(1);
        StartProject();
        Input::Install(engine);
        EventManager::Attach<PopupShowEvent>(this, &PopupStackTest::OnShow);
        EventManager::Attach<PopupCloseEvent>(this, &PopupStackTest::OnClose);
        EventManager::Attach<ShowDefaultPopupEvent>(this, &PopupStackTest::OnDefault);
        Log::SetListener([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) {
                errors.emplace_back(line);
            }
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it goes first: a line logged during the base
        // tear-down or later would otherwise be added to a list that is about to die or already
        // gone.
        Log::SetListener(nullptr);
        ProjectFixture::TearDown();
    }
    // Makes a kind showable. The builder runs later, when a popup of that kind is created, so it
    // holds copies of the two flags rather than references to arguments that are gone by then.
    void Register(std::string_view kind, bool closeByBack, bool lockCamera) {
        popups->SetTemplate(kind, Template{std::string(kind), HashCode(std::string(kind)),
                                           [closeByBack, lockCamera](GameObject& root) {
                                               Popup::PopupSettings settings;
                                               settings.IsCloseByBackBtn = closeByBack;
                                               settings.IsLockCamera = lockCamera;
                                               root.AddComponent<TestPopup>().ConfigurePopup(settings);
                                           }});
    }
    // Null when no popup of the kind is open, which is how the tests see that one has closed.
    TestPopup* Last(std::string_view kind) const { return dynamic_cast<TestPopup*>(popups->LastPopup(kind)); }
    // Gives the press and the release a frame each, so that two calls in a row count as two
    // separate presses.
    void PressEscape() {
        Input::Feed(InputEvent::KeyDown(KeyCode::Escape));
        engine.Step();
        Input::Feed(InputEvent::KeyUp(KeyCode::Escape));
        engine.Step();
    }
    void OnShow(const PopupShowEvent& e) { shown.push_back(e.GetPopup()); }
    void OnClose(const PopupCloseEvent& e) { closed.push_back(e.GetPopup()); }
    void OnDefault(const ShowDefaultPopupEvent&) { ++defaults; }

    std::vector<const Popup*> shown;
    std::vector<const Popup*> closed;
    std::vector<std::string> errors;
    int defaults = 0;
};

TEST_F(PopupStackTest, TheBackKeyClosesOnlyTheTopPopup) {
    Register(PopupKind::PushRewardPopup, true, false);
    Register(PopupKind::ResetEnergyPopup, true, false);
    popups->ShowPushReward(70);
    popups->ShowResetEnergyPopup(true);
    TestPopup* lower = Last(PopupKind::PushRewardPopup);
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->Amount, 70) << "the set-up runs after creation";
    ASSERT_EQ(popups->ActivePopups().size(), 2u);

    PressEscape();
    EXPECT_EQ(Last(PopupKind::ResetEnergyPopup), nullptr);
    ASSERT_EQ(popups->ActivePopups().size(), 1u);
    // The popup opened first is the one left, so the press took the latest one and went no further
    // down.
    EXPECT_EQ(popups->ActivePopups().front(), lower);
    EXPECT_EQ(lower->Closes, 0);

    PressEscape();
    EXPECT_TRUE(popups->ActivePopups().empty());
    EXPECT_EQ(defaults, 0) << "each press closed a popup";
    PressEscape();
    EXPECT_EQ(defaults, 1) << "with nothing open, the screen answers the back key";
}

TEST_F(PopupStackTest, APopupThatRefusesTheBackKeySwallowsIt) {
    Register(PopupKind::PushRewardPopup, true, false);
    // The popup on top refuses the back key while the one beneath accepts it. The press must
    // neither reach the lower popup nor fall through to the screen, so both stay open and no
    // default event is raised.
    Register(PopupKind::ExitGamePopup, false, false);
    popups->ShowPushReward(1);
    popups->ShowExitGamePopup();
    PressEscape();
    EXPECT_EQ(popups->ActivePopups().size(), 2u);
    EXPECT_EQ(defaults, 0);
}

TEST_F(PopupStackTest, TheBackKeyIsIgnoredUnderTheBlocker) {
    GameObject& blocker = engine.ProjectScene().CreateGameObject("Blocker");
    LoadingImage& loading = blocker.AddComponent<LoadingImage>();
    GameObject& way = blocker.CreateChild("Button");
    loading.SetButton(way);
    // Only the loading blocker is supplied; the other three places are left null because this test
    // does not need them.
    popups->Configure({nullptr, nullptr, &loading, nullptr});

    popups->ShowLoading();
    EXPECT_TRUE(loading.IsShow());
    EXPECT_FALSE(way.ActiveSelf()) << "the testers' way out shows only in developer mode";
    // No popup is open, so the same press would raise the default event if the blocker were down.
    // It does so once CloseLoading has run, which takes the count from 0 to 1.
    PressEscape();
    EXPECT_EQ(defaults, 0);

    popups->CloseLoading();
    EXPECT_FALSE(loading.IsShow());
    PressEscape();
    EXPECT_EQ(defaults, 1);

    // Test mode is switched on before the blocker is shown again, and this time its button is
    // active.
    popups->SetTestMode(true);
    popups->ShowLoading();
    EXPECT_TRUE(way.ActiveSelf());
}

TEST_F(PopupStackTest, ACameraLockingPopupAnnouncesItsOpeningAndClosingOnce) {
    Register(PopupKind::PushRewardPopup, true, true);
    // The second popup does not lock the camera, so neither its opening nor its closing may appear
    // in the records.
    Register(PopupKind::ExitGamePopup, true, false);
    popups->ShowPushReward(1);
    popups->ShowExitGamePopup();
    Popup* locking = popups->LastPopup(PopupKind::PushRewardPopup);
    ASSERT_EQ(shown, std::vector<const Popup*>{locking}) << "only the popup that holds the camera tells it";

    popups->ClosePushReward();
    popups->CloseExitGamePopup();
    // A frame passes so that the closings are complete before the record is compared.
    engine.Step();
    EXPECT_EQ(closed, std::vector<const Popup*>{locking});
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(PopupStackTest, ShowingAPopupWithoutATemplateOpensNothingAndSaysWhich) {
    // No kind is registered in this test, so the request finds no template and leaves exactly one
    // error that names the kind.
    popups->ShowResetEnergyPopup(false);
    EXPECT_TRUE(popups->ActivePopups().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ResetEnergyPopup"), std::string::npos) << errors[0];

    // Closing what is not open is no fault.
    popups->CloseGameMenu();
    popups->CloseLoseMenu();
    popups->CloseResetEnergyPopup();
    popups->CloseTutorialBigMessage();
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(PopupStackTest, APopupThatCannotTakeItsSetUpIsClosedAgain) {
    // TestPopup accepts only an amount, which is not what the game menu is set up with. The popup
    // is therefore created, fails to take its set-up and is closed again with one error, instead
    // of staying open half prepared.
    Register(PopupKind::GameMenu, true, false);
    popups->ShowGameMenu(nullptr, nullptr);
    engine.Step();
    EXPECT_TRUE(popups->ActivePopups().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("GameMenu"), std::string::npos) << errors[0];
}

} // namespace
