// The GLES2 backend in Mesa's EGL context without a display: the premultiplied blend formulas,
// render targets, and the game's own frames (the title with its play button's liquid grid, the
// cross fade to the shelf midway, the shelf) within a small tolerance of the SDL backend's.
// Skipped where EGL gives no GLES2 context. EARCLINIC_GLES2_FRAMES=DIR writes both backends'
// frames there as PNGs, to look at.

#include "app/harness/runner.h"
#include "app/harness/script.h"
#include "engine/asset_path.h"
#include "engine/desktop/png_file.h"
#include "engine/desktop/sdl_gpu.h"
#include "engine/director.h"
#include "engine/gles2/egl_offscreen.h"
#include "engine/gles2/gles2_gpu.h"
#include "engine/render/renderer.h"
#include "engine/render/transition_draw.h"
#include "engine/scene.h"
#include "scenes/Application.h"
#include "tests/desktop/gl/blend_cases.h"
#include "tests/desktop/render_fixture.h"
#include "tests/gles2/frame_distance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using eng::render::BlendMode;
using eng::render::Color4;
using eng::render::DrawList;
using eng::render::Pixels;
using eng::render::TextureRef;
using frame_distance::Distance;
using frame_distance::distance;

// How far two frames of the same size are apart, channel by channel.
struct Channels {
    int worst = 0;             // the largest difference of a channel
    std::size_t differing = 0; // channels that differ at all
};
Channels channelDifference(const Pixels& a, const Pixels& b) {
    Channels out;
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) {
        return {255, a.rgba.size() + b.rgba.size()};
    }
    for (std::size_t i = 0; i < a.rgba.size(); ++i) {
        const int d = std::abs(int(a.rgba[i]) - int(b.rgba[i]));
        out.worst = std::max(out.worst, d);
        out.differing += d > 0 ? 1 : 0;
    }
    return out;
}

class Gles2Test : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::instance().reset();
        std::string error;
        context_ = eng::gles2::EglOffscreen::create(error);
        if (!context_) {
            GTEST_SKIP() << "no GLES2 context: " << error;
        }
        gles_ = eng::gles2::Gles2Gpu::offscreen(768, 1024, error);
        ASSERT_TRUE(gles_) << error;
    }
    void TearDown() override {
        gles_.reset();
        context_.reset();
        eng::Director::instance().reset();
    }

    Pixels draw(eng::render::GpuBackend& gpu, const DrawList& list) {
        EXPECT_TRUE(gpu.draw(list)) << gpu.error();
        Pixels out;
        EXPECT_TRUE(gpu.readPixels(out)) << gpu.error();
        return out;
    }
    Pixels draw(eng::Scene* scene) {
        eng::render::Renderer renderer;
        DrawList list;
        renderer.buildFrame(list, scene, 768, 1024);
        return draw(*gles_, list);
    }

    std::unique_ptr<eng::gles2::EglOffscreen> context_;
    std::unique_ptr<eng::gles2::Gles2Gpu> gles_;
};

TEST_F(Gles2Test, EveryModeGivesWhatItsFormulaSays) {
    blend_cases::expectFormulas(draw(blend_cases::formulaScene()));
}

TEST_F(Gles2Test, WithoutWideIndicesTheSameFrameIsDrawn) {
    // WebGL 1 and GLES2 devices without OES_element_index_uint take the expanded path.
    const Pixels wide = draw(blend_cases::formulaScene());
    gles_->avoidWideIndices();
    const Pixels expanded = draw(blend_cases::formulaScene());
    EXPECT_EQ(wide.rgba, expanded.rgba);
}

TEST_F(Gles2Test, MagnifiedSoftEdgesDoNotDarken) {
    blend_cases::expectSoftEdges(draw(blend_cases::softEdgeScene()));
}

TEST_F(Gles2Test, TargetsKeepTheirTopRowFirstAndReadBackUnflipped) {
    // A red band along the top of a target, the target drawn over the whole output: the band
    // must stay on top.
    DrawList list;
    list.reset(768, 1024);
    const int t = list.addTarget();
    list.setTarget(t);
    list.clear({0, 0, 255, 255});
    list.quad(TextureRef::none(), BlendMode::None, {0, 0, 768, 0, 768, 100, 0, 100}, {},
              {255, 0, 0, 255});
    list.setTarget(0);
    list.quad(TextureRef::ofTarget(t), BlendMode::Alpha, {0, 0, 768, 0, 768, 1024, 0, 1024},
              {0, 0, 1, 0, 1, 1, 0, 1}, {255, 255, 255, 255});
    const Pixels own = draw(*gles_, list);
    EXPECT_EQ(own.at(10, 10), (Color4{255, 0, 0, 255}));
    EXPECT_EQ(own.at(10, 1000), (Color4{0, 0, 255, 255}));
}

