// Roads: their points, the side lanes given to entering enemies, and the running direction arrows.
#include "battle/road_controller.h"
#include "battle/road_direction_piece.h"
#include "battle/roads_container.h"
#include "tests/support/battle_fixture.h"

#include "platform/di/instantiator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/math/random.h"
#include "platform/engine/time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

using RoadTest = BattleFixture;

// The lane an offset was jittered from: lanes lie a spacing apart and the jitter stays within half of it.
float LaneOf(float offset, float spacing) {
    // Dividing by the spacing gives the lane's number once rounded: 0.3 / 0.25 = 1.2, so lane 1 at
    // 0.25. Equal lanes come out as the same float, which lets the tests compare them directly.
    return Mathf::Round(offset / spacing) * spacing;
}

TEST_F(RoadTest, LanesGoOutwardsInBothDirections) {
    struct Case {
        float offsetMax, offsetDelta;
        std::vector<float> lanes;
    };
    // Lanes start at the centre and grow in pairs, the positive side first, while they stay within
    // the maximum. A lane exactly on the maximum counts, as 1.0 does in the first case; with a
    // spacing of 0.4 the next pair would lie at 1.2 and is left out. A maximum of zero leaves the
    // centre lane alone.
    const Case cases[] = {
        {1.0f, 0.25f, {0.0f, 0.25f, -0.25f, 0.5f, -0.5f, 0.75f, -0.75f, 1.0f, -1.0f}},
        {0.5f, 0.5f, {0.0f, 0.5f, -0.5f}},
        {1.0f, 0.4f, {0.0f, 0.4f, -0.4f, 0.8f, -0.8f}},
        {0.0f, 0.25f, {0.0f}},
    };
    std::vector<RoadLayout> layouts;
    for (const Case& c : cases) {
        layouts.push_back({{{0.0f, 0.0f}, {5.0f, 0.0f}}, c.offsetMax, c.offsetDelta, 0});
    }
    BuildRoads(layouts);
    Begin();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::vector<float>& lanes = Road(static_cast<int>(i)).Offsets();
        // Stops the test on a wrong count, because the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(lanes.size(), cases[i].lanes.size()) << "case " << i;
        for (std::size_t j = 0; j < lanes.size(); ++j) {
            EXPECT_FLOAT_EQ(lanes[j], cases[i].lanes[j]) << "case " << i << " lane " << j;
        }
    }
}

TEST_F(RoadTest, EnemiesInARowNeverGetALaneOfTheThreeBeforeThem) {
    BuildRoads({{{{0.0f, 0.0f}, {5.0f, 0.0f}}}});
    Begin();
    RoadController& road = Road(0);
    std::deque<float> recent;
    // The draws are random, so many are needed to give a repeated lane a fair chance to show up.
    for (int i = 0; i < 500; ++i) {
        const float offset = road.GetUnitOffset();
        // The outermost lanes lie at 1 and -1, where a jitter of 0.125 could reach past the edge;
        // the offset must still stay within 1.
        ASSERT_LE(std::abs(offset), 1.0f);
        const float lane = LaneOf(offset, 0.25f);
        ASSERT_LE(std::abs(offset - lane), 0.125f + 1e-6f);
        for (const float before : recent) {
            ASSERT_NE(lane, before) << "enemy " << i << " got one of the last three lanes";
        }
        recent.push_back(lane);
        // Keeps the window at three lanes. With nine lanes in all, six remain open for the next
        // enemy.
        if (recent.size() > 3) {
            recent.pop_front();
        }
    }
}

TEST_F(RoadTest, BarringAsManyLanesAsThereAreStillHandsOutLanes) {
    // A maximum and a spacing of 0.5 give three lanes, and the last value bars three. Taken
    // literally that would leave nothing to choose from after three enemies, so the test asks only
    // that the lane differs from the one just before.
    BuildRoads({{{{0.0f, 0.0f}, {5.0f, 0.0f}}, 0.5f, 0.5f, 3}});
    Begin();
    RoadController& road = Road(0);
    float previous = LaneOf(road.GetUnitOffset(), 0.5f);
    for (int i = 0; i < 20; ++i) {
        const float lane = LaneOf(road.GetUnitOffset(), 0.5f);
        EXPECT_NE(lane, previous);
        previous = lane;
    }
}

