/*
 * Builds menus around existing buttons, either one button or an array's worth.
 */
#include "kit/ZEBButton.h"

#include "engine/ref.h"

#include <vector>

ZEBButton* ZEBButton::add(eng::MenuItem* button, eng::Node* parent, bool place, float x, float y) {
    auto* menu = eng::makeAutoreleased<ZEBButton>();
    menu->initWithArray({button});
    // Callers without a position pass 0, 0 as fillers; the flag keeps those from moving the menu
    // to the origin.
    if (place)
        menu->setPosition(x, y);
    if (parent != nullptr)
        parent->addChild(menu, 0);
    return menu;
}

ZEBButton* ZEBButton::btnAddWithArray(const ZEBArray* array) {
    std::vector<eng::MenuItem*> items;
    // A null array still gives a menu, one with no buttons.
    if (array != nullptr) {
        for (std::size_t i = 0; i < array->fetchObjectCount(); ++i) {
            if (auto* item = dynamic_cast<eng::MenuItem*>(array->fetchObject(i)))
                items.push_back(item);
        }
    }
    auto* menu = eng::makeAutoreleased<ZEBButton>();
    menu->initWithArray(items);
    return menu;
}
