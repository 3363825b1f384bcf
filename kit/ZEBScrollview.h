#pragma once
// ZEBScroll and ZEBScrollingMenu: a paged strip of image buttons that the finger drags.
//
// A strip is a row (SlideHorizontal) or a column (SlideVertical) of buttons held in a
// ZEBScrollingMenu, itself the only child of the ZEBScroll layer. Dragging inside the strip's
// band moves the menu along; when the finger lifts, the strip springs back inside its limits,
// glides on a little in the direction of the last movement, or stays put. The menu activates a
// button only when the finger did not travel sideways, so a tap selects and a drag scrolls.
//
//     ZEBArray* thumbs = new ZEBArray();   // image buttons, callbacks set
//     ...
//     ZEBScroll* strip = ZEBScroll::create(thumbs, 20, {630, 200}, SlideVertical);
//     addChild(strip);
//
// Along means x for a row and y for a column; across is the other axis. All numbers are world
// units: the strip compares world touch positions with the values it computed at creation, so a
// scene that moves or scales the strip layer keeps the touch logic of the unmoved strip.
//
// Limits. With n items of size s along and padding p, half length L = (n s + n p) / 2. The start
// of a row is x = L, its end x = W - L; the start of a column is y = H - L, its end y = L (W, H
// the window). A strip longer than the window rests between the two; for a strip shorter than
// the window the start lies beyond the end, so every touch-up sends it to the other one.
//
// Touches. The strip is a one-by-one touch handler at priority -150 that claims every touch and
// swallows none, so the menu (at the menus' priority, asked later) sees the same touch. A touch
// that goes down inside the band (position across +/- half an item) is held and drags the menu
// while it stays inside that band. On touch-up the band is twice as wide, and a last movement of
// more than 10 units glides the menu three times that distance further in 0.2 s (back-out).
//
// Lifetime rule: the strip retains its menu, the menu its buttons. The array given to create()
// is only read; the strip keeps none of it.

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/ref.h"
#include "kit/ZEBArray.h"

#include <cstdint>
#include <vector>

// World y of the touch-up of the last tap a scrolling menu accepted; written just before the
// tapped button's callback runs, so the callback can tell where the tap ended. Process-wide: it
// outlives the strip that wrote it.
extern float getposY;

/// Orientation of a strip. The fixed underlying type keeps any other value a legal (if unknown)
/// direction instead of undefined behaviour.
enum SlideDirection : std::int32_t { SlideVertical = 0, SlideHorizontal = 1 };

/// A menu that activates a button only when the finger did not travel sideways.
class ZEBScrollingMenu : public eng::Menu {
public:
    /// A menu of every image button of the array, centred in the window (autoreleased).
    static ZEBScrollingMenu* createWithArray(ZEBArray* items);
    /// A menu of the buttons up to the terminating nullptr (autoreleased).
    template <class... Rest> static ZEBScrollingMenu* create(eng::MenuItem* first, Rest... rest) {
        std::vector<eng::MenuItem*> items;
        bool open = true; // buttons after the terminating null are not read
        auto take = [&](eng::MenuItem* item) {
            if (item == nullptr)
                open = false;
            else if (open)
                items.push_back(item);
        };
        take(first);
        (take(static_cast<eng::MenuItem*>(rest)), ...);
        return make(items);
    }
    /// An empty menu (autoreleased).
    static ZEBScrollingMenu* create() { return make({}); }

    const char* className() const override { return "ZEBScrollingMenu"; }

    /// Whether a tap that went down at downX, last moved to lastMoveX and lifted at upX
    /// activates its button: not when it lifted 15 units or more beyond the down point in the
    /// direction of the last movement.
    static bool acceptsRelease(float downX, float lastMoveX, float upX);

    bool onTouchBegan(eng::Touch& touch) override;
    void onTouchMoved(eng::Touch& touch) override;
    void onTouchEnded(eng::Touch& touch) override;
    void onTouchCancelled(eng::Touch& touch) override;

private:
    static ZEBScrollingMenu* make(const std::vector<eng::MenuItem*>& items);

