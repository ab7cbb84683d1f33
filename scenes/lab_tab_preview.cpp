// The tab preview: a dark backdrop, the safe area, and the page between the menu's two bars.
#include "scenes/lab_tab_preview.h"

#include "menus/lab/lab_sub_menu.h"
#include "menus/toggle_switch.h"
#include "menus/wiki/wiki_sub_menu.h"
#include "scenes/art/palette.h"
#include "scenes/lab_tab_builder.h"
#include "scenes/lab_widgets.h"
#include "scenes/popup_layout.h"
#include "scenes/wiki_tab_builder.h"

#include "platform/di/instantiator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/template.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

// The main menu's bars, in the popups' canvas units.
constexpr float TopBarHeight = 130.0f;
constexpr float TabBarHeight = 150.0f;

} // namespace

// Builds one tab on a canvas of its own. Any value other than Lab builds the wiki, so of the
// preview's Lab and Wiki pointers just one is set.
LabTabPreview BuildLabTabPreview(const Container& scene, const ContentPack& content, LabPreviewTab tab) {
    LabTabPreview preview;
    // Capturing by reference is enough here, because the template is local and instantiated before
    // this function returns. That call is also what fills in preview.Page and the tab's pointer.
    const Template frame{"LabTabPreview", HashCode("LabTabPreview"), [&](GameObject& root) {
                             const PopupTheme theme;
                             // Sorted 50 above the popups' usual order, so the preview covers
                             // them.
                             PopupLayout::ScreenCanvas(root, theme.SortingOrder + 50, theme);
                             GameObject& backdrop = root.CreateChild("Backdrop");
                             RectTransform::Require(backdrop).StretchToParent();
                             backdrop.AddComponent<Image>().SetColor(Palette::PanelDark);
                             GameObject& safe = PopupLayout::SafeArea(root).GetGameObject();
                             GameObject& page =
                                 LabWidgets::Band(safe, "Page", TopBarHeight, TabBarHeight).GetGameObject();
                             preview.Page = &page;
                             if (tab == LabPreviewTab::Lab) {
                                 preview.Lab = &BuildLabTab(page, content);
                             } else {
                                 preview.Wiki = &BuildWikiTab(page, content);
                             }
                         }};
    // Creation goes through the container's instantiator, and the tab's Init follows only when the
    // whole object stands.
    preview.Root = &Instantiator(scene).Instantiate(frame);
    if (preview.Lab) {
        preview.Lab->Init();
    }
    if (preview.Wiki) {
        preview.Wiki->Init();
        // The enemies' toggle is turned on after Init, so the choice lands on a wiki that is
        // already set up. For other wiki tabs the state Init leaves is kept.
        if (tab == LabPreviewTab::WikiEnemies) {
            preview.Wiki->ToggleEnemies().SetIsOn(true);
        }
    }
    return preview;
}
