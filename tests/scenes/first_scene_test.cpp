// The game's first frame: the loading picture is already on screen, fully shown, before any scene switch has
// faded its own in.
#include "core/event_manager.h"
#include "core/loading_screen_builder.h"
#include "scenes/game_runtime.h"
#include "tests/support/temp_dir.h"

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FirstScene, TheFirstFrameShowsTheLoadingPicture) {
    EventManager::Clear();
    TempDir data;
    GameRuntime runtime({data.Path(), TD_CONTENT_DIR, 3});
    runtime.Boot();
    runtime.GetEngine().Step();
    Canvas::ForceUpdateCanvases();
    std::vector<CanvasDrawItem> items;
    Canvas::CollectDrawList(items);
    float shown = 0.0f;
    for (const CanvasDrawItem& item : items) {
        const auto* image = dynamic_cast<const Image*>(item.Target);
        if (image && image->GetSprite() == LoadingScreenTheme{}.PictureSprite) {
            shown = std::max(shown, item.EffectiveColor.a);
        }
    }
    EXPECT_FLOAT_EQ(shown, 1.0f) << "the loading picture at full strength on the first frame";
}

} // namespace
