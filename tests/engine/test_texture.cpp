#include "engine_fixture.h"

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
