/*
 * Gives each test a fresh engine, a temporary asset folder and a running scene, and takes them
 * down again. The asset path is set before the scene starts, and teardown resets the engine before
 * it clears the path and deletes the folder.
 */
#include "kit_fixture.h"

#include "engine/asset_path.h"

#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

void KitTest::SetUp() {
    director().reset();
    // ctest runs each test in its own process, in parallel: every test gets its own folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "earkit-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the pattern holds the real folder name
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    assetDir = pattern;
    eng::AssetPath::set({assetDir});

    eng::Scene* scene = eng::Scene::create();
    layer = eng::Layer::create();
    scene->addChild(layer);
    director().runWithScene(scene);
    director().step(0); // the scene becomes the running one; the pool drains
}

void KitTest::TearDown() {
    director().reset();
    eng::AssetPath::set({});
    // With an error code, remove_all reports a failed cleanup there instead of throwing.
    std::error_code ignored;
    std::filesystem::remove_all(assetDir, ignored);
}

void KitTest::writePng(const std::string& name, int w, int h, unsigned rgba) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // Red is the top byte and alpha the lowest: the default 0xff0000ff gives 255, 0, 0, 255.
        pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
        pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        pixels[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    const std::string path = assetDir + "/" + name;
    ASSERT_NE(stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4), 0) << path;
}

void KitTest::advance(double seconds) {
    // Rounded, not truncated, so a product just below a whole number does not lose a frame.
    const long frames = std::lround(seconds * 60);
    for (long i = 0; i < frames; ++i)
        director().step(1.0f / 60);
}