TEST_F(RoadTest, InactiveCheckpointsAreNotPartOfTheRoad) {
    Template field{
        "Roads", HashCode("Roads"), [](GameObject& root) {
            root.AddComponent<RoadsContainer>();
            GameObject& roadObject = root.CreateChild("Road");
            GameObject& checkpoints = roadObject.CreateChild("Checkpoints");
            checkpoints.CreateChild("A").GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            // The second argument creates the checkpoint inactive. It sits between the two active
            // ones, so a road that still counted it would have three points and a bend.
            checkpoints.CreateChild("Off", false).GetTransform().SetLocalPosition({3.0f, 3.0f, 0.0f});
            checkpoints.CreateChild("B").GetTransform().SetLocalPosition({6.0f, 0.0f, 0.0f});
            roadObject.AddComponent<RoadController>().SetCheckpoints(checkpoints.GetTransform());
        }};
    RoadsContainer& built = *Instantiator(container).Instantiate(field).GetComponent<RoadsContainer>();
    // The road must run straight from A to B, in the order of the children.
    EXPECT_EQ(built.GetRoad(0).Road(), (std::vector<Vector2>{{0.0f, 0.0f}, {6.0f, 0.0f}}));
    try {
        built.GetRoad(1);
        FAIL() << "a missing road was handed out";
    } catch (const std::out_of_range& e) {
        // The message has to name the requested index, and an index one past the only road is
        // already refused.
        EXPECT_NE(std::string(e.what()).find("road 1"), std::string::npos);
    }
}

// Arrow pieces: one per field unit along each segment, the first two and the last unit left free, and a
// corner piece at every inner checkpoint.
class RoadArrowTest : public BattleFixture {
protected:
    // Each template's name is also its piece's object name, which is how Kinds can tell corner,
    // level and upright pieces apart later.
    RoadArrowTest() {
        const auto piece = [](const std::string& name) {
            return Template{name, HashCode(name),
                            [](GameObject& root) { root.AddComponent<RoadDirectionPiece>(); }};
        };
        corner = piece("C");
        horizontal = piece("H");
        vertical = piece("V");
    }

    RoadController& MakeRoad(std::vector<Vector2> points) {
        // The points are captured by value because the template's function runs later, inside
        // Instantiate.
        Template field{"Roads", HashCode("Roads"), [this, points](GameObject& root) {
                           root.AddComponent<RoadsContainer>();
                           GameObject& roadObject = root.CreateChild("Road");
                           GameObject& checkpoints = roadObject.CreateChild("Checkpoints");
                           for (const Vector2 point : points) {
                               checkpoints.CreateChild("Point").GetTransform().SetLocalPosition(
                                   Vector3(point));
                           }
                           GameObject& directions = roadObject.CreateChild("Directions");
                           RoadController& road = roadObject.AddComponent<RoadController>();
                           road.SetCheckpoints(checkpoints.GetTransform());
                           road.SetDirections(directions.GetTransform());
                           // The road is handed the addresses of the fixture's own templates, so
                           // they are members and not locals of this method.
                           road.SetDirectionPieces(&corner, &horizontal, &vertical);
                           // The values are the seconds between runners, the pieces a runner
                           // passes per second, and the curve along which a lit piece fades, here
                           // from 1 to 0 within half a second. Tests that depend on timing set
                           // their own.
                           road.SetDirectionAnimation(3.0f, 10.0f, Curve::Linear(0.0f, 1.0f, 0.5f, 0.0f));
                       }};
        arrowRoads = Instantiator(container).Instantiate(field).GetComponent<RoadsContainer>();
        return arrowRoads->GetRoad(0);
    }

    static std::vector<std::string> Kinds(const RoadController& road) {
        std::vector<std::string> kinds;
        for (const RoadDirectionPiece* piece : road.DirectionPieces()) {
            kinds.push_back(piece->GetGameObject().Name());
        }
        return kinds;
    }

    static int LitCount(const RoadController& road) {
        return static_cast<int>(std::count_if(road.DirectionPieces().begin(), road.DirectionPieces().end(),
                                              [](const RoadDirectionPiece* p) { return p->IsActive(); }));
    }

    Template corner, horizontal, vertical;
    RoadsContainer* arrowRoads = nullptr;
};

