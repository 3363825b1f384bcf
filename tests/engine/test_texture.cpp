#include "engine_fixture.h"
#include "tests/engine/png_file.h"

#include "engine/asset_error.h"
#include "engine/asset_path.h"
#include "engine/sprite.h"
#include "engine/texture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A temporary asset folder with tiny PNGs, set as the search path for the test.
class TextureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ =
            fs::temp_directory_path() /
            ("earengine-tex-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        saved_ = eng::AssetPath::folders();
        eng::AssetPath::set({dir_.string()});
    }
    void TearDown() override {
        EngineTest::TearDown();
        eng::AssetPath::set(saved_);
        fs::remove_all(dir_);
    }
    // Writes a w x h PNG whose pixels all have the given alpha.
    void png(const std::string& name, int w, int h, std::uint8_t alpha = 255) {
        std::vector<std::uint8_t> px(std::size_t(w * h * 4), 200);
        for (std::size_t i = 3; i < px.size(); i += 4)
            px[i] = alpha;
        ASSERT_NE(stbi_write_png((dir_ / name).c_str(), w, h, 4, px.data(), w * 4), 0);
    }
    void raw(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    eng::TextureCache& cache() { return director().textureCache(); }

    fs::path dir_;
    std::vector<std::string> saved_;
};

std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const eng::AssetError& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST_F(TextureTest, PixelSizeIsKnownHeadlessAndSetsTheSpriteBox) {
    png("Face.png", 30, 20);
    eng::Sprite* s = eng::Sprite::create("Face.png");
    EXPECT_EQ(s->getContentSize(), (eng::Size{30, 20}));
    s->setPosition({100, 100});
    EXPECT_EQ(s->boundingBox(), (eng::Rect{85, 90, 30, 20}));
    EXPECT_EQ(s->getTexture()->width(), 30);
    EXPECT_TRUE(s->getTexture()->isOpaque());
}

TEST_F(TextureTest, CacheLoadsEachFileOnceAndIdsAreUnique) {
    png("a.png", 4, 4);
    png("b.png", 4, 4, 128);
    eng::Texture2D* a = cache().addImage("a.png");
    EXPECT_EQ(cache().addImage("a.png"), a);
    eng::Texture2D* b = cache().addImage("b.png");
    EXPECT_EQ(cache().loads(), 2u);
    EXPECT_NE(a->id(), b->id());
    EXPECT_FALSE(b->isOpaque());
    // Premultiplied: 200 * 128 / 255 rounds to 100.
    EXPECT_EQ(b->pixels()[0], 100);
    EXPECT_EQ(b->pixels()[3], 128);
}

TEST_F(TextureTest, RemoveAllKeepsTexturesInUseAliveAndReloadsOnNextUse) {
    png("a.png", 4, 4);
    eng::Sprite* s = eng::Sprite::create("a.png");
    s->retain();
    eng::Texture2D* used = s->getTexture();
    const auto usedId = used->id();
    cache().removeAllTextures();
    EXPECT_EQ(cache().count(), 0u);
    EXPECT_EQ(s->getTexture()->id(), usedId) << "the sprite still holds its texture";
    EXPECT_EQ(s->getTexture()->width(), 4);
    EXPECT_NE(cache().addImage("a.png")->id(), usedId) << "a later use loads afresh";
    s->release();
}

TEST_F(TextureTest, SwappingTheTextureKeepsTheSpriteSizeButAFrameBringsItsOwn) {
    png("small.png", 100, 100);
    png("wide.png", 200, 100);
    eng::Sprite* s = eng::Sprite::create("small.png");
    s->setTexture(cache().addImage("wide.png"));
    EXPECT_EQ(s->getContentSize(), (eng::Size{100, 100}));
    EXPECT_EQ(s->getTextureRect(), (eng::Rect{0, 0, 100, 100}));
    s->setDisplayFrame(eng::SpriteFrame::create(cache().addImage("wide.png")));
    EXPECT_EQ(s->getContentSize(), (eng::Size{200, 100}));
}

