// Shared set-up of the renderer tests: a clean director, images made in code, and a frame drawn
// by the software backend and read back.
#pragma once

#include "engine/desktop/sdl_gpu.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::instance().reset(); }
    void TearDown() override { eng::Director::instance().reset(); }

public:
    // A w x h image whose pixel (x, y) (top row first) is f(x, y), cached under `name`.
    static eng::Texture2D* image(const std::string& name, int w, int h,
                                 const std::function<eng::Color4B(int, int)>& f) {
        std::vector<std::uint8_t> px;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const eng::Color4B c = f(x, y);
                px.insert(px.end(), {c.r, c.g, c.b, c.a});
            }
        }
        return eng::Director::instance().textureCache().addImage(name,
                                                                 eng::Image(w, h, std::move(px)));
    }
    static eng::Texture2D* solid(const std::string& name, int w, int h, eng::Color4B c) {
        return image(name, w, h, [c](int, int) { return c; });
    }
    static eng::Sprite* sprite(eng::Texture2D* t, float x, float y) {
        eng::Sprite* s = eng::Sprite::createWithTexture(t);
        s->setPosition({x, y});
        return s;
    }

protected:
    // The frame of `scene` drawn offscreen at w x h pixels.
    eng::render::Pixels draw(eng::Scene* scene, int w = 768, int h = 1024) {
        std::string error;
        auto gpu = eng::desktop::SdlGpu::offscreen(w, h, error);
        EXPECT_TRUE(gpu) << error;
        eng::render::DrawList list;
        renderer.buildFrame(list, scene, w, h);
        EXPECT_TRUE(gpu->draw(list)) << gpu->error();
        eng::render::Pixels out;
        EXPECT_TRUE(gpu->readPixels(out)) << gpu->error();
        return out;
    }

    eng::render::Renderer renderer;
};

// Design point (x, y up) to the pixel row and column of a 768 x 1024 frame.
inline eng::render::Color4 at(const eng::render::Pixels& p, float x, float y) {
    return p.at(static_cast<int>(x), static_cast<int>(1024 - y));
}

// Channels within `tol` of each other.
inline bool near(eng::render::Color4 a, eng::render::Color4 b, int tol = 3) {
    auto d = [](int u, int v) { return u > v ? u - v : v - u; };
    return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol && d(a.a, b.a) <= tol;
}

inline std::string str(eng::render::Color4 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}
