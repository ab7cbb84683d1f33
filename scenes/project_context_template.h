// The project context's template: its installer and the templates of the global services.
#pragma once

#include "platform/engine/template.h"

Template MakeProjectContextTemplate();
