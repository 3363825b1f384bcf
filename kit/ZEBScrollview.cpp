/*
 * Builds a strip of buttons that can be tapped, dragged along one axis and flicked. Two objects
 * handle touches separately: the menu highlights and activates buttons, refusing a release that
 * counts as a drag, while the strip layer moves the menu under the finger and, on release, springs
 * it to an end or lets it glide. The menu's position is the whole scroll state; it names the
 * centre of the row, which is why limits are expressed in half lengths. initWithItems must succeed
 * before the other strip methods run, because they use Menu without checking it.
 */
#include "kit/ZEBScrollview.h"

#include "engine/actions_ease.h"
#include "engine/actions_interval.h"
#include "engine/director.h"
#include "engine/log.h"

// The y of the last release accepted as a tap, stored just before the button's callback runs so
// that the callback can read it. One variable serves all scrolling menus.
float getposY = 0.0f;

namespace {

// Seconds of the spring to either end, of the near-instant reset and of a glide.
constexpr float kPageSeconds = 0.1f;
constexpr float kResetSeconds = 0.001f;
constexpr float kGlideSeconds = 0.2f;
// A glide carries the strip on three times the last movement.
constexpr float kGlideFactor = 3;
// A release this far beyond the down point, in the direction of the last move, is a drag.
constexpr float kDragDistance = 15;

eng::Size window() {
    return eng::Director::instance().winSize();
}

// Strictly inside the open band (centre - half, centre + half).
bool insideBand(float value, float centre, float half) {
    return value > centre - half && value < centre + half;
}

// A glide overshoots a little and settles: back-out easing.
eng::Action* glideCurve(eng::ActionInterval* move) {
    return eng::EaseBackOut::create(move);
}

} // namespace

// ---- ZEBScrollingMenu -------------------------------------------------------------------------

