// The campaign run: one game from an empty save, driven only through taps and key presses, with the idle
// checks played afterwards in games of their own.
#include "autoplay/campaign_runner.h"

#include "autoplay/battle_sim.h"
#include "autoplay/campaign_clock.h"
#include "autoplay/end_menu_taps.h"
#include "autoplay/lab_shopper.h"
#include "autoplay/main_menu_taps.h"
#include "autoplay/scratch_folder.h"
#include "autoplay/tutorial_walker.h"
#include "battle/battle_manager.h"
#include "battle/enemy_level_database_settings.h"
#include "battle_ui/star_stat.h"
#include "core/content_pack.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "menus/levels/battle_sub_menu.h"
#include "menus/levels/level_button.h"
#include "menus/main_menu/main_menu_manager.h"
#include "menus/popup_manager.h"
#include "progression/game_database.h"
#include "progression/lab_updates_manager.h"
#include "progression/player_manager.h"
#include "progression/update_data.h"
#include "progression/updates_database_settings.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/image.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace {

// Game time the tutorial's two battles and the menu between them may take.
constexpr int TutorialMaxFrames = 60 * 60 * 30;
// A player without energy looks again after this long.
constexpr std::int64_t EnergyLookMilliseconds = 60 * 1000;

const Container& CampaignProject() {
    return ProjectContext::EnsureStarted();
}

PlayerManager& CampaignPlayer() {
    return CampaignProject().Resolve<PlayerManager>();
}

// A stored score above zero stands for a win, the same test ReadWin uses, so the two must change
// together.
bool WonBefore(const EnemyLevelDatabaseSettings& level) {
    return CampaignPlayer().LoadLevel(level.HashCode).Scores > 0;
}

// The battle level whose scene is up, or none.
const EnemyLevelDatabaseSettings* BattleUp(Engine& engine) {
    // A chosen level is not enough: the active scene must also carry that level's scene name,
    // otherwise the result is none. WalkTutorial compares the returned pointers to notice a battle
    // starting or ending.
    const EnemyLevelDatabaseSettings* level = CampaignProject().Resolve<SceneSwitchManager>().Level();
    const Scene* scene = engine.ActiveScene();
    return level && scene && scene->Name() == level->Scene ? level : nullptr;
}

// The one campaign game and what the run has seen of it.
class Campaign {
public:
    Campaign(const CampaignOptions& options, const std::filesystem::path& data,
             const std::filesystem::path& snapshots, CampaignClock& clock)
        : _options(options), _snapshots(snapshots), _clock(clock),
          _runtime(GameRuntime::Options{data, options.ContentFolder, options.Seed}),
          _menu(_runtime.GetEngine()), _shopper(_runtime.Content()) {
        // Can only happen once the runtime has been built, since the clock reads its time from
        // that runtime's engine.
        _clock.Follow(&_runtime.GetEngine());
    }
    // The body runs before the members are destroyed, so the clock takes its last reading from the
    // engine and lets go of it while the engine still exists.
    ~Campaign() { _clock.Follow(nullptr); }
    Campaign(const Campaign&) = delete;
    Campaign& operator=(const Campaign&) = delete;

    void Play(CampaignReport& report);

private:
    Engine& GetEngine() { return _runtime.GetEngine(); }
    void Progress(const std::string& line) const {
        // Calling an empty std::function throws, so a run without a listener has to skip the call.
        if (_options.Progress) {
            _options.Progress(line);
        }
    }
    CampaignLevel& Row(CampaignReport& report, const EnemyLevelDatabaseSettings& level);
    // The upgrades bought since the last call, by id in buying order.
    std::vector<std::string> NewlyBought();
    void Snapshot(const EnemyLevelDatabaseSettings& level);
    void WalkTutorial(CampaignReport& report);
    void PlayLevel(CampaignReport& report, const EnemyLevelDatabaseSettings& level);
    void WaitForEnergy(CampaignLevel& row);
    void ReadWin(CampaignLevel& row, const EnemyLevelDatabaseSettings& level);

    const CampaignOptions& _options;
    std::filesystem::path _snapshots;
    CampaignClock& _clock;
    // Must stay declared above the menu and the shopper: members are built in this order, and
    // those two are given the runtime's engine and content.
    GameRuntime _runtime;
    MainMenuTaps _menu;
    LabShopper _shopper;
    std::size_t _boughtSeen = 0;
};

