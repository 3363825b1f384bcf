// The design area's place on outputs of every shape, the bands' touches and their colour.
#include "app/host/fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace earclinic::host {
namespace {

TEST(Fit, TheDesignAreaIsTheLargestCentredThreeByFourOrTheWholeOutput) {
    struct Case {
        int w, h;
        Fit fit;
        Viewport want;
    };
    const Case cases[] = {
        {390, 844, Fit::Letterbox, {0, 162, 390, 520}},  // a phone upright: bands above, below
        {844, 390, Fit::Letterbox, {275, 0, 293, 390}},  // turned: bands left and right
        {768, 1024, Fit::Letterbox, {0, 0, 768, 1024}},  // the design's own shape: no band
        {1000, 500, Fit::Letterbox, {312, 0, 375, 500}}, // a window dragged wide
        {451, 900, Fit::Letterbox, {0, 149, 451, 601}},  // odd sizes round to whole pixels
        {1, 1000, Fit::Letterbox, {0, 499, 1, 1}},       // never an empty area
        {390, 844, Fit::Stretch, {0, 0, 390, 844}},      {0, 0, Fit::Letterbox, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const Viewport v = fitDesign(c.w, c.h, c.fit);
        EXPECT_EQ(v, c.want);
        if (c.fit == Fit::Letterbox && v.width > 1 && v.height > 1) {
            // 3:4 within a pixel.
            EXPECT_LE(std::abs(v.width * 4 - v.height * 3), 4);
        }
    }
    EXPECT_EQ(fitNamed("stretch"), Fit::Stretch);
    EXPECT_EQ(fitNamed("letterbox"), Fit::Letterbox);
    EXPECT_EQ(fitNamed("Stretch"), std::nullopt);
}

TEST(Fit, ATouchStartsOnlyInsideTheDesignAreaAndMovesAreKeptInIt) {
    const Viewport v = fitDesign(390, 844, Fit::Letterbox); // 0, 162, 390 x 520
    DesignPoint p;
    EXPECT_FALSE(pointInDesign(195, 100, v, p)); // the top band
    EXPECT_FALSE(pointInDesign(195, 161.9f, v, p));
    EXPECT_FALSE(pointInDesign(195, 682, v, p)); // the first row of the bottom band
    EXPECT_FALSE(pointInDesign(-1, 400, v, p));
    ASSERT_TRUE(pointInDesign(195, 162, v, p)); // the design area's top row: its top, y up
    EXPECT_EQ(p, (DesignPoint{384, 1024}));
    ASSERT_TRUE(pointInDesign(97.5f, 552, v, p));
    EXPECT_EQ(p, (DesignPoint{192, 256}));
    // A finger that went down inside and slid into a band stays on the area's edge.
    EXPECT_EQ(pointToDesign(97.5f, 800, v), (DesignPoint{192, 0}));
}

TEST(Fit, ABandTakesTheColourMostOfItsEdgeShares) {
    // The title's top row: sky between two trees.
    std::vector<std::uint8_t> row;
    auto add = [&row](int n, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        for (int i = 0; i < n; ++i) {
            row.insert(row.end(), {r, g, b, 255});
        }
    };
    add(3, 40, 120, 50);  // a tree
    add(5, 92, 184, 250); // sky
    add(5, 94, 186, 250); // sky, a shade lighter: the same box
    add(3, 40, 120, 50);  // the other tree
    EXPECT_EQ(bandColour(row.data(), 16), (Rgb{93, 185, 250}));
    // Samples 13 pixels apart: the first pixel of each tree.
    EXPECT_EQ(bandColour(row.data(), 2, 13 * 4), (Rgb{40, 120, 50}));
    EXPECT_EQ(bandColour(row.data(), 0), (Rgb{0, 0, 0}));
}

} // namespace
} // namespace earclinic::host
