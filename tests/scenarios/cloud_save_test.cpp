// Two phones of one player: two data folders on one account folder, each game run in turn through the real
// start-up, the main menu's sign-in offer and the cloud popup's buttons pressed through the input path.
#include "autoplay/battle_sim.h"
#include "autoplay/input_driver.h"
#include "core/core_events.h"
#include "core/event_manager.h"
#include "core/loading_image.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "menus/main_menu/main_menu_manager.h"
#include "menus/popup.h"
#include "menus/popup_manager.h"
#include "progression/player_manager.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "scenes/service_popup_templates.h"
#include "services/analytics_manager.h"
#include "services/google_play_manager.h"
#include "tests/support/captured_log.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_dir.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/services/game_service.h"
#include "platform/services/localization.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>

namespace {

// Plays one player's two phones in turn, with one game alive at a time and a fake clock moved by
// hand between uploads. A test prepares a phone's save, starts the game on it, lets the services
// answer, then reads the popup, the popup manager's log and the save. The account folder is what
// carries progress from one phone to the other. Saver, EventManager and the local game service are
// static, so tests restore what they change there. This counter is global too, because the handler
// below is a plain function.
int signInAnswers = 0;
void CountSignInAnswer(const SocialLoginEvent&) {
    ++signInAnswers;
}

// The runtime is the last member and so is destroyed first, before the clock and the folders it
// works on.
class CloudSaveTest : public testing::Test {
protected:
    // An account is ready by default, so a start-up sign-in succeeds; tests of a missing or
    // cancelled sign-in change the file before Start.
    void SetUp() override {
        EventManager::Clear();
        WriteAccount({{"nickname", "Ann"}});
    }
    // The game goes first, then any handlers still attached are dropped so that they cannot reach
    // the next test.
    void TearDown() override {
        runtime.reset();
        EventManager::Clear();
    }

    // Opening the stream truncates the file, so the given JSON replaces the whole account and must
    // name every field the test wants.
    void WriteAccount(const nlohmann::json& account) const {
        std::ofstream(accountFolder.Path() / LocalGameService::AccountFileName) << account.dump();
    }

    // A player past the tutorial who has never been asked to sign in.
    static void NewPhone(const TempDir& data) {
        // The store is opened just for this write and closed again, because Saver is static and
        // the game opens the same folder itself. Leaving the nickname key unset is what marks a
        // player who was never asked.
        Saver::Open(data.Path());
        Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
        Saver::Close();
    }

    // Starts the game on the phone and waits until the main menu is up, the sign-in and the cloud comparison
    // have run, and every popup has opened.
    void Start(const TempDir& data) {
        // Assigning the new runtime alone would build it while the old one still lived, and both
        // would use the same static Saver and project context.
        runtime.reset();
        runtime = std::make_unique<GameRuntime>(
            GameRuntime::Options{data.Path(), TD_CONTENT_DIR, 3, {}, false, accountFolder.Path()});
        runtime->Boot();
        Engine& engine = runtime->GetEngine();
        // The test log is on from the moment the services are up, before the game service's first answer.
        ASSERT_TRUE(engine.RunUntil([] { return ProjectContext::IsStarted(); }, 60 * 5));
        // Test mode makes the popup manager keep the log text that Logged searches.
        Popups().SetTestMode(true);
        ASSERT_TRUE(engine.RunUntil([&] { return InMainMenu(); }, 60 * 20));
        Settle();
    }

    // The scene's name is not enough, since the switch may still be under way when the scene is
    // already active. The order matters: a missing scene or another name ends the check before any
    // service is resolved.
    bool InMainMenu() const {
        const Engine& engine = runtime->GetEngine();
        return engine.ActiveScene() && engine.ActiveScene()->Name() == SceneNames::MainMenu &&
               !ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>().IsSwitchProcess();
    }

    // Service answers and popups take several frames, so tests call this after an action and
    // before looking at its result.
    void Settle() const { runtime->GetEngine().RunFrames(90); }

