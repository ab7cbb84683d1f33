// Templates of the global services, each an object holding its service component.
#include "scenes/project_context_template.h"

#include "core/content_pack.h"
#include "core/loading_screen_builder.h"
#include "core/palette_manager.h"
#include "core/project_installer.h"
#include "core/save_manager.h"
#include "core/scene_switch_manager.h"
#include "core/time_manager.h"
#include "menus/popup_manager.h"
#include "progression/ad_manager.h"
#include "progression/daily_bonus_manager.h"
#include "progression/lab_updates_manager.h"
#include "progression/notification_manager.h"
#include "progression/player_manager.h"
#include "scenes/bonus_menu_template.h"
#include "scenes/devtools_templates.h"
#include "scenes/menu_popup_templates.h"
#include "scenes/popup_templates.h"
#include "scenes/progression_popup_templates.h"
#include "scenes/scene_names.h"
#include "scenes/service_popup_templates.h"
#include "scenes/tutorial_templates.h"
#include "services/analytics_manager.h"
#include "services/audio_manager.h"
#include "services/google_play_manager.h"
#include "tutorial/tutorial_manager.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/ui/event_system.h"

namespace {

// Describes the global services as templates and gathers them into the setup of one
// ProjectInstaller. ServiceTemplate makes a template that adds a component of type T to its root
// and then runs an optional configure step on it. MakeProjectContextTemplate returns the outer
// template; when it runs, it fills the setup with the service templates and passes it to the
// installer. The work is therefore delayed twice: a service's configure step runs when that
// service's own template does. The content and localization are held by reference throughout.
template <class T> Template ServiceTemplate(const char* name, std::function<void(T&)> configure = nullptr) {
    return {name, HashCode(name), [configure](GameObject& root) {
                T& component = root.AddComponent<T>();
                // Services without a configure step pass an empty function, and calling an empty
                // std::function throws.
                if (configure) {
                    configure(component);
                }
            }};
}

// The analytics project key comes with the content rather than the code.
std::function<void(AnalyticsManager&)> AnalyticsKey(const ContentPack& content) {
    // The key is read when the analytics service is created, not when its template is made, so the
    // content must still be alive by then.
    return [&content](AnalyticsManager& analytics) { analytics.SetApiKey(content.AnalyticsKey); };
}

} // namespace

// Both content and localization must outlive the returned template and the services made from it,
// since references to them are kept; the test mode flag is copied.
Template MakeProjectContextTemplate(ContentPack& content, Localization& localization, bool isTestMode) {
    return {"ProjectContext", HashCode("ProjectContext"),
            [&content, &localization, isTestMode](GameObject& root) {
                // The lines below store recipes only; no service component exists yet when the
                // setup is complete.
                ProjectInstaller::Setup setup;
                setup.AnalyticsManager =
                    ServiceTemplate<AnalyticsManager>("AnalyticsManager", AnalyticsKey(content));
                setup.AudioManager = ServiceTemplate<AudioManager>("AudioManager");
                setup.PaletteManager = ServiceTemplate<PaletteManager>("PaletteManager");
                setup.SaveManager = ServiceTemplate<SaveManager>("SaveManager");
                setup.TimeManager = ServiceTemplate<TimeManager>("TimeManager");
                setup.PlayerManager = ServiceTemplate<PlayerManager>("PlayerManager");
                setup.LabUpdatesManager = ServiceTemplate<LabUpdatesManager>("LabUpdatesManager");
                setup.AdManager = ServiceTemplate<AdManager>("AdManager");
                setup.GooglePlayManager = ServiceTemplate<GooglePlayManager>("GooglePlayManager");
                setup.DailyBonusManager = ServiceTemplate<DailyBonusManager>("DailyBonusManager");
                setup.NotificationManager = ServiceTemplate<NotificationManager>("NotificationManager");
                setup.TutorialManager =
                    ServiceTemplate<TutorialManager>("TutorialManager", [&content](TutorialManager& t) {
                        t.Configure(content.Tutorial.Manager);
                        t.SetTemplates(TutorialTemplates::Make());
                    });
                setup.PopupManager = ServiceTemplate<PopupManager>(
                    "PopupManager", [&content, &localization, isTestMode](PopupManager& p) {
                        // Runs inside the configure step because the service's object must not be
                        // awake yet when its canvas and settings are put in place.
                        BuildPopupService(p);
                        p.SetTestMode(isTestMode);
                        // From here on the same manager is filled group by group. A new popup kind
                        // needs its registration in one of these calls, or the manager has no
                        // template for it.
                        RegisterPopupTemplates(p, content);
                        ProgressionPopups::Register(p);
                        BonusMenuPopups::Register(p);
                        // The menu popups take the localization as well, because their builders
                        // put their texts in the current language.
                        MenuPopups::Register(p, localization);
                        TutorialTemplates::Register(p);
                        DevtoolsPopups::Register(p);
                        ServicePopups::Register(p);
                    });
                setup.EventSystem = ServiceTemplate<EventSystem>("EventSystem");
                setup.SceneSwitcher = ServiceTemplate<SceneSwitchManager>(
                    "SceneSwitchManager", [&content](SceneSwitchManager& s) {
                        s.SetScenes(SceneNames::FirstScene, SceneNames::MainMenu);
                        // The loading screen is built from the switcher's own object, handed over
                        // here, and draws its tips from the content's catalogue.
                        s.SetLoadingScreen(BuildLoadingScreen(s.GetGameObject(), content.TipsCatalogue));
                    });
                // Plain pointers to the caller's objects: the installer shares them and must not
                // free them.
                setup.Content = &content;
                setup.Localization = &localization;
                // The setup is moved to spare copying all the templates, so it must be complete
                // here and not used afterwards.
                root.AddComponent<ProjectInstaller>().Configure(std::move(setup));
            }};
}
