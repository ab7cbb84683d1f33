// Camera conversions between screen pixels, viewport and world, both ways.
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"

#include <gtest/gtest.h>

namespace {

// Converts points between screen pixels, the 0 to 1 viewport and world units, and checks the
// results against hand-worked values. The camera sits on an object in the project scene, and its
// view follows from that object's position, the orthographic size and the aspect. The aspect comes
// from the static Screen size unless a test sets it, so the fixture puts 1280 by 720 in place
// around each test.
class CameraTest : public testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1280, 720); }
    // The screen size is static and outlives the fixture, so a test that changes it must not pass
    // its size on to the next.
    void TearDown() override { Screen::SetSize(1280, 720); }

    Engine engine;
    GameObject& object = engine.ProjectScene().CreateGameObject("Camera");
    Camera& camera = object.AddComponent<Camera>();
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(CameraTest, ScreenCornersAndCentreMapToTheVisibleWorld) {
    object.GetTransform().SetPosition({10.0f, -2.0f, 0.0f});
    camera.SetOrthographicSize(4.0f); // 8 units high, 16:9 -> 14.22 wide
    const float halfWidth = 4.0f * 1280.0f / 720.0f;
    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    const Case cases[] = {
        {{640.0f, 360.0f, 0.0f}, {10.0f, -2.0f, 0.0f}},
        {{0.0f, 0.0f, 0.0f}, {10.0f - halfWidth, -6.0f, 0.0f}},     // bottom left
        {{1280.0f, 720.0f, 3.0f}, {10.0f + halfWidth, 2.0f, 3.0f}}, // top right, z kept
        {{640.0f, 540.0f, 0.0f}, {10.0f, 0.0f, 0.0f}},
    };
    // Last case: 540 is 180 pixels above the centre, and at 90 pixels a unit that is 2 units up,
    // from -2 to 0.
    for (const Case& c : cases) {
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
    }
    // 720 pixels over a height of 2 * 4 units.
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 90.0f);
}

TEST_F(CameraTest, ViewportRunsFromZeroToOneAcrossTheScreen) {
    camera.SetOrthographicSize(5.0f);
    ExpectNear(camera.ScreenToViewportPoint({320.0f, 720.0f, 0.0f}), {0.25f, 1.0f, 0.0f});
    ExpectNear(camera.ViewportToScreenPoint({0.25f, 1.0f, 0.0f}), {320.0f, 720.0f, 0.0f});
    // The right edge at mid height: the size 5 is half the height, so half the width is 5 * 16 /
    // 9, about 8.89.
    ExpectNear(camera.ViewportToWorldPoint({1.0f, 0.5f, 0.0f}), {5.0f * 1280.0f / 720.0f, 0.0f, 0.0f});
    const Vector3 world(1.5f, -2.25f, 0.0f);
    ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world);
}

TEST_F(CameraTest, AspectFollowsTheScreenUntilSet) {
    Screen::SetSize(1000, 1000);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
    camera.SetAspect(2.0f);
    Screen::SetSize(1280, 720);
    // A set aspect survives a screen resize until ResetAspect hands it back to the screen.
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.Aspect(), 1280.0f / 720.0f);
}

TEST_F(CameraTest, RejectsSizesThatAreNotPositive) {
    EXPECT_THROW(camera.SetOrthographicSize(0.0f), std::invalid_argument);
    EXPECT_THROW(camera.SetAspect(-1.0f), std::invalid_argument);
    // 5 is the size a new camera starts with, and the refused call leaves it alone.
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5.0f);
}

TEST_F(CameraTest, MainIsTheLastEnabledCameraStillEnabled) {
    GameObject& other = engine.ProjectScene().CreateGameObject("Other");
    Camera& second = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &second);
    other.SetActive(false);
    // Deactivating an object takes its camera out of the choice, so the one enabled before it
    // takes over, and with none left the result is null.
    EXPECT_EQ(Camera::Main(), &camera);
    object.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