TEST_F(TextureTest, MissingAndCorruptFilesThrowErrorsNamingTheFile) {
    raw("broken.png", "\x89PNG\r\n\x1a\n not really");
    raw("empty.png", "");
    EXPECT_EQ(errorOf([&] { cache().addImage("nope.png"); }),
              "asset 'nope.png': not found in the asset search path");
    const std::string broken = errorOf([&] { eng::Sprite::create("broken.png"); });
    EXPECT_NE(broken.find("broken.png"), std::string::npos) << broken;
    EXPECT_NE(broken.find("cannot be decoded"), std::string::npos) << broken;
    EXPECT_NE(errorOf([&] { cache().addImage("empty.png"); }).find("empty.png"), std::string::npos);
    EXPECT_EQ(cache().count(), 0u) << "a failed load caches nothing";
}

TEST(ImageTest, APngChunkLongerThanItsFileIsRefusedBeforeDecoding) {
    // Signature, a 1 x 1 header, then image data that claims about 2 GB: the decoder would
    // grow a buffer to that size before finding the file too short.
    const std::uint8_t file[] = {
        0x89, 'P',  'N',  'G',  '\r', '\n', 0x1a, '\n', 0,   0,    0, 13, 'I', 'H',  'D',  'R',
        0,    0,    0,    1,    0,    0,    0,    1,    8,   6,    0, 0,  0,   0x1f, 0x15, 0xc4,
        0x89, 0x7f, 0xff, 0xff, 0xf0, 'I',  'D',  'A',  'T', 0x78, 1, 0,  0,   0};
    try {
        (void)eng::Image::decode(file, sizeof file, "huge.png");
        FAIL() << "decoded";
    } catch (const eng::AssetError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("huge.png"), std::string::npos) << what;
        EXPECT_NE(what.find("runs past the end"), std::string::npos) << what;
    }
}

TEST_F(TextureTest, OversizedImagesAreRefusedBeforeTheirPixelsTakeMemory) {
    // A PNG of one row whose header claims 16384 x 16384: 1 GB of pixels for a tiny file.
    {
        const pngfile::Bytes file =
            pngfile::PngFile().header(16384, 16384, 8, 6).data({0, 1, 2, 3, 4}).end().bytes;
        raw("huge.png", std::string(file.begin(), file.end()));
    }
    const std::string huge = errorOf([&] { cache().addImage("huge.png"); });
    EXPECT_NE(huge.find("huge.png"), std::string::npos) << huge;
    EXPECT_NE(huge.find("16384 x 16384 pixels; images are at most 4096 x 4096"), std::string::npos)
        << huge;
    int w = 0, h = 0;
    eng::Image::readSize((dir_ / "huge.png").string(), w, h);
    EXPECT_EQ(w, 16384) << "the header alone tells the size";

    // A file larger than any image is refused by its size, before a byte is read (sparse:
    // it takes no disk).
    png("vast.png", 2, 2);
    fs::resize_file(dir_ / "vast.png", eng::Image::kMaxFileBytes + 1);
    const std::string vast = errorOf([&] { cache().addImage("vast.png"); });
    EXPECT_NE(vast.find("vast.png"), std::string::npos) << vast;
    EXPECT_NE(vast.find(std::to_string(eng::Image::kMaxFileBytes + 1) + " bytes"),
              std::string::npos)
        << vast;
}

TEST_F(TextureTest, NamesResolveOnlyInsideThePackFolder) {
    // The pack is a folder inside dir_; "outside" sits beside it.
    const fs::path pack = dir_ / "pack";
    fs::create_directories(pack / "sub");
    fs::create_directories(dir_ / "outside");
    png("outside/leaf.png", 2, 2);
    png("pack/sub/leaf.png", 2, 2);
    fs::create_symlink(dir_ / "outside" / "leaf.png", pack / "escape.png");
    fs::create_symlink(pack / "sub" / "leaf.png", pack / "inner.png");
    eng::AssetPath::set({pack.string()});
    struct Case {
        std::string name;
        const char* why;
    };
    const Case refused[] = {
        {"../outside/leaf.png", "climbs out"},
        {"sub/../../outside/leaf.png", "climbs out"},
        {(dir_ / "outside" / "leaf.png").string(), "absolute path"},
        {"escape.png", "a link to a file outside"},
    };
    for (const Case& c : refused) {
        const std::string what = errorOf([&] { cache().addImage(c.name); });
        EXPECT_NE(what.find("'" + c.name + "'"), std::string::npos) << what;
        EXPECT_NE(what.find(c.why), std::string::npos) << what;
        EXPECT_EQ(eng::AssetPath::find(c.name), "") << c.name;
    }
    // A link that stays inside, and a sub-folder, are files of the pack.
    EXPECT_EQ(cache().addImage("inner.png")->width(), 2);
    EXPECT_EQ(cache().addImage("sub/leaf.png")->width(), 2);
}