TEST_F(Gles2Test, BrokenListsFailWithoutDrawingOutsideTheirArrays) {
    DrawList list;
    list.reset(768, 1024);
    list.clear({0, 0, 0, 255});
    list.quad(TextureRef::ofTarget(3), BlendMode::Alpha, {0, 0, 10, 0, 10, 10, 0, 10}, {},
              {255, 255, 255, 255});
    EXPECT_FALSE(gles_->draw(list)); // no such target
    eng::render::ImageRef empty;
    empty.id = 99;
    list.reset(768, 1024);
    list.quad(TextureRef::ofImage(empty), BlendMode::Alpha, {0, 0, 10, 0, 10, 10, 0, 10}, {},
              {255, 255, 255, 255});
    EXPECT_FALSE(gles_->draw(list)); // an image without pixels
    list.reset(768, 1024);
    list.clear({10, 20, 30, 255});
    EXPECT_TRUE(gles_->draw(list)) << gles_->error(); // and the next frame draws again
}

// Images uploaded ahead in strips draw exactly as those uploaded by the list that names them,
// and one only partly up when a list names it goes up whole.
TEST_F(Gles2Test, ImagesUploadedAheadInStripsDrawAsUploadedWhole) {
    constexpr int kSide = 64;
    std::vector<std::uint8_t> pixels(std::size_t(kSide) * kSide * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const auto row = static_cast<std::uint8_t>(i / (kSide * 4));
        pixels[i] = static_cast<std::uint8_t>(row * 4);
        pixels[i + 1] = static_cast<std::uint8_t>(255 - row * 3);
        pixels[i + 2] = static_cast<std::uint8_t>((i / 4) % kSide * 4);
        pixels[i + 3] = 255;
    }
    const auto imageWith = [&](std::uint64_t id) {
        eng::render::ImageRef ref;
        ref.id = id;
        ref.version = 1;
        ref.width = ref.height = kSide;
        ref.pixels = pixels.data();
        ref.premultiplied = true;
        return ref;
    };
    const auto frame = [&](const eng::render::ImageRef& ref) {
        DrawList list;
        list.reset(768, 1024);
        list.clear({0, 0, 0, 255});
        list.quad(TextureRef::ofImage(ref), BlendMode::Alpha,
                  {0, 0, kSide, 0, kSide, kSide, 0, kSide}, {0, 0, 1, 0, 1, 1, 0, 1},
                  {255, 255, 255, 255});
        return draw(*gles_, list);
    };
    const Pixels whole = frame(imageWith(1));

    eng::render::ImageRef ahead = imageWith(2);
    std::vector<int> strips;
    while (const int rows = gles_->uploadAhead(ahead, 10)) {
        strips.push_back(rows);
    }
    EXPECT_EQ(strips, (std::vector<int>{10, 10, 10, 10, 10, 10, 4}));
    EXPECT_EQ(frame(ahead).rgba, whole.rgba);
    ++ahead.version; // new pixels go up again
    EXPECT_EQ(gles_->uploadAhead(ahead, 100), kSide);

    const eng::render::ImageRef part = imageWith(3);
    EXPECT_EQ(gles_->uploadAhead(part, 10), 10);
    EXPECT_EQ(frame(part).rgba, whole.rgba);
    EXPECT_EQ(gles_->uploadAhead(part, 10), 0) << "up whole since the list named it";
}

