// Screenshots of the running scene without any display.

#include "render_fixture.h"
#include "temp_file.h"

#include "app/shots.h"

#include <filesystem>

// The frame is half the 768 x 1024 design area, so the sprite's centre at (200, 800), measured
// from the bottom, lands 100 pixels across and (1024 - 800) / 2 = 112 down.
TEST_F(RenderTest, ShotWritesWhatTheRunningSceneShows) {
    eng::Director& d = eng::Director::instance();
    d.setFrameSize(384, 512);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(sprite(solid("red.png", 100, 100, {255, 0, 0, 255}), 200, 800));
    d.runWithScene(scene);
    const auto path = tempFile("shot_test.png");
    std::string error;
    ASSERT_TRUE(earclinic::shotsAvailable());
    ASSERT_TRUE(earclinic::writeShot(path.string(), error)) << error;
    const eng::Image png = eng::Image::loadFile(path.string());
    // These stop the test on a wrong size, because pixel() below steps through rows of exactly 384
    // and would read other pixels or run past the buffer.
    ASSERT_EQ(png.width(), 384);
    ASSERT_EQ(png.height(), 512);
    auto pixel = [&](int x, int y) {
        const auto* p = &png.pixels()[(static_cast<std::size_t>(y) * 384 + x) * 4];
        return eng::render::Color4{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(pixel(100, 112), {255, 0, 0, 255})) << str(pixel(100, 112));
    EXPECT_TRUE(near(pixel(200, 300), {0, 0, 0, 255}));
    std::filesystem::remove(path);
}

TEST_F(RenderTest, ShotIntoAMissingFolderFailsWithItsName) {
    // A scene is running, so the missing folder is what is left to fail.
    eng::Director::instance().runWithScene(eng::Scene::create());
    std::string error;
    EXPECT_FALSE(earclinic::writeShot("/nonexistent-folder/a.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/a.png"), std::string::npos);
}
