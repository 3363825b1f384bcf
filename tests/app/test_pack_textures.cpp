// Every image of the pack made into a texture: its pixels are the decoded ones premultiplied
// byte by byte, and its opaque flag says whether any pixel is translucent.
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

TEST(PackTexturesTest, EveryImageIsPremultipliedAsTheOneByteFormulaGives) {
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(EARCLINIC_TEST_ASSET_DIR))
        if (entry.path().extension() == ".png")
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    ASSERT_GT(paths.size(), 100u);
    for (const fs::path& path : paths) {
        eng::Image image = eng::Image::loadFile(path.string());
        std::vector<std::uint8_t> want = image.pixels();
        bool opaque = true;
        for (std::size_t i = 0; i + 3 < want.size(); i += 4) {
            const std::uint8_t a = want[i + 3];
            opaque = opaque && a == 255;
            for (std::size_t k = 0; k < 3; ++k)
                want[i + k] = eng::premultiplied(want[i + k], a);
        }
        const eng::RefPtr<eng::Texture2D> copied(new eng::Texture2D("copied", image));
        const eng::RefPtr<eng::Texture2D> taken(new eng::Texture2D("taken", std::move(image)));
        copied->release(); // each RefPtr is the only owner
        taken->release();
        EXPECT_TRUE(copied->pixels() == want) << path;
        EXPECT_TRUE(taken->pixels() == want) << path;
        EXPECT_EQ(copied->isOpaque(), opaque) << path;
        EXPECT_EQ(taken->isOpaque(), opaque) << path;
    }
}