// The game's frames, drawn by both backends from the same list.
TEST_F(Gles2Test, GameFramesMatchTheSdlBackend) {
    const std::string assets = EARCLINIC_ASSET_DIR;
    if (!std::filesystem::exists(std::filesystem::path(assets) / "manifest.tsv")) {
        GTEST_SKIP() << "no asset pack at " << assets;
    }
    eng::AssetPath::set({assets});
    earclinic::closeApplication();
    std::string error;
    auto sdl = eng::desktop::SdlGpu::offscreen(768, 1024, error);
    ASSERT_TRUE(sdl) << error;

    // The play button ripples (a liquid grid) 5 to 8 s after start-up; then to the shelf.
    const auto script = earclinic::harness::parseScript(
        "wait 9\ntap @Play_Button\nuntil scene CharacterSelection 2\nwait 1.6\n",
        "gles2_frames.txt");
    struct Frame {
        std::string what;
        Distance d;
    };
    std::vector<Frame> frames;
    eng::render::Renderer renderer;
    DrawList list;
    auto compare = [&](const std::string& what) {
        eng::Director& director = eng::Director::instance();
        renderer.buildFrame(list, director.runningScene(), 768, 1024);
        const Pixels a = draw(*gles_, list), b = draw(*sdl, list);
        frames.push_back({what, distance(a, b)});
        if (const char* dir = std::getenv("EARCLINIC_GLES2_FRAMES")) {
            std::string e;
            eng::desktop::writePng(
                std::string(dir) + "/" + std::to_string(frames.size()) + "_gles2.png", a, e);
            eng::desktop::writePng(
                std::string(dir) + "/" + std::to_string(frames.size()) + "_sdl.png", b, e);
        }
    };
    int gridFrames = 0, transitionFrames = 0;
    earclinic::harness::RunConfig config;
    config.afterFrame = [&] {
        eng::Director& director = eng::Director::instance();
        eng::Scene* scene = director.runningScene();
        if (scene == nullptr) {
            return;
        }
        const std::int64_t f = director.frameCount();
        if (f == 90) {
            compare("title");
        }
        eng::Node* play = scene->getChildByName("Play_Button", true);
        if (play != nullptr && play->grid() != nullptr && ++gridFrames == 20) {
            compare("title, play button's liquid grid");
        }
        if (scene->isTransition() && ++transitionFrames == 15) {
            compare("cross fade midway");
        }
    };
    std::ostringstream errors;
    ASSERT_EQ(earclinic::harness::runScript(script, config, errors), 0) << errors.str();
    compare("shelf");
    earclinic::closeApplication();

    // Within the tolerance of tests/gles2/frame_distance.h.
    ASSERT_EQ(frames.size(), 4u) << "a frame to compare never came";
    for (const Frame& f : frames) {
        EXPECT_LT(f.d.mean, frame_distance::kMostMean) << f.what;
        EXPECT_LT(f.d.far, frame_distance::kMostFar) << f.what;
        std::printf("%-34s mean difference %.3f, %.4f%% of pixels far off\n", f.what.c_str(),
                    f.d.mean, f.d.far * 100);
    }
}

} // namespace

// Dropping and cutting what opaque texels cover must not change a pixel that GL draws: the
// mask's window and the body's gap show exactly what lay below, with the texel of margin that
// linear filtering reads, magnified and minified, flipped and at fractional positions.
TEST_F(Gles2Test, CuttingCoveredDrawsLeavesThePictureUnchanged) {
    using eng::Color4B;
    auto* back = RenderTest::image("stripes.png", 768, 1024, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 3), 90, 255};
    });
    // Translucent everywhere: below the mask it can only be cut, never dropped.
    auto* veil = RenderTest::image("veil.png", 700, 900, [](int x, int y) {
        return Color4B{200, static_cast<std::uint8_t>(x ^ y), 40,
                       static_cast<std::uint8_t>(60 + (x + y) % 150)};
    });
    // Opaque around a window with hard edges and a soft round one: the frame hides what is below.
    auto* mask = RenderTest::image("mask.png", 600, 700, [](int x, int y) {
        if (x >= 200 && x < 330 && y >= 250 && y < 400) {
            return Color4B{0, 0, 0, 0};
        }
        const float d = std::hypot(x + 0.5f - 380, y + 0.5f - 330) / 60;
        const float a = std::clamp(d - 0.6f, 0.0f, 0.4f) / 0.4f;
        return Color4B{10, 20, 30, static_cast<std::uint8_t>(std::lround(255 * a))};
    });
    // A body, opaque but for a hard transparent gap and a soft rim.
    auto* body = RenderTest::image("body.png", 300, 400, [](int x, int y) {
        if (x >= 176 && x < 184) { // on the cells opaque parts are found in
            return Color4B{0, 0, 0, 0};
        }
        const float d = std::max(std::fabs(x + 0.5f - 150) / 150, std::fabs(y + 0.5f - 200) / 200);
        const float a = std::clamp((1 - d) / 0.1f, 0.0f, 1.0f);
        return Color4B{240, 180, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(255 * a)};
    });
    struct Case {
        float scale, x, y;
        bool flip;
    };
    for (const Case c : {Case{3.0f, 420.4f, 560.7f, true}, Case{0.55f, 300.3f, 400.45f, false}}) {
        SCOPED_TRACE(c.scale);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(RenderTest::sprite(back, 384, 512));
        scene->addChild(RenderTest::sprite(veil, 380.5f, 500.25f));
        eng::Sprite* turned = RenderTest::sprite(veil, c.x - 60, c.y + 40);
        turned->setRotation(20);
        turned->setScale(0.4f);
        scene->addChild(turned);
        eng::Sprite* under = RenderTest::sprite(body, c.x - 150.3f, c.y - 200.6f);
        under->setFlipX(true);
        scene->addChild(under);
        eng::Sprite* top = RenderTest::sprite(body, c.x - 140.5f, c.y - 180.5f);
        top->setScale(c.scale);
        scene->addChild(top);
        eng::Sprite* window = RenderTest::sprite(mask, c.x, c.y);
        window->setScale(c.scale);
        window->setFlipY(c.flip);
        scene->addChild(window);

        eng::render::Renderer renderer;
        DrawList list;
        renderer.setCulling(false);
        renderer.buildFrame(list, scene, 768, 1024);
        const double plainFill = renderer.stats().fill;
        const Pixels plain = draw(*gles_, list);
        renderer.setCulling(true);
        renderer.buildFrame(list, scene, 768, 1024);
        const Pixels saved = draw(*gles_, list);
        EXPECT_GE(renderer.stats().cut, 2u);
        EXPECT_LT(renderer.stats().fill, 0.9 * plainFill);
        // Texture coordinates carried along a cut edge may round one way or the other.
        const Channels d = channelDifference(plain, saved);
        EXPECT_LE(d.worst, 1);
        EXPECT_LT(d.differing, 200u);
    }
}

