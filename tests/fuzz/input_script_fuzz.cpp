// Fuzzes the input script reader: any text is a script or an InputScriptError, and a script plays out.
#include "platform/input/input_script.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const InputScript script =
            InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
        (void)script.LastFrame();
    } catch (const InputScriptError&) {
    }
    return 0;
}