TEST_F(TextureTest, SpriteFrameLookupOfAnUnknownNameIsNull) {
    png("sheet.png", 64, 32);
    auto& frames = director().spriteFrameCache();
    frames.addSpriteFrame(eng::SpriteFrame::create(cache().addImage("sheet.png"), {32, 0, 32, 32}),
                          "right");
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName("right");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTextureRect(), (eng::Rect{32, 0, 32, 32}));
    EXPECT_EQ(frames.spriteFrameByName("left"), nullptr);
    EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("left"), nullptr);
    EXPECT_EQ(eng::Sprite::createWithSpriteFrame(nullptr), nullptr);
}

// The word-at-a-time premultiply gives premultiplied()'s byte for every colour and alpha pair,
// in every channel, in groups of four pixels and in the tail after them.
TEST(PremultiplyTest, EveryByteMatchesTheOneByteFormula) {
    for (int a = 0; a < 256; ++a) {
        // 257 pixels: 64 groups of four and a tail of one; pixel p carries colours p, p+1, p+2.
        std::vector<std::uint8_t> px;
        for (int p = 0; p < 257; ++p)
            for (int k = 0; k < 3; ++k)
                px.push_back(std::uint8_t((p + k) & 255));
        for (std::size_t i = 0; i < 257; ++i)
            px.insert(px.begin() + std::ptrdiff_t(i * 4 + 3), std::uint8_t(a));
        const std::vector<std::uint8_t> straight = px;
        EXPECT_EQ(eng::premultiplyAlpha(px), a == 255);
        for (std::size_t i = 0; i < px.size(); ++i) {
            const std::uint8_t want =
                i % 4 == 3 ? straight[i] : eng::premultiplied(straight[i], std::uint8_t(a));
            ASSERT_EQ(px[i], want) << "byte " << i << " alpha " << a;
        }
    }
    // One translucent pixel among opaque ones, at each place of a group and in the tail.
    for (std::size_t at = 0; at < 6; ++at) {
        std::vector<std::uint8_t> px(6 * 4, 255);
        px[at * 4 + 3] = 128;
        EXPECT_FALSE(eng::premultiplyAlpha(px)) << at;
        for (std::size_t i = 0; i < px.size(); ++i)
            EXPECT_EQ(px[i], i / 4 == at ? 128 : 255) << at << " " << i;
    }
}

// Decoding ahead: the budget in pixels decides which images each call prepares.
TEST_F(TextureTest, PrepareAheadSpendsItsPixelBudgetInPlanOrder) {
    constexpr std::size_t k = eng::TextureCache::kPixelsPerImage;
    png("a.png", 10, 10);     // 100 pixels, and k for the file
    png("b.png", 10, 10);     // 100
    png("big.png", 200, 200); // 40000: over the whole budget
    png("c.png", 10, 10);
    cache().prefetch("Next 1", {"a.png", "b.png", "a.png", "big.png", "c.png"});
    EXPECT_EQ(cache().plan(), "Next 1");
    EXPECT_EQ(cache().queued(), 4u) << "a repeated name is queued once";
    EXPECT_EQ(cache().planImages(),
              (std::vector<std::string>{"a.png", "b.png", "big.png", "c.png"}));

    struct Call {
        std::size_t pixels, queuedAfter, cachedAfter;
    };
    // a and b fit, big waits; big is then decoded alone and made a texture alone in the next
    // call, which spends the whole budget; c last; an empty queue costs nothing.
    const std::size_t budget = 2 * (100 + k) + 50;
    const Call calls[] = {
        {2 * (100 + k), 2, 2}, {40000 + k, 2, 2}, {budget, 1, 3}, {100 + k, 0, 4}, {0, 0, 4}};
    for (const Call& call : calls) {
        EXPECT_EQ(cache().prepareAhead(budget), call.pixels);
        EXPECT_EQ(cache().queued(), call.queuedAfter);
        EXPECT_EQ(cache().count(), call.cachedAfter);
    }
    EXPECT_EQ(cache().preparedAhead(), 4u);
    const std::size_t loads = cache().loads();
    for (const char* name : {"a.png", "b.png", "big.png", "c.png"})
        EXPECT_NE(cache().addImage(name), nullptr);
    EXPECT_EQ(cache().loads(), loads) << "every prepared image is a hit";
}