    // Services are resolved at each call, so no test holds a reference from a game that Start has
    // since replaced.
    static PopupManager& Popups() { return ProjectContext::EnsureStarted().Resolve<PopupManager>(); }
    static GooglePlayManager& GooglePlay() {
        return ProjectContext::EnsureStarted().Resolve<GooglePlayManager>();
    }
    static PlayerManager& Player() { return ProjectContext::EnsureStarted().Resolve<PlayerManager>(); }
    // Null means that no cloud copy is on offer.
    static Popup* CloudPopup() { return Popups().LastPopup(PopupKind::CloudSaveLoadPopup); }

    // Throws with the popup's kind and the path when either is missing, so a wrong path fails by
    // name and the returned reference is valid.
    static GameObject& Part(const std::string& path, std::string_view kind = PopupKind::CloudSaveLoadPopup) {
        Popup* popup = Popups().LastPopup(kind);
        if (!popup) {
            throw std::runtime_error(std::string(kind) + " is not open");
        }
        Transform* found = popup->GetTransform().Find(path);
        if (!found) {
            throw std::runtime_error(std::string(kind) + " has no " + path);
        }
        return found->GetGameObject();
    }
    static std::string PartText(const std::string& path) {
        return Part(path).GetComponent<Text>()->GetText();
    }

    void Press(const std::string& path, std::string_view kind = PopupKind::CloudSaveLoadPopup) const {
        InputDriver(runtime->GetEngine()).Tap(Part(path, kind));
    }

    // Paths start at the main menu manager's own transform, which is resolved from the active
    // scene, so the main menu must be up.
    void PressInMenu(const std::string& path) const {
        const Scene& scene = *runtime->GetEngine().ActiveScene();
        Transform* found =
            SceneContext::ForScene(scene)->Resolve<MainMenuManager>().GetTransform().Find(path);
        if (!found) {
            throw std::runtime_error("the main menu has no " + path);
        }
        InputDriver(runtime->GetEngine()).Tap(found->GetGameObject());
    }

    // Log entries end with a blank line, and matching it ties the text to the end of its entry:
    // "GPGS SaveGame" does not match a longer entry that merely begins that way.
    bool Logged(const std::string& line) const {
        return Popups().LogText().find(line + "\n\n") != std::string::npos;
    }

    // A won battle paid out on this phone: money and a player level, uploaded at once.
    void WinOnThisPhone(int money) {
        // The wait lets the upload finish before the test moves the clock or starts another phone.
        Player().OnBattleWin(money, true);
        Settle();
    }

    // Reads the file on disk rather than the open store, so it shows what the next start would
    // find.
    static std::vector<std::uint8_t> StoreFile(const TempDir& data) {
        return ReadFileBytes(data.Path() / Saver::LOCAL_SAVE_NAME);
    }

