// The tower menu of a real battle as a player sees it, at every screen shape the game ships for: opened on a
// tile it lies beside that tile inside the safe area, every picture it shows is painted, and it names the
// tower and shows its statistics once one stands there.
#include "autoplay/input_driver.h"
#include "battle_ui/interface_panel.h"
#include "battle_ui/tower_button.h"
#include "battle_ui/tower_menu.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "menus/stats_panel.h"
#include "scenes/art/game_art.h"
#include "scenes/game_runtime.h"
#include "tests/support/temp_dir.h"
#include "towers/tile_raycaster.h"
#include "towers/tile_tower.h"
#include "tutorial/tutorial_step.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/render/pixel_painter.h"
#include "platform/render/sprites.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const ScreenCase& c) {
    return out << c.name;
}

class TowerMenuView : public testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        EventManager::Clear();
        Screen::SetSize(GetParam().width, GetParam().height);
    }
    void TearDown() override { Screen::SetSize(1280, 720); }

    Rect ScreenRect(const std::string& path) const {
        const Transform* found = hud->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? found->GetGameObject().GetComponent<RectTransform>()->ScreenRect() : Rect{};
    }
    // Every picture of the open menu is one the art painted.
    void ExpectEveryPicturePainted(const Sprites& sprites) const {
        std::vector<Image*> images;
        hud->GetTransform().Find("TowerMenu")->GetGameObject().GetComponentsInChildren<Image>(images);
        ASSERT_GT(images.size(), 4u);
        for (const Image* image : images) {
            if (image->IsActiveAndEnabled() && !image->GetSprite().empty()) {
                EXPECT_TRUE(sprites.Contains(image->GetSprite()))
                    << image->GetGameObject().Name() << " shows " << image->GetSprite();
            }
        }
    }
    // Inside the safe area, clear of the tile's centre, and holding its own header.
    void ExpectBesideTile(const TileTower& tile) const {
        Canvas::ForceUpdateCanvases();
        const Rect panel = ScreenRect("TowerMenu/Wrapper/Panel");
        const Rect safe = Screen::SafeArea();
        const Vector2 centre = FieldWorldToScreen(tile.Transform().Position().XY());
        EXPECT_GE(panel.x, safe.x - 0.5f);
        EXPECT_GE(panel.y, safe.y - 0.5f);
        EXPECT_LE(panel.x + panel.width, safe.x + safe.width + 0.5f);
        EXPECT_LE(panel.y + panel.height, safe.y + safe.height + 0.5f);
        EXPECT_FALSE(panel.Contains(centre)) << "the panel covers its own tile";
        for (const char* part : {"Header/Title", "Header/Close"}) {
            const Rect rect = ScreenRect(std::string("TowerMenu/Wrapper/Panel/") + part);
            EXPECT_TRUE(panel.Contains(rect.Center())) << part;
        }
        // Readable: the name is at least 20 pixels tall on a screen of 720 lines or more.
        EXPECT_GE(ScreenRect("TowerMenu/Wrapper/Panel/Header/Title").height, 20.0f);
    }

    InterfacePanel* hud = nullptr;
};

TEST_P(TowerMenuView, TheMenuIsDrawnWholeBesideItsTile) {
    TempDir data;
    GameRuntime runtime({data.Path(), TD_CONTENT_DIR, 3});
    Sprites sprites;
    PixelPainter painter;
    PaintGameArt(painter, sprites, runtime.Content());
    Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
    ASSERT_TRUE(runtime.LoadBattle(runtime.Content().Campaign.Levels.front()));
    Engine& engine = runtime.GetEngine();
    Scene& scene = *engine.ActiveScene();
    for (Transform* root : scene.Roots()) {
        if (!hud) {
            hud = root->GetGameObject().GetComponentInChildren<InterfacePanel>();
        }
    }
    ASSERT_NE(hud, nullptr);
    std::vector<TileTower*> tiles;
    scene.Find("Field/Tiles")->GetComponentsInChildren<TileTower>(tiles);
    ASSERT_GE(tiles.size(), 3u);
    const InputDriver input(engine);
    // The leftmost and rightmost tiles on screen, so the menu has to choose its side.
    const auto screenX = [](const TileTower* t) {
        return FieldWorldToScreen(t->Transform().Position().XY()).x;
    };
    const auto [left, right] = std::minmax_element(
        tiles.begin(), tiles.end(), [&](TileTower* a, TileTower* b) { return screenX(a) < screenX(b); });
    for (TileTower* tile : {*left, *right}) {
        input.Tap(FieldWorldToScreen(tile->Transform().Position().XY()));
        engine.RunFrames(2);
        ASSERT_EQ(hud->TowerMenu().TileTower(), tile);
        ExpectBesideTile(*tile);
        ExpectEveryPicturePainted(sprites);
    }

    // Build the first tower offered: the menu now names it and shows its statistics.
    TowerButton* first = hud->TowerMenu().Towers().front();
    input.Tap(first->GetGameObject());
    engine.RunFrames(2);
    ASSERT_NE((*right)->Tower(), nullptr);
    const auto& title = hud->GetTransform().Find("TowerMenu/Wrapper/Panel/Header/Title")->GetGameObject();
    EXPECT_EQ(title.GetComponent<Text>()->GetText(), "Machine gun");
    const auto* stats =
        hud->GetTransform().Find("TowerMenu/Wrapper/Panel/Stats")->GetGameObject().GetComponent<StatsPanel>();
    ASSERT_TRUE(stats->GetGameObject().ActiveSelf());
    EXPECT_GE(stats->Containers().size(), 3u) << "damage, fire rate and range at least";
    EXPECT_TRUE(
        hud->GetTransform().Find("TowerMenu/Wrapper/Panel/Header/Sell")->GetGameObject().ActiveSelf());
    ExpectBesideTile(**right);
    ExpectEveryPicturePainted(sprites);
}

INSTANTIATE_TEST_SUITE_P(Screens, TowerMenuView,
                         testing::Values(ScreenCase{"Wide16by9", 1280, 720},
                                         ScreenCase{"Phone19p5by9", 2340, 1080},
                                         ScreenCase{"Tablet4by3", 1024, 768},
                                         ScreenCase{"Ultrawide21by9", 2520, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
