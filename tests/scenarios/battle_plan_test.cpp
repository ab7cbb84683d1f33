// Battle plans played through the real scenes and input: builds, upgrades, downgrades and sales charge and
// refund what the tower catalogue says, each action's line in the trace carries the money after it, and an
// action the battle refuses is reported with its reason and skipped. Also the plan format's errors.
#include "autoplay/battle_sim.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "tests/support/temp_dir.h"

#include "platform/engine/hash.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

// One plan action as the trace reports it, with the money left after it whether it was done or
// skipped.
struct PlanLine {
    std::string Action;
    std::string Outcome; // "done" or "skipped, <reason>"
    int Money = 0;
};

// The trace's plan lines: "frame F t T plan <action>: <outcome>, money N".
std::vector<PlanLine> PlanLines(const std::string& trace) {
    // The groups are greedy, so a reason may hold commas of its own: "skipped, not enough money
    // (40 of 70), money 40" gives that whole reason and then 40. Trace lines that do not match are
    // passed over.
    static const std::regex line(R"(plan (.+): (done|skipped, .+), money (-?\d+))");
    std::vector<PlanLine> lines;
    std::istringstream in(trace);
    for (std::string text; std::getline(in, text);) {
        std::smatch match;
        if (std::regex_search(text, match, line)) {
            lines.push_back({match[1], match[2], std::stoi(match[3])});
        }
    }
    return lines;
}

class BattlePlanTest : public testing::Test {
protected:
    void SetUp() override {
        EventManager::Clear();
        // The test loads the content for itself, so expected prices come from the catalogue and
        // the tests follow a change of balance.
        content = std::make_unique<ContentPack>(ContentPack::Load(TD_CONTENT_DIR));
    }

    // Plays level_01 by the plan with the lab profile; the battle itself is cut short once the plan is done.
    std::vector<PlanLine> Play(const std::string& plan, const char* lab, BattleSimResult* result = nullptr) {
        BattleSimOptions options;
        options.Level = "level_01";
        options.Seed = 3;
        options.DataFolder = data.Path();
        options.ContentFolder = TD_CONTENT_DIR;
        options.Plan = BattlePlan::Parse(plan, "test plan");
        options.Lab = LabProfile::Parse(lab);
        options.MaxSimulatedSeconds = 2.0;
        std::ostringstream trace;
        const BattleSimResult played = BattleSim::Run(options, &trace);
        if (result) {
            *result = played;
        }
        return PlanLines(trace.str());
    }

    // The id must exist in the catalogue, since the lookup's result is dereferenced without a
    // check.
    const TowerParameters& Tower(const std::string& id) const {
        return *content->Towers.GetTower(HashCode(id));
    }
    // Play runs level_01, so this figure fits only while that level stands first in the campaign.
    int LevelMoney() const { return content->Campaign.Levels.front().Money; }

    std::unique_ptr<ContentPack> content;
    TempDir data;
};

TEST_F(BattlePlanTest, BuildUpgradeDowngradeAndSellShowTheCatalogueMoneyAfterEachAction) {
    const TowerParameters& first = Tower("machine_gun_1");
    const TowerParameters& second = Tower("machine_gun_2");
    const int start = LevelMoney();
    ASSERT_GE(start, first.Price + second.Price) << "the level's money must cover the plan";

    const std::vector<PlanLine> lines = Play(R"([
        {"wave": 1, "build": {"tile": 1, "tower": "machine_gun_1"}},
        {"wave": 1, "upgrade": {"tile": 1, "tower": "machine_gun_2"}},
        {"wave": 1, "downgrade": {"tile": 1}},
        {"wave": 1, "sell": {"tile": 1}}
    ])",
                                             "all");
    ASSERT_EQ(lines.size(), 4u);
    for (const PlanLine& line : lines) {
        EXPECT_EQ(line.Outcome, "done") << line.Action;
    }
    // Each balance builds on the one before. With 250 money and a price of 70 the build leaves
    // 180. The upgrade costs the second stage's full price, the downgrade refunds by the second
    // stage, and the sale refunds by the first, which is what stands on the tile by then.
    const int built = start - first.Price;
    const int upgraded = built - second.Price;
    const int downgraded = upgraded + content->Towers.DowngradePrice(second);
    const int sold = downgraded + content->Towers.SellPrice(first);
    EXPECT_EQ(lines[0].Money, built);
    EXPECT_EQ(lines[1].Money, upgraded);
    EXPECT_EQ(lines[2].Money, downgraded);
    EXPECT_EQ(lines[3].Money, sold);
    EXPECT_GT(content->Towers.DowngradePrice(second), 0);
    EXPECT_LT(sold, start) << "refunds are less than the prices paid";
}

