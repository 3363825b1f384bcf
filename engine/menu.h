// Menus and image buttons.
//
// A Menu is a full-window layer holding MenuItems. It is a targeted touch handler at
// kMenuTouchPriority that swallows what it claims: a touch that begins on an enabled, visible
// item (of an enabled, visible menu whose ancestors are all visible) is claimed, the item shows
// its selected image while the finger stays on it, and lifting the finger on it activates it,
// which calls the item's callback with the item as sender. A touch that begins anywhere else is
// not claimed and goes on to the other handlers.
//
//     auto* play = eng::MenuItemImage::create("Play.png", "Play_pressed.png",
//                                             eng::bind(this, &MainScreen::PlayAction));
//     auto* menu = eng::Menu::create({play});
//     menu->setPosition({384, 200});
//     addChild(menu);
//
// The touch methods and the item lookup are virtual, so a scrolling menu can rework the rules
// (for example, activate only when the finger did not travel sideways).
//
// Lifetime rule: the menu retains its items (they are its children); an item retains its images.
// The callback does not retain its target: the target is the scene layer that owns the menu.
#pragma once

#include "engine/callback.h"
#include "engine/layer.h"
#include "engine/sprite.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

/// A node that can be tapped: enabled flag, selected state and a callback.
class MenuItem : public Node {
public:
    using Handler = Callback<void(Ref*)>;

    MenuItem();
    const char* className() const override { return "MenuItem"; }

    /// Sets the handler called on activation (an empty one calls nothing).
    void setCallback(const Handler& handler) { handler_ = handler; }
    const Handler& callback() const { return handler_; }
    /// Calls the handler with this item as sender, if enabled.
    virtual void activate();
    /// Shows / stops showing the pressed look.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    /// A disabled item ignores taps and shows its disabled look.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// The item's hit rect in its parent's (the menu's) coordinates: its bounding box.
    Rect rect() const { return boundingBox(); }

private:
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
};

/// A button made of a normal, a selected and an optional disabled image.
class MenuItemImage : public MenuItem {
public:
    /// Loads the images through the texture cache (AssetError when missing); `disabled` may be
    /// empty. Autoreleased.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const Handler& handler = {});
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, const Handler& handler = {});
    /// A button from sprites already made (any may be null but `normal`).
    static MenuItemImage* create(Sprite* normal, Sprite* selected, Sprite* disabled,
                                 const Handler& handler = {});
    MenuItemImage() = default;
    const char* className() const override { return "MenuItemImage"; }
    DrawKind drawKind() const override { return DrawKind::ImageButton; }
    bool initWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled,
                         const Handler& handler);

    /// Replaces one of the images (a null selected or disabled image falls back to normal).
    void setNormalImage(Sprite* image);
    void setSelectedImage(Sprite* image);
    void setDisabledImage(Sprite* image);
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selected_; }
    Sprite* getDisabledImage() const { return disabled_; }
    /// The image showing now.
    Sprite* currentImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    /// Opacity and tint go to the images too.
    void setOpacity(std::uint8_t opacity) override;
    void setColor(Color3B color) override;

private:
    void replaceImage(Sprite*& slot, Sprite* image);
    void updateImagesVisibility();

    Sprite* normal_ = nullptr; // children of the item
    Sprite* selected_ = nullptr;
    Sprite* disabled_ = nullptr;
};

class Menu : public Layer {
public:
    /// What the menu is doing with the current touch.
    enum class State { Waiting, TrackingTouch };

    /// A menu holding the items (null entries are skipped), centred in the window. Autoreleased.
    static Menu* create(std::initializer_list<MenuItem*> items = {});
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    Menu();
    const char* className() const override { return "Menu"; }
    bool initWithArray(const std::vector<MenuItem*>& items);

    /// Adds an item (or any node) as a child.
    void addItem(MenuItem* item) { addChild(item); }
    /// The items, in drawing order.
    std::vector<MenuItem*> items() const;

    /// A disabled menu claims no touch.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    State state() const { return state_; }
    MenuItem* selectedItem() const { return selectedItem_; }

    /// Lays the items out in a column / row centred on the menu's origin, `padding` apart.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    /// Opacity and tint go to the items too.
    void setOpacity(std::uint8_t opacity) override;
    void setColor(Color3B color) override;

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;

    void onExit() override;

    static constexpr float kDefaultPadding = 5;

protected:
    /// The enabled, visible item under the touch (topmost first), or null.
    virtual MenuItem* itemForTouch(const Touch& touch) const;
    /// True when the menu, and every ancestor, is visible and the menu is enabled.
    bool acceptsTouches() const;
    void setState(State s) { state_ = s; }
    void setSelectedItem(MenuItem* item) { selectedItem_ = item; }
    /// The selected item if it is still one of our children, else null (and forgets it).
    MenuItem* liveSelectedItem();

private:
    bool enabled_ = true;
    State state_ = State::Waiting;
    MenuItem* selectedItem_ = nullptr; // one of our children, or null
};

} // namespace eng
