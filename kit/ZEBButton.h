#pragma once
// ZEBButton: a menu, the full-window layer that dispatches taps to its image buttons.
//
// A ZEBButtonImage is tappable only inside a menu, so scenes wrap each button in its own menu
// with btnAdd and position the menu; the button sits at (0, 0) inside it, centred there:
//
//     ZEBButtonImage* shelf = ZEBButtonImage::imageAdd("Shelf_char_sel.png", "Shelf_char_sel.png",
//                                                      this, &CharacterSelection::Shelf_Click);
//     ZEBButton* menu = ZEBButton::btnAdd(shelf, this, 384, 161, nullptr);
//     reorderChild(menu, 5);
//
// btnAdd holds the first button only: any further buttons before the terminating null are
// ignored (they are never added, and the pool frees them). btnAddWithArray takes them all.
//
// Lifetime rule: the menu retains its buttons; btnAdd's menu belongs to the parent it is added
// to, btnAddWithArray's is released at the end of the frame unless something retains it.

#include "engine/menu.h"
#include "kit/ZEBArray.h"
#include "kit/ZEBNodeFacade.h"

#include <type_traits>

class ZEBButton : public ZEBNodeFacade<eng::Menu> {
    // Further buttons of btnAdd: pointers (or the terminating nullptr), never coordinates, so
    // that a position given as double or int cannot fall into the ignored list.
    template <class... Rest>
    static constexpr bool kButtonList = ((std::is_pointer_v<Rest> ||
                                          std::is_null_pointer_v<Rest>)&&...);

public:
    // --- creators -------------------------------------------------------------------------
    /// A menu holding `button` only, at (x, y), added to parent (z-order 0).
    template <class... Rest>
    requires kButtonList<Rest...>
    static ZEBButton* btnAdd(eng::MenuItem* button, eng::Node* parent, float x, float y,
                             Rest... ignored) {
        return add(button, parent, true, x, y);
    }
    /// The same, the menu left at the engine's default position (the window centre).
    template <class... Rest>
    requires kButtonList<Rest...>
    static ZEBButton* btnAdd(eng::MenuItem* button, eng::Node* parent, Rest... ignored) {
        return add(button, parent, false, 0, 0);
    }
    /// The same with parent first.
    template <class... Rest>
    requires kButtonList<Rest...>
    static ZEBButton* btnAdd(eng::Node* parent, eng::MenuItem* button, Rest... ignored) {
        return add(button, parent, false, 0, 0);
    }
    /// A menu holding every button of the array (other objects are skipped); added nowhere.
    static ZEBButton* btnAddWithArray(const ZEBArray* array);

    // --- state ----------------------------------------------------------------------------
    /// A disabled menu ignores every tap.
    void applyEnabled(bool enabled) { setEnabled(enabled); }
    bool fetchEnable() const { return isEnabled(); }
    /// Switches the menu's touch handling on / off.
    void applyTouchEnabled(bool enabled) { setTouchEnabled(enabled); }
    bool fetchTouchEnable() const { return isTouchEnabled(); }

    // alignItemsHorizontally(), alignItemsHorizontallyWithPadding(p), alignItemsVertically() and
    // alignItemsVerticallyWithPadding(p) are the menu's own (default padding 5).

private:
    static ZEBButton* add(eng::MenuItem* button, eng::Node* parent, bool place, float x, float y);
};
