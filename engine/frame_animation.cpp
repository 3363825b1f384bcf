/*
 * Turns the progress of an interval action into an index in a list of sprite frames and puts that
 * frame on the target sprite. startWithTarget() resets the state that update() relies on, and
 * update() touches the sprite just when frameAt() gives a new index.
 */
#include "engine/frame_animation.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/texture.h"

#include <algorithm>
#include <cmath>

namespace eng {

// The base is initialised first, so frames.size() is read before the move empties the vector.
FrameAnimation::FrameAnimation(float delayPerFrame, std::vector<RefPtr<SpriteFrame>> frames)
    : ActionInterval(sanitizeDuration(delayPerFrame) * static_cast<float>(frames.size())),
      delay_(sanitizeDuration(delayPerFrame)), frames_(std::move(frames)) {}

FrameAnimation* FrameAnimation::create(float delayPerFrame,
                                       const std::vector<std::string>& images) {
    std::vector<RefPtr<SpriteFrame>> frames;
    TextureCache& cache = Director::instance().textureCache();
    for (const std::string& name : images)
        frames.emplace_back(SpriteFrame::create(cache.addImage(name)));
    return adopt(new FrameAnimation(delayPerFrame, std::move(frames)));
}

FrameAnimation* FrameAnimation::createWithFrames(float delayPerFrame,
                                                 const std::vector<SpriteFrame*>& frames) {
    // Nulls go before the duration is computed, so they take no time: three entries, one null, at
    // 0.5 s last 1 s.
    std::vector<RefPtr<SpriteFrame>> kept;
    for (SpriteFrame* f : frames)
        if (f != nullptr)
            kept.emplace_back(f);
    return adopt(new FrameAnimation(delayPerFrame, std::move(kept)));
}

void FrameAnimation::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (sprite_ == nullptr)
        log("FrameAnimation: %s is not a sprite; nothing to animate",
            target != nullptr ? target->className() : "null");
    // No valid index equals the size, so the first update() sets a frame even when it is frame 0.
    shown_ = frames_.size();
}

std::size_t FrameAnimation::frameAt(double t) const {
    if (frames_.empty())
        return 0;
    const std::size_t last = frames_.size() - 1;
    if (t >= 1.0)
        return last;
    if (t <= 0.0)
        return 0;
    // With a zero delay every frame would share t = 0; the end shows the last one anyway.
    const auto i = static_cast<std::size_t>(std::floor(t * static_cast<double>(frames_.size())));
    // Four frames at t = 0.6 give floor(2.4) = 2; the clamp catches a product that rounds up to
    // the size.
    return std::min(i, last);
}

void FrameAnimation::update(double t) {
    if (sprite_ == nullptr || frames_.empty())
        return;
    const std::size_t i = frameAt(t);
    if (i == shown_)
        return;
    shown_ = i;
    sprite_->setDisplayFrame(frames_[i].get());
}

} // namespace eng