    float Down_X = 0;      // world x of the finger at touch-down
    float Last_Move_X = 0; // world x at the last touch-move
    float Up_X = 0;        // world x at touch-up
};

/// A draggable strip of buttons with springs at both ends.
class ZEBScroll : public eng::Layer {
public:
    /// Builds the strip from the image buttons of `items` (callbacks already set), `padding`
    /// units apart, centred across on `position` (its along coordinate is not used), and returns
    /// it autoreleased; null if the layer cannot be initialised. With a direction other than the
    /// two known ones the menu is built but not shown, and touches do nothing.
    static ZEBScroll* create(ZEBArray* items, int padding, eng::Vec2 position,
                             SlideDirection direction);

    const char* className() const override { return "ZEBScroll"; }

    // --- pages ----------------------------------------------------------------------------
    /// Scrolls to the start (x = L for a row, y = H - L for a column) in 0.1 s.
    void moveToPreviousPage();
    /// Scrolls to the end (x = W - L for a row, y = L for a column) in 0.1 s.
    void moveToNextPage();
    /// Goes to the start almost at once (0.001 s).
    void resetPosition();

    // --- switches -------------------------------------------------------------------------
    /// Off: the buttons ignore taps and drags are ignored (springs still run on touch-up).
    void touchOff(bool off);
    /// Off: drags, springs and glides are ignored; the buttons still work.
    void offScrolling(bool off);
    /// Hides / shows the buttons.
    void applyHidden(bool hidden);
    /// Number of buttons.
    int fetchCount() const { return static_cast<int>(Count); }

    // --- read back (tests, harness) -------------------------------------------------------
    ZEBScrollingMenu* fetchMenu() const { return Menu.get(); }
    SlideDirection fetchDirection() const { return Direction; }
    /// Half length of the strip along its direction.
    float fetchHalfLength() const;
    /// Whether the current touch went down inside the band.
    bool fetchHeld() const { return Held; }
    /// Last touch minus the finger, from the last move of a held touch.
    eng::Vec2 fetchDelta() const { return Delta; }

    bool onTouchBegan(eng::Touch& touch) override;
    void onTouchMoved(eng::Touch& touch) override;
    void onTouchEnded(eng::Touch& touch) override;
    void onTouchCancelled(eng::Touch& touch) override;

    /// Priority of the strip's touch handler: ahead of the menus'.
    static constexpr int kTouchPriority = -150;
    /// A last movement beyond this many units glides the strip on.
    static constexpr float kGlideThreshold = 10;

private:
    bool initWithItems(ZEBArray* items, int padding, eng::Vec2 position, SlideDirection direction);
    bool isKnownDirection() const;
    /// Across coordinate of a point, and the strip's centre line across.
    float across(eng::Vec2 p) const;
    float centreAcross() const;
    /// Item size across the strip.
    float itemAcross() const;
    /// Moves the menu to `target` along over `duration` (replacing a move still running).
    void slideMenuTo(float target, float duration);

    eng::Vec2 Last_Touch; // finger position last used to move the strip
    eng::Vec2 Position;   // across coordinate: the strip's centre line
    SlideDirection Direction = SlideVertical;
    eng::RefPtr<ZEBScrollingMenu> Menu;         // child of the strip (kept even when not shown)
    float Item_Width = 0, Item_Height = 0;      // last item's content size, in window units
    float Padding = 0;                          // gap between items
    float Count = 0;                            // number of items
    float Half_Length_H = 0, Half_Length_V = 0; // only the one of Direction is set
    bool Frozen = false;                        // touchOff: drags ignored
    bool Held = false;                          // the touch went down inside the band
    bool Scrolling_Off = false;                 // offScrolling: drags, springs, glides ignored
    eng::Vec2 Delta;                            // last touch minus the finger
};
