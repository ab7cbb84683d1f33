// Interface pictures drawn headless by SDL's software renderer at the game's 1280x720: a picture covering
// exactly the whole window (as the loading picture does), ones reaching past its edges straight, turned or
// cut as a radial fill, and plain tinted boxes. Each must draw without touching memory outside the buffers
// and land where its rectangle says.
#include "platform/backends/headless/headless_runner.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/render/pixel_painter.h"
#include "platform/render/sprites.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/temp_dir.h"

#include "tests/platform/backends/surface_pixels.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr Rgb Black{0, 0, 0};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Yellow{255, 255, 0};

struct Probe {
    int X;
    int Y;
    Rgb Expected;
};

struct PictureCase {
    std::string Name;
    Rect Placement; // canvas pixels from the bottom left
    float Turn = 0.0f;
    bool Radial = false;
    bool Plain = false; // a tinted box with no picture
    std::vector<Probe> Probes;
};

// The loading picture's case: 960x540 pixels stretched over 1280x720, red with a green top-left quarter
// block and a yellow bottom-right one, so corners and orientation both show.
class HeadlessInterface : public testing::TestWithParam<PictureCase> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Screen::SetSize(1280, 720);
        PixelPainter painter;
        painter.Begin(960, 540);
        painter.FillRect({0.0f, 0.0f}, {960.0f, 540.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
        painter.FillRect({0.0f, 0.0f}, {240.0f, 135.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
        painter.FillRect({720.0f, 405.0f}, {960.0f, 540.0f}, {1.0f, 1.0f, 0.0f, 1.0f});
        painter.End(sprites, "loading", {480.0f, 270.0f});
    }
    void TearDown() override { Screen::SetSize(1280, 720); }

    TempDir folder;
    Engine engine;
    Sprites sprites;
};

TEST_P(HeadlessInterface, DrawsInsideTheWindowWhereItsRectangleSays) {
    const PictureCase& shown = GetParam();
    GameObject& canvasObject = engine.ProjectScene().CreateGameObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    GameObject& object = canvasObject.CreateChild("Picture");
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(shown.Placement.Center());
    rect.SetSizeDelta(shown.Placement.Size());
    object.GetTransform().SetLocalRotationZ(shown.Turn);
    Image& image = object.AddComponent<Image>();
    if (shown.Plain) {
        image.SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    } else {
        image.SetSprite("loading");
    }
    if (shown.Radial) {
        image.SetType(ImageType::Filled);
        image.SetFillMethod(FillMethod::Radial360);
        image.SetFillClockwise(true);
        image.SetFillAmount(0.5f);
    }
    RunHeadlessFrames(engine, 1);

    const auto path = folder.Path() / "interface.png";
    SaveScreenshot(engine, sprites, path);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(IMG_Load(path.string().c_str()),
                                                                     &SDL_FreeSurface);
    ASSERT_TRUE(picture) << IMG_GetError();
    ASSERT_EQ(picture->w, 1280);
    ASSERT_EQ(picture->h, 720);
    for (const Probe& probe : shown.Probes) {
        EXPECT_EQ(PixelAt(picture.get(), probe.X, probe.Y), probe.Expected)
            << "at window pixel (" << probe.X << ", " << probe.Y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, HeadlessInterface,
    testing::Values(
        PictureCase{"ExactlyTheWindow",
                    {0.0f, 0.0f, 1280.0f, 720.0f},
                    0.0f,
                    false,
                    false,
                    {{0, 0, Green},
                     {318, 178, Green},
                     {322, 182, Red},
                     {1279, 0, Red},
                     {0, 719, Red},
                     {958, 538, Red},
                     {962, 542, Yellow},
                     {1279, 719, Yellow}}},
        // Half a picture beyond each edge: the window shows the middle half.
        PictureCase{"PastEveryEdge",
                    {-640.0f, -360.0f, 2560.0f, 1440.0f},
                    0.0f,
                    false,
                    false,
                    {{2, 2, Red}, {1277, 717, Red}, {640, 360, Red}}},
        PictureCase{"PastTheBottomRight",
                    {640.0f, -360.0f, 1280.0f, 720.0f},
                    0.0f,
                    false,
                    false,
                    {{638, 719, Black},
                     {642, 362, Green},
                     {957, 538, Green},
                     {962, 542, Red},
                     {1279, 719, Red},
                     {1279, 358, Black},
                     {700, 358, Black}}},
        PictureCase{"TurnedPastEveryEdge",
                    {-200.0f, -200.0f, 1680.0f, 1120.0f},
                    10.0f,
                    false,
                    false,
                    {{640, 360, Red}, {0, 360, Red}, {1279, 360, Red}, {640, 0, Red}, {640, 719, Red}}},
        // Half a clockwise radial fill from the bottom is the left half, its wedge reaching past the corners.
        PictureCase{"RadialPastTheCorners",
                    {-640.0f, -360.0f, 2560.0f, 1440.0f},
                    0.0f,
                    true,
                    false,
                    {{2, 2, Red}, {2, 717, Red}, {600, 360, Red}, {1277, 2, Black}, {1277, 717, Black}}},
        PictureCase{"PlainBoxPastTheRight",
                    {1200.0f, -100.0f, 200.0f, 200.0f},
                    0.0f,
                    false,
                    true,
                    {{1279, 719, Green}, {1201, 621, Green}, {1198, 719, Black}, {1279, 618, Black}}},
        PictureCase{"WhollyOutside",
                    {1400.0f, 800.0f, 100.0f, 100.0f},
                    0.0f,
                    false,
                    true,
                    {{1279, 719, Black}, {0, 0, Black}}}),
    [](const testing::TestParamInfo<PictureCase>& info) { return info.param.Name; });

} // namespace
