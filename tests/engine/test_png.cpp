/*
 * Checks the PNG decoder against stb_image, against itself decoding in slices, and against files
 * it must refuse. PNG bytes are built in memory or read from the asset folder, then decoded whole
 * or through eng::PngSlices. Slicing has a fixed order of calls: begin, then decodeRows until done
 * or a fault, then takePixels. eng::Image::decode reports a refusal by throwing AssetError, while
 * decodePng and PngSlices return the reason as a string, empty on success.
 */
#include "engine/asset_error.h"
#include "engine/image.h"
#include "engine/png.h"
#include "tests/engine/png_file.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using pngfile::Bytes;
using pngfile::PngFile;

// Entry i is the grey (i, i, i), so a decoded pixel shows which index it came from. A byte holds
// the level, so 256 entries is the most that stay distinct.
Bytes greyPalette(int entries) {
    Bytes b;
    for (int i = 0; i < entries; ++i)
        b.insert(b.end(), {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)});
    return b;
}

// Turns the AssetError into its message. A file that decodes yields "decoded", which contains none
// of the expected reasons, so the caller's checks fail and print it.
std::string faultOf(const Bytes& file) {
    try {
        (void)eng::Image::decode(file.data(), file.size(), "case.png");
    } catch (const eng::AssetError& e) {
        return e.what();
    }
    return "decoded";
}

// A file and what is said of it.
struct FileCase {
    const char* what;
    Bytes file;
    // Compared whole with what decodeRows returns, but searched for as a part of the longer
    // message that Image::decode throws.
    const char* reason;
};

// The file decoded `rows` rows a call; `fault` is the first reason given, or "".
Bytes sliced(const Bytes& file, std::size_t rows, std::string& fault) {
    eng::PngSlices png;
    fault = png.begin(file.data(), file.size());
    // Both conditions are needed: done() stays false after a refused row, so a loop on done()
    // alone would not end.
    while (fault.empty() && !png.done())
        fault = png.decodeRows(rows);
    return png.takePixels();
}

} // namespace

TEST(PngReader, EveryColourTypeDepthAndInterlaceDecodesAsStbImageDoesWholeOrInSlices) {
    // Random rows with random filters are a valid image of any format; stb_image decodes the
    // same file as the reference.
    struct Format {
        int colourType, depth;
    };
    // These are the 15 pairs of colour type and depth that the PNG standard allows.
    const Format formats[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                              {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
    // A fixed seed gives the same files on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (const Format f : formats) {
        for (const int interlace : {0, 1}) {
            // 13 is not a multiple of 8, so rows of less than 8 bits a pixel end partway through a
            // byte.
            const std::uint32_t w = 13, h = 11;
            // Samples per pixel: a palette pixel (type 3) is a single index, so it counts as one,
            // like grey.
            const int channels = f.colourType == 2   ? 3
                                 : f.colourType == 4 ? 2
                                 : f.colourType == 6 ? 4
                                                     : 1;
            PngFile png;
            png.header(w, h, f.depth, f.colourType, interlace);
            if (f.colourType == 3) {
                // The palette has an entry for every value the depth can hold, 16 at depth 4, so
                // no random index falls past it and gets the file refused.
                png.chunk("PLTE", greyPalette(1 << f.depth));
                png.chunk("tRNS", {0, 128}); // index 0 clear, 1 half, the rest opaque
            }
            if (f.colourType == 0 && f.depth == 8)
                png.chunk("tRNS", {0, 7}); // grey 7 is transparent
            // The raw data's size, pass by pass (a single pass when not interlaced).
            static constexpr int adam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8},
                                                {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2},
                                                {0, 1, 1, 2}};
            Bytes raw;
            for (int p = 0; p < (interlace ? 7 : 1); ++p) {
                // Each adam7 row is x start, y start, x step, y step, and this is (w - start) /
                // step rounded up. For {2, 0, 4, 4}: (13 + 4 - 1 - 2) / 4 = 3, the columns 2, 6
                // and 10. A start is below its step, so the unsigned sum cannot wrap.
                const std::uint32_t pw =
                    interlace ? (w + adam7[p][2] - 1 - adam7[p][0]) / adam7[p][2] : w;
                const std::uint32_t ph =
                    interlace ? (h + adam7[p][3] - 1 - adam7[p][1]) / adam7[p][3] : h;
                // An empty pass has no rows in the data, not even filter bytes. At 13 x 11 each
                // pass has pixels; the check matters if the size is made smaller.
                if (pw == 0 || ph == 0)
                    continue;
                // Rows are padded to whole bytes: 13 pixels of 1 bit take (13 + 7) / 8 = 2 bytes,
                // 13 of 16-bit RGBA take 104.
                const std::size_t row = (pw * std::uint32_t(channels * f.depth) + 7) / 8;
                for (std::uint32_t y = 0; y < ph; ++y) {
                    // The filter byte leads each row. It must stay within 0 to 4, since 5 is
                    // refused as an unknown filter.
                    raw.push_back(std::uint8_t(random() % 5));
                    for (std::size_t i = 0; i < row; ++i)
                        raw.push_back(std::uint8_t(random()));
                }
            }
            png.data(raw).end();
            SCOPED_TRACE("colour type " + std::to_string(f.colourType) + ", depth " +
                         std::to_string(f.depth) + ", interlace " + std::to_string(interlace));

            const eng::Image mine = eng::Image::decode(png.bytes.data(), png.bytes.size(), "t.png");
            int sw = 0, sh = 0, sc = 0;
            // The final 4 asks for RGBA whatever the file holds; sc receives the file's own
            // channel count. The buffer belongs to stb_image, hence its own free function, which
            // also runs if an ASSERT leaves the test early.
            std::unique_ptr<stbi_uc, void (*)(void*)> theirs(
                stbi_load_from_memory(png.bytes.data(), int(png.bytes.size()), &sw, &sh, &sc, 4),
                &stbi_image_free);
            ASSERT_TRUE(theirs) << stbi_failure_reason();
            ASSERT_EQ(mine.width(), sw);
            ASSERT_EQ(mine.height(), sh);
            const Bytes reference(theirs.get(),
                                  theirs.get() + std::size_t(sw) * std::size_t(sh) * 4);
            // stb_image does not premultiply here, so equality also requires Image to keep colours
            // straight, even where alpha is below 255.
            EXPECT_EQ(mine.pixels(), reference);
            // Slices that end inside a pass and across passes (Adam7's passes are 1 to 6 rows
            // here), and a single row at a time.
            for (const std::size_t rows : {std::size_t(1), std::size_t(4)}) {
                // Filled by sliced(), so it must be checked after that call. When not interlaced,
                // 11 rows at 4 a call also makes the last call ask for more rows than remain.
                std::string fault;
                EXPECT_EQ(sliced(png.bytes, rows, fault), reference) << rows << " rows a call";
                EXPECT_EQ(fault, "");
            }
        }
    }
}

