// The accessibility settings through the real game, pressed and dragged on the settings tab through the input
// layer: the colour-blind switch recolours what a battle draws (its health bars, markers and tints) and is
// kept across a restart; the two volume sliders set their sound group's volume, are kept across a restart,
// and the switch beside each still silences its group.
#include "autoplay/input_driver.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_kind.h"
#include "battle/enemy_line_settings.h"
#include "battle/hp_bar_controller.h"
#include "battle/units_container.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/info_palette.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "menus/toggle_switch.h"
#include "scenes/enemy_marker_view.h"
#include "scenes/game_runtime.h"
#include "tests/support/main_menu_fixture.h"

#include "platform/audio/audio_system.h"
#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

const std::string Sound = "SafeArea/Pages/SettingsPage/Sound/";

// What a battle draws for one enemy hit down to half its hit points and slowed to the limit.
struct DrawnColours {
    Color HealthBar;
    Color Marker;
    Color Tint;
};

class AccessibilitySettingsTest : public MainMenuFixture {
protected:
    void TearDown() override {
        MainMenuFixture::TearDown();
        InfoPalette::Use(PaletteKind::Standard);
    }

    void OpenSettings() {
        Tap(MenuPart("SafeArea/TabBar/SettingsTab"));
        GetEngine().RunFrames(30);
    }
    ToggleSwitch& Switch(const std::string& row) const {
        return *MenuPart(Sound + row + "/Switch").GetComponent<ToggleSwitch>();
    }
    Slider& Volume(const std::string& row) const {
        return *MenuPart(Sound + row + "/Volume").GetComponent<Slider>();
    }
    // A drag on the row's slider from its middle to the fraction of its length.
    void DragVolume(const std::string& row, float fraction) const {
        const Rect rect = Volume(row).GetComponent<RectTransform>()->ScreenRect();
        const float y = rect.y + rect.height * 0.5f;
        InputDriver(GetEngine())
            .Drag({rect.x + rect.width * 0.5f, y}, {rect.x + rect.width * fraction, y}, 12);
        GetEngine().RunFrames(2);
    }
    static float GroupVolume(const char* group) { return AudioSystem::Local().GetVcaVolume(group); }

    // The first level's battle, one enemy of the first kind placed in it, hit and slowed, drawn for a few
    // frames; then back to the main menu.
    DrawnColours DrawBattle() {
        const ContentPack& content = runtime->Content();
        EXPECT_TRUE(runtime->LoadBattle(content.Campaign.Levels.front()));
        const Container& scene = *SceneContext::ForScene(*GetEngine().ActiveScene());
        EnemyLineSettings line;
        line.Enemy = &content.Enemies.Enemies.front();
        line.Lives = 100.0f;
        EnemyController& enemy = scene.Resolve<UnitsContainer>().CreateEnemy(line);
        enemy.TakeDamage(50.0f, DamageType::Universal);
        enemy.TakeSlowDamage(1e6f);
        GetEngine().RunFrames(90);
        DrawnColours drawn;
        drawn.HealthBar = enemy.Info()->Bar()->GetGameObject().GetComponent<SpriteRenderer>()->GetColor();
        drawn.Marker = enemy.GetComponent<EnemyMarkerView>()->SpriteAt(0).Tint;
        drawn.Tint = enemy.GetComponent<SpriteRenderer>()->GetColor();
        Switcher().LoadMainMenu();
        FinishSwitch();
        return drawn;
    }
    static void ExpectDrawnIn(PaletteKind kind, const DrawnColours& drawn, float fill) {
        const InfoColors& palette = InfoPalette::Of(kind);
        EXPECT_EQ(drawn.HealthBar, palette.HealthAt(fill));
        EXPECT_EQ(drawn.Marker, palette.Marker);
        EXPECT_EQ(drawn.Tint, palette.EnemyTint(1.0f, false));
    }
    void Restart() {
        runtime.reset();
        EventManager::Clear();
        Boot();
    }
};

TEST_F(AccessibilitySettingsTest, TheColourBlindSwitchRecoloursTheBattleAndIsKeptAcrossARestart) {
    BootReturningPlayer();
    const DrawnColours standard = DrawBattle();
    const float fill = 0.5f;
    ExpectDrawnIn(PaletteKind::Standard, standard, fill);

    OpenSettings();
    ASSERT_FALSE(Switch("ColourBlind").IsOn());
    Tap(Switch("ColourBlind").GetGameObject());
    EXPECT_TRUE(Switch("ColourBlind").IsOn());
    EXPECT_EQ(InfoPalette::CurrentKind(), PaletteKind::ColourBlind);
    EXPECT_TRUE(Saver::Load<bool>(Saver::COLOUR_BLIND_PALETTE));
    const DrawnColours colourBlind = DrawBattle();
    ExpectDrawnIn(PaletteKind::ColourBlind, colourBlind, fill);
    EXPECT_NE(colourBlind.HealthBar, standard.HealthBar);
    EXPECT_NE(colourBlind.Tint, standard.Tint);

    Restart();
    EXPECT_EQ(InfoPalette::CurrentKind(), PaletteKind::ColourBlind) << "in use from the start";
    OpenSettings();
    EXPECT_TRUE(Switch("ColourBlind").IsOn());
    ExpectDrawnIn(PaletteKind::ColourBlind, DrawBattle(), fill);

    OpenSettings();
    Tap(Switch("ColourBlind").GetGameObject());
    EXPECT_EQ(InfoPalette::CurrentKind(), PaletteKind::Standard);
    ExpectDrawnIn(PaletteKind::Standard, DrawBattle(), fill);
}

TEST_F(AccessibilitySettingsTest, TheVolumeSlidersSetTheirGroupsAreKeptAndTheSwitchesStillSilence) {
    BootReturningPlayer();
    OpenSettings();
    EXPECT_EQ(Volume("Effects").Value(), 1.0f) << "a fresh save plays at full volume";
    EXPECT_EQ(GroupVolume("vca:/Effects"), 1.0f);

    DragVolume("Effects", 0.25f);
    DragVolume("Music", 0.6f);
    EXPECT_NEAR(GroupVolume("vca:/Effects"), 0.25f, 0.02f);
    EXPECT_NEAR(GroupVolume("vca:/Music"), 0.6f, 0.02f);
    EXPECT_NEAR(Saver::Load<float>(Saver::AUDIO_EFFECTS_VOLUME), 0.25f, 0.02f);
    EXPECT_NEAR(Saver::Load<float>(Saver::AUDIO_MUSIC_VOLUME), 0.6f, 0.02f);

    Tap(Switch("Music").GetGameObject());
    EXPECT_EQ(GroupVolume("vca:/Music"), 0.0f) << "the switch still silences the music";
    DragVolume("Music", 0.8f);
    EXPECT_EQ(GroupVolume("vca:/Music"), 0.0f) << "moving the slider of a silenced group keeps it silent";
    Tap(Switch("Music").GetGameObject());
    EXPECT_NEAR(GroupVolume("vca:/Music"), 0.8f, 0.02f) << "switched back on at the slider's level";

    Restart();
    EXPECT_NEAR(GroupVolume("vca:/Effects"), 0.25f, 0.02f) << "from the start";
    EXPECT_NEAR(GroupVolume("vca:/Music"), 0.8f, 0.02f);
    OpenSettings();
    EXPECT_NEAR(Volume("Effects").Value(), 0.25f, 0.02f);
    EXPECT_NEAR(Volume("Music").Value(), 0.8f, 0.02f);
}

} // namespace
