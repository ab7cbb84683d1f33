// The star row: fills by fraction and shows amounts in half stars.
#include "battle_ui/star_stat.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

class StarStatTest : public testing::Test {
protected:
    // The order of the vector given to Configure is the order in which the stars fill, and Fills
    // reads them back in the same order.
    void SetUp() override {
        GameObject& row = engine.ProjectScene().CreateGameObject("Stars");
        for (int i = 0; i < 3; ++i) {
            stars.push_back(&row.CreateChild("Star").AddComponent<Image>());
        }
        starStat = &row.AddComponent<StarStat>();
        starStat->Configure(stars);
    }
    std::vector<float> Fills() const {
        std::vector<float> fills;
        for (const Image* star : stars) {
            fills.push_back(star->FillAmount());
        }
        return fills;
    }

    Engine engine;
    // Borrowed pointers: the images are components of objects in the engine's project scene.
    std::vector<Image*> stars;
    StarStat* starStat = nullptr;
};

TEST_F(StarStatTest, AnAmountFillsTheStarsInTurn) {
    // Half of three stars is 1.5, so the first is full, the second half full and the third empty.
    starStat->SetFill(0.5f);
    EXPECT_THAT(Fills(), testing::Pointwise(testing::FloatNear(1e-5f), std::vector<float>{1.0f, 0.5f, 0.0f}));
    starStat->SetFill(1.0f);
    EXPECT_THAT(Fills(), testing::Pointwise(testing::FloatNear(1e-5f), std::vector<float>{1.0f, 1.0f, 1.0f}));
    // Going to zero after a full row shows that each call sets every star again, including those
    // that must empty.
    starStat->SetFill(0.0f);
    EXPECT_THAT(Fills(), testing::Pointwise(testing::FloatNear(1e-5f), std::vector<float>{0.0f, 0.0f, 0.0f}));
}

struct ClampCase {
    float Amount;
    float Stars; // shown, in stars of 3
};

class StarClampTest : public StarStatTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(StarClampTest, AmountsAreShownInHalfStars) {
    // ClampAmount returns a fraction of the row, so it is multiplied by 3 to compare in stars. For
    // 0.6 the row holds 1.8 stars, which drops to 1.5, and the returned fraction is 0.5.
    EXPECT_FLOAT_EQ(starStat->ClampAmount(GetParam().Amount) * 3.0f, GetParam().Stars) << GetParam().Amount;
}

// 0.66 is 1.98 stars: a fraction under 0.99 becomes a half; 0.16 is 0.48 stars, under the half's 0.49.
INSTANTIATE_TEST_SUITE_P(Cases, StarClampTest,
                         testing::Values(ClampCase{1.0f, 3.0f}, ClampCase{0.6f, 1.5f}, ClampCase{0.66f, 1.5f},
                                         ClampCase{0.16f, 0.0f}, ClampCase{0.5f, 1.5f},
                                         ClampCase{0.0f, 0.0f}));

TEST_F(StarStatTest, ARowNeedsItsStars) {
    GameObject& other = engine.ProjectScene().CreateGameObject("Empty");
    StarStat& empty = other.AddComponent<StarStat>();
    EXPECT_THROW(empty.Configure({}), std::invalid_argument);
    // The first entry is a valid star, so only the null after it can cause the exception.
    EXPECT_THROW(empty.Configure({stars[0], nullptr}), std::invalid_argument);
}

} // namespace
