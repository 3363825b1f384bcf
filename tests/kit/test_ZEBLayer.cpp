/*
 * Creates layers through three argument forms of layerAdd, then moves, resizes and hides the last
 * one to check the basic setters.
 */
#include "kit/ZEBLayer.h"

#include "kit_fixture.h"

class LayerTest : public KitTest {};

TEST_F(LayerTest, LayerAddForms) {
    ZEBLayer* plain = ZEBLayer::layerAdd(layer);
    EXPECT_EQ(plain->getParent(), layer);
    EXPECT_EQ(plain->getContentSize(), eng::Size(768, 1024));
    EXPECT_EQ(plain->getOpacity(), 0) << "a plain layer must draw nothing";

    // Four numbers are red, green, blue and opacity, and the size stays the full design area. Six
    // numbers add width and height.
    ZEBLayer* group = ZEBLayer::layerAdd(layer, 0, 0, 0, 0);
    EXPECT_EQ(group->getOpacity(), 0);
    EXPECT_EQ(group->getContentSize(), eng::Size(768, 1024));

    ZEBLayer* board = ZEBLayer::layerAdd(layer, 10, 20, 30, 200, 300, 400);
    EXPECT_EQ(board->getColor(), eng::Color3B(10, 20, 30));
    EXPECT_EQ(board->getOpacity(), 200);
    EXPECT_EQ(board->getContentSize(), eng::Size(300, 400));

    board->applyPosition(100, 50);
    // The layer's position is subtracted: 150 - 100 = 50 and 80 - 50 = 30.
    EXPECT_EQ(board->ZEBconvertToNodeSpace({150, 80}), eng::Vec2(50, 30));
    board->applyContentSize(10, 20);
    EXPECT_EQ(board->getContentSize(), eng::Size(10, 20));
    EXPECT_FALSE(board->checkTouchEnabled());
    board->applyHidden(true);
    EXPECT_FALSE(board->isVisible());
    board->applyHidden(false);
    EXPECT_TRUE(board->isVisible());
}
