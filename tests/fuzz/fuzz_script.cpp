// Feeds arbitrary text to the harness script parser: it must either parse or throw ScriptError.
#include "app/harness/script.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)earclinic::harness::parseScript(text, "fuzz.txt");
    } catch (const earclinic::harness::ScriptError&) {
    }
    return 0;
}