TEST_F(TextureTest, ALargeImageDecodedAheadIsAHitBeforeItsTextureIsMadeAndGoesWithTheCache) {
    png("big.png", 200, 200);
    png("small.png", 4, 4);
    const struct {
        bool askFirst; // the scene asks before the call that would make the texture
        bool empty;    // the cache is emptied instead
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        cache().removeAllTextures();
        cache().prefetch("Next", {"big.png", "small.png"});
        cache().prepareAhead(1000); // decodes big.png only
        ASSERT_EQ(cache().textureForKey("big.png"), nullptr);
        EXPECT_EQ(cache().queued(), 2u);
        const std::size_t loads = cache().loads();
        if (c.empty) {
            cache().removeAllTextures();
            EXPECT_EQ(cache().queued(), 0u);
            EXPECT_EQ(cache().prepareAhead(1000), 0u) << "nothing left to finish";
            EXPECT_EQ(cache().textureForKey("big.png"), nullptr);
            continue;
        }
        const eng::Texture2D* big = cache().addImage("big.png");
        ASSERT_NE(big, nullptr);
        EXPECT_EQ(big->width(), 200);
        EXPECT_EQ(cache().loads(), loads) << "decoded once, ahead";
        EXPECT_EQ(cache().queued(), 1u);
        EXPECT_EQ(cache().prepareAhead(1000), 16u + eng::TextureCache::kPixelsPerImage);
        EXPECT_EQ(cache().addImage("big.png"), big);
    }
}

// An image larger than a call's slice is read and inflated in one call, decoded a slice of rows
// a call after it, and made a texture in the next; asked for halfway, the rest is decoded then.
// Either way its pixels are those of a whole decode.
TEST_F(TextureTest, AnImageLargerThanASliceIsPreparedOverSeveralCallsWithTheSamePixels) {
    constexpr int w = 600, h = 500; // 300000 pixels; a slice of 262144 is 436 rows
    static_assert(std::size_t(w) * h > eng::TextureCache::kSlicePixels);
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); ++i)
        px[i] = std::uint8_t(i * 7 % 251); // every row different, some pixels translucent
    ASSERT_NE(stbi_write_png((dir_ / "huge.png").c_str(), w, h, 4, px.data(), w * 4), 0);
    const eng::RefPtr<eng::Texture2D> whole(
        new eng::Texture2D("huge.png", eng::Image::load("huge.png")));
    whole->release();
    const std::size_t budget = 100000;
    for (const bool askHalfway : {false, true}) {
        SCOPED_TRACE(askHalfway ? "asked for halfway" : "prepared to the end");
        cache().removeAllTextures();
        cache().prefetch("Next", {"huge.png"});
        const std::size_t loads = cache().loads();
        EXPECT_EQ(cache().prepareAhead(budget), budget); // read and inflated
        EXPECT_EQ(cache().prepareAhead(budget), budget); // rows 0 to 435
        EXPECT_EQ(cache().queued(), 1u);
        if (!askHalfway) {
            EXPECT_EQ(cache().prepareAhead(budget), budget); // rows 436 to 499
            EXPECT_EQ(cache().textureForKey("huge.png"), nullptr);
            EXPECT_EQ(cache().prepareAhead(budget), budget); // the texture
            ASSERT_NE(cache().textureForKey("huge.png"), nullptr);
        }
        EXPECT_EQ(cache().addImage("huge.png")->pixels(), whole->pixels());
        EXPECT_EQ(cache().loads(), loads + 1) << "decoded once";
        EXPECT_EQ(cache().queued(), 0u);
        EXPECT_EQ(cache().prepareAhead(budget), 0u);
    }
    // Emptied halfway, nothing of it is left to finish.
    cache().removeAllTextures();
    cache().prefetch("Next", {"huge.png"});
    cache().prepareAhead(budget);
    cache().removeAllTextures();
    EXPECT_EQ(cache().queued(), 0u);
    EXPECT_EQ(cache().prepareAhead(budget), 0u);
    EXPECT_EQ(cache().textureForKey("huge.png"), nullptr);
}

