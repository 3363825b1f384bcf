// Progress timers: a node that shows part of a sprite, by a percentage.
//
// In bar mode the visible part grows from the midpoint along the axes picked by the bar change
// rate: a rate of (1, 0) with midpoint (0, 0.5) fills left to right, (0, 1) with midpoint (0.5,
// 0) bottom to top. In radial mode it sweeps around the midpoint. The percentage runs 0..100.
//
//     auto* bar = eng::ProgressTimer::create(eng::Sprite::create("Bar.png"));
//     bar->setType(eng::ProgressTimer::Type::Bar);
//     bar->setMidpoint({0, 0.5f});
//     bar->setBarChangeRate({1, 0});
//     bar->setPercentage(40);
//
// Lifetime rule: the timer retains its sprite (which is not a child; the renderer draws it
// through the timer).
#pragma once

#include "engine/node.h"
#include "engine/sprite.h"

namespace eng {

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    /// A radial timer over `sprite` at 0 %; null when sprite is null. Autoreleased.
    static ProgressTimer* create(Sprite* sprite);
    ProgressTimer() = default;
    const char* className() const override { return "ProgressTimer"; }
    DrawKind drawKind() const override { return DrawKind::ProgressTimer; }
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    /// Percentage shown, clamped to 0..100.
    void setPercentage(float percent);
    float getPercentage() const { return percentage_; }
    /// Where the bar starts (fractions of the sprite, each clamped to 0..1).
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    /// Which axes the bar grows along (each clamped to 0..1).
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return barChangeRate_; }
    /// Radial sweep direction: clockwise unless reversed.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    /// Bar mode: the visible part as fractions of the sprite (0..1 both ways, y up).
    Rect barVisibleFraction() const;

    void setOpacity(std::uint8_t opacity) override;
    void setColor(Color3B color) override;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

} // namespace eng