TEST_F(RoadArrowTest, PiecesFollowTheSegmentsAndStartHidden) {
    RoadController& road = MakeRoad({{0.0f, 0.0f}, {8.0f, 0.0f}, {8.0f, 3.0f}, {8.0f, 9.0f}});
    // 8 units: pieces at 2..6; 3 units: none; 6 units: pieces at 2..4; corners at both inner points.
    EXPECT_EQ(Kinds(road), (std::vector<std::string>{"H", "H", "H", "H", "H", "C", "C", "V", "V", "V"}));
    const std::vector<RoadDirectionPiece*>& pieces = road.DirectionPieces();
    EXPECT_EQ(pieces[0]->GetTransform().LocalPosition(), Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(pieces[4]->GetTransform().LocalPosition(), Vector3(6.0f, 0.0f, 0.0f));
    EXPECT_EQ(pieces[5]->GetTransform().LocalPosition(), Vector3(8.0f, 0.0f, 0.0f));
    // Index 7 is the first piece of the last segment: two units on from (8, 3), so at (8, 5).
    EXPECT_EQ(pieces[7]->GetTransform().LocalPosition(), Vector3(8.0f, 5.0f, 0.0f));
    EXPECT_EQ(LitCount(road), 0);
}

TEST_F(RoadArrowTest, ATwoPointRoadHasNoCornerAndLeftwardSegmentsUseTheLevelPiece) {
    RoadController& road = MakeRoad({{6.0f, 1.0f}, {0.0f, 1.0f}});
    EXPECT_EQ(Kinds(road), (std::vector<std::string>{"H", "H", "H"}));
    // Distances are measured along the direction of travel, so two units from the start at x = 6
    // is x = 4.
    EXPECT_EQ(road.DirectionPieces()[0]->GetTransform().LocalPosition(), Vector3(4.0f, 1.0f, 0.0f));
}

TEST_F(RoadArrowTest, RunnersLightPiecesInRealTimeEvenWhilePaused) {
    SetFrameTime(0.0625f);
    RoadController& road = MakeRoad({{0.0f, 0.0f}, {12.0f, 0.0f}}); // 9 pieces
    // At 8 pieces a second and 0.0625 s a frame, a runner moves half a piece per frame.
    road.SetDirectionAnimation(3.0f, 8.0f, Curve::Linear(0.0f, 1.0f, 0.5f, 0.0f));
    // Stops the game's time; the runner must move all the same, as the arrows can be shown during
    // a pause.
    Time::SetTimeScale(0.0f);
    road.ShowDir();
    EXPECT_TRUE(road.IsShowDir());
    engine.Step(); // the first runner starts at once and moves half a piece: 0.5 rounds to piece 0
    EXPECT_TRUE(road.DirectionPieces()[0]->IsActive());
    EXPECT_FALSE(road.DirectionPieces()[1]->IsActive());
    // Frames 2 and 3 bring the runner to 1.0 and 1.5, which round to pieces 1 and 2.
    engine.RunFrames(2);
    EXPECT_TRUE(road.DirectionPieces()[1]->IsActive());
    EXPECT_TRUE(road.DirectionPieces()[2]->IsActive());
    // The runner is past the end after 18 frames; the lit pieces fade along the curve on their own.
    engine.RunFrames(27);
    // 30 frames are 1.875 s, less than the 3 s between runners, so no second one has started. The
    // last piece was lit about frame 17 and needs 8 frames to fade.
    EXPECT_EQ(LitCount(road), 0);
}

// One piece a frame, runners every 0.625 s: A starts in frame 1, B in frame 6. In frame 9 A passes the last
// piece, and B, behind it in the slot list, waits that frame out.
TEST_F(RoadArrowTest, ARunnerPassingTheLastPieceHoldsTheOthersForOneFrame) {
    SetFrameTime(0.125f);
    RoadController& road = MakeRoad({{0.0f, 0.0f}, {12.0f, 0.0f}}); // 9 pieces, 0..8
    // The interval is 0.5 s, yet the next runner comes after five frames and not four, because at
    // exactly 0.5 s it is not yet due. Lit pieces fade within 0.25 s, or two frames.
    road.SetDirectionAnimation(0.5f, 8.0f, Curve::Linear(0.0f, 1.0f, 0.25f, 0.0f));
    road.ShowDir();
    engine.RunFrames(9);
    // Runner A lit this piece in frame 4 and that light is long out, so an active piece here could
    // only mean that B had moved on.
    EXPECT_FALSE(road.DirectionPieces()[4]->IsActive()); // B still at piece 3
    // B moves again once A is gone, one frame later than its speed alone would have it.
    engine.RunFrames(1);
    EXPECT_TRUE(road.DirectionPieces()[4]->IsActive());

    road.CloseDir();
    // Three frames are 0.375 s, longer than the 0.25 s fade, so pieces lit before the close have
    // gone dark.
    engine.RunFrames(3);
    EXPECT_EQ(LitCount(road), 0); // nothing moves or starts; what was lit has faded
    // Ten frames last 1.25 s, more than two intervals, so a runner that still started after the
    // close would show up here.
    engine.RunFrames(10);
    EXPECT_EQ(LitCount(road), 0);
}

TEST_F(RoadArrowTest, CloseRoadsStopsEveryRoad) {
    RoadController& road = MakeRoad({{0.0f, 0.0f}, {12.0f, 0.0f}});
    // Goes through the container and not the road itself, so this also checks that index 0 reaches
    // the same road that MakeRoad returned.
    arrowRoads->ShowRoad(0);
    EXPECT_TRUE(road.IsShowDir());
    arrowRoads->CloseRoads();
    EXPECT_FALSE(road.IsShowDir());
}

} // namespace
