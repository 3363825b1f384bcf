#pragma once
// ZEBButtonImage: an image button (a menu item with a normal, a selected and an optional disabled
// image) whose tap calls a method of the scene.
//
// The method is a member-function pointer of the caller's class taking the tapped button, as an
// eng::Ref* or as any engine class the button is (eng::Node*, ZEBButtonImage*):
//
//     ZEBButtonImage* play = ZEBButtonImage::imageAdd("Play.png", "Play.png", this,
//                                                     &MainScreen::PlayAction);
//     ZEBButton::btnAdd(play, this, 384, 200, nullptr);   // a button shows only inside a menu
//
//     void MainScreen::PlayAction(eng::Ref* sender) { ... }
//
// Lifetime rule: the creators return a button released at the end of the current frame unless a
// menu (or another parent) takes it first. The callback does not retain its target, which is the
// scene layer owning the menu. Missing image files throw eng::AssetError naming the file.

#include "engine/callback.h"
#include "engine/menu.h"
#include "kit/ZEBNodeFacade.h"

#include <string>
#include <type_traits>

class ZEBButtonImage : public ZEBNodeFacade<eng::MenuItemImage> {
public:
    // --- creators -------------------------------------------------------------------------
    /// A button whose tap calls target->method(button).
    template <class T, class U, class P>
    requires std::is_base_of_v<U, T> && std::is_base_of_v<eng::Ref, P>
    static ZEBButtonImage* imageAdd(const std::string& normal, const std::string& selected,
                                    T* target, void (U::*method)(P*)) {
        return make(normal, selected, "", handler(target, method));
    }
    /// A button without callback.
    static ZEBButtonImage* imageAdd(const std::string& normal, const std::string& selected);
    /// A button with a disabled image too; null when the button cannot be initialised.
    static ZEBButtonImage* imageAdd(const std::string& normal, const std::string& selected,
                                    const std::string& disabled);
    template <class T, class U, class P>
    requires std::is_base_of_v<U, T> && std::is_base_of_v<eng::Ref, P>
    static ZEBButtonImage* imageAdd(const std::string& normal, const std::string& selected,
                                    const std::string& disabled, T* target, void (U::*method)(P*)) {
        return make(normal, selected, disabled, handler(target, method));
    }

    // --- images and state -----------------------------------------------------------------
    /// Replaces the normal / selected image by a new sprite of the file.
    void changeNormalImage(const std::string& file);
    void changeSelectedImage(const std::string& file);
    /// A disabled button ignores taps and shows its disabled image, if it has one.
    void applyEnabled(bool enabled) { setEnabled(enabled); }
    bool fetchEnable() const { return isEnabled(); }
    /// Tint of the button's images; each float is truncated and keeps its low eight bits.
    void applyColor(float r, float g, float b);

private:
    /// The engine's handler for a scene method, keeping the (target, method) identity.
    template <class T, class U, class P> static Handler handler(T* target, void (U::*method)(P*)) {
        if constexpr (std::is_same_v<P, eng::Ref>) {
            return eng::bind(target, method);
        } else {
            U* base = target;
            // The sender is always the button itself, so the cast only fails for a method that
            // expects a class the button is not; such a method is called with null.
            return Handler(
                [base, method](eng::Ref* sender) { (base->*method)(dynamic_cast<P*>(sender)); },
                eng::callbackId(target, method));
        }
    }
    static ZEBButtonImage* make(const std::string& normal, const std::string& selected,
                                const std::string& disabled, const Handler& onTap);
};
