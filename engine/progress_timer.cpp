#include "engine/progress_timer.h"

#include <algorithm>

namespace eng {

namespace {
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (sprite == nullptr)
        return nullptr;
    auto* timer = new ProgressTimer();
    timer->initWithSprite(sprite);
    timer->autorelease();
    return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return sprite != nullptr;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_.reset(sprite);
    setContentSize(sprite ? sprite->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float percent) {
    // NaN would poison every vertex the renderer computes from it.
    if (!(percent == percent))
        percent = 0;
    percentage_ = std::clamp(percent, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = {clamp01(midpoint.x), clamp01(midpoint.y)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    barChangeRate_ = {clamp01(rate.x), clamp01(rate.y)};
}

Rect ProgressTimer::barVisibleFraction() const {
    // Along an axis with rate 1 the visible span grows from the midpoint to the full width; with
    // rate 0 it is always full. The span is centred on the midpoint but pushed inside [0, 1].
    const float t = percentage_ / 100.0f;
    auto span = [t](float rate, float mid) {
        const float len = 1.0f - rate * (1.0f - t);
        float start = mid - len * mid;
        start = std::clamp(start, 0.0f, 1.0f - len);
        return std::pair<float, float>(start, len);
    };
    const auto [x, w] = span(barChangeRate_.x, midpoint_.x);
    const auto [y, h] = span(barChangeRate_.y, midpoint_.y);
    return {x, y, w, h};
}

void ProgressTimer::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    if (sprite_)
        sprite_->setOpacity(opacity);
}

void ProgressTimer::setColor(Color3B color) {
    Node::setColor(color);
    if (sprite_)
        sprite_->setColor(color);
}

} // namespace eng