TEST_F(TextureTest, ImagesAlreadyCachedOrAskedForFirstAreNotDecodedTwice) {
    png("a.png", 10, 10);
    png("b.png", 10, 10);
    eng::Texture2D* a = cache().addImage("a.png");
    cache().prefetch("Next", {"a.png", "b.png"});
    EXPECT_EQ(cache().queued(), 1u);
    eng::Texture2D* b = cache().addImage("b.png"); // the scene came before the step
    EXPECT_EQ(cache().prepareAhead(1000), 0u);
    EXPECT_EQ(cache().addImage("a.png"), a);
    EXPECT_EQ(cache().addImage("b.png"), b);
    EXPECT_EQ(cache().loads(), 2u);
    EXPECT_EQ(cache().preparedAhead(), 0u);
}

TEST_F(TextureTest, EmptyingOnEntryKeepsOnlyWhatWasPreparedForTheSceneEntered) {
    png("old.png", 4, 4);
    png("mine.png", 4, 4);
    png("later.png", 64, 64);
    struct Case {
        const char* entered;
        std::vector<std::string> cachedAfter;
        std::size_t queuedAfter;
    };
    // The foreseen scene keeps its prepared image and its queue; another scene (or none) keeps
    // nothing and ends the plan.
    const Case cases[] = {{"Next 2", {"mine.png"}, 1}, {"Other 2", {}, 0}, {"", {}, 0}};
    for (const Case& c : cases) {
        cache().removeAllTextures();
        eng::Sprite* shown = eng::Sprite::create("old.png");
        shown->retain();
        cache().prefetch("Next 2", {"mine.png", "later.png"});
        cache().prepareAhead(16); // mine.png only: later.png is over what is left
        cache().removeAllTexturesExcept(c.entered);
        std::vector<std::string> cached;
        for (const char* name : {"old.png", "mine.png", "later.png"})
            if (cache().textureForKey(name) != nullptr)
                cached.push_back(name);
        EXPECT_EQ(cached, c.cachedAfter) << c.entered;
        EXPECT_EQ(cache().queued(), c.queuedAfter) << c.entered;
        EXPECT_EQ(shown->getTexture()->width(), 4) << "textures in use live on";
        shown->release();
    }
}

TEST_F(TextureTest, AnImageThatCannotBeDecodedAheadIsLeftForTheSceneToReport) {
    raw("broken.png", "\x89PNG\r\n\x1a\n not really");
    png("fine.png", 4, 4);
    cache().prefetch("Next", {"nope.png", "broken.png", "../out.png", "fine.png"});
    EXPECT_EQ(cache().prepareAhead(1000), 16u + eng::TextureCache::kPixelsPerImage);
    EXPECT_EQ(cache().queued(), 0u);
    EXPECT_NE(cache().textureForKey("fine.png"), nullptr);
    EXPECT_EQ(errorOf([&] { cache().addImage("nope.png"); }),
              "asset 'nope.png': not found in the asset search path");
    EXPECT_NE(errorOf([&] { cache().addImage("broken.png"); }).find("cannot be decoded"),
              std::string::npos);
}

