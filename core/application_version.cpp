// The version string the build hands in.
#include "core/application_version.h"

std::string_view ApplicationVersion() {
    return TD_VERSION;
}
