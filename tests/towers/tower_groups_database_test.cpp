// Tower chains: lookups along branching chains, levels, whole-chain prices and the refund rounding.
#include "towers/tower_groups_database.h"

#include "towers/tower_abilities.h"

#include "platform/engine/hash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how the tower catalogue walks a chain back from a tower to its start, and which levels,
// prices and refunds follow from that walk. Add stores a record in the database and puts its
// address in a group, so later adds must not relocate earlier records. The fixture wires the
// records into chains through NextTowers and hands the groups over; its tests then query by hash
// code. Refund rounding and the copying of a record are tested apart from those chains.
TowerParameters& Add(TowerGroupsDatabase& database, TowerGroupDatabase& group, const std::string& id,
                     int price) {
    TowerParameters parameters;
    parameters.Id = id;
    parameters.HashCode = HashCode(id);
    parameters.Price = price;
    TowerParameters& tower = database.AddTower(std::move(parameters));
    group.Towers.push_back(&tower);
    return tower;
}

// gun_1 (100) -> gun_2 (150) -> gun_3 (200), and gun_2 also -> gun_flak (250): a branching chain.
// A second family, cannon_1 -> cannon_2, whose cannon_2 is also listed by gun_3.
class TowerChainTest : public testing::Test {
protected:
    // The links are set after the adds because they need the stored records' addresses. Groups
    // receives copies of the two local groups, but the copies point at the same records, so a test
    // can still relink a chain afterwards.
    void SetUp() override {
        database.SellPriceDecreaseCoef = 2.0f;
        database.RadiusSearchAdditional = 0.5f;
        TowerGroupDatabase guns;
        TowerGroupDatabase cannons;
        gun1 = &Add(database, guns, "gun_1", 100);
        gun2 = &Add(database, guns, "gun_2", 150);
        gun3 = &Add(database, guns, "gun_3", 200);
        flak = &Add(database, guns, "gun_flak", 250);
        cannon1 = &Add(database, cannons, "cannon_1", 120);
        cannon2 = &Add(database, cannons, "cannon_2", 180);
        gun1->NextTowers = {gun2};
        gun2->NextTowers = {gun3, flak};
        cannon1->NextTowers = {cannon2};
        gun3->NextTowers = {cannon2};
        // The order matters: it gives guns id 0 and cannons id 1, and decides whose listing of
        // cannon_2 is found first.
        database.Groups = {guns, cannons};
    }

    TowerGroupsDatabase database;
    TowerParameters* gun1 = nullptr;
    TowerParameters* gun2 = nullptr;
    TowerParameters* gun3 = nullptr;
    TowerParameters* flak = nullptr;
    TowerParameters* cannon1 = nullptr;
    TowerParameters* cannon2 = nullptr;
};

// Price 100 over coefficient 2 gives 50 both ways, since with no earlier tower the whole chain and
// the last step cost the same.
TEST_F(TowerChainTest, FirstTowerHasNoPreviousLevelOneAndEqualRefunds) {
    EXPECT_EQ(database.GetPrevTower(gun1->HashCode), nullptr);
    EXPECT_EQ(database.GetTowerLevel(gun1->HashCode), 1);
    EXPECT_EQ(database.GetTowerAllLevelPrice(gun1->HashCode), 100);
    EXPECT_EQ(database.GetTowerGroupMain(gun1->HashCode), gun1);
    EXPECT_EQ(database.SellPrice(*gun1), 50);
    EXPECT_EQ(database.SellPrice(*gun1), database.DowngradePrice(*gun1));
}

// The chain costs 100 + 150 + 200 = 450, so selling returns 450 / 2 = 225, while downgrading
// returns half of gun_3's own 200.
TEST_F(TowerChainTest, ThirdStageRefundsTheWholeChainOnSellAndTheLastStepOnDowngrade) {
    EXPECT_EQ(database.GetPrevTower(gun3->HashCode), gun2);
    EXPECT_EQ(database.GetTowerLevel(gun3->HashCode), 3);
    EXPECT_EQ(database.GetTowerAllLevelPrice(gun3->HashCode), 450);
    EXPECT_EQ(database.SellPrice(*gun3), 225);
    EXPECT_EQ(database.DowngradePrice(*gun3), 100);
}

TEST_F(TowerChainTest, BothBranchesLeadBackToTheSameTowerAndChainStart) {
    for (const TowerParameters* branch : {gun3, flak}) {
        EXPECT_EQ(database.GetPrevTower(branch->HashCode), gun2) << branch->Id;
        EXPECT_EQ(database.GetTowerGroupMain(branch->HashCode), gun1) << branch->Id;
        EXPECT_EQ(database.GetTowerLevel(branch->HashCode), 3) << branch->Id;
        EXPECT_EQ(database.GetGroupId(branch->HashCode), 0) << branch->Id;
    }
    EXPECT_EQ(database.GetTowerAllLevelPrice(flak->HashCode), 500);
}

