/*
 * Turns single touches into button presses. A menu claims a touch that starts on a usable item and
 * follows it with two states: a move shifts the selection to the item now under the finger, and an
 * end or cancel returns to waiting, an end also running the item's handler. The pressed item is a
 * plain pointer, so later events check it against the children before using it. An image item
 * holds up to three sprites as children and shows one, chosen again whenever its state changes.
 */
#include "engine/menu.h"

#include "engine/director.h"
#include "engine/log.h"

#include <algorithm>

namespace eng {

// --- MenuItem ------------------------------------------------------------------------------

MenuItem::MenuItem() {
    // Menu's alignment methods compute item centres, which relies on this anchor.
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::activate() {
    if (!enabled_)
        return;
    // The handler may remove the menu (a scene change); keep ourselves alive through the call.
    RefPtr<MenuItem> keep(this);
    handler_(this);
}

// --- MenuItemImage -------------------------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const Handler& handler) {
    return create(normal, selected, std::string(), handler);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Handler& handler) {
    Sprite* n = Sprite::create(normal);
    // An empty name leaves the slot null, and currentImage then falls back to the normal image.
    Sprite* s = selected.empty() ? nullptr : Sprite::create(selected);
    Sprite* d = disabled.empty() ? nullptr : Sprite::create(disabled);
    return create(n, s, d, handler);
}

MenuItemImage* MenuItemImage::create(Sprite* normal, Sprite* selected, Sprite* disabled,
                                     const Handler& handler) {
    MenuItemImage* item = new MenuItemImage();
    // The item has not been given to the autorelease pool yet, so on failure it can be deleted
    // directly.
    if (!item->initWithSprites(normal, selected, disabled, handler)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemImage::initWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled,
                                    const Handler& handler) {
    if (normal == nullptr)
        return false;
    setCallback(handler);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Takes the slot by reference so that one routine serves all three images; a null image empties
// the slot.
void MenuItemImage::replaceImage(Sprite*& slot, Sprite* image) {
    if (slot == image)
        return;
    if (image) {
        // A node has one parent at most. A sprite passed for two roles is refused the second time,
        // since it is already a child of this item, and the second slot keeps what it had.
        if (image->getParent()) {
            log("MenuItemImage: image already has a parent; refused");
            return;
        }
        addChild(image);
        image->setAnchorPoint({0, 0});
        image->setPosition({0, 0});
    }
    // The old sprite is removed while slot still points at it, and slot changes before the
    // visibility update, which would otherwise reach the removed sprite.
    if (slot)
        removeChild(slot, true);
    slot = image;
    updateImagesVisibility();
}

void MenuItemImage::setNormalImage(Sprite* image) {
    if (image == nullptr)
        return;
    replaceImage(normal_, image);
    // The normal image alone sets the item's size, and with it the tap area and the alignment; a
    // larger selected image changes neither.
    setContentSize(image->getContentSize());
}

void MenuItemImage::setSelectedImage(Sprite* image) {
    replaceImage(selected_, image);
}

void MenuItemImage::setDisabledImage(Sprite* image) {
    replaceImage(disabled_, image);
}

Sprite* MenuItemImage::currentImage() const {
    // Disabled wins over selected: an item disabled while pressed shows its disabled image, or the
    // normal one if it has none, but not the selected one.
    if (!isEnabled() && disabled_)
        return disabled_;
    if (isEnabled() && isSelected() && selected_)
        return selected_;
    return normal_;
}

void MenuItemImage::updateImagesVisibility() {
    Sprite* shown = currentImage();
    // Slots can be null here, also during initWithSprites, which fills them one after another.
    for (Sprite* s : {normal_, selected_, disabled_})
        if (s)
            s->setVisible(s == shown);
}

void MenuItemImage::selected() {
    // The base call comes first because the choice of image reads the flag it sets.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemImage::setOpacity(std::uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (Sprite* s : {normal_, selected_, disabled_})
        if (s)
            s->setOpacity(opacity);
}

void MenuItemImage::setColor(Color3B color) {
    MenuItem::setColor(color);
    for (Sprite* s : {normal_, selected_, disabled_})
        if (s)
            s->setColor(color);
}

// --- Menu ----------------------------------------------------------------------------------

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* menu = new Menu();
    menu->initWithArray(items);
    menu->autorelease();
    return menu;
}

Menu::Menu() {
    // These values are only stored here, as the menu is not running yet; they reach the dispatcher
    // when onEnter registers it.
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kMenuTouchPriority);
    setSwallowsTouches(true);
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init())
        return false;
    const Size win = Director::instance().winSize();
    // The position places the menu's origin, not its centre, so an item at (0, 0) appears
    // mid-window: (384, 512) in a 768 x 1024 window.
    setPosition({win.width / 2, win.height / 2});
    for (MenuItem* item : items)
        if (item)
            addChild(item);
    setTouchEnabled(true);
    return true;
}