    TempDir phoneA;
    TempDir phoneB;
    TempDir accountFolder;
    FakeClock clock;
    std::unique_ptr<GameRuntime> runtime;
};

TEST_F(CloudSaveTest, ProgressMadeOnOnePhoneIsLoadedOnTheOtherThroughThePopupsOk) {
    NewPhone(phoneA);
    Start(phoneA);
    // The offer after the tutorial signed the player in; the account had no copy yet.
    EXPECT_TRUE(GooglePlay().IsAuthenticated());
    EXPECT_EQ(Saver::Load<std::string>(Saver::GPGS_NICKNAME), "Ann");
    EXPECT_EQ(CloudPopup(), nullptr);
    WinOnThisPhone(700);
    // Level and money are read back from the player, so the test does not depend on how a win is
    // paid out.
    const int level = Player().Level();
    const int money = Player().Money();
    // An exact match is possible because the fake clock stands still until Advance is called.
    EXPECT_EQ(Saver::Load<DateTime>(Saver::CLOUD_LAST_SAVED_TIMESTAMP), clock.LocalNow());

    clock.Advance(60'000);
    NewPhone(phoneB);
    Start(phoneB);
    ASSERT_NE(CloudPopup(), nullptr) << Popups().LogText();
    // The phones must differ before the load, or the equal values checked after it would prove
    // nothing.
    EXPECT_NE(Player().Level(), level);
    EXPECT_EQ(PartText("SafeArea/Content/Level/Value"), std::to_string(level));
    EXPECT_EQ(PartText("SafeArea/Content/Money/Value"), std::to_string(money));
    // Noted before the press: afterwards the player holds phone A's values, while the analytics
    // event must report these as the current ones.
    const int moneyBefore = Player().Money();
    const int levelBefore = Player().Level();
    Press("SafeArea/Content/Ok");

    // The game starts again at its first scene with the copy as its save.
    Engine& engine = runtime->GetEngine();
    // The main menu is still the active scene right after the press, so waiting for it directly
    // would succeed at once. The first scene has to be seen before the menu counts as reloaded.
    ASSERT_TRUE(engine.RunUntil([&] { return engine.ActiveScene()->Name() == SceneNames::FirstScene; }, 600));
    ASSERT_TRUE(engine.RunUntil([&] { return InMainMenu(); }, 60 * 20));
    Settle();
    EXPECT_EQ(Player().Level(), level);
    EXPECT_EQ(Player().Money(), money);
    // The value is checked in the store as well as in the running game, so the copy really has
    // become the save.
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), money);
    EXPECT_EQ(CloudPopup(), nullptr) << "the copy now on this phone is not offered again";

    std::ifstream analytics(phoneB.Path() / AnalyticsManager::FileName);
    std::vector<nlohmann::ordered_json> answers;
    // The file holds one JSON object per line. The ordered type keeps the properties as written,
    // so the comparison below covers their order too.
    for (std::string line; std::getline(analytics, line);) {
        nlohmann::ordered_json event = nlohmann::ordered_json::parse(line);
        if (event["Event"] == "CloudSaveLoad") {
            answers.push_back(event["Properties"]);
        }
    }
    // One press must give exactly one event, and the check has to stop the test here because
    // answers[0] is read next.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (nlohmann::ordered_json{{"IsLoad", true},
                                                  {"LevelCurrent", levelBefore},
                                                  {"MoneyCurrent", moneyBefore},
                                                  {"LevelCloud", level},
                                                  {"MoneyCloud", money}}));

    // The load was uploaded again from this phone, so phone A is offered it back as somebody else's copy.
    clock.Advance(60'000);
    Start(phoneA);
    EXPECT_NE(CloudPopup(), nullptr) << Popups().LogText();
}