TEST_F(BattlePlanTest, ActionsTheBattleRefusesAreReportedWithTheirReasonAndSkipped) {
    // Without the lab only the first machine gun can be built at the first level.
    const int price = Tower("machine_gun_1").Price;
    const int start = LevelMoney();
    // With 250 money and a price of 70 this is 3. Tile 1 takes one build, so of the three added
    // below, on tiles 2, 3 and 4, two succeed and the last is refused with 40 left.
    const int affordable = start / price;
    std::string plan = R"([
        {"wave": 1, "build": {"tile": 99, "tower": "machine_gun_1"}},
        {"wave": 1, "build": {"tile": 1, "tower": "machine_gun_1"}},
        {"wave": 1, "build": {"tile": 1, "tower": "machine_gun_1"}},
        {"wave": 1, "upgrade": {"tile": 1, "tower": "machine_gun_2"}},
        {"wave": 1, "downgrade": {"tile": 1}},
        {"wave": 1, "sell": {"tile": 2}},
        {"wave": 1, "callWave": true},
        {"wave": 1, "speed": 2})";
    for (int tile = 2; tile < 2 + affordable; ++tile) {
        plan +=
            R"(, {"wave": 1, "build": {"tile": )" + std::to_string(tile) + R"(, "tower": "machine_gun_1"}})";
    }
    plan += "]";
    BattleSimResult result;
    const std::vector<PlanLine> lines = Play(plan, "none", &result);
    ASSERT_EQ(lines.size(), 8u + static_cast<std::size_t>(affordable));

    EXPECT_EQ(lines[0].Outcome,
              fmt::format("skipped, the level has {} tiles", content->Campaign.Levels.front().Tiles.size()));
    EXPECT_EQ(lines[0].Money, start);
    // Keyed by the action's place in the plan. Entry 1 is absent because it is the build that
    // succeeds; entry 0 is checked above because it comes before that build, when the money is
    // still whole.
    const std::vector<std::pair<std::size_t, std::string>> refusals = {
        {2, "skipped, tile 1 holds machine_gun_1"},
        {3, "skipped, the menu does not offer machine_gun_2 (offers: machine_gun_1 (max))"},
        {4, "skipped, machine_gun_1 has no earlier stage"},
        {5, "skipped, tile 2 is empty"},
        {6, "skipped, the early-call button is not on screen"},
        {7, "skipped, the speed toggle is not on screen"},
    };
    for (const auto& [index, outcome] : refusals) {
        EXPECT_EQ(lines[index].Outcome, outcome) << lines[index].Action;
        EXPECT_EQ(lines[index].Money, start - price) << "a skipped action moves no money";
    }
    EXPECT_EQ(lines[1].Outcome, "done");
    // The tiles after the first: every build the money covers is done, the last one is refused for money.
    const PlanLine& last = lines.back();
    EXPECT_EQ(last.Outcome,
              fmt::format("skipped, not enough money ({} of {})", start - affordable * price, price));
    EXPECT_EQ(last.Money, start - affordable * price);
    // Seven of the eight fixed actions are refused, plus the final build. The done ones are the
    // build on tile 1 and all but the last of the added ones, which comes to the affordable count.
    EXPECT_EQ(result.PlanSkipped, 8);
    EXPECT_EQ(result.PlanDone, affordable);
}

TEST_F(BattlePlanTest, APlanNamingATowerTheCatalogueLacksIsRefusedBeforeTheBattle) {
    // The entry is well formed and only the tower's name is wrong, so this refusal is not about
    // the format.
    EXPECT_THROW(Play(R"([{"wave": 1, "build": {"tile": 0, "tower": "machine_gun_9"}}])", "none"),
                 std::invalid_argument);
}

// Holds bare pointers, so the text must outlive the tests: string literals do, and so does the
// static string behind DeepList.
struct BadPlan {
    const char* name;
    const char* json;
    const char* error; // a part of the message
};

// Gtest prints a parameter through this operator, so a failure shows the short name and not the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const BadPlan& plan) {
    return out << plan.name;
}

// Eighty thousand lists inside each other: a few bytes that must not overflow the stack.
const std::string& DeepList() {
    // Static because the parameter list keeps a pointer into it. The brackets balance, so depth is
    // the only thing wrong, far beyond the 64 levels allowed.
    static const std::string deep = std::string(80'000, '[') + std::string(80'000, ']');
    return deep;
}

class BadPlanTest : public testing::TestWithParam<BadPlan> {};

// Each message must hold both the expected fragment and the plan's name as given to Parse. An
// exception of another type is not caught here and fails the test.
TEST_P(BadPlanTest, IsRefusedWithTheEntryAndTheField) {
    try {
        BattlePlan::Parse(GetParam().json, "p.json");
        FAIL() << "accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().error), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("plan p.json"), std::string::npos) << error.what();
    }
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits. NegativeTile puts a good entry first to prove that the message counts entries from zero
// and names the faulty one.
INSTANTIATE_TEST_SUITE_P(
    Format, BadPlanTest,
    testing::Values(
        BadPlan{"NotJson", "[{", "not JSON"}, BadPlan{"NotAList", R"({"wave": 1})", "expected a list"},
        BadPlan{"NoKey", R"([{"sell": {"tile": 0}}])",
                "entry 0: expected exactly one of \"wave\" and \"time\""},
        BadPlan{"BothKeys", R"([{"wave": 1, "time": 2, "sell": {"tile": 0}}])", "exactly one of"},
        BadPlan{"NoAction", R"([{"wave": 1}])", "entry 0: no action"},
        BadPlan{"TwoActions", R"([{"wave": 1, "sell": {"tile": 0}, "callWave": true}])", "a second action"},
        BadPlan{"NegativeTile", R"([{"wave": 1, "callWave": true}, {"wave": 1, "sell": {"tile": -1}}])",
                "entry 1, field \"tile\": expected a whole number, 0 or more, got -1"},
        BadPlan{"NoTower", R"([{"wave": 1, "build": {"tile": 0}}])", "field \"tower\" is missing"},
        BadPlan{"WaveZero", R"([{"wave": 0, "callWave": true}])",
                "field \"wave\": expected a whole number, 1 or more"},
        BadPlan{"Speed3", R"([{"time": 1, "speed": 3}])", "field \"speed\": expected 1 or 2, got 3"},
        BadPlan{"PauseZero", R"([{"time": 1, "pause": 0}])", "field \"pause\": expected a number above 0"},
        BadPlan{"UnknownAction", R"([{"time": 1, "fly": true}])", "field \"fly\": unknown field"},
        BadPlan{"UnknownTileField", R"([{"time": 1, "sell": {"tile": 0, "x": 1}}])", "unknown field \"x\""},
        BadPlan{"NestedTooDeep", DeepList().c_str(), "nested deeper than 64 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