TEST_F(TowerChainTest, TowerListedByTwoTowersTakesTheFirstFoundAsPrevious) {
    // gun_3 comes before cannon_1 in group and list order.
    EXPECT_EQ(database.GetPrevTower(cannon2->HashCode), gun3);
    EXPECT_EQ(database.GetTowerGroupMain(cannon2->HashCode), gun1);
    // Walking back passes gun_3, gun_2 and gun_1, hence level 4, though the group id still comes
    // from the group that holds cannon_2 itself.
    EXPECT_EQ(database.GetTowerLevel(cannon2->HashCode), 4);
    EXPECT_EQ(database.GetGroupId(cannon2->HashCode), 1);
    EXPECT_EQ(&database.GetGroup(cannon2->HashCode), &database.Groups[1]);
}

TEST_F(TowerChainTest, UnknownHashFindsNothing) {
    const std::int32_t unknown = HashCode("mortar_1");
    EXPECT_EQ(database.GetTower(unknown), nullptr);
    EXPECT_EQ(database.GetPrevTower(unknown), nullptr);
    EXPECT_EQ(database.GetTowerGroupMain(unknown), nullptr);
    EXPECT_EQ(database.GetGroupId(unknown), -1);
    // GetGroup returns a reference even for an unknown hash, so a miss shows as an empty group
    // rather than as null.
    EXPECT_TRUE(database.GetGroup(unknown).Towers.empty());
    EXPECT_EQ(database.GetTowerLevel(unknown), 0);
    EXPECT_EQ(database.GetTowerAllLevelPrice(unknown), 0);
}

// A chain that runs in a circle loads (the content check reports it); walking it back must still end.
TEST_F(TowerChainTest, AChainRunningInACircleEndsEveryWalkBack) {
    // This replaces gun_3's link to cannon_2 and gives gun_1 a previous tower, so the chain has no
    // start to return.
    gun3->NextTowers = {gun1}; // gun_1 -> gun_2 -> gun_3 -> gun_1
    EXPECT_EQ(database.GetTowerGroupMain(gun2->HashCode), nullptr);
    EXPECT_EQ(database.GetTowerLevel(gun2->HashCode), 6) << "one step per tower of the groups, then it stops";
    // Six steps from gun_2 go twice round the circle of 450, giving 900.
    EXPECT_EQ(database.GetTowerAllLevelPrice(gun2->HashCode), 150 + 100 + 200 + 150 + 100 + 200);
}

// Raw pointers taken before the move must still match, so moving the database may not relocate its
// records; the second lookup also needs the groups and links to have come along.
TEST_F(TowerChainTest, PointersSurviveAMoveOfTheDatabase) {
    const TowerGroupsDatabase moved = std::move(database);
    EXPECT_EQ(moved.GetTower(gun3->HashCode), gun3);
    EXPECT_EQ(moved.GetPrevTower(flak->HashCode), gun2);
}

struct RefundCase {
    int AllLevelPrice;
    float Coef;
    int Expected;
};

class RefundRoundingTest : public testing::TestWithParam<RefundCase> {};

// Halfway refunds go to the even neighbour, so half-price refunds of odd prices alternate down and up.
TEST_P(RefundRoundingTest, SellRefundRoundsHalvesToEven) {
    const RefundCase& refund = GetParam();
    TowerGroupsDatabase database;
    database.SellPriceDecreaseCoef = refund.Coef;
    TowerGroupDatabase group;
    // A chain of one makes the price both the chain total and the last step, so both refunds must
    // agree.
    const TowerParameters& tower = Add(database, group, "gun_1", refund.AllLevelPrice);
    database.Groups = {group};
    EXPECT_EQ(database.SellPrice(tower), refund.Expected);
    EXPECT_EQ(database.DowngradePrice(tower), refund.Expected);
}

// 45 / 2 = 22.5 goes down to 22 and 47 / 2 = 23.5 up to 24; the thirds are no ties and go to the
// nearest, 33.33 to 33 and 33.67 to 34.
INSTANTIATE_TEST_SUITE_P(Table, RefundRoundingTest,
                         testing::Values(RefundCase{45, 2.0f, 22}, RefundCase{47, 2.0f, 24},
                                         RefundCase{5, 2.0f, 2}, RefundCase{7, 2.0f, 4},
                                         RefundCase{44, 2.0f, 22}, RefundCase{100, 3.0f, 33},
                                         RefundCase{101, 3.0f, 34}, RefundCase{0, 2.0f, 0}));

TEST(TowerParametersTest, CloneGivesTheCopyItsOwnRunTimeListsButSharesTheChain) {
    UpdateData update;
    TowerParameters next;
    TowerParameters source;
    source.Id = "gun_1";
    source.NextTowers = {&next};
    source.Abilities.push_back(std::make_shared<TowerAbilities>(update));

    TowerParameters copy;
    copy.Clone(source);
    // Appending after the clone shows whether the lists are separate: the source must keep its one
    // ability.
    copy.Abilities.push_back(std::make_shared<TowerAbilities>(update));
    copy.AuraTowers.push_back(nullptr);

    EXPECT_EQ(source.Abilities.size(), 1u);
    EXPECT_TRUE(source.AuraTowers.empty());
    EXPECT_EQ(copy.Abilities.front(), source.Abilities.front()); // the same ability objects
    EXPECT_EQ(copy.NextTowers.front(), &next);
}

} // namespace