std::vector<MenuItem*> Menu::items() const {
    // Built afresh from the children on each call, so there is no second list to keep in step;
    // children that are not menu items are left out.
    std::vector<MenuItem*> out;
    for (Node* child : getChildren())
        if (auto* item = dynamic_cast<MenuItem*>(child))
            out.push_back(item);
    return out;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<MenuItem*> list = items();
    // Starting at minus one padding leaves gaps only between items. Three items 40 high with
    // padding 5 give -5 + 3 * 45 = 130, so y starts at 65 and the centres land at 45, 0 and -45.
    float height = -padding;
    for (MenuItem* item : list)
        height += item->getContentSize().height * item->getScaleY() + padding;
    float y = height / 2;
    for (MenuItem* item : list) {
        const float h = item->getContentSize().height * item->getScaleY();
        item->setPosition({0, y - h / 2});
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<MenuItem*> list = items();
    // Same scheme from left to right: widths 100 and 60 with padding 10 total 170, so x starts at
    // -85 and the centres land at -35 and 55.
    float width = -padding;
    for (MenuItem* item : list)
        width += item->getContentSize().width * item->getScaleX() + padding;
    float x = -width / 2;
    for (MenuItem* item : list) {
        const float w = item->getContentSize().width * item->getScaleX();
        item->setPosition({x + w / 2, 0});
        x += w + padding;
    }
}

void Menu::setOpacity(std::uint8_t opacity) {
    Layer::setOpacity(opacity);
    for (MenuItem* item : items())
        item->setOpacity(opacity);
}

void Menu::setColor(Color3B color) {
    Layer::setColor(color);
    for (MenuItem* item : items())
        item->setColor(color);
}

bool Menu::acceptsTouches() const {
    if (!enabled_)
        return false;
    // The walk starts at the menu itself and climbs to the root, so the menus of a hidden screen
    // claim nothing.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Touch& touch) const {
    // Item rects are in the menu's coordinates, so the touch is converted to them once for all
    // items.
    const Vec2 local = convertToNodeSpace(touch.getLocation());
    const std::vector<MenuItem*> list = items();
    // Topmost first: the reverse of drawing order.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        MenuItem* item = *it;
        // A hidden or disabled item does not block the search: an item beneath it can still be
        // hit.
        if (item->isVisible() && item->isEnabled() && item->rect().containsPoint(local))
            return item;
    }
    return nullptr;
}

MenuItem* Menu::liveSelectedItem() {
    if (selectedItem_ == nullptr)
        return nullptr;
    // Compares the pointer without following it, since an item removed during the touch may
    // already be destroyed.
    const auto& kids = getChildren();
    if (std::find(kids.begin(), kids.end(), selectedItem_) == kids.end())
        selectedItem_ = nullptr;
    return selectedItem_;
}

bool Menu::onTouchBegan(Touch& touch) {
    // One touch is tracked at a time; a second finger is turned down until the first is lifted or
    // cancelled.
    if (state_ != State::Waiting || !acceptsTouches())
        return false;
    selectedItem_ = itemForTouch(touch);
    if (selectedItem_ == nullptr)
        return false;
    selectedItem_->selected();
    state_ = State::TrackingTouch;
    return true;
}

void Menu::onTouchMoved(Touch& touch) {
    if (state_ != State::TrackingTouch) {
        log("Menu::onTouchMoved: not tracking a touch");
        return;
    }
    MenuItem* now = itemForTouch(touch);
    MenuItem* before = liveSelectedItem();
    if (now == before)
        return;
    if (before)
        before->unselected();
    // Stored even when null: a finger that slides off every item stays tracked and selects again
    // when it slides back onto one.
    selectedItem_ = now;
    if (now)
        now->selected();
}

void Menu::onTouchEnded(Touch& touch) {
    if (state_ != State::TrackingTouch) {
        log("Menu::onTouchEnded: not tracking a touch");
        return;
    }
    // State and selection are reset before activate, because the handler may remove the menu; no
    // member is used after that call.
    state_ = State::Waiting;
    MenuItem* item = liveSelectedItem();
    selectedItem_ = nullptr;
    if (item) {
        // The lookup below tests visibility and enabling again, so an item disabled while pressed
        // is unselected but not activated.
        item->unselected();
        // Activate only when the finger is lifted on the item it pressed.
        if (item == itemForTouch(touch))
            item->activate();
    }
}

void Menu::onTouchCancelled(Touch& touch) {
    if (state_ != State::TrackingTouch) {
        log("Menu::onTouchCancelled: not tracking a touch");
        return;
    }
    state_ = State::Waiting;
    if (MenuItem* item = liveSelectedItem())
        item->unselected();
    selectedItem_ = nullptr;
}

void Menu::onExit() {
    // A menu leaving mid-touch must not come back stuck in the tracking state.
    if (state_ == State::TrackingTouch) {
        // This must be done here because Layer::onExit unregisters the menu, and onTouchBegan
        // refuses new touches in any state but Waiting.
        if (MenuItem* item = liveSelectedItem())
            item->unselected();
        selectedItem_ = nullptr;
        state_ = State::Waiting;
    }
    Layer::onExit();
}

} // namespace eng
