// The icon set: one drawing at every size, a badge on a clear square or a full square for the
// launchers that cut their own shape.
#include "assets/art/icon.h"
#include "tests/assets/pack_fixture.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <stdexcept>

namespace assettest {
namespace {

int alphaAt(const std::vector<std::uint8_t>& px, int size, int x, int y) {
    return px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
               static_cast<std::size_t>(x)) *
                  4 +
              3];
}

TEST(Icon, BadgeIsRoundOnAClearSquareAndTheMaskableFillsItsSquare) {
    for (int size : {16, 64, 512}) {
        SCOPED_TRACE(size);
        const auto badge = art::iconPixels(size, art::IconShape::Badge);
        ASSERT_EQ(badge.size(), static_cast<std::size_t>(size * size * 4));
        EXPECT_EQ(alphaAt(badge, size, 0, 0), 0);
        EXPECT_EQ(alphaAt(badge, size, size - 1, size - 1), 0);
        EXPECT_EQ(alphaAt(badge, size, size / 2, size / 2), 255);
        EXPECT_EQ(alphaAt(badge, size, size / 2, size / 16 + 1), 255); // the rim nears the edge

        const auto mask = art::iconPixels(size, art::IconShape::Maskable);
        EXPECT_EQ(alphaAt(mask, size, 0, 0), 255);
        EXPECT_EQ(alphaAt(mask, size, size - 1, size - 1), 255);
    }
    // The patient, not an empty badge: the centre is not the sky's blue.
    const auto px = art::iconPixels(64, art::IconShape::Badge);
    const std::size_t c = (32 * 64 + 32) * 4;
    EXPECT_GT(px[c], px[c + 2]); // skin and ear: more red than blue
}

TEST(Icon, WritesEveryFileAtItsSizeAndRefusesWhatItCannotDraw) {
    TempDir dir("icons");
    art::writeIcons(dir.path().string());
    ASSERT_EQ(art::iconFiles().size(), 10u);
    for (const art::IconFile& f : art::iconFiles()) {
        SCOPED_TRACE(f.name);
        cairo_surface_t* s =
            cairo_image_surface_create_from_png((dir.path() / f.name).string().c_str());
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(s), f.size);
        EXPECT_EQ(cairo_image_surface_get_height(s), f.size);
        cairo_surface_destroy(s);
    }
    EXPECT_TRUE(fs::exists(dir.path() / "earclinic-maskable-512.png"));

    EXPECT_THROW(art::iconPixels(0, art::IconShape::Badge), std::invalid_argument);
    try {
        art::writeIcons((dir.path() / "missing").string());
        FAIL() << "wrote into a missing folder";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing/earclinic-16.png"), std::string::npos);
    }
}

} // namespace
} // namespace assettest
