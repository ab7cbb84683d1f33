/*
 * Loads the content pack on the first call and shares it afterwards.
 */
#include "tests/support/shipped_content.h"

const ContentPack& ShippedContent() {
    static const ContentPack content = ContentPack::Load(TD_CONTENT_DIR);
    return content;
}
