// Opacity and tint arguments keep the low eight bits of their value, without undefined
// conversions (the sanitizer build traps on a negative or huge float cast to unsigned).
#include "kit/ZEBButtonImage.h"
#include "kit/ZEBImage.h"
#include "kit/ZEBLayer.h"
#include "kit_fixture.h"

#include <cmath>
#include <limits>

namespace {

// A float passed to applyAlpha and the opacity expected back.
struct AlphaCase {
    float in;
    int opacity;
};

const AlphaCase kAlphaCases[] = {
    {127.9f, 127},
    {255.0f, 255},
    {0.0f, 0},
    {0.99f, 0},
    {256.0f, 0},
    {300.5f, 44},
    {-1.0f, 255},
    {-0.5f, 0},
    {-256.0f, 0},
    {16777215.0f, 255},
    {-16777215.0f, 1},
    {1e10f, 0},
    {1e20f, 0},
    {-1e20f, 0},
    {std::numeric_limits<float>::infinity(), 0},
    {-std::numeric_limits<float>::infinity(), 0},
    {std::numeric_limits<float>::quiet_NaN(), 0},
};

} // namespace

class ByteTest : public KitTest {};

TEST_F(ByteTest, AlphaTruncatesTowardsZeroAndKeepsTheLowByte) {
    writePng("a.png", 4, 4);
    ZEBImage* image = ZEBImage::imageAdd(layer, "a.png", 0, 0);
    ZEBButtonImage* button = ZEBButtonImage::imageAdd("a.png", "a.png");
    for (const AlphaCase& c : kAlphaCases) {
        image->applyAlpha(c.in);
        EXPECT_EQ(image->getOpacity(), c.opacity) << "applyAlpha(" << c.in << ")";
        // The getter returns the stored byte, not the argument: after 300.5 it reads 44.
        EXPECT_FLOAT_EQ(image->fetchAlpha(), float(c.opacity)) << c.in;
        button->applyAlpha(c.in);
        EXPECT_EQ(button->getOpacity(), c.opacity) << "button applyAlpha(" << c.in << ")";
    }
}

TEST_F(ByteTest, ColoursKeepTheLowEightBitsOfEachChannel) {
    writePng("a.png", 4, 4);
    ZEBImage* image = ZEBImage::imageAdd(layer, "a.png", 0, 0);
    // 256 wraps to 0, while 511 and -1 both give 255.
    image->applyColor(256, 511, -1);
    EXPECT_EQ(image->getColor(), eng::Color3B(0, 255, 255));
    image->applyColor(300, 200, 100);
    EXPECT_EQ(image->getColor(), eng::Color3B(44, 200, 100));

    ZEBButtonImage* button = ZEBButtonImage::imageAdd("a.png", "a.png");
    // 255.9 must be cut to 255; rounding it up to 256 would wrap to 0.
    button->applyColor(255.9f, -1.0f, 1e20f);
    EXPECT_EQ(button->getColor(), eng::Color3B(255, 255, 0));

    // 257 wraps to 1 and -2 to 254. The fourth number is the opacity, where 511 gives 255.
    ZEBLayer* tinted = ZEBLayer::layerAdd(layer, 257, -2, 128, 511);
    EXPECT_EQ(tinted->getColor(), eng::Color3B(1, 254, 128));
    EXPECT_EQ(tinted->getOpacity(), 255);
}