// The pack's images, decoded in slices the way images decoded ahead are, give the same pixels as
// a whole decode: its backgrounds and masks are the images that are sliced.
TEST(PngReader, ThePacksImagesDecodeTheSameInSlices) {
    // Counted so that an empty or wrong folder, where the loop would compare nothing, cannot pass.
    std::size_t images = 0, largest = 0;
    for (const auto& entry : std::filesystem::directory_iterator(EARCLINIC_ASSET_DIR)) {
        if (entry.path().extension() != ".png")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        eng::PngHeader header;
        Bytes whole;
        // An ASSERT, because after a refusal there is no whole decode to compare the slices with.
        ASSERT_EQ(eng::decodePng(file.data(), file.size(), header, whole), "") << entry.path();
        std::string fault;
        // 97 rows rarely divides an image's height evenly: 2048 rows take 21 full slices and a
        // last one of 11.
        EXPECT_EQ(sliced(file, 97, fault), whole) << entry.path();
        EXPECT_EQ(fault, "") << entry.path();
        ++images;
        largest = std::max(largest, std::size_t(header.width) * std::size_t(header.height));
    }
    EXPECT_GT(images, 300u) << "the pack was found";
    EXPECT_GE(largest, std::size_t(1536) * 2048) << "its largest images are among them";
}

// A row refused in a later slice ends the image: no half-decoded pixels are handed over.
TEST(PngReader, ARowRefusedInALaterSliceEndsTheImage) {
    // In both cases the first two rows are valid and the third is not, so a slice of two succeeds
    // and the next one fails. The palette case has 2 colours, so indices 0 and 1 pass and 2 does
    // not.
    const FileCase cases[] = {
        {"an unknown filter in the third row (8-bit RGBA, decoded in place)",
         PngFile()
             .header(1, 3, 8, 6)
             .data({0, 1, 2, 3, 4, 1, 1, 1, 1, 1, 7, 0, 0, 0, 0})
             .end()
             .bytes,
         "an unknown row filter 7"},
        {"a palette index past the palette in the third row",
         PngFile()
             .header(2, 3, 8, 3)
             .chunk("PLTE", greyPalette(2))
             .data({0, 0, 1, 0, 1, 0, 0, 1, 2})
             .end()
             .bytes,
         "a pixel's palette index 2 is past its palette of 2 colours"},
    };
    for (const FileCase& c : cases) {
        eng::PngSlices png;
        // begin accepts these files because their data has the right length; filters and indices
        // are checked as the rows are decoded.
        ASSERT_EQ(png.begin(c.file.data(), c.file.size()), "") << c.what;
        EXPECT_EQ(png.rowsLeft(), 3u) << c.what;
        EXPECT_EQ(png.decodeRows(2), "") << c.what;
        EXPECT_FALSE(png.done()) << c.what;
        EXPECT_EQ(png.decodeRows(1), c.reason) << c.what;
        EXPECT_FALSE(png.done()) << c.what;
        EXPECT_TRUE(png.takePixels().empty()) << c.what;
        // A refused image keeps returning a reason, so a caller that goes on cannot take it for
        // progress.
        EXPECT_NE(png.decodeRows(1), "") << c.what << ": nothing is left to go on with";
    }
}

