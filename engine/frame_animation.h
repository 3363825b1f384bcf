#pragma once
// The flip-book action: a sprite shows a list of images one after the other.
//
// Each frame is a whole image, loaded through the texture cache when the action is made (a
// missing image throws AssetError naming it, at creation rather than mid-animation). Showing a
// frame replaces the sprite's texture, rectangle and content size, so frames may differ in size.
// The animation plays once: frame i shows from i · delay to (i + 1) · delay, and when it ends
// the sprite keeps the last frame; the image it showed before is not put back.
//
//     // the eyelid closing: four frames of 0.025 s, 0.1 s in all
//     node->runAction(eng::FrameAnimation::create(0.025f, {"eye_1.png", "eye_2.png",
//                                                         "eye_3.png", "eye_4.png"}));
//     // a walk, forever
//     node->runAction(eng::RepeatForever::create(eng::FrameAnimation::create(1.0f, walk)));
//
// Run on a node that is not a Sprite it does nothing (and says so in the log). The action
// retains its frames, and through them their textures.

#include "engine/action.h"
#include "engine/ref.h"
#include "engine/sprite_frame.h"

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

class Sprite;

class FrameAnimation : public ActionInterval {
public:
    // Frames from image files; lasts delayPerFrame × the number of names.
    static FrameAnimation* create(float delayPerFrame, const std::vector<std::string>& images);
    // Frames given as sprite frames (null entries are skipped).
    static FrameAnimation* createWithFrames(float delayPerFrame,
                                            const std::vector<SpriteFrame*>& frames);

    void startWithTarget(Node* target) override;
    void update(double t) override;

    std::size_t getFrameCount() const { return frames_.size(); }
    float getDelayPerFrame() const { return delay_; }
    SpriteFrame* getFrame(std::size_t i) const { return frames_.at(i).get(); }
    // Index of the frame shown at progress t.
    std::size_t frameAt(double t) const;

protected:
    FrameAnimation(float delayPerFrame, std::vector<RefPtr<SpriteFrame>> frames);

private:
    float delay_;
    std::vector<RefPtr<SpriteFrame>> frames_;
    Sprite* sprite_ = nullptr; // the target, when it is a sprite
    std::size_t shown_ = 0;    // frame on the sprite, or frames_.size() for none yet
};

} // namespace eng
