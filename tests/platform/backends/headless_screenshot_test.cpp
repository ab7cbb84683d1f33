// A tiny scene drawn headless by SDL's software renderer into a PNG in a temporary folder and read back:
// the picture's size, the camera's background, a sprite placed through the camera (at its own size and scaled
// down, and painted again between frames) and world lines.
#include "platform/backends/headless/headless_runner.h"
#include "platform/backends/sdl/frame_renderer.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/pixel_painter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "tests/support/temp_dir.h"

#include "tests/platform/backends/surface_pixels.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace {

// Draws small scenes at 64 by 32 pixels and checks single pixels of the result. The fixture
// supplies a camera with a blue background and a red 8-pixel sprite called "block". A test adds
// its objects, runs frames with RunHeadlessFrames, and only then takes the picture, either as a
// PNG saved by SaveScreenshot and loaded again or by drawing with FrameRenderer onto a surface in
// memory. World positions become window pixels from the centre (32, 16), with y turned over, so
// probe coordinates follow from the camera's scale.
class HeadlessScreenshot : public testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment, so a run can still
        // choose its own.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Screen::SetSize(64, 32);
        GameObject& cameraObject = engine.ProjectScene().CreateGameObject("Camera");
        Camera& camera = cameraObject.AddComponent<Camera>();
        // The size is half the view's height: 32 pixels over 2 x 0.16 units gives the 100.
        camera.SetOrthographicSize(0.16f); // 100 screen pixels a unit, as many as sprite pixels
        camera.SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
        PixelPainter painter;
        painter.Begin(8, 8);
        painter.FillRect({0.0f, 0.0f}, {8.0f, 8.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
        // The painter's y runs down from the top, so y 8 is the block's bottom edge.
        painter.End(sprites, "block", {0.0f, 8.0f}); // pivot at the bottom left
    }
    // The screen size is static and outlives the fixture, so it is put back for tests that run
    // later in the same process.
    void TearDown() override { Screen::SetSize(1280, 720); }

    TempDir folder;
    Engine engine;
    Sprites sprites;
};

