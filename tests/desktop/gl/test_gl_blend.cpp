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

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using eng::Color4B;
using eng::render::Color4;

eng::Texture2D* image(const std::string& name, int w, int h, const std::vector<Color4B>& px) {
    std::vector<std::uint8_t> bytes;
    for (const Color4B& c : px) {
        bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    }
    return eng::Director::instance().textureCache().addImage(name,
                                                             eng::Image(w, h, std::move(bytes)));
}

eng::Texture2D* solid(const std::string& name, Color4B c) {
    return image(name, 8, 8, std::vector<Color4B>(64, c));
}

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

// A design point (y up) of the 768 x 1024 frame.
Color4 at(const eng::render::Pixels& p, int x, int y) {
    return p.at(x, 1024 - y);
}

TEST_F(GlBlendTest, EveryModeGivesWhatItsFormulaSays) {
    // Over mid grey; a: the node's opacity; src the texel times the tint (straight).
    constexpr int kGrey = 128;
    struct Case {
        const char* what;
        Color4B texel;
        eng::Color3B tint;
        std::uint8_t opacity;
        eng::BlendFunc blend;
        int expect[3]; // from the formula, per channel
    };
    auto alpha = [](int s, int d, int a) { return (s * a + d * (255 - a)) / 255; };
    auto add = [](int s, int d, int a) { return std::min(255, d + s * a / 255); };
    auto mul = [](int s, int d, int a) { return (s * a / 255) * d / 255 + d * (255 - a) / 255; };
    const eng::BlendFunc kAlpha{}, kAdd{eng::BlendFactor::One, eng::BlendFactor::One};
    const eng::BlendFunc kMul{eng::BlendFactor::DstColor, eng::BlendFactor::OneMinusSrcAlpha};
    const int g = kGrey;
    const Case cases[] = {
        {"half opacity",
         {255, 0, 0, 255},
         {255, 255, 255},
         128,
         kAlpha,
         {alpha(255, g, 128), alpha(0, g, 128), alpha(0, g, 128)}},
        {"tint and opacity",
         {255, 255, 255, 255},
         {255, 128, 0},
         200,
         kAlpha,
         {alpha(255, g, 200), alpha(128, g, 200), alpha(0, g, 200)}},
        {"translucent texel",
         {0, 0, 255, 100},
         {255, 255, 255},
         255,
         kAlpha,
         {alpha(0, g, 100), alpha(0, g, 100), alpha(255, g, 100)}},
        {"additive",
         {0, 100, 200, 255},
         {255, 255, 255},
         128,
         kAdd,
         {add(0, g, 128), add(100, g, 128), add(200, g, 128)}},
        {"multiply",
         {255, 64, 0, 255},
         {255, 255, 255},
         255,
         kMul,
         {mul(255, g, 255), mul(64, g, 255), mul(0, g, 255)}},
        {"multiply, half opacity",
         {255, 64, 0, 255},
         {255, 255, 255},
         128,
         kMul,
         {mul(255, g, 128), mul(64, g, 128), mul(0, g, 128)}},
    };
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({kGrey, kGrey, kGrey, 255}));
    int k = 0;
    for (const Case& c : cases) {
        eng::Sprite* s = eng::Sprite::createWithTexture(solid("case" + std::to_string(k), c.texel));
        s->setScale(8);
        s->setPosition(60.0f + 110 * static_cast<float>(k), 500);
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        s->setBlendFunc(c.blend);
        scene->addChild(s);
        ++k;
    }
    // A colour layer at 100 of 255, white, over the grey.
    eng::LayerColor* layer = eng::LayerColor::create({255, 255, 255, 100}, 60, 60);
    layer->setPosition(30, 170);
    scene->addChild(layer);
    const auto px = draw(scene);
    k = 0;
    for (const Case& c : cases) {
        const Color4 got = at(px, 60 + 110 * k, 500);
        const int channels[3] = {got.r, got.g, got.b};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(channels[i], c.expect[i], 3) << c.what << ", channel " << i;
        }
        ++k;
    }
    EXPECT_NEAR(at(px, 60, 200).r, alpha(255, kGrey, 100), 3) << "colour layer";
}

TEST_F(GlBlendTest, MagnifiedSoftEdgesDoNotDarken) {
    // White inside, transparent black around, drawn 24 times its size over white: filtering
    // straight colour would mix the black in and draw a grey ring.
    std::vector<Color4B> px(6 * 6, Color4B{0, 0, 0, 0});
    for (std::size_t y = 2; y < 4; ++y) {
        for (std::size_t x = 2; x < 4; ++x) {
            px[y * 6 + x] = {255, 255, 255, 255};
        }
    }
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({255, 255, 255, 255}));
    eng::Sprite* s = eng::Sprite::createWithTexture(image("dot.png", 6, 6, px));
    s->setScale(24);
    s->setPosition(384, 512);
    scene->addChild(s);
    const auto out = draw(scene);
    int darkest = 255;
    for (int y = 512 - 72; y <= 512 + 72; ++y) {
        for (int x = 384 - 72; x <= 384 + 72; ++x) {
            const Color4 c = at(out, x, y);
            darkest = std::min(
                {darkest, static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b)});
        }
    }
    EXPECT_GE(darkest, 252);
}

} // namespace