ZEBScrollingMenu* ZEBScrollingMenu::make(const std::vector<eng::MenuItem*>& items) {
    // A failed init deletes the object directly, as nobody else holds it yet; on success its one
    // reference goes to the autorelease pool, so the caller must retain the menu to keep it.
    auto* menu = new ZEBScrollingMenu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

// Nulls and objects that are not menu items are skipped. A null array counts as an empty one and
// still goes through make.
ZEBScrollingMenu* ZEBScrollingMenu::createWithArray(ZEBArray* items) {
    std::vector<eng::MenuItem*> buttons;
    if (items != nullptr) {
        for (std::size_t i = 0; i < items->fetchObjectCount(); ++i) {
            if (auto* button = dynamic_cast<eng::MenuItem*>(items->fetchObject(i)))
                buttons.push_back(button);
        }
    }
    return make(buttons);
}

// Tells a tap from a drag by x alone. The last move picks the direction in which the release is
// measured: down at 100 and last move at 110, a release at 114 is 14 away and still a tap, one at
// 115 is a drag. A release back past the down point gives a negative distance and passes.
bool ZEBScrollingMenu::acceptsRelease(float downX, float lastMoveX, float upX) {
    if (lastMoveX > downX)
        return upX - downX < kDragDistance;
    if (lastMoveX < downX)
        return downX - upX < kDragDistance;
    return true;
}

bool ZEBScrollingMenu::onTouchBegan(eng::Touch& touch) {
    Down_X = touch.getLocation().x;
    // Starting level with Down_X lets a touch that never moves pass acceptsRelease.
    Last_Move_X = Down_X;
    if (state() != State::Waiting || !acceptsTouches())
        return false;
    eng::MenuItem* item = itemForTouch(touch);
    if (item == nullptr)
        return false;
    setSelectedItem(item);
    item->selected();
    setState(State::TrackingTouch);
    return true;
}

void ZEBScrollingMenu::onTouchMoved(eng::Touch& touch) {
    if (state() != State::TrackingTouch)
        eng::log("Assert failed: ZEBScrollingMenu::onTouchMoved -- invalid state");
    Last_Move_X = touch.getLocation().x;
    eng::MenuItem* current = itemForTouch(touch);
    eng::MenuItem* previous = liveSelectedItem();
    if (current == previous)
        return;
    if (previous != nullptr)
        previous->unselected();
    // Null when the finger has slid off the buttons; sliding back onto one selects it again.
    setSelectedItem(current);
    if (current != nullptr)
        current->selected();
}

void ZEBScrollingMenu::onTouchEnded(eng::Touch& touch) {
    if (state() != State::TrackingTouch)
        eng::log("Assert failed: ZEBScrollingMenu::onTouchEnded -- invalid state");
    Up_X = touch.getLocation().x;
    eng::MenuItem* item = liveSelectedItem();
    // Done before the early returns and the callback, since onTouchBegan refuses touches in any
    // state but Waiting.
    setState(State::Waiting);
    if (item == nullptr)
        return;
    item->unselected();
    setSelectedItem(nullptr);
    if (!acceptsRelease(Down_X, Last_Move_X, Up_X))
        return;
    getposY = touch.getLocation().y;
    // The callback may replace the scene; keep the menu and the button alive until it returns.
    eng::RefPtr<ZEBScrollingMenu> self(this);
    eng::RefPtr<eng::MenuItem> keep(item);
    item->activate();
}

void ZEBScrollingMenu::onTouchCancelled(eng::Touch& touch) {
    if (state() != State::TrackingTouch)
        eng::log("Assert failed: ZEBScrollingMenu::onTouchCancelled -- invalid state");
    // Clears the highlight as onTouchEnded does, but the button is not activated.
    if (eng::MenuItem* item = liveSelectedItem())
        item->unselected();
    setSelectedItem(nullptr);
    setState(State::Waiting);
}

// ---- ZEBScroll --------------------------------------------------------------------------------

ZEBScroll* ZEBScroll::create(ZEBArray* items, int padding, eng::Vec2 position,
                             SlideDirection direction) {
    auto* strip = new ZEBScroll();
    if (!strip->initWithItems(items, padding, position, direction)) {
        delete strip;
        return nullptr;
    }
    strip->autorelease();
    return strip;
}

// Measures the items, then places the menu with the strip's start at the window's left or top
// edge. An unknown direction still succeeds, but the menu is not added as a child and the strip
// does not scroll.
bool ZEBScroll::initWithItems(ZEBArray* items, int padding, eng::Vec2 position,
                              SlideDirection direction) {
    if (!Layer::init())
        return false;
    Padding = static_cast<float>(padding);
    Position = position;
    Direction = direction;
    Scrolling_Off = false;

    const eng::Size win = window();
    auto buttons = eng::RefPtr<ZEBArray>(new ZEBArray());
    buttons->release(); // the RefPtr holds the only reference
    if (items != nullptr) {
        for (std::size_t i = 0; i < items->fetchObjectCount(); ++i) {
            auto* item = dynamic_cast<eng::Node*>(items->fetchObject(i));
            if (item == nullptr)
                continue;
            // The last item's size stands for all of them, as the limits assume equal items.
            Item_Width = win.width / eng::kDesignSize.width * item->getContentSize().width;
            Item_Height = win.height / eng::kDesignSize.height * item->getContentSize().height;
            buttons->setObject(item);
        }
    }
    Count = static_cast<float>(buttons->fetchObjectCount());
    Menu.reset(ZEBScrollingMenu::createWithArray(buttons.get()));
    if (!Menu)
        return false;

    if (Direction == SlideHorizontal) {
        // Padding is counted once per item, one more than the gaps, which leaves half a padding
        // free at each end. Ten items 100 wide with padding 20 give (1000 + 200) / 2 = 600.
        Half_Length_H = (Count * Item_Width + Padding * Count) / 2;
        Menu->alignItemsHorizontallyWithPadding(Padding);
        Menu->setPosition(Half_Length_H, Position.y);
        addChild(Menu.get());
    } else if (Direction == SlideVertical) {
        Half_Length_V = (Count * Item_Height + Padding * Count) / 2;
        Menu->alignItemsVerticallyWithPadding(Padding);
        Menu->setPosition(Position.x, win.height - Half_Length_V);
        addChild(Menu.get());
    }

    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    // The strip takes touches without consuming them, so that one gesture can serve both its
    // scrolling and the buttons.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

bool ZEBScroll::isKnownDirection() const {
    return Direction == SlideHorizontal || Direction == SlideVertical;
}

float ZEBScroll::fetchHalfLength() const {
    return Direction == SlideHorizontal ? Half_Length_H : Half_Length_V;
}

// The coordinate at right angles to the scrolling: y for a horizontal strip, x for a vertical one.
float ZEBScroll::across(eng::Vec2 p) const {
    return Direction == SlideHorizontal ? p.y : p.x;
}

float ZEBScroll::centreAcross() const {
    return across(Position);
}

float ZEBScroll::itemAcross() const {
    return Direction == SlideHorizontal ? Item_Height : Item_Width;
}

// Changes only the coordinate along the strip and keeps the other as it is.
void ZEBScroll::slideMenuTo(float target, float duration) {
    if (!isKnownDirection())
        return;
    eng::Vec2 to = Menu->getPosition();
    (Direction == SlideHorizontal ? to.x : to.y) = target;
    // A spring started while a glide still runs must win: two moves on one node would leave the
    // strip wherever the longer one ends, outside its limits.
    Menu->stopAllActions();
    Menu->runAction(eng::MoveTo::create(duration, to));
}

// Goes all the way to the strip's start, not back by one window.
void ZEBScroll::moveToPreviousPage() {
    const float half = fetchHalfLength();
    slideMenuTo(Direction == SlideHorizontal ? half : window().height - half, kPageSeconds);
}

// Goes to the far end: with half length 600 in a window 768 wide, the centre stops at 168, which
// puts the strip's end at the window's right edge.
void ZEBScroll::moveToNextPage() {
    const float half = fetchHalfLength();
    slideMenuTo(Direction == SlideHorizontal ? window().width - half : half, kPageSeconds);
}

void ZEBScroll::resetPosition() {
    const float half = fetchHalfLength();
    slideMenuTo(Direction == SlideHorizontal ? half : window().height - half, kResetSeconds);
}

// Stops taps and dragging together. A release can still spring the strip to an end, because
// onTouchEnded does not test Frozen.
void ZEBScroll::touchOff(bool off) {
    Menu->setTouchEnabled(!off);
    Frozen = off;
}

// Unlike touchOff, this leaves the buttons tappable and also suppresses the spring and glide on
// release.
void ZEBScroll::offScrolling(bool off) {
    Scrolling_Off = off;
}

void ZEBScroll::applyHidden(bool hidden) {
    Menu->setVisible(!hidden);
}

bool ZEBScroll::onTouchBegan(eng::Touch& touch) {
    if (!isKnownDirection())
        return false;
    const eng::Vec2 p = touch.getLocation();
    // Only a touch starting on the strip may drag it, but touches elsewhere are claimed too, so
    // their release can still spring the strip.
    if (insideBand(across(p), centreAcross(), itemAcross() / 2))
        Held = true;
    Last_Touch = p;
    return true;
}

void ZEBScroll::onTouchMoved(eng::Touch& touch) {
    if (!isKnownDirection() || Frozen || !Held || Scrolling_Off)
        return;
    const eng::Vec2 p = touch.getLocation();
    // Points against the movement: a finger going from 300 to 280 gives Delta 20 and step -20.
    Delta = Last_Touch - p;
    // Outside the band the strip stops following; Last_Touch stays, so Delta keeps growing.
    if (!insideBand(across(p), centreAcross(), itemAcross() / 2))
        return;
    const eng::Vec2 step = p - Last_Touch;
    Menu->move(Direction == SlideHorizontal ? eng::Vec2{step.x, 0} : eng::Vec2{0, step.y});
    Last_Touch = p;
}

void ZEBScroll::onTouchCancelled(eng::Touch& touch) {
    // A touch taken away (by a scene change) neither springs nor glides.
    Delta = {0, 0};
    Held = false;
}

void ZEBScroll::onTouchEnded(eng::Touch& touch) {
    if (isKnownDirection() && !Scrolling_Off) {
        const eng::Size win = window();
        const float half = fetchHalfLength();
        const eng::Vec2 p = touch.getLocation();
        const eng::Vec2 at = Menu->getPosition();
        // This band is twice as wide as the one for dragging: with items 100 across and centre
        // 300, dragging needs 250 to 350, a glide 200 to 400.
        const bool inBand = insideBand(across(p), centreAcross(), itemAcross());
        if (Direction == SlideHorizontal) {
            // The limits are tested first, so a strip pulled past an end springs back instead of
            // gliding.
            if (at.x > half) {
                moveToPreviousPage();
            } else if (at.x < win.width - half) {
                moveToNextPage();
            } else if (inBand && (Delta.x > kGlideThreshold || Delta.x < -kGlideThreshold)) {
                Menu->stopAllActions();
                // Subtracting Delta continues the finger's direction: after a last move of 20 to
                // the right, Delta.x is -20 and the target lies 60 further right.
                Menu->runAction(glideCurve(
                    eng::MoveTo::create(kGlideSeconds, {at.x - kGlideFactor * Delta.x, at.y})));
            }
        } else {
            // The vertical strip starts at its lowest y and rises towards its end, so exceeding
            // half means the next page. With window height 1024 and half 700, y rests between 324
            // and 700.
            if (at.y > half) {
                moveToNextPage();
            } else if (at.y < win.height - half) {
                moveToPreviousPage();
            } else if (inBand && (Delta.y > kGlideThreshold || Delta.y < -kGlideThreshold)) {
                Menu->stopAllActions();
                Menu->runAction(glideCurve(
                    eng::MoveTo::create(kGlideSeconds, {at.x, at.y - kGlideFactor * Delta.y})));
            }
        }
    }
    // Cleared on every release, or a later tap without movement would glide on the old Delta.
    Delta = {0, 0};
    Held = false;
}
