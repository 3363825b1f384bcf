#include "engine/desktop/png_file.h"

// Static linkage keeps this copy of the writer private, so another library of the game may
// compile its own without a clash.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng::desktop {

bool writePng(const std::string& path, const render::Pixels& pixels, std::string& error) {
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() !=
            static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4) {
        error = path + ": no picture to write";
        return false;
    }
    if (stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                       pixels.width * 4) == 0) {
        error = path + ": cannot write the PNG file";
        return false;
    }
    return true;
}

} // namespace eng::desktop
