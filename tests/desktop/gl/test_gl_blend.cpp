// The window's accelerated renderer blends premultiplied colour: every blend mode, opacity and
// tint must come out as the blend formulas say, and magnified soft edges must not darken (the
// fringe straight alpha gives when filtering). Needs a display: CTest runs it under xvfb-run;
// without a GL renderer it is skipped.

#include "engine/desktop/sdl_gpu.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "tests/desktop/gl/blend_cases.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

class GlBlendTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::instance().reset();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "no display: " << SDL_GetError();
        }
        window_ = SDL_CreateWindow("gl blend", 0, 0, 768, 1024, SDL_WINDOW_HIDDEN);
        std::string error;
        if (window_ != nullptr) {
            gpu_ = eng::desktop::SdlGpu::forWindow(window_, false, error);
        }
        if (!gpu_ || !gpu_->blendsPremultiplied()) {
            GTEST_SKIP() << "no renderer with custom blend modes " << error;
        }
    }
    void TearDown() override {
        gpu_.reset();
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        eng::Director::instance().reset();
    }

    eng::render::Pixels draw(eng::Scene* scene) {
        eng::render::Renderer renderer;
        eng::render::DrawList list;
        renderer.buildFrame(list, scene, 768, 1024);
        EXPECT_TRUE(gpu_->draw(list)) << gpu_->error();
        eng::render::Pixels out;
        EXPECT_TRUE(gpu_->readPixels(out)) << gpu_->error();
        return out;
    }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<eng::desktop::SdlGpu> gpu_;
};

TEST_F(GlBlendTest, EveryModeGivesWhatItsFormulaSays) {
    blend_cases::expectFormulas(draw(blend_cases::formulaScene()));
}

TEST_F(GlBlendTest, MagnifiedSoftEdgesDoNotDarken) {
    blend_cases::expectSoftEdges(draw(blend_cases::softEdgeScene()));
}

} // namespace
