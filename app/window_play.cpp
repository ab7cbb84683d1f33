// td play's window: the art is painted first, the runtime boots when the window and renderer exist, then the
// window loop runs it.
#include "app/window_play.h"

#include "core/application_quit.h"

#include "scenes/art/game_art.h"
#include "scenes/art/palette_repaint.h"
#include "scenes/game_runtime.h"
#include "scenes/service_popup_templates.h"
#include "scenes/sponsor_card.h"

#include "platform/backends/sdl/mixer_audio_output.h"
#include "platform/backends/sdl/window_loop.h"
#include "platform/render/pixel_painter.h"
#include "platform/render/sprites.h"
#include "platform/services/ad_service.h"
#include "platform/services/game_service.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

int PlayInWindow(GameRuntime& runtime, const WindowPlayOptions& options) {
    Sprites sprites;
    PixelPainter painter;
    PaintGameArt(painter, sprites, runtime.Content());
    const PaletteRepaint repaint(painter, sprites, runtime.Content());
    WindowOptions window;
    window.Width = options.Width;
    window.Height = options.Height;
    window.Fullscreen = options.Fullscreen;
    Engine& engine = runtime.GetEngine();
    // In the window an advert is a sponsor card the player watches or skips.
    AdService::Local().SetPresenter(MakeSponsorCardPresenter());
    // The game service's sign-in prompt and screens are popups of the game.
    const std::unique_ptr<LocalGameService::Presenter> gameService =
        ServicePopups::MakePresenter(runtime.Localization());
    GameService::Local().SetPresenter(gameService.get());
    if (const char* user = std::getenv("USER"); user && *user) {
        GameService::Local().SetDefaultNickname(user);
    }
    window.OnFocusChanged = [&runtime](bool hasFocus) { runtime.OnApplicationFocus(hasFocus); };
    // The exit confirmation's yes closes the window the way its close button does.
    ApplicationQuit::SetHandler([] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    std::optional<Engine::HookId> closer;
    window.OnReady = [&runtime, &engine, &options, &closer] {
        runtime.Boot();
        // The first scene comes up before the window's first frame is drawn, so that frame already shows the
        // loading picture instead of an empty black window.
        engine.Step();
        if (!options.ShouldClose) {
            return;
        }
        // The loop ends on the quit event it already reads, so a scripted close goes the player's way out.
        closer = engine.AddFrameHook(FramePhase::EndOfFrame, [&options, asked = false]() mutable {
            if (!asked && options.ShouldClose()) {
                asked = true;
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        });
    };
    // The sound device is opened before the game boots, so the first scene already has its music.
    std::string noSound;
    const std::unique_ptr<MixerAudioOutput> sound = MixerAudioOutput::Open(noSound);
    runtime.SetAudioOutput(sound.get(), noSound);
    // Taken back before the device closes, also when the window fails.
    struct SoundHandBack {
        GameRuntime& Runtime;
        ~SoundHandBack() { Runtime.SetAudioOutput(nullptr); }
    } handBack{runtime};
    const int result = RunWindow(engine, sprites, window);
    AdService::Local().SetPresenter(nullptr);
    GameService::Local().SetPresenter(nullptr);
    ApplicationQuit::SetHandler(nullptr);
    if (closer) {
        engine.RemoveFrameHook(*closer);
    }
    return result;
}
