// Build tiles pressed the way a player presses them: a tap on a tile's diamond selects it and opens the
// tower menu, a tap on nothing closes it, the interface in front of a tile keeps the tile from the tap, and a
// moving tile's control switches its glide and is locked while the platform travels.
#include "tests/towers/tiles_fixture.h"

#include "towers/tile_move_animation.h"
#include "towers/tile_tower_handling.h"
#include "towers/tower_events.h"

namespace {

class TileTowerTest : public TilesFixture {
protected:
    void StartThreeTiles() { StartWithTiles({{0.0f, 0.0f}, {2.0f, 0.0f}, {0.0f, 2.0f}}); }
};

struct TapCase {
    const char* name;
    Vector2 offset; // from the tile's centre, field units
    bool selects;
};

std::ostream& operator<<(std::ostream& out, const TapCase& c) {
    return out << c.name;
}

class TileTapTest : public TileTowerTest, public testing::WithParamInterface<TapCase> {};

// A tile covers a unit square of the field, a diamond on screen.
TEST_P(TileTapTest, ATapSelectsTheTileExactlyWhenItLandsOnItsSquare) {
    StartThreeTiles();
    selected.clear();
    TapTile(Tile(1), GetParam().offset);
    if (GetParam().selects) {
        EXPECT_EQ(selected, std::vector<TileTower*>{&Tile(1)});
        EXPECT_EQ(Menu().TileTower(), &Tile(1));
        EXPECT_TRUE(MenuOpen());
        EXPECT_EQ(LastSound(), TileClickSound);
    } else {
        EXPECT_TRUE(selected.empty());
        EXPECT_EQ(Menu().TileTower(), nullptr);
        EXPECT_FALSE(MenuOpen());
    }
    EXPECT_TRUE(Menu().IsCloseLayerRaycastTarget()) << "the release restores the close layer";
}

INSTANTIATE_TEST_SUITE_P(Offsets, TileTapTest,
                         testing::Values(TapCase{"Centre", {0.0f, 0.0f}, true},
                                         TapCase{"NearCorner", {0.45f, -0.45f}, true},
                                         TapCase{"NearEdge", {-0.45f, 0.3f}, true},
                                         TapCase{"JustOutside", {0.55f, 0.0f}, false},
                                         TapCase{"BetweenTiles", {1.0f, 1.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TileTowerTest, TappingAnotherTileMovesTheMenuAndANothingTapClosesIt) {
    StartThreeTiles();
    TapTile(Tile(0));
    TapTile(Tile(2));
    EXPECT_EQ(Menu().TileTower(), &Tile(2));
    selected.clear();
    TapTile(Tile(2));
    EXPECT_EQ(Menu().TileTower(), &Tile(2)) << "the selected tile tapped again stays selected";

    // Nothing lies there: the menu's close layer takes the tap.
    Tap(ScreenAt({6.0f, -6.0f}));
    EXPECT_EQ(selected.back(), nullptr);
    EXPECT_EQ(Menu().TileTower(), nullptr);
    EXPECT_FALSE(MenuOpen());
}

TEST_F(TileTowerTest, TheCloseButtonDeselects) {
    StartThreeTiles();
    TapTile(Tile(0));
    TapHud("TowerMenu/Wrapper/Panel/Header/Close");
    EXPECT_EQ(selected.back(), nullptr);
    EXPECT_FALSE(MenuOpen());
}

// The menu's panel lies over the bottom of the field; a tile there is out of reach while it is open.
TEST_F(TileTowerTest, ATapOnTheInterfaceInFrontOfATileDoesNotSelectIt) {
    // Tiles going right of the first one on screen (world x grows with field x - y); the menu opens beside
    // the first, over some of them.
    StartWithTiles({{0.0f, 0.0f}, {1.5f, -1.5f}, {2.5f, -2.5f}, {3.5f, -3.5f}, {4.5f, -4.5f}});
    engine.RunFrames(1);
    TapTile(Tile(0));
    engine.RunFrames(1);
    const Rect panel = HudPart<RectTransform>("TowerMenu/Wrapper/Panel").ScreenRect();
    int under = 1;
    while (under < 5 && !panel.Contains(ScreenOf(Tile(under)))) {
        ++under;
    }
    ASSERT_LT(under, 5) << "a tile must lie under the panel";
    TapTile(Tile(under));
    EXPECT_EQ(Menu().TileTower(), &Tile(0));
    EXPECT_TRUE(Menu().IsCloseLayerRaycastTarget());

    TapHud("TowerMenu/Wrapper/Panel/Header/Close");
    TapTile(Tile(under));
    EXPECT_EQ(Menu().TileTower(), &Tile(under)) << "with the menu closed the tile is in reach again";
}

TEST_F(TileTowerTest, TheArrowStandsOverTheSelectedTileOnlyWhileItIsEmpty) {
    const TowerParameters& gun = AddTower("Gun", 50);
    StartThreeTiles();
    const auto arrow = [this] { return tileContainer->GetTransform().Parent()->Find("ArrowTile"); };
    ASSERT_NE(arrow(), nullptr);
    EXPECT_FALSE(arrow()->GetGameObject().ActiveSelf()) << "nothing is selected yet";
    TapTile(Tile(2));
    Transform* shown = Tile(2).Transform().Find("ArrowTile");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->GetGameObject().ActiveSelf());
    EXPECT_EQ(shown->LocalPosition(), Vector3::Zero());

    Tile(2).SetTower(&units->CreateTower(gun.HashCode, &Tile(2), Tile(2).TowerContainer(), 0.0f));
    EXPECT_FALSE(shown->GetGameObject().ActiveSelf()) << "a tile with a tower shows no arrow";
    Tile(2).SetTower(nullptr);
    EXPECT_TRUE(shown->GetGameObject().ActiveSelf()) << "sold: the arrow is back";
    TapHud("TowerMenu/Wrapper/Panel/Header/Close");
    EXPECT_FALSE(shown->GetGameObject().ActiveSelf());
}

TEST_F(TileTowerTest, SettingTheTowerItAlreadyHasSendsNoChange) {
    StartThreeTiles();
    changed.clear();
    Tile(0).SetTower(nullptr);
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(Tile(0).IsIcoShown());
}

// A tower standing on a tile from the start is that tile's tower: the menu offers its upgrades and sale, and
// nothing can be built beside it.
TEST_F(TileTowerTest, APreBuiltTowerIsTheTilesOwnTower) {
    TowerParameters& gun = AddTower("Gun", 50);
    Unlock(gun);
    BuildTileSettings preBuilt{2.0f, 0.0f};
    preBuilt.PreBuildTower = gun.HashCode;
    StartWithTiles({{0.0f, 0.0f}, preBuilt});
    ASSERT_NE(Tile(1).Tower(), nullptr);
    EXPECT_EQ(Tile(1).Tower()->Parameters().Id, "Gun");
    EXPECT_FALSE(Tile(1).IsIcoShown());
    TapTile(Tile(1));
    ASSERT_TRUE(MenuOpen());
    EXPECT_EQ(ButtonIds(), std::vector<std::string>{"MAX:Gun"}) << "no second tower to build";
    EXPECT_TRUE(HudObject("TowerMenu/Wrapper/Panel/Header/Sell").ActiveSelf());
    EXPECT_EQ(Tile(0).Tower(), nullptr);
}

TEST_F(TileTowerTest, NextAndPreviousTileWrapRound) {
    StartThreeTiles();
    EXPECT_EQ(&tileContainer->GetNextTile(Tile(0)), &Tile(1));
    EXPECT_EQ(&tileContainer->GetNextTile(Tile(2)), &Tile(0));
    EXPECT_EQ(&tileContainer->GetPreviousTile(Tile(0)), &Tile(2));
    EXPECT_EQ(&tileContainer->GetPreviousTile(Tile(1)), &Tile(0));
    EXPECT_EQ(Tile(1).Data().X, 2.0f);
    EXPECT_EQ(Tile(2).Data().Y, 2.0f);
}

class MovingTileTest : public TileTowerTest {
protected:
    // One fixed tile and one platform gliding from (3, 0) to (3, 4) in 2 seconds.
    void StartPlatform() {
        BuildTileSettings platform{3.0f, 0.0f, true, {{3.0f, 4.0f}, 2.0f}};
        StartWithTiles({{0.0f, 0.0f}, platform});
    }
    TileTowerHandling& Handling() const { return *Tile(1).TileTowerHandling(); }
    TileMoveAnimation& Glide() const { return *Tile(1).GetGameObject().GetComponent<TileMoveAnimation>(); }
    void TapHandling() { TapTile(Tile(1), TileHandlingOffset); }
};

TEST_F(MovingTileTest, TheControlStartsTheGlideAndIsLockedUntilThePlatformComesToRest) {
    StartPlatform();
    ASSERT_EQ(Handling().Alpha(), 1.0f);
    TapHandling();
    EXPECT_TRUE(Glide().IsMove());
    EXPECT_EQ(LastSound(), TileHandlingClickSound);
    EXPECT_EQ(Menu().TileTower(), nullptr) << "the control is not the tile";
    EXPECT_TRUE(Glide().IsTravelling());
    EXPECT_FLOAT_EQ(Handling().Alpha(), 0.6f);

    TapHandling();
    EXPECT_TRUE(Glide().IsMove()) << "a locked control ignores taps";

    engine.RunFrames(2 * Second);
    EXPECT_FALSE(Glide().IsTravelling());
    EXPECT_EQ(Handling().Alpha(), 1.0f);
    EXPECT_EQ(Tile(1).Transform().LocalPosition().XY(), (Vector2{3.0f, 4.0f}));
    EXPECT_EQ(Tile(1).Data().Y, 0.0f) << "the tile keeps the position it started at";
    EXPECT_TRUE(Tile(1).GetTileDataWithMove().IsMove);

    // The tile and its control are found where the platform now stands.
    TapTile(Tile(1));
    EXPECT_EQ(Menu().TileTower(), &Tile(1));
    TapHud("TowerMenu/Wrapper/Panel/Header/Close");
    TapHandling();
    EXPECT_FALSE(Glide().IsMove());
    engine.RunFrames(2 * Second + 2);
    EXPECT_EQ(Tile(1).Transform().LocalPosition().XY(), (Vector2{3.0f, 0.0f}));
    EXPECT_EQ(Handling().Alpha(), 1.0f);
    EXPECT_FALSE(Tile(1).GetTileDataWithMove().IsMove);
}

// The tower on a travelling platform is out of every aura until the platform comes to rest.
TEST_F(MovingTileTest, TheTowerOnThePlatformLeavesTheAurasWhileItTravels) {
    const TowerParameters& gun = AddTower("Gun", 50);
    StartPlatform();
    TowerController& tower = units->CreateTower(gun.HashCode, &Tile(1), Tile(1).TowerContainer(), 0.0f);
    Tile(1).SetTower(&tower);
    std::vector<std::string> auras;
    struct Listener {
        std::vector<std::string>* log;
        TowerController* tower;
        void OnEnable(const TowerAuraEnableEvent& e) {
            log->push_back(&e.Tower() == tower ? "on" : "other on");
        }
        void OnDisable(const TowerAuraDisableEvent& e) {
            log->push_back(&e.Tower() == tower ? "off" : "other off");
        }
    } listener{&auras, &tower};
    EventManager::Attach<TowerAuraEnableEvent>(&listener, &Listener::OnEnable);
    EventManager::Attach<TowerAuraDisableEvent>(&listener, &Listener::OnDisable);

    TapHandling();
    EXPECT_EQ(auras, std::vector<std::string>{"off"});
    engine.RunFrames(Second);
    EXPECT_EQ(auras, std::vector<std::string>{"off"}) << "still travelling";
    engine.RunFrames(Second);
    EXPECT_EQ(auras, (std::vector<std::string>{"off", "on"}));
    EventManager::Detach<TowerAuraEnableEvent>(&listener, &Listener::OnEnable);
    EventManager::Detach<TowerAuraDisableEvent>(&listener, &Listener::OnDisable);
}

TEST_F(MovingTileTest, APausedBattleHoldsThePlatformAndItsLock) {
    StartPlatform();
    TapHandling();
    Time::SetTimeScale(0.0f);
    const float progress = Glide().Progress();
    engine.RunFrames(4 * Second);
    EXPECT_EQ(Glide().Progress(), progress);
    EXPECT_FLOAT_EQ(Handling().Alpha(), 0.6f);
}

} // namespace
