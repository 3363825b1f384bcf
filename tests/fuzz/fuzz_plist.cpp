// Feeds arbitrary text to the particle definition reader (XML property list, then the emitter's
// keys): it must either give a definition or throw AssetError.
#include "engine/asset_error.h"
#include "engine/particle_system.h"
#include "engine/plist.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    try {
        const eng::Plist doc = eng::Plist::parse(xml, "fuzz.plist");
        (void)eng::ParticleDefinition::fromPlist(doc);
    } catch (const eng::AssetError&) {
    }
    return 0;
}
