// The pack is stored small without changing what the game shows: every image is the optimiser's
// PNG of exactly the pixels its drawing made.
#include "engine/png.h"
#include "tests/assets/pack_fixture.h"
#include "tools/assetgen/art.h"
#include "tools/assetgen/image_table.h"
#include "tools/assetgen/optimise.h"

#include <gtest/gtest.h>

namespace assettest {
namespace {

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Straight RGBA as the game's own reader decodes it ("" on a fault, with the reason).
std::vector<std::uint8_t> decoded(const std::string& bytes, std::string& fault) {
    eng::PngHeader header;
    std::vector<std::uint8_t> rgba;
    fault = eng::decodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                           header, rgba);
    return rgba;
}

// Each image drawn again and written as cairo writes it decodes to the very pixels of the pack's
// optimised file, and the pack as a whole is clearly smaller than the drawings as written.
TEST(PackCompression, EveryImageDecodesToThePixelsItsDrawingMade) {
    TempDir tmp("drawn");
    const auto images = ag::readImageTable((sourceDir() / "assets/images.tsv").string());
    const ag::DrawerTable& drawers = ag::allDrawers();
    std::size_t drawnBytes = 0, packBytes = 0;
    for (const ag::ImageSpec& s : images) {
        ag::Canvas c(s.width, s.height);
        drawers.find(s.drawer)(c, s);
        const fs::path asDrawn = tmp.path() / "drawn.png";
        c.writePng(asDrawn.string());
        const std::string drawn = readBytes(asDrawn), stored = readBytes(packDir() / s.name);
        drawnBytes += drawn.size();
        packBytes += stored.size();
        EXPECT_LE(stored.size(), drawn.size()) << s.name;
        std::string fault;
        const std::vector<std::uint8_t> want = decoded(drawn, fault);
        ASSERT_EQ(fault, "") << s.name << " as drawn";
        const std::vector<std::uint8_t> got = decoded(stored, fault);
        ASSERT_EQ(fault, "") << s.name << " in the pack";
        EXPECT_TRUE(got == want) << s.name << ": the pack's pixels differ from the drawing's";
    }
    EXPECT_LT(packBytes * 100, drawnBytes * 85) << packBytes << " of " << drawnBytes;
}

// The optimiser's results are kept by content: the same drawing is optimised once, and a cached
// entry is what the next run returns (the program is not needed again).
TEST(PackCompression, OptimisedImagesAreCachedByContent) {
    TempDir tmp("cache");
    ag::Canvas c(64, 48);
    ag::circle(c.cr(), 32, 24, 20);
    ag::fillOutlined(c.cr(), ag::rgb(0x5ec4ff), 4);
    c.writePng((tmp.path() / "in.png").string());
    const std::string raw = readBytes(tmp.path() / "in.png");

    const ag::PngOptimiser real(EARCLINIC_OPTIPNG, (tmp.path() / "cache").string());
    const std::string small = real.optimise(raw, "circle.png");
    EXPECT_LT(small.size(), raw.size());
    int entries = 0;
    for (const auto& e : fs::directory_iterator(tmp.path() / "cache")) {
        EXPECT_EQ(e.path().extension(), ".png");
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "scratch files left behind";
    // A program that cannot run: only the cache can answer, and it does for this content...
    const ag::PngOptimiser cachedOnly("/nonexistent/optipng", (tmp.path() / "cache").string());
    EXPECT_EQ(cachedOnly.optimise(raw, "circle.png"), small);
    // ...but not for other bytes, which fail naming the image.
    try {
        (void)cachedOnly.optimise(raw + " ", "other.png");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("other.png"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace assettest
