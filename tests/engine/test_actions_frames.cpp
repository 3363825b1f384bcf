/*
 * Checks animations that swap a sprite's image and progress bars that fill over time, by running
 * them in a live scene one 1/60 s frame at a time. The pictures are made in memory and cached by
 * name, so the name of a sprite's current texture tells which image is on show. An image has to be
 * cached before a sprite or animation that names it is created.
 */
#include "test_actions_fixture.h"

#include "engine/actions_interval.h"
#include "engine/asset_error.h"
#include "engine/frame_animation.h"
#include "engine/image.h"
#include "engine/progress_timer.h"
#include "engine/progress_to.h"
#include "engine/sprite.h"
#include "engine/texture.h"

#include <string>
#include <vector>

namespace eng {
namespace {

using testing::kFrame;

class Frames : public testing::LiveScene {
protected:
    // A plain image of the given size in the texture cache, as if loaded from a file.
    static void addImage(const std::string& name, int w, int h) {
        // Four bytes a pixel, all 255, so a 10 x 10 image takes 400 bytes.
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 255);
        Director::instance().textureCache().addImage(name, Image(w, h, px));
    }
    // Starts on an image that no animation here uses, so a later name can only come from the
    // action.
    Sprite* sprite() {
        addImage("start.png", 10, 10);
        Sprite* s = Sprite::create("start.png");
        scene_->addChild(s);
        return s;
    }
    static std::string shown(const Sprite* s) { return s->getTexture()->name(); }
};

TEST_F(Frames, PlaysEachImageForItsDelayAndKeepsTheLast) {
    addImage("walk1.png", 10, 10);
    addImage("walk2.png", 20, 10);
    addImage("walk3.png", 30, 40);
    Sprite* s = sprite();
    auto* walk = FrameAnimation::create(1.0f, {"walk1.png", "walk2.png", "walk3.png"});
    EXPECT_EQ(walk->getDuration(), 3.0f);
    s->runAction(walk);
    step(kFrame);
    EXPECT_EQ(shown(s), "walk1.png");
    run(1);
    EXPECT_EQ(shown(s), "walk2.png");
    EXPECT_EQ(s->getContentSize(), Size(20, 10)) << "each frame brings its own size";
    run(1);
    EXPECT_EQ(shown(s), "walk3.png");
    EXPECT_EQ(running(s), 1u);
    // 1 + 60 + 60 frames have run, so these 59 make 180, exactly 3 s.
    run(1.0 - 1.0 / 60);
    EXPECT_EQ(running(s), 0u) << "done at t = 3";
    run(1);
    EXPECT_EQ(shown(s), "walk3.png");
    EXPECT_EQ(s->getContentSize(), Size(30, 40));
}

TEST_F(Frames, LoopsUnderRepeatForeverAndFailsEarlyOnAMissingImage) {
    addImage("blink1.png", 4, 4);
    addImage("blink2.png", 4, 4);
    Sprite* s = sprite();
    s->runAction(RepeatForever::create(FrameAnimation::create(0.5f, {"blink1.png", "blink2.png"})));
    // Samples fall every 30 frames, right where one image gives way to the next: at 0.5 s the
    // second is due, at 1.0 s the loop has wrapped to the first.
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        run(0.5);
        seen.push_back(shown(s));
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"blink2.png", "blink1.png", "blink2.png", "blink1.png",
                                        "blink2.png", "blink1.png", "blink2.png", "blink1.png"}));
    try {
        FrameAnimation::create(0.1f, {"blink1.png", "no_such_frame.png"});
        FAIL() << "expected AssetError";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("no_such_frame.png"), std::string::npos) << e.what();
    }
}

TEST_F(Frames, ProgressToAddsUpToAFullBar) {
    addImage("bar.png", 100, 10);
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
    scene_->addChild(bar);
    for (int i = 0; i < 16; ++i) {
        // Each target builds on the value the last action left, so an action that stopped short
        // would pass its error on. Multiples of 6.25 up to 100 are exact in a float, which is why
        // equality can be tested.
        bar->runAction(ProgressTo::create(0.1f, bar->getPercentage() + 6.25f));
        run(0.1);
        ASSERT_EQ(bar->getPercentage(), 6.25f * float(i + 1));
    }
    EXPECT_EQ(bar->getPercentage(), 100);
}

} // namespace
} // namespace eng