TEST_F(CloudSaveTest, ThePhoneThatUploadedLastIsOfferedNothing) {
    NewPhone(phoneA);
    Start(phoneA);
    WinOnThisPhone(300);
    clock.Advance(2'000);
    Start(phoneA);
    EXPECT_TRUE(GooglePlay().IsAuthenticated()) << "a player signed in last time is signed in at start";
    // The log line shows that the comparison ran and found nothing to load; a missing popup alone
    // could also mean that it never ran.
    EXPECT_TRUE(Logged("GPGS LoadGame not need CloudSave")) << Popups().LogText();
    EXPECT_EQ(CloudPopup(), nullptr);
}

TEST_F(CloudSaveTest, ADeclinedCopyIsOverwrittenByTheLocalProgressAndOfferedToTheOtherPhone) {
    NewPhone(phoneA);
    Start(phoneA);
    WinOnThisPhone(300);
    clock.Advance(60'000);
    NewPhone(phoneB);
    Start(phoneB);
    ASSERT_NE(CloudPopup(), nullptr);
    const std::vector<std::uint8_t> kept = StoreFile(phoneB);
    Press("SafeArea/Content/No");
    Settle();
    EXPECT_EQ(CloudPopup(), nullptr);
    EXPECT_TRUE(Logged("GPGS SaveGame"));
    // The upload after No stores its new time in the save, so the bytes may differ and only the
    // size is compared.
    EXPECT_EQ(StoreFile(phoneB).size(), kept.size());
    // Phone B's money is kept to recognise its upload later, when phone A is offered the copy.
    const int moneyB = Player().Money();

    clock.Advance(60'000);
    Start(phoneB);
    EXPECT_EQ(CloudPopup(), nullptr) << "the cloud holds this phone's own upload";
    clock.Advance(60'000);
    Start(phoneA);
    ASSERT_NE(CloudPopup(), nullptr) << "phone A's copy in the cloud was replaced by phone B's";
    EXPECT_EQ(PartText("SafeArea/Content/Money/Value"), std::to_string(moneyB));
}

TEST_F(CloudSaveTest, CancellingTheSignInIsRememberedAndTheNextStartNeitherSignsInNorAsks) {
    // Replaces the account from SetUp with one whose sign-in is answered as cancelled.
    WriteAccount({{"nickname", "Ann"}, {"signIn", "cancelled"}});
    NewPhone(phoneA);
    signInAnswers = 0;
    // Attached before Start, because the answer arrives during start-up.
    EventManager::Attach<SocialLoginEvent>(&CountSignInAnswer);
    Start(phoneA);
    EXPECT_EQ(signInAnswers, 1);
    EXPECT_TRUE(Logged("GPGS SignIn: Canceled"));
    // Loading the value alone would not show whether an answer was stored, so the key's presence
    // is checked separately.
    EXPECT_TRUE(Saver::KeyExists(Saver::GPGS_NICKNAME));
    EXPECT_EQ(Saver::Load<std::string>(Saver::GPGS_NICKNAME), "");
    Start(phoneA);
    // The counter runs on across both starts, so a 1 here means that the second start brought no
    // answer.
    EXPECT_EQ(signInAnswers, 1);
    EXPECT_EQ(Popups().LogText(), "");
    EventManager::Detach<SocialLoginEvent>(&CountSignInAnswer);
}

// The window's way: with no account yet, the service's own prompt asks, above the blocker of the buttons.
TEST_F(CloudSaveTest, WithoutAnAccountThePromptAsksAndItsSignInMakesTheAccount) {
    std::filesystem::remove(accountFolder.Path() / LocalGameService::AccountFileName);
    const Localization texts(std::filesystem::path(TD_CONTENT_DIR) / "localization", phoneA.Path());
    // The service is handed a raw pointer, so this object has to stay alive until the presenter is
    // taken off again at the end.
    const std::unique_ptr<LocalGameService::Presenter> presenter = ServicePopups::MakePresenter(texts);
    GameService::Local().SetPresenter(presenter.get());
    // The account does not exist yet, so this is the name it gets when the prompt's sign-in
    // creates it.
    GameService::Local().SetDefaultNickname("Bea");
    NewPhone(phoneA);
    Start(phoneA);
    ASSERT_NE(Popups().LastPopup(ServicePopups::SignInPrompt), nullptr) << "the offer after the tutorial";
    // Cancelling comes first, to show that it stores an answer but creates no account; the second
    // attempt then starts from the settings page.
    Press("SafeArea/Content/Cancel", ServicePopups::SignInPrompt);
    Settle();
    EXPECT_EQ(Saver::Load<std::string>(Saver::GPGS_NICKNAME), "");
    EXPECT_FALSE(std::filesystem::exists(accountFolder.Path() / LocalGameService::AccountFileName));

    // The sign-in button is on the settings page, so its tab has to be opened before the button
    // can be tapped.
    PressInMenu("SafeArea/TabBar/SettingsTab");
    Settle();
    PressInMenu("SafeArea/Pages/SettingsPage/Account/Social");
    Settle();
    ASSERT_NE(Popups().LastPopup(ServicePopups::SignInPrompt), nullptr);
    EXPECT_FALSE(Popups().LoadingImage()->IsShow()) << "the prompt is not hidden behind the blocker";
    Press("SafeArea/Content/SignIn", ServicePopups::SignInPrompt);
    Settle();
    EXPECT_TRUE(GooglePlay().IsAuthenticated());
    EXPECT_EQ(Saver::Load<std::string>(Saver::GPGS_NICKNAME), "Bea");
    EXPECT_TRUE(std::filesystem::exists(accountFolder.Path() / LocalGameService::AccountFileName));
    // The local service is static and outlives the test. The presenter must be detached before its
    // owner frees it, and the name must not reach the next test.
    GameService::Local().SetPresenter(nullptr);
    GameService::Local().SetDefaultNickname("Player");
}

TEST_F(CloudSaveTest, ASaveAskedForDuringALoadIsDroppedWithItsLine) {
    NewPhone(phoneA);
    Start(phoneA);
    GooglePlay().LoadData();
    // No frame runs between the two calls, so the load is still in progress and the save is
    // refused rather than queued.
    GooglePlay().SaveData();
    EXPECT_TRUE(Logged("GPGS SaveData error: IsProcess true"));
    Settle();
    // The refused save must not leave the busy flag set, or later loads and saves would be refused
    // as well.
    EXPECT_FALSE(GooglePlay().IsProcess());
}

TEST_F(CloudSaveTest, AnAchievementUnlockedTwiceIsKeptOnce) {
    NewPhone(phoneA);
    Start(phoneA);
    GooglePlay().UnlockAchievement("first_blood");
    // The second call comes before any frame has run, the third after the first has settled, so
    // both a pending and a recorded unlock are repeated.
    GooglePlay().UnlockAchievement("first_blood");
    Settle();
    GooglePlay().UnlockAchievement("first_blood");
    Settle();
    EXPECT_EQ(GameService::Local().UnlockedAchievements(), std::vector<std::string>{"first_blood"});
    // The service keeps the achievement's id, while the save keeps its hash, and each must hold it
    // once.
    EXPECT_EQ(Saver::LoadList<int>(Saver::ACHIEVEMENTS), std::vector<int>{HashCode("first_blood")});
}

TEST_F(CloudSaveTest, ACloudCopyTheStoreRefusesLeavesTheLocalSaveByteForByte) {
    NewPhone(phoneA);
    Start(phoneA);
    WinOnThisPhone(300);
    // Taken while phone A's store is open; each bad copy is made from these bytes, so it is wrong
    // in one respect only.
    const std::vector<std::uint8_t> good = Saver::GetRawBytes();
    const std::filesystem::path cloudFile =
        accountFolder.Path() / LocalGameService::SavedGamesFolderName / "Test_0.save";
    // Truncation can be done on the bytes before the upload. The other two cases upload a good
    // copy and damage the cloud file afterwards, so their payloads are the same.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> payloads = {
        {"truncated", std::vector<std::uint8_t>(good.begin(),
                                                good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"another schema", good}, // its schema version is changed in the cloud file below
        {"100 MB", good},
    };
    for (const auto& [name, payload] : payloads) {
        NewPhone(phoneB);
        Start(phoneB);
        ASSERT_NE(CloudPopup(), nullptr) << name << ": the good copy is offered first";
        // Closed without pressing No, since a declined copy is overwritten by this phone's own
        // upload.
        CloudPopup()->Close();
        Settle();
        // The copy in the cloud is replaced by the bad one, as another device (or a damaged upload) would.
        GameService::Local().CommitSavedGame({"Test_0", {}, true}, payload, nullptr);
        Settle();
        if (std::string(name) == "another schema") {
            std::fstream file(cloudFile, std::ios::in | std::ios::out | std::ios::binary);
            std::string header;
            std::getline(file, header);
            // The cloud file begins with one header line, and the database follows its newline.
            // Offsets inside the database therefore count from here, and the binary mode keeps
            // them exact.
            const std::streamoff start = file.tellg();
            // The database header's user_version (our schema version), big-endian at byte 60.
            file.seekp(start + 60);
            // Big-endian puts the low byte last, so these four bytes read as version 99.
            const char other[4] = {0, 0, 0, 99};
            file.write(other, 4);
        }
        if (std::string(name) == "100 MB") {
            // 100 shifted left by 20 is 104857600 bytes. The file grows with zeros after the good
            // data, so its beginning still reads like a proper copy.
            std::filesystem::resize_file(cloudFile, 100u << 20);
        }
        // With the oldest possible upload time, the cloud copy cannot pass for this phone's own
        // last upload, which would end the load before the copy is examined.
        Saver::Save(Saver::CLOUD_LAST_SAVED_TIMESTAMP, DateTime::MinValue());
        // Read after the timestamp is saved, so that write does not count as a change made by the
        // load.
        const std::vector<std::uint8_t> before = StoreFile(phoneB);
        // Capturing starts just before the load, so the single expected problem must come from it
        // and not from start-up.
        CapturedLog log;
        GooglePlay().LoadData();
        Settle();
        EXPECT_EQ(CloudPopup(), nullptr) << name << "\n" << Popups().LogText();
        EXPECT_EQ(StoreFile(phoneB), before) << name;
        EXPECT_EQ(log.Problems().size(), 1u) << name << ": one warning says why";
        for (const std::string& line : log.Problems()) {
            // A match at position 0 means that the line starts with the prefix, so the refusal is
            // logged as a warning and not as an error.
            EXPECT_EQ(line.rfind("warning ", 0), 0u) << line;
        }
        // The game holds phone B's store, so it has to end before the folder is deleted.
        runtime.reset();
        std::filesystem::remove_all(phoneB.Path());
        // The delete removed the folder itself, and the next round's NewPhone needs it to exist.
        std::filesystem::create_directories(phoneB.Path());
        // Phone A uploads its good copy again for the next case.
        Start(phoneA);
        GooglePlay().SaveData();
        Settle();
        // Time moves on so that phone B starts later than this upload in the next round.
        clock.Advance(60'000);
    }
}

TEST_F(CloudSaveTest, ASignedOutPlayerPlaysABattleAndTheMenusWithoutAnErrorLine) {
    std::filesystem::remove(accountFolder.Path() / LocalGameService::AccountFileName);
    NewPhone(phoneA);
    // One capture spans the start, the menu calls and the battle, so the empty list checked at the
    // end covers all three.
    CapturedLog log;
    Start(phoneA);
    EXPECT_FALSE(GooglePlay().IsAuthenticated());
    GooglePlay().ShowAchievementsUI();
    GooglePlay().ShowLeaderboardUI("level_01", 10);
    // These three calls need an account and there is none; each must come back without an error
    // line or a blocker left on screen.
    GooglePlay().Login();
    Settle();
    EXPECT_FALSE(Popups().LoadingImage()->IsShow());
    // The simulated battle uses the same data folder through the same static Saver, so the menu's
    // game has to end first.
    runtime.reset();

    BattleSimOptions options;
    options.Level = "level_01";
    options.Seed = 3;
    options.DataFolder = phoneA.Path();
    options.ContentFolder = TD_CONTENT_DIR;
    options.Bot = SimBot::Greedy;
    const BattleSimResult result = BattleSim::Run(options);
    EXPECT_TRUE(result.Finished);
    // Guards against a battle that finishes with nothing in it, which would make the empty log
    // meaningless.
    EXPECT_GT(result.EnemiesSpawned, 0);
    EXPECT_EQ(log.Problems(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(LocalGameService::DefaultFolder(phoneA.Path())))
        << "a signed-out player's game writes no account";
}

} // namespace