// Finds the level's row by name or appends a new one. The reference points into the report's
// vector, so appending a row for another level may invalidate it; fetch it again after that.
CampaignLevel& Campaign::Row(CampaignReport& report, const EnemyLevelDatabaseSettings& level) {
    for (CampaignLevel& row : report.Levels) {
        if (row.Level == level.Name) {
            return row;
        }
    }
    CampaignLevel& row = report.Levels.emplace_back();
    row.Level = level.Name;
    return row;
}

// Remembers how much of the bought list has been reported and returns the rest. With 2 seen and 5
// in the list, it returns entries 2, 3 and 4 and then remembers 5. This relies on purchases being
// added at the end and none being removed.
std::vector<std::string> Campaign::NewlyBought() {
    const std::vector<int>& bought = CampaignProject().Resolve<LabUpdatesManager>().LabUpdatesBuyed();
    std::vector<std::string> ids;
    for (std::size_t i = _boughtSeen; i < bought.size(); ++i) {
        const UpdateData* update = _runtime.Content().Updates.GetUpdate(bought[i]);
        // A purchase the content does not know is still reported, by its number.
        ids.push_back(update ? update->Setting.Id : std::to_string(bought[i]));
    }
    _boughtSeen = bought.size();
    return ids;
}

// The save as it is now, kept for the idle bot's try at the level.
void Campaign::Snapshot(const EnemyLevelDatabaseSettings& level) {
    const std::filesystem::path folder = _snapshots / level.Name;
    std::filesystem::create_directories(folder);
    const std::vector<std::uint8_t> bytes = Saver::GetRawBytes();
    std::ofstream out(folder / Saver::LOCAL_SAVE_NAME, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings a failed write to light before the stream's destructor would swallow
    // it. A file that could not be opened ends up here too, because the stream stays in its failed
    // state.
    if (!out.flush()) {
        throw std::runtime_error("campaign: cannot write the save kept for " + level.Name + " in " +
                                 folder.string());
    }
}

// The stars as the level list draws them, read from the star row's fills, and the stored result.
void Campaign::ReadWin(CampaignLevel& row, const EnemyLevelDatabaseSettings& level) {
    const LevelStatsData stats = CampaignPlayer().LoadLevel(level.HashCode);
    // The win is taken from the stored result, not from the battle's report, so the row shows what
    // the game actually kept.
    row.Won = stats.Scores > 0;
    row.Scores = stats.Scores;
    if (const Refusal refused = _menu.OpenLevels()) {
        throw std::runtime_error("campaign: after " + level.Name + ": " + *refused);
    }
    const Container& scene = *SceneContext::ForScene(*GetEngine().ActiveScene());
    for (const LevelButton* button : scene.Resolve<MainMenuManager>().BattleSubMenu()->Levels()) {
        if (button->Stats().HashCode != level.HashCode) {
            continue;
        }
        if (const auto* stars = button->GetGameObject().GetComponentInChildren<StarStat>()) {
            std::vector<Image*> images;
            stars->GetGameObject().GetComponentsInChildren<Image>(images);
            // Fills of 1, 1 and 0.499 sum to 2.499; doubled that is 4.998, which rounds to 5 and
            // halves to 2.5 stars.
            float filled = 0.0f;
            for (const Image* image : images) {
                if (image->GetGameObject().Name() == "Fill") {
                    filled += std::clamp(image->FillAmount(), 0.0f, 1.0f);
                }
            }
            // The row draws whole and half stars; the fills' sum carries the float steps of their tween.
            row.Stars = std::round(filled * 2.0f) / 2.0f;
        }
    }
}

// Follows the tutorial press by press and notices battles by comparing the one now up with the one
// seen on the pass before. Results are read after the walk, because ReadWin opens the level list
// and would get in the way of the tutorial's own steps.
void Campaign::WalkTutorial(CampaignReport& report) {
    TutorialWalker walker;
    const TutorialManager& tutorial = TutorialWalker::Tutorial();
    const PopupManager& popups = CampaignProject().Resolve<PopupManager>();
    const EnemyLevelDatabaseSettings* inBattle = nullptr;
    int moneyAtStart = 0;
    std::vector<const EnemyLevelDatabaseSettings*> played;
    // Completion alone does not end the walk; the main menu must be up as well, since the code
    // after the loop works from there.
    while (!(tutorial.IsComplite() && _menu.IsUp())) {
        if (walker.Frame() > TutorialMaxFrames) {
            const Scene* scene = GetEngine().ActiveScene();
            // Shows the last five presses, or all of them when there are fewer; the minimum keeps
            // the start iterator inside the list.
            throw std::runtime_error(fmt::format(
                "campaign: the tutorial did not finish in {} minutes of play: it stays at {} in {}; the last "
                "presses:\n{}",
                TutorialMaxFrames / 3600, TutorialStepName(tutorial.CurrentStep()),
                scene ? scene->Name() : std::string("no scene"),
                fmt::join(walker.Presses().end() - std::min<std::ptrdiff_t>(5, walker.Presses().size()),
                          walker.Presses().end(), "\n")));
        }
        const EnemyLevelDatabaseSettings* battle = BattleUp(GetEngine());
        // Nothing is spent during a battle: what the money rose by when it is left is what its win paid.
        if (inBattle && battle != inBattle) {
            Row(report, *inBattle).Paid = CampaignPlayer().Money() - moneyAtStart;
        }
        // Has to follow the payout above, because it overwrites the starting money. Entering with
        // 100 and leaving with 150 gives 50 paid, even if another battle is already up on the same
        // pass.
        if (battle && battle != inBattle) {
            moneyAtStart = CampaignPlayer().Money();
            // A battle entered again counts as another try but keeps its first snapshot, since the
            // idle bot must start from the save before the first try.
            if (std::find(played.begin(), played.end(), battle) == played.end()) {
                Snapshot(*battle);
                played.push_back(battle);
            }
            CampaignLevel& row = Row(report, *battle);
            row.Tutorial = true;
            ++row.Tries;
            for (std::string& id : NewlyBought()) {
                row.LabBought.push_back(std::move(id));
            }
        }
        inBattle = battle;
        if (battle && popups.LastPopup(PopupKind::LoseMenu)) {
            throw std::runtime_error("campaign: the tutorial's battle of " + battle->Name +
                                     " was lost with the tutorial's towers");
        }
        // The checks above run once between presses, so a battle has to be up at one of those
        // moments to be counted.
        walker.PressNext(GetEngine());
    }
    if (const Refusal refused = _menu.WaitUntilUp()) {
        throw std::runtime_error("campaign: after the tutorial: " + *refused);
    }
    for (const EnemyLevelDatabaseSettings* level : played) {
        CampaignLevel& row = Row(report, *level);
        ReadWin(row, *level);
        row.TryResults.emplace_back(row.Won ? "win" : "lose");
        Progress(fmt::format("{} (tutorial): {}", level->Name, row.TryResults.back()));
    }
}

// The menu's energy panel shows when the next unit comes; the player puts the game down until then.
void Campaign::WaitForEnergy(CampaignLevel& row) {
    const PlayerManager& player = CampaignPlayer();
    // One unit more than a full refill, computed in 64 bits. With a total of 5 and ten minutes a
    // unit the limit is 60 minutes, and the wait gives up at 61 if there is still no energy.
    const std::int64_t longest =
        std::int64_t{player.EnergyTotal() + 1} * _runtime.Content().Economy.TimeForOneEnergyMilliseconds();
    std::int64_t waited = 0;
    while (!player.HasEnergy()) {
        if (waited > longest) {
            throw std::runtime_error(
                fmt::format("campaign: no energy came back in {} minutes of waiting", waited / 60000));
        }
        _clock.Wait(EnergyLookMilliseconds);
        waited += EnergyLookMilliseconds;
        // Moving the clock runs no game code by itself; these frames let the game act on the new
        // time before energy is checked again.
        GetEngine().RunFrames(2);
    }
    // Added rather than assigned, because a level tried several times may wait before more than
    // one of them.
    row.WaitedSeconds += static_cast<double>(waited) / 1000.0;
}

// Repeats shopping, waiting and fighting until the stored result shows a win or the tries run out.
// Tries already in the row count: a level lost once in the tutorial would get 4 more of its 5, and
// would keep the snapshot taken there.
void Campaign::PlayLevel(CampaignReport& report, const EnemyLevelDatabaseSettings& level) {
    CampaignLevel& row = Row(report, level);
    while (!row.Won && row.Tries < CampaignRunner::MaxTries) {
        if (Refusal refused = _menu.ClosePopups()) {
            throw std::runtime_error("campaign: before " + level.Name + ": " + *refused);
        }
        _shopper.Shop(_menu);
        for (std::string& id : NewlyBought()) {
            row.LabBought.push_back(std::move(id));
        }
        WaitForEnergy(row);
        // Taken after shopping and waiting, so the idle bot gets the same upgrades and energy as
        // the first try, and before the level is started.
        if (row.Tries == 0) {
            Snapshot(level);
        }
        if (Refusal refused = _menu.PlayLevel(level)) {
            throw std::runtime_error("campaign: starting " + level.Name + ": " + *refused);
        }
        BattleSimOptions battle;
        battle.Bot = SimBot::Greedy;
        const BattleSimResult result = BattleSim::PlayEntered(_runtime, battle);
        ++row.Tries;
        if (!result.Finished) {
            throw std::runtime_error(fmt::format("campaign: the battle of {} did not end in {:.0f} minutes",
                                                 level.Name, result.SimulatedSeconds / 60.0));
        }
        // Lost battles are passed on too, and before the next round of shopping.
        _shopper.AddSpending(result.Report);
        const bool won = result.FinalState == BattleState::BattleWin;
        row.TryResults.push_back(won ? fmt::format("win with {} lives", result.Lives)
                                     : fmt::format("lose at wave {}/{}", result.WaveReached, result.Waves));
        Progress(fmt::format("{} try {}: {}", level.Name, row.Tries, row.TryResults.back()));
        if (const Refusal refused = LeaveThroughTheEndMenu(GetEngine())) {
            throw std::runtime_error("campaign: leaving " + level.Name + ": " + *refused);
        }
        // ReadWin and the next round both tap in the main menu, so it must be up before either
        // goes on.
        if (const Refusal refused = _menu.WaitUntilUp()) {
            throw std::runtime_error("campaign: after " + level.Name + ": " + *refused);
        }
        // The loop ends through the row's Won, which ReadWin sets from the save; this local value
        // alone does not stop it.
        if (won) {
            row.Paid = result.Paid;
            ReadWin(row, level);
        }
    }
}

void Campaign::Play(CampaignReport& report) {
    _runtime.Boot();
    Engine& engine = GetEngine();
    // Taps need a settled screen, so this waits until a scene other than the first is active and
    // no scene switch is under way.
    if (!engine.RunUntil(
            [&] {
                const Scene* scene = engine.ActiveScene();
                return scene && scene->Name() != SceneNames::FirstScene &&
                       !CampaignProject().Resolve<SceneSwitchManager>().IsSwitchProcess();
            },
            60 * 30)) {
        throw std::runtime_error("campaign: the game's start-up never handed over to a screen");
    }
    if (!TutorialWalker::Tutorial().IsComplite()) {
        WalkTutorial(report);
    }
    for (const EnemyLevelDatabaseSettings& level : _runtime.Content().Campaign.Levels) {
        // Levels won during the tutorial already have their rows and are not played again.
        if (WonBefore(level)) {
            continue;
        }
        PlayLevel(report, level);
        if (!Row(report, level).Won) {
            return; // the levels after it stay locked
        }
    }
}

// The idle bot at the level, from the save kept before its first try, with the tutorial counted as done so
// the waves are not held for pointers nobody follows.
bool IdleWins(const CampaignOptions& options, const std::filesystem::path& save, const std::string& level) {
    // Changes the snapshot itself, and closes it before the simulation is given the same folder as
    // its data folder.
    Saver::Open(save);
    Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
    Saver::Close();
    BattleSimOptions idle;
    idle.Level = level;
    idle.Seed = options.Seed;
    idle.DataFolder = save;
    idle.ContentFolder = options.ContentFolder;
    idle.Bot = SimBot::Idle;
    const BattleSimResult result = BattleSim::Run(idle);
    // A battle that does not finish counts as not won by the idle bot.
    return result.Finished && result.FinalState == BattleState::BattleWin;
}

} // namespace