TEST_F(HeadlessScreenshot, WritesThePictureOfTheScene) {
    GameObject& block = engine.ProjectScene().CreateGameObject("Block");
    block.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    block.AddComponent<SpriteRenderer>().SetSpriteId("block");
    auto& line = engine.ProjectScene().CreateGameObject("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-0.3f, -0.1f, 0.0f}, {-0.1f, -0.1f, 0.0f}});
    // 0.04 units is 4 pixels, so the line spans about rows 24 to 28 and the probe at row 26 falls
    // in its middle.
    line.SetStartWidth(0.04f);
    line.SetEndWidth(0.04f);
    line.SetStartColor({0.0f, 1.0f, 0.0f, 1.0f});
    line.SetEndColor({0.0f, 1.0f, 0.0f, 1.0f});
    RunHeadlessFrames(engine, 2);

    const auto path = folder.Path() / "tiny.png";
    SaveScreenshot(engine, sprites, path);

    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(IMG_Load(path.string().c_str()),
                                                                     &SDL_FreeSurface);
    ASSERT_TRUE(picture) << IMG_GetError();
    EXPECT_EQ(picture->w, 64);
    EXPECT_EQ(picture->h, 32);
    // World (0, 0) is the screen centre, window pixel (32, 16); the block rises up and right of it.
    EXPECT_EQ(PixelAt(picture.get(), 35, 12), (Rgb{255, 0, 0}));
    // The block covers x 32 to 39 and y 8 to 15. Were its pivot taken as the centre, it would
    // cover x 28 to 35 and y 12 to 19, and both this probe and the next would be red.
    EXPECT_EQ(PixelAt(picture.get(), 28, 12), (Rgb{0, 0, 255}));
    EXPECT_EQ(PixelAt(picture.get(), 35, 18), (Rgb{0, 0, 255}));
    // The line runs 10 pixels below the centre, from x 2 to 22.
    EXPECT_EQ(PixelAt(picture.get(), 12, 26), (Rgb{0, 255, 0}));
    // No partly written file may stay beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "tiny.png.part"));
}

TEST_F(HeadlessScreenshot, ALoopedLineClosesAndRunsItsColourAndWidthFromStartToEnd) {
    // A square ring in the camera's 0.64 x 0.32 view, drawn through its object's transform.
    GameObject& object = engine.ProjectScene().CreateGameObject("Ring");
    // 0.1 units left is 10 pixels, which moves the ring's centre from x 32 to 22.
    object.GetTransform().SetPosition({-0.1f, 0.0f, 0.0f});
    auto& ring = object.AddComponent<LineRenderer>();
    // The points are now relative to the object. Read as world positions they would put the ring
    // round x 32, and the probes below would miss it.
    ring.SetUseWorldSpace(false);
    ring.SetPositions(
        {{-0.12f, -0.1f, 0.0f}, {0.12f, -0.1f, 0.0f}, {0.12f, 0.1f, 0.0f}, {-0.12f, 0.1f, 0.0f}});
    // Four points give three sides; the loop adds the fourth, from the last point at the top left
    // down to the first at the bottom left.
    ring.SetLoop(true);
    ring.SetStartWidth(0.02f);
    ring.SetEndWidth(0.06f);
    ring.SetStartColor({1.0f, 0.0f, 0.0f, 1.0f});
    ring.SetEndColor({0.0f, 1.0f, 0.0f, 1.0f});
    RunHeadlessFrames(engine, 1);
    const auto path = folder.Path() / "ring.png";
    SaveScreenshot(engine, sprites, path);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(IMG_Load(path.string().c_str()),
                                                                     &SDL_FreeSurface);
    ASSERT_TRUE(picture) << IMG_GetError();
    // The centre is window (22, 16); the square's sides run at x 10 and 34, y 6 and 26.
    const Rgb bottomStart = PixelAt(picture.get(), 14, 26);
    // This probe lies 4 pixels into a path of 24 + 20 + 24 + 20 = 88, so it is still almost pure
    // start colour. The loose bounds allow for the blend.
    EXPECT_GT(bottomStart[0], 150) << "red at the start";
    EXPECT_LT(bottomStart[1], 100);
    const Rgb closing = PixelAt(picture.get(), 10, 12);
    // Row 12 on the closing side is 68 + 6 = 74 pixels along the 88, so green far outweighs red
    // without being pure.
    EXPECT_GT(closing[1], 150) << "the loop's closing side is drawn, green at the end";
    EXPECT_LT(closing[0], 100);
    EXPECT_EQ(PixelAt(picture.get(), 22, 16), (Rgb{0, 0, 255})) << "the inside stays clear";
    // The first side is two pixels wide, the closing one about six.
    EXPECT_EQ(PixelAt(picture.get(), 14, 29), (Rgb{0, 0, 255}));
    // Three pixels left of the side's middle is reached only by a width near the end's 6 pixels;
    // the start's 2 would cover just one pixel each way.
    EXPECT_NE(PixelAt(picture.get(), 7, 12), (Rgb{0, 0, 255}));
}

TEST_F(HeadlessScreenshot, AScaledSpriteCoversItsScreenSizeAndShowsARepaintOnTheNextFrame) {
    // 50 screen pixels a unit: the 8-pixel block covers 4 by 4 from window (32, 16) up and right.
    Camera::Main()->SetOrthographicSize(0.32f);
    // The block is 8 / 100 = 0.08 units wide, and 0.08 x 50 gives the 4 pixels. Its object stays
    // at the default position, the screen centre.
    GameObject& block = engine.ProjectScene().CreateGameObject("Block");
    block.AddComponent<SpriteRenderer>().SetSpriteId("block");
    RunHeadlessFrames(engine, 1);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
    // The renderer draws into the surface's memory, so it is declared after the surface and is
    // destroyed before it.
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), &SDL_DestroyRenderer);
    // One FrameRenderer serves both draws below, so a picture it kept from the first would show up
    // in the second.
    FrameRenderer frames(renderer.get(), sprites);
    frames.Draw(engine);
    // SDL may hold draw commands back until the present, so the surface is read only after it.
    SDL_RenderPresent(renderer.get());
    // Two opposite corners of the 4 by 4 square must be red; the three probes after them lie one
    // pixel past its right, top and bottom edges.
    EXPECT_EQ(PixelAt(surface.get(), 32, 12), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelAt(surface.get(), 35, 15), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelAt(surface.get(), 36, 14), (Rgb{0, 0, 255}));
    EXPECT_EQ(PixelAt(surface.get(), 33, 11), (Rgb{0, 0, 255}));
    EXPECT_EQ(PixelAt(surface.get(), 33, 16), (Rgb{0, 0, 255}));

    PixelPainter painter;
    painter.Begin(8, 8);
    painter.FillRect({0.0f, 0.0f}, {8.0f, 8.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    // Ending under the same name replaces the sprite's picture while the scene and its objects
    // stay as they were.
    painter.End(sprites, "block", {0.0f, 8.0f});
    frames.Draw(engine);
    SDL_RenderPresent(renderer.get());
    EXPECT_EQ(PixelAt(surface.get(), 33, 14), (Rgb{0, 255, 0})) << "the repainted sprite, not a stale copy";
}

TEST_F(HeadlessScreenshot, TwoTintsOfOneSpriteEachShowTheirOwn) {
    // Left block as painted, right one half seen over the blue background; 200 pixels a unit.
    Camera::Main()->SetOrthographicSize(0.08f);
    GameObject& plain = engine.ProjectScene().CreateGameObject("Plain");
    // At 200 pixels a unit the blocks are 16 pixels wide: this one covers x 12 to 27, the faded
    // one x 36 to 51, both on rows 0 to 15.
    plain.GetTransform().SetPosition({-0.1f, 0.0f, 0.0f});
    plain.AddComponent<SpriteRenderer>().SetSpriteId("block");
    GameObject& faded = engine.ProjectScene().CreateGameObject("Faded");
    faded.GetTransform().SetPosition({0.02f, 0.0f, 0.0f});
    auto& fadedRenderer = faded.AddComponent<SpriteRenderer>();
    fadedRenderer.SetSpriteId("block");
    fadedRenderer.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    RunHeadlessFrames(engine, 1);
    const auto path = folder.Path() / "tints.png";
    SaveScreenshot(engine, sprites, path);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(IMG_Load(path.string().c_str()),
                                                                     &SDL_FreeSurface);
    ASSERT_TRUE(picture) << IMG_GetError();
    // Full red here shows that the other object's tint did not carry over to the shared sprite.
    EXPECT_EQ(PixelAt(picture.get(), 20, 10), (Rgb{255, 0, 0}));
    const Rgb half = PixelAt(picture.get(), 40, 10);
    // Half of red 255 over half of blue 255 leaves about 128 and 127; the tolerance of 2 takes up
    // rounding.
    EXPECT_NEAR(half[0], 128, 2);
    EXPECT_EQ(half[1], 0);
    EXPECT_NEAR(half[2], 127, 2);
}

TEST_F(HeadlessScreenshot, UnwritablePathIsAnErrorAndLeavesNoFile) {
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const auto path = folder.Path() / "missing" / "shot.png";
    EXPECT_THROW(SaveScreenshot(engine, sprites, path), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(HeadlessScreenshot, MissingFontIsAnErrorNamingTheFile) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), &SDL_DestroyRenderer);
    // Caught by hand, because the message must be checked as well as the type: it has to name the
    // font file that was looked for.
    try {
        FrameRenderer frames(renderer.get(), sprites, folder.Path() / "no-fonts");
        FAIL() << "a missing font must be reported";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("no-fonts/DejaVuSans.ttf"), std::string::npos)
            << error.what();
    }
}

} // namespace