TEST_F(TextureTest, TheDirectorDecodesAheadAtTheEndOfEachFrameWithinItsBudget) {
    png("a.png", 10, 10);
    png("b.png", 10, 10);
    director().setPrefetchBudget(100);
    cache().prefetch("Next", {"a.png", "b.png"});
    director().step(1.0f / 60);
    EXPECT_EQ(cache().queued(), 2u) << "the frame that made the plan built a scene";
    director().setPrefetchBudget(0);
    director().step(1.0f / 60);
    EXPECT_EQ(cache().queued(), 2u) << "a budget of 0 decodes nothing";
    director().setPrefetchBudget(100);
    director().step(1.0f / 60);
    EXPECT_EQ(cache().queued(), 1u);
    director().step(1.0f / 60);
    EXPECT_EQ(cache().queued(), 0u);
    director().reset();
    EXPECT_EQ(director().prefetchBudget(), eng::Director::kDefaultPrefetchBudget);
    EXPECT_EQ(cache().plan(), "");
}

// The coverage read from alpha: visible extents (with the diagonals of the octagon around
// them), the bounds of the translucent pixels and the cells free of them; a rectangle of an
// image reads as the same pixels cut out would.
TEST(AlphaCoverageTest, FindsVisibleTranslucentAndOpaqueParts) {
    // 24 x 16: transparent but for an opaque block at x 4..19, y 2..13 with one translucent
    // pixel at (17, 3).
    const int w = 24, h = 16;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h) * 4, 0);
    auto alpha = [&](int x, int y) -> std::uint8_t& {
        return px[(static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)) * 4 + 3];
    };
    for (int y = 2; y < 14; ++y) {
        for (int x = 4; x < 20; ++x) {
            alpha(x, y) = 255;
        }
    }
    alpha(17, 3) = 128;
    const eng::AlphaCoverage c = eng::AlphaCoverage::of(px.data(), w, 0, 0, w, h);
    EXPECT_EQ(c.minX, 4);
    EXPECT_EQ(c.maxX, 20);
    EXPECT_EQ(c.minY, 2);
    EXPECT_EQ(c.maxY, 14);
    EXPECT_EQ(c.minS, 4 + 2);       // x + y at the top left visible pixel
    EXPECT_EQ(c.maxS, 19 + 13 + 2); // past the bottom right one
    // Every transparent pixel is translucent too: the bounds span the image.
    EXPECT_EQ(c.tx0, 0);
    EXPECT_EQ(c.tx1, w);
    ASSERT_EQ(c.cols, 3);
    ASSERT_EQ(c.rows, 2);
    EXPECT_EQ(c.clearCells, (std::vector<char>{0, 0, 0, 0, 0, 0}));

    // Inside the block: opaque but for (17, 3).
    const eng::AlphaCoverage inner = eng::AlphaCoverage::of(px.data(), w, 4, 2, 16, 12);
    EXPECT_EQ(inner.minX, 0);
    EXPECT_EQ(inner.maxX, 16);
    EXPECT_EQ(inner.tx0, 13);
    EXPECT_EQ(inner.tx1, 14);
    EXPECT_EQ(inner.ty0, 1);
    EXPECT_EQ(inner.ty1, 2);
    EXPECT_EQ(inner.clearCells, (std::vector<char>{1, 0, 1, 1}));

    const eng::AlphaCoverage none = eng::AlphaCoverage::of(px.data(), w, 0, 0, 3, 16);
    EXPECT_LT(none.maxX, none.minX); // nothing visible

    // An opaque image's coverage is known without reading it: the same as reading it.
    const std::vector<std::uint8_t> solid(static_cast<std::size_t>(13 * 9) * 4, 255);
    const eng::AlphaCoverage read = eng::AlphaCoverage::of(solid.data(), 13, 0, 0, 13, 9);
    const eng::AlphaCoverage known = eng::AlphaCoverage::opaque(13, 9);
    const float readExtents[] = {read.minX, read.maxX, read.minY, read.maxY,
                                 read.minS, read.maxS, read.minD, read.maxD};
    const float knownExtents[] = {known.minX, known.maxX, known.minY, known.maxY,
                                  known.minS, known.maxS, known.minD, known.maxD};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(readExtents[k], knownExtents[k]) << "extent " << k;
    }
    EXPECT_EQ(read.tx1 - read.tx0, 0);
    EXPECT_EQ(known.tx1 - known.tx0, 0);
    EXPECT_EQ(read.clearCells, known.clearCells);
}
