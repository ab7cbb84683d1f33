// The project context's template: its installer and the templates of the global services.
#pragma once

#include "platform/engine/template.h"

class ContentPack;
class Localization;

// The template reads the content it is given; the content must outlive the project context. In developer
// mode the popup service shows the developer panel's button and the log viewer.
Template MakeProjectContextTemplate(ContentPack& content, Localization& localization,
                                    bool isTestMode = false);
