// The main menu's look in the popups' canvas units (1080 high): the bars, the tab buttons, the level panels
// and the settings rows, and the sprites the menu art paints for them.
#pragma once

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"

#include <array>
#include <string>

struct MainMenuTheme {
    float TopBarHeight = 170.0f;
    float TabBarHeight = 170.0f;
    // The band under the top bar that the daily bonus note may cover.
    float NoticeBand = 140.0f;
    Vector2 TabSize{250.0f, 150.0f};
    int TabFontSize = 30;
    Vector2 LevelPanel{480.0f, 360.0f};
    Vector2 LevelPicture{440.0f, 248.0f};
    float LevelSpacing = 50.0f;
    Vector2 PlayButton{440.0f, 120.0f};
    Vector2 MenuButton{520.0f, 110.0f};
    Vector2 Switch{180.0f, 84.0f};
    // The volume sliders under the sound rows' captions: track height, knob size and colours.
    float SliderHeight = 14.0f;
    float SliderKnob = 40.0f;
    Color SliderTrack = Color::FromRgba(0x5c6170ff);
    Color SliderFill = Color::FromRgba(0x8ee04aff);
    int BackgroundLights = 14;
    Color BarColor = Color::FromRgba(0x1f1a24c8);

    std::string Background = "ui/menu/background";
    std::string Light = "ui/menu/light";
    std::string Tab = "ui/menu/tab";
    std::string TabOn = "ui/menu/tab_on";
    // One icon per tab, in the tab bar's order: levels, lab, encyclopedia, settings, daily bonus.
    std::array<std::string, 5> TabIcons{"ui/menu/ico_levels", "ui/menu/ico_lab", "ui/menu/ico_wiki",
                                        "ui/menu/ico_settings", "ui/menu/ico_bonus"};
    std::string LevelPanelSprite = "ui/menu/level_panel";
    std::string FrameClosed = "ui/menu/frame_closed";
    std::string FrameOpened = "ui/menu/frame_opened";
    std::string FramePassed = "ui/menu/frame_passed";
    std::string Lock = "ui/menu/lock";
    std::string LevelIco = "ui/menu/ico_player_level";
    std::string SwitchOn = "ui/menu/switch_on";
    std::string SwitchOff = "ui/menu/switch_off";
    std::string SliderKnobSprite = "ui/menu/slider_knob";
    std::string MenuButtonSprite = "ui/menu/button";
    std::string GreyButtonSprite = "ui/menu/button_grey";
};
