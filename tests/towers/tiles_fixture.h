// Build tiles on the field of a running battle with the real HUD and its tower menu: tiles built by the
// tiles builder under a field carrying the battle's projection, taps fed through the input layer, and a
// tower catalogue whose first towers the lab unlocks by group.
#pragma once

#include "tests/battle_ui/hud_fixture.h"

#include "autoplay/input_driver.h"
#include "battle/build_tile_settings.h"
#include "battle_ui/tower_button.h"
#include "battle_ui/tower_menu.h"
#include "progression/updates_database_settings.h"
#include "scenes/battle_scene.h"
#include "towers/build_tiles_builder.h"
#include "towers/machine_gun_tower.h"
#include "towers/tile_events.h"
#include "towers/tile_raycaster.h"
#include "towers/tile_tower.h"
#include "towers/tiles_tower_container.h"
#include "towers/tower_controller.h"
#include "towers/tower_groups_database.h"

#include "platform/engine/hash.h"
#include "platform/engine/math/affine2d.h"
#include "platform/engine/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <string>
#include <vector>

class TilesFixture : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        Resources::Register(MakeExplosionTemplate("Spark", 0.5f));
        container.BindInstance(towers);
        container.BindInstance(updates);
        EventManager::Attach<TileSelectedEvent>(this, &TilesFixture::OnTileSelected);
        EventManager::Attach<TileChangeEvent>(this, &TilesFixture::OnTileChanged);
    }
    void TearDown() override {
        EventManager::Detach<TileSelectedEvent>(this, &TilesFixture::OnTileSelected);
        EventManager::Detach<TileChangeEvent>(this, &TilesFixture::OnTileChanged);
        HudFixture::TearDown();
    }

    // A machine gun of the catalogue, with its template; the first of a group unless a group is named.
    TowerParameters& AddTower(const std::string& id, int price, int group = -1) {
        TowerParameters parameters;
        parameters.Id = id;
        parameters.HashCode = HashCode(id);
        parameters.Price = price;
        parameters.Ico = "ico/" + id;
        parameters.BuildSound = "event:/Build/" + id;
        parameters.RadiusFire = 3.0f;
        parameters.FireSpeed = 1.0f;
        parameters.EnemyTypeToSearchPriority = {EnemyType::Ground};
        TowerParameters& tower = towers.AddTower(std::move(parameters));
        Resources::Register(Template{tower.Id, tower.HashCode, [this, &tower](GameObject& root) {
                                         MachineGunTower& gun = root.AddComponent<MachineGunTower>();
                                         gun.SetViews(towerViews);
                                         gun.SetParameters(tower);
                                         gun.SetHitExplosion(&Resources::Load("Spark"));
                                     }});
        if (group < 0) {
            towers.Groups.push_back({{&tower}});
        } else {
            towers.Groups[static_cast<std::size_t>(group)].Towers.push_back(&tower);
        }
        return tower;
    }
    // The lab opens a group for this tower from the first player level.
    void Unlock(const TowerParameters& tower) {
        UpdateDatabaseSettings group;
        group.TowerGroupMain = &tower;
        updates.Updates.push_back(group);
    }

    // A battle of one long wave, with these tiles on its field and the HUD up.
    void StartWithTiles(std::vector<BuildTileSettings> tiles, int money = 100) {
        CompleteTutorial();
        StartHudBattle({{{Line(Kind("Scout", 5), 1)}}});
        battle->StartWaveForceBonus(money - battle->Money());
        units->SetTowerTemplateSource([](const TowerParameters& parameters) -> const Template& {
            return Resources::Load(parameters.Id);
        });
        Scene& scene = *engine.ActiveScene();
        tilesContainer = std::make_unique<Container>(scene, &container);
        tilesContainer->BindInstance(*units);
        tilesContainer->BindInstance(*hud);
        tilesContainer->BindInstance(*battle);
        GameObject& field = scene.CreateGameObject("Field", nullptr, false);
        field.GetTransform().SetLocalProjection(FieldProjection());
        EnemyLevelDatabaseSettings layout;
        layout.Tiles = std::move(tiles);
        tileContainer = &BuildTiles(field, layout);
        tilesContainer->InjectGameObject(field);
        field.SetActive(true);
        engine.RunFrames(1);
    }

    TileTower& Tile(int index) const { return *tileContainer->Tiles().at(static_cast<std::size_t>(index)); }
    TowerMenu& Menu() const { return hud->TowerMenu(); }
    bool MenuOpen() const { return HudObject("TowerMenu/Wrapper").ActiveSelf(); }

    // The screen point over a field position.
    Vector2 ScreenAt(Vector2 fieldPoint) const {
        return FieldWorldToScreen(FieldProjection().Apply(fieldPoint));
    }
    Vector2 ScreenOf(const TileTower& tile, Vector2 offset = Vector2::Zero()) const {
        return FieldWorldToScreen(tile.Transform().TransformPoint(Vector3(offset)).XY());
    }
    void Tap(Vector2 screenPoint) {
        InputDriver(engine).Tap(screenPoint);
        engine.RunFrames(1);
    }
    void TapTile(const TileTower& tile, Vector2 offset = Vector2::Zero()) { Tap(ScreenOf(tile, offset)); }
    void TapHud(const std::string& path) {
        engine.RunFrames(1); // lets the layout place what was just shown
        InputDriver(engine).Tap(HudObject(path));
        engine.RunFrames(1);
    }

    // The visible tower buttons, in the order shown.
    std::vector<TowerButton*> Buttons() const {
        std::vector<TowerButton*> shown;
        for (TowerButton* button : Menu().Towers()) {
            if (button->GetGameObject().ActiveSelf()) {
                shown.push_back(button);
            }
        }
        return shown;
    }
    std::vector<std::string> ButtonIds() const {
        std::vector<std::string> ids;
        for (const TowerButton* button : Buttons()) {
            ids.push_back(button->IsMax() ? "MAX:" + button->Parameters().Id : button->Parameters().Id);
        }
        return ids;
    }

    TowerGroupsDatabase towers;
    UpdatesDatabaseSettings updates;
    IsometricUnit::ViewTable towerViews = std::make_shared<std::vector<IsometricUnit::AnimationViews>>(
        8, IsometricUnit::AnimationViews{{"idle"}});
    TilesTowerContainer* tileContainer = nullptr;
    std::vector<TileTower*> selected; // every TileSelectedEvent, none included
    std::vector<TileTower*> changed;

    const std::string& LastSound() const {
        static const std::string none;
        return audio->OneShots().empty() ? none : audio->OneShots().back();
    }

private:
    void OnTileSelected(const TileSelectedEvent& e) { selected.push_back(e.Tile()); }
    void OnTileChanged(const TileChangeEvent& e) { changed.push_back(&e.Tile()); }

    std::unique_ptr<Container> tilesContainer;
};