TEST(PngReader, RefusesFilesThatWouldDecodeWrongSlowlyOrIntoUninitialisedPixels) {
    // Each row is a filter byte and 300 * 4 colour bytes: 230 * 1201 = 276230, the size the
    // expected messages name.
    const Bytes rgbaRows(230 * (1 + 300 * 4), 0); // a 300 x 230 RGBA image, every row unfiltered
    Bytes bomb = rgbaRows;
    bomb.resize(bomb.size() * 8, 0); // eight times the rows the header asks for
    Bytes shortRows = rgbaRows;
    shortRows.resize(shortRows.size() - 1);
    const Bytes paletteRows = {0, 0, 1, 2, 3}; // a 4 x 1 image; index 3 is past 3 colours
    // Reasons can depend on the exact layout. The tEXt chunk is at byte 33 because 8 signature
    // bytes and a 25-byte header chunk precede it. ZZZZ is critical because its first letter is
    // upper case, while the lower-case t marks tEXt as optional.
    const FileCase cases[] = {
        // Start, a frame of 1 x 1 pixels, end: stb_image took it, with pixels never written.
        {"a JPEG of no image data (17 bytes)",
         {0xff, 0xd8, 0xff, 0xc0, 0, 11, 8, 0, 1, 0, 1, 1, 1, 0x11, 0, 0xff, 0xd9},
         "is not an image (the pack's images are PNG files)"},
        {"data inflating past what 300 x 230 pixels need",
         PngFile().header(300, 230, 8, 6).data(bomb).end().bytes,
         "its image data inflates past the 276230 bytes its 300 x 230 pixels need"},
        {"data ending a byte short", PngFile().header(300, 230, 8, 6).data(shortRows).end().bytes,
         "its image data ends after 276229 of the 276230 bytes"},
        {"an empty IDAT and nothing else",
         PngFile().header(4, 4, 8, 6).chunk("IDAT", {}).end().bytes, "no image data (IDAT)"},
        {"a palette index past the palette",
         PngFile().header(4, 1, 8, 3).chunk("PLTE", greyPalette(3)).data(paletteRows).end().bytes,
         "a pixel's palette index 3 is past its palette of 3 colours"},
        {"a palette image without a palette",
         PngFile().header(4, 1, 8, 3).data(paletteRows).end().bytes,
         "a palette image without its palette (PLTE)"},
        {"a wrong chunk checksum",
         PngFile()
             .header(4, 1, 8, 0)
             .chunk("tEXt", {'a', 0, 'b'}, false)
             .data({0, 1, 2, 3, 4})
             .end()
             .bytes,
         "the checksum of its tEXt chunk at byte 33 does not match"},
        {"a wrong header checksum",
         [] {
             Bytes b = PngFile().header(4, 1, 8, 0).data({0, 1, 2, 3, 4}).end().bytes;
             // Byte 16 follows the signature (8), the chunk's length (4) and its type (4), so it
             // is the width's highest byte: 4 becomes 16777220. The checksum must be reported
             // before that width is acted on.
             b[16] ^= 1; // the width, without mending the checksum
             return b;
         }(),
         "the header's checksum does not match"},
        {"no end chunk", PngFile().header(4, 1, 8, 0).data({0, 1, 2, 3, 4}).bytes, "no end chunk"},
        {"image data split by another chunk",
         PngFile()
             .header(4, 1, 8, 0)
             .chunk("IDAT", {0x78})
             .chunk("tEXt", {'a', 0})
             .chunk("IDAT", {1})
             .end()
             .bytes,
         "split by another chunk"},
        {"an unknown critical chunk",
         PngFile().header(4, 1, 8, 0).chunk("ZZZZ", {}).data({0, 1, 2, 3, 4}).end().bytes,
         "an unknown critical chunk ZZZZ"},
        {"a depth the colour type does not have", PngFile().header(4, 1, 4, 6).bytes,
         "bit depth 4 and colour type 6"},
        {"an unknown row filter", PngFile().header(4, 1, 8, 0).data({5, 1, 2, 3, 4}).end().bytes,
         "an unknown row filter 5"},
    };
    for (const FileCase& c : cases) {
        const std::string fault = faultOf(c.file);
        // The prefix carries the name faultOf passed in, so the message tells which asset failed.
        EXPECT_NE(fault.find("asset 'case.png': "), std::string::npos) << c.what << ": " << fault;
        EXPECT_NE(fault.find(c.reason), std::string::npos) << c.what << ": " << fault;
    }
}