// Texels that fall exactly on pixels are sampled at the nearest texel, which filtering gives
// anyway; anything off the pixel grid keeps filtering. Noise shows any difference.
TEST_F(Gles2Test, NearestTexelOnlyWhereItEqualsFiltering) {
    auto noise = [](int x, int y) {
        const std::uint32_t h =
            static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
        return eng::Color4B{static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(h >> 8),
                            static_cast<std::uint8_t>(h >> 16),
                            static_cast<std::uint8_t>(128 + (h >> 25))};
    };
    struct Case {
        bool odd; // 33 x 21 texels, else 64 x 48
        float x, y, scale, rotation;
        bool flip, exact;
    };
    const Case cases[] = {
        {false, 100, 100, 1, 0, false, true}, // corners on whole pixels
        {false, 300, 100, 1, 0, true, true},  // flipped, still texel for pixel
        {true, 500, 100, 1, 0, false, false}, // centred on a whole pixel: corners on halves
        {true, 500.5f, 300.5f, 1, 0, false, true},
        {false, 100.25f, 300, 1, 0, false, false},
        {false, 300, 300, 1.01f, 0, false, false},
        {false, 100, 500, 1, 90, false, false}, // turned: left to filtering
    };
    eng::Scene* scene = eng::Scene::create();
    int n = 0;
    for (const Case& c : cases) {
        // An image each, so that no two cases share a batch.
        auto* t = RenderTest::image("noise" + std::to_string(n++) + ".png", c.odd ? 33 : 64,
                                    c.odd ? 21 : 48, noise);
        eng::Sprite* s = RenderTest::sprite(t, c.x, c.y);
        s->setScale(c.scale);
        s->setRotation(c.rotation);
        s->setFlipX(c.flip);
        scene->addChild(s);
    }
    eng::render::Renderer renderer;
    DrawList list;
    renderer.setNearestWhenExact(false);
    renderer.buildFrame(list, scene, 768, 1024);
    const Pixels filtered = draw(*gles_, list);
    renderer.setNearestWhenExact(true);
    renderer.buildFrame(list, scene, 768, 1024);
    std::vector<bool> smooth;
    for (const eng::render::Command& c : list.commands()) {
        if (c.kind == eng::render::Command::Kind::Draw) {
            smooth.push_back(c.texture.image.smooth);
        }
    }
    ASSERT_EQ(smooth.size(), std::size(cases));
    for (std::size_t k = 0; k < smooth.size(); ++k) {
        EXPECT_EQ(smooth[k], !cases[k].exact) << "case " << k;
    }
    EXPECT_LE(channelDifference(filtered, draw(*gles_, list)).worst, 1);
}
