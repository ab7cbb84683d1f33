// The content pack the game ships with, loaded once per test program.
#pragma once

#include "core/content_pack.h"

const ContentPack& ShippedContent();
