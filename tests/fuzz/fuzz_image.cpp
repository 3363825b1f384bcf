// Feeds arbitrary bytes to the image decoder: it must either decode or throw AssetError.
#include "engine/asset_error.h"
#include "engine/image.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        eng::Image image = eng::Image::decode(data, size, "fuzz.png");
        // A decoded image must hold exactly its pixels.
        if (image.pixels().size() != static_cast<std::size_t>(image.width()) *
                                         static_cast<std::size_t>(image.height()) * 4) {
            __builtin_trap();
        }
    } catch (const eng::AssetError&) {
    }
    return 0;
}
