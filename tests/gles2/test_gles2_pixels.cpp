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
#include "tests/gles2/frame_distance.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    earclinic::shutdownForTests();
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
    earclinic::shutdownForTests();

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