// Works in two phases: the campaign game fills the rows and leaves a snapshot per level played,
// then the idle bot plays each row's level from its snapshot. Any exception on the way leaves
// without a report.
CampaignReport CampaignRunner::Run(const CampaignOptions& options) {
    CampaignReport report;
    report.MaxTries = MaxTries;
    // Counted from the content up front, so the report can tell a campaign that stopped early from
    // a complete one.
    report.LevelsInCampaign =
        static_cast<int>(ContentPack::Load(options.ContentFolder).Campaign.Levels.size());
    ScratchFolder data;
    // Declared outside the block below because the idle checks still read the snapshots after the
    // campaign game is gone.
    ScratchFolder snapshots;
    {
        // Must be declared before the campaign, which holds a reference to it. At the end of the
        // block the campaign is destroyed first and the clock second, which puts the system clocks
        // back before the idle checks begin.
        CampaignClock clock;
        Campaign campaign(options, data.Path(), snapshots.Path(), clock);
        campaign.Play(report);
    }
    for (CampaignLevel& row : report.Levels) {
        // The row's name is also the snapshot's folder name. Levels never reached have no row, and
        // so no idle check.
        row.IdleWins = IdleWins(options, snapshots.Path() / row.Level, row.Level);
        if (options.Progress) {
            options.Progress(fmt::format("{}: the idle bot {}", row.Level, *row.IdleWins ? "wins" : "loses"));
        }
    }
    return report;
}
