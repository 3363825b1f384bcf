/*
 * Runs frame animations built from a list of file names and looks at which texture the image shows
 * at chosen times. The fixture writes the frames and collects their names in an array, which both
 * tests hand to applyFrame. One test plays the list once and checks what stays on screen; the
 * other loops it, then adds a name that has no file.
 */
#include "kit/ZEBFrameAnimation.h"

#include "engine/asset_error.h"
#include "kit/ZEBActionInterval.h"
#include "kit/ZEBImage.h"
#include "kit/ZEBString.h"
#include "kit_fixture.h"

class FrameAnimationTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        writePng("start.png", 50, 50);
        names = new ZEBArray();
        for (int i = 1; i <= 3; ++i) {
            const std::string file = "frame_" + std::to_string(i) + ".png";
            // The widths are 10, 20 and 30, so the width alone tells which frame is up.
            writePng(file, 10 * i, 20); // frames of different sizes
            names->setObject(ZEBString::stringWithFormat("frame_%d.png", i));
        }
    }
    void TearDown() override {
        // SetUp made the array with new, so the fixture has to release it.
        names->release();
        KitTest::TearDown();
    }
    std::string shown(const ZEBImage* image) const { return image->getTexture()->name(); }
    ZEBArray* names = nullptr;
};

TEST_F(FrameAnimationTest, ThreeNamesLastThreeSecondsAndLeaveTheThird) {
    ZEBImage* image = ZEBImage::imageAdd(layer, "start.png", 100, 100);
    eng::FrameAnimation* animation = ZEBFrameAnimation::applyFrame(1.0f, names);
    // The first argument is the time per frame, not for the whole list: 3 names at 1 s each.
    EXPECT_FLOAT_EQ(animation->getDuration(), 3.0f);
    image->applyAction(animation);

    // The samples at 0.5, 1.5 and 2.5 s fall in the middle of a frame, away from the changes.
    advance(0.5);
    EXPECT_EQ(shown(image), "frame_1.png");
    advance(1.0);
    EXPECT_EQ(shown(image), "frame_2.png");
    EXPECT_FLOAT_EQ(image->fetchWidth(), 20) << "each frame brings its own size";
    advance(1.0);
    EXPECT_EQ(shown(image), "frame_3.png");
    EXPECT_EQ(image->fetchRunAction(), 1);
    advance(0.5);
    EXPECT_EQ(image->fetchRunAction(), 0);
    advance(1.0);
    EXPECT_EQ(shown(image), "frame_3.png") << "the image before the animation was put back";
    EXPECT_FLOAT_EQ(image->fetchWidth(), 30);
}

TEST_F(FrameAnimationTest, ForeverLoopsAndMissingFramesFailAtCreation) {
    ZEBImage* image = ZEBImage::imageAdd(layer, "start.png", 100, 100);
    image->applyAction(
        ZEBRepeatForever::applyRepeatForever(ZEBFrameAnimation::applyFrame(0.5f, names)));
    // One round takes 3 * 0.5 = 1.5 s, so this is 0.25 s into the next.
    advance(1.75); // second round, first frame
    EXPECT_EQ(shown(image), "frame_1.png");

    names->setObject(ZEBString::stringWithFormat("frame_%d.png", 9));
    try {
        // The action is never run, so the error has to come from building it.
        ZEBFrameAnimation::applyFrame(0.5f, names);
        ADD_FAILURE() << "a missing frame was accepted";
    } catch (const eng::AssetError& e) {
        EXPECT_EQ(e.file(), "frame_9.png");
    }
}
