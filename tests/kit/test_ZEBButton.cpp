/*
 * Builds menus of image buttons and sends them touches, to pin down how btnAdd reads its loose
 * argument list and when a tap reaches the screen. The tests make their buttons from one 100 by 50
 * image, put them in menus, and then inspect the menu or tap a world point. A tap travels through
 * the director, and a hit lands in one of the Screen's lists with the button as sender.
 */
#include "kit/ZEBButton.h"

#include "kit/ZEBButtonImage.h"
#include "kit/ZEBString.h"
#include "kit_fixture.h"

#include <vector>

namespace {

// A scene layer whose methods the buttons call, recording who called.
struct Screen : eng::Layer {
    std::vector<eng::Ref*> taps;
    std::vector<ZEBButtonImage*> buttonTaps;
    void Tapped(eng::Ref* sender) { taps.push_back(sender); }
    void TappedButton(ZEBButtonImage* sender) { buttonTaps.push_back(sender); }
};

} // namespace

class ButtonTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        writePng("b.png", 100, 50);
        screen = eng::makeAutoreleased<Screen>();
        screen->init();
        layer->addChild(screen);
    }
    // A tap at a world point: the view has its origin top-left, the world bottom-left.
    void tap(eng::Vec2 world) {
        const eng::Vec2 view = director().convertToUI(world);
        director().handleTouches(eng::TouchPhase::Began, {{1, view}});
        // Both phases carry touch id 1 at the same point, so they form one press and release
        // without movement.
        director().handleTouches(eng::TouchPhase::Ended, {{1, view}});
        director().step(1.0f / 60);
    }
    Screen* screen = nullptr;
};

TEST_F(ButtonTest, BtnAddKeepsOnlyTheFirstButton) {
    ZEBButtonImage* a = ZEBButtonImage::imageAdd("b.png", "b.png");
    ZEBButtonImage* b = ZEBButtonImage::imageAdd("b.png", "b.png");
    ZEBButton* menu = ZEBButton::btnAdd(a, screen, 384, 161, b, nullptr);
    // The second button comes after the coordinates and is dropped: it becomes no item and gets no
    // parent.
    ASSERT_EQ(menu->items().size(), 1u);
    EXPECT_EQ(menu->items()[0], a);
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(menu->getParent(), screen);
    EXPECT_EQ(menu->fetchPosition(), eng::Vec2(384, 161));
}

TEST_F(ButtonTest, BtnAddPositionWhateverTheNumberTypes) {
    // Coordinates given as double or int must place the menu, not fall into the ignored list.
    const eng::Vec2 centre =
        ZEBButton::btnAdd(ZEBButtonImage::imageAdd("b.png", "b.png"), screen, nullptr)
            ->fetchPosition();
    EXPECT_EQ(
        ZEBButton::btnAdd(ZEBButtonImage::imageAdd("b.png", "b.png"), screen, 10.5, 20.5, nullptr)
            ->fetchPosition(),
        eng::Vec2(10.5f, 20.5f));
    // Integers this time, and no closing null after them.
    EXPECT_EQ(ZEBButton::btnAdd(ZEBButtonImage::imageAdd("b.png", "b.png"), screen, 30, 40)
                  ->fetchPosition(),
              eng::Vec2(30, 40));
    // Without coordinates the menu goes to the middle of the 768 by 1024 design area.
    EXPECT_EQ(centre, eng::Vec2(384, 512));
    // The parent may also come before the button.
    ZEBButton* parentFirst =
        ZEBButton::btnAdd(screen, ZEBButtonImage::imageAdd("b.png", "b.png"), nullptr);
    EXPECT_EQ(parentFirst->getParent(), screen);
    EXPECT_EQ(parentFirst->fetchPosition(), centre);
}

TEST_F(ButtonTest, TapCallsTheScreenMethodWithTheButton) {
    ZEBButtonImage* plain = ZEBButtonImage::imageAdd("b.png", "b.png", screen, &Screen::Tapped);
    ZEBButtonImage* typed =
        ZEBButtonImage::imageAdd("b.png", "b.png", "b.png", screen, &Screen::TappedButton);
    // The menus stand 400 units apart and the buttons are 100 wide, so a tap on one cannot hit the
    // other.
    ZEBButton::btnAdd(plain, screen, 200, 200, nullptr);
    ZEBButton* typedMenu = ZEBButton::btnAdd(typed, screen, 600, 200, nullptr);

    tap({200, 200});
    tap({600, 200});
    ASSERT_EQ(screen->taps.size(), 1u);
    EXPECT_EQ(screen->taps[0], plain);
    ASSERT_EQ(screen->buttonTaps.size(), 1u);
    EXPECT_EQ(screen->buttonTaps[0], typed);

    // Disabled button, disabled menu, menu with touches off: the tap reaches nobody.
    typed->applyEnabled(false);
    EXPECT_FALSE(typed->fetchEnable());
    tap({600, 200});
    typed->applyEnabled(true);
    // The button was switched back on first, so only the menu's own state can block the next tap.
    // The touch switch below is isolated in the same way.
    typedMenu->applyEnabled(false);
    tap({600, 200});
    typedMenu->applyEnabled(true);
    typedMenu->applyTouchEnabled(false);
    EXPECT_FALSE(typedMenu->fetchTouchEnable());
    tap({600, 200});
    // Still the one entry from the first tap, as the three blocked taps added none.
    EXPECT_EQ(screen->buttonTaps.size(), 1u);
    tap({300, 700}); // next to every button
    EXPECT_EQ(screen->taps.size(), 1u);
}

TEST_F(ButtonTest, MenuFromArrayHoldsEveryButton) {
    ZEBArray* buttons = new ZEBArray();
    buttons->setObject(ZEBButtonImage::imageAdd("b.png", "b.png"));
    buttons->setObject(ZEBString::string("not a button")); // skipped
    buttons->setObject(ZEBButtonImage::imageAdd("b.png", "b.png"));
    ZEBButton* menu = ZEBButton::btnAddWithArray(buttons);
    EXPECT_EQ(menu->items().size(), 2u);
    EXPECT_EQ(menu->getParent(), nullptr);
    // The row is 100 + 10 + 100 = 210 wide and starts at -105, so the centres lie at -105 + 50 =
    // -55 and at 55.
    menu->alignItemsHorizontallyWithPadding(10);
    // Two 100-wide buttons 10 apart, centred on the menu's origin.
    EXPECT_FLOAT_EQ(menu->items()[0]->getPositionX(), -55);
    EXPECT_FLOAT_EQ(menu->items()[1]->getPositionX(), 55);
    // This must come before the array's release, since the string is fetched from it. The string
    // has two references, and the array drops the other one.
    buttons->fetchObject(1)->release(); // the string() above was ours
    buttons->release();
}
