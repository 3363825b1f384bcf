/*
 * Checks how sprites are created, how their picture is swapped, and what happens when the picture
 * cannot be found. The tests write small PNG files, build images from them through the kit's
 * creators, and read the result back from the sprite and the texture cache. Two kinds of failure
 * are kept apart: a missing file throws an AssetError, while an unknown or null sprite frame gives
 * a null result.
 */
#include "kit/ZEBImage.h"

#include "engine/asset_error.h"
#include "engine/ref.h"
#include "kit/ZEBActionInterval.h"
#include "kit/ZEBButtonImage.h"
#include "kit_fixture.h"

#include <functional>

class ImageTest : public KitTest {};

TEST_F(ImageTest, CreatorsPlaceAndAddTheSprite) {
    writePng("face.png", 40, 30);

    ZEBImage* placed = ZEBImage::imageAdd(layer, "face.png", 384, 512);
    EXPECT_EQ(placed->getParent(), layer);
    EXPECT_EQ(placed->getZOrder(), 0);
    EXPECT_EQ(placed->fetchPosition(), eng::Vec2(384, 512));
    EXPECT_FLOAT_EQ(placed->fetchWidth(), 40);
    EXPECT_FLOAT_EQ(placed->fetchHeight(), 30);

    ZEBImage* unplaced = ZEBImage::imageAdd(layer, "face.png");
    EXPECT_EQ(unplaced->getParent(), layer);
    EXPECT_EQ(unplaced->fetchPosition(), eng::Vec2(0, 0));

    // Added nowhere: only the pool holds it, so it dies with the frame unless retained.
    ZEBImage* loose = ZEBImage::imageAdd("face.png");
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(loose->referenceCount(), 1u);
    EXPECT_TRUE(eng::AutoreleasePool::contains(loose));
}

TEST_F(ImageTest, ImageChangeKeepsSizePlaceAndRunningActions) {
    writePng("small.png", 100, 100);
    writePng("wide.png", 200, 100);
    ZEBImage* image = ZEBImage::imageAdd(layer, "small.png", 50, 60);
    image->applyScale(2);
    image->applyRotation(30);
    image->applyFlipX(true);
    image->applyAction(ZEBMoveBy::applyMove(1, 10, 0));

    // The new file is 200 by 100, but the sprite keeps its 100 by 100 texture rect. It therefore
    // shows the left half of the picture and does not squeeze the whole into the old size.
    image->imageChange("wide.png");

    EXPECT_FLOAT_EQ(image->fetchWidth(), 100);
    EXPECT_FLOAT_EQ(image->fetchHeight(), 100);
    EXPECT_EQ(image->getTextureRect(), eng::Rect(0, 0, 100, 100));
    EXPECT_EQ(image->getTexture()->name(), "wide.png");
    EXPECT_EQ(image->fetchPosition(), eng::Vec2(50, 60));
    EXPECT_FLOAT_EQ(image->fetchScale(), 2);
    EXPECT_FLOAT_EQ(image->fetchRotation(), 30);
    EXPECT_TRUE(image->isFlipX());
    EXPECT_EQ(image->fetchRunAction(), 1);

    // The cache loads each file once, however often a sprite swaps it in.
    const std::size_t loads = director().textureCache().loads();
    // Both files have been loaded by now, so two more swaps must leave the load count as it was.
    image->imageChange("small.png");
    image->imageChange("wide.png");
    EXPECT_EQ(director().textureCache().loads(), loads);
}

TEST_F(ImageTest, MissingImageStopsWithTheFileNamed) {
    writePng("here.png", 4, 4);
    ZEBImage* image = ZEBImage::imageAdd(layer, "here.png", 0, 0);
    // Baseline for the check after the loop: a creator that is given the layer must not leave a
    // child behind when it throws.
    const std::size_t children = layer->getChildrenCount();

    // The lambdas delay each call until it is inside the try below; called directly, the first
    // would throw while the table is being built. The button cases put the missing file in each
    // slot in turn and fill the others with here.png, so only that slot can cause the error.
    const std::pair<const char*, std::function<void()>> creators[] = {
        {"imageAdd(parent, file, x, y)", [&] { ZEBImage::imageAdd(layer, "gone.png", 1, 2); }},
        {"imageAdd(parent, file)", [&] { ZEBImage::imageAdd(layer, "gone.png"); }},
        {"imageAdd(file)", [] { ZEBImage::imageAdd("gone.png"); }},
        {"imageChange", [&] { image->imageChange("gone.png"); }},
        {"button normal", [] { ZEBButtonImage::imageAdd("gone.png", "here.png"); }},
        {"button selected", [] { ZEBButtonImage::imageAdd("here.png", "gone.png"); }},
        {"button disabled", [] { ZEBButtonImage::imageAdd("here.png", "here.png", "gone.png"); }},
        {"changeNormalImage",
         [] { ZEBButtonImage::imageAdd("here.png", "here.png")->changeNormalImage("gone.png"); }},
    };
    for (const auto& [what, create] : creators) {
        try {
            create();
            ADD_FAILURE() << what << " did not fail";
        } catch (const eng::AssetError& e) {
            // The error must carry the name just as it was passed in, and its message must contain
            // that name too.
            EXPECT_EQ(e.file(), "gone.png") << what;
            EXPECT_NE(std::string(e.what()).find("gone.png"), std::string::npos) << what;
        }
    }
    EXPECT_EQ(layer->getChildrenCount(), children) << "a failed creator added something";
    // A failed swap must leave the old texture in place.
    EXPECT_EQ(image->getTexture()->name(), "here.png");
    director().step(1.0f / 60); // the pool drains the half-built objects cleanly
}

TEST_F(ImageTest, SpriteFrames) {
    writePng("sheet.png", 64, 32);
    eng::Texture2D* sheet = director().textureCache().addImage("sheet.png");
    // The frame starts at x = 32 on the sheet, so a creator that used only its size and not its
    // origin would fail the rect check below.
    director().spriteFrameCache().addSpriteFrame(eng::SpriteFrame::create(sheet, {32, 0, 32, 16}),
                                                 "eye_2");

    ZEBImage* eye = ZEBImage::imageAddWithSpriteFrameName("eye_2");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->getTextureRect(), eng::Rect(32, 0, 32, 16));
    EXPECT_FLOAT_EQ(eye->fetchWidth(), 32);
    EXPECT_EQ(ZEBImage::imageAddWithSpriteFrame(nullptr), nullptr);

    LogCapture log;
    // The observer is attached just around the one failing call, so the captured lines belong to
    // it.
    director().addObserver(&log);
    EXPECT_EQ(ZEBImage::imageAddWithSpriteFrameName("eye_9"), nullptr);
    // The capture is a local object and must be off the director before it goes out of scope.
    director().removeObserver(&log);
    // Fatal, because the checks below index both lines.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "Assert failed: Invalid spriteFrameName: eye_9");
    EXPECT_NE(log.lines[1].find("ERROR"), std::string::npos);
    EXPECT_NE(log.lines[1].find("imageAddWithSpriteFrameName"), std::string::npos);
}
