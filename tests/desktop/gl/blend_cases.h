// The premultiplied-colour cases every GPU backend that blends premultiplied must pass: each
// blend mode, opacity and tint as its formula says, and magnified soft edges that do not darken
// (the fringe straight alpha gives when filtering). Shared by the window's GL test and the
// GLES2 backend's test; each draws the scenes on its own backend at 768 x 1024.
#pragma once

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/render/gpu.h"
#include "engine/scene.h"
#include "engine/sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace blend_cases {

inline eng::Texture2D* image(const std::string& name, int w, int h,
                             const std::vector<eng::Color4B>& px) {
    std::vector<std::uint8_t> bytes;
    for (const eng::Color4B& c : px) {
        bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    }
    return eng::Director::instance().textureCache().addImage(name,
                                                             eng::Image(w, h, std::move(bytes)));
}

// A design point (y up) of the 768 x 1024 frame.
inline eng::render::Color4 at(const eng::render::Pixels& p, int x, int y) {
    return p.at(x, 1024 - y);
}

struct Case {
    const char* what;
    eng::Color4B texel;
    eng::Color3B tint;
    std::uint8_t opacity;
    eng::BlendFunc blend;
    int expect[3]; // from the formula, per channel
};

constexpr int kGrey = 128;

// Over mid grey; a: the node's opacity; src the texel times the tint (straight).
inline std::vector<Case> cases() {
    auto alpha = [](int s, int d, int a) { return (s * a + d * (255 - a)) / 255; };
    auto add = [](int s, int d, int a) { return std::min(255, d + s * a / 255); };
    auto mul = [](int s, int d, int a) { return (s * a / 255) * d / 255 + d * (255 - a) / 255; };
    const eng::BlendFunc kAlpha{}, kAdd{eng::BlendFactor::One, eng::BlendFactor::One};
    const eng::BlendFunc kMul{eng::BlendFactor::DstColor, eng::BlendFactor::OneMinusSrcAlpha};
    const int g = kGrey;
    return {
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
}

// Every case side by side over grey, and a white colour layer at 100 of 255.
inline eng::Scene* formulaScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({kGrey, kGrey, kGrey, 255}));
    int k = 0;
    for (const Case& c : cases()) {
        eng::Sprite* s = eng::Sprite::createWithTexture(
            image("case" + std::to_string(k), 8, 8, std::vector<eng::Color4B>(64, c.texel)));
        s->setScale(8);
        s->setPosition(60.0f + 110 * static_cast<float>(k), 500);
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        s->setBlendFunc(c.blend);
        scene->addChild(s);
        ++k;
    }
    eng::LayerColor* layer = eng::LayerColor::create({255, 255, 255, 100}, 60, 60);
    layer->setPosition(30, 170);
    scene->addChild(layer);
    return scene;
}

inline void expectFormulas(const eng::render::Pixels& px) {
    int k = 0;
    for (const Case& c : cases()) {
        const eng::render::Color4 got = at(px, 60 + 110 * k, 500);
        const int channels[3] = {got.r, got.g, got.b};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(channels[i], c.expect[i], 3) << c.what << ", channel " << i;
        }
        ++k;
    }
    EXPECT_NEAR(at(px, 60, 200).r, (255 * 100 + kGrey * 155) / 255, 3) << "colour layer";
}

// White inside, transparent black around, drawn 24 times its size over white: filtering
// straight colour would mix the black in and draw a grey ring.
inline eng::Scene* softEdgeScene() {
    std::vector<eng::Color4B> px(6 * 6, eng::Color4B{0, 0, 0, 0});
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
    return scene;
}

inline void expectSoftEdges(const eng::render::Pixels& out) {
    int darkest = 255;
    for (int y = 512 - 72; y <= 512 + 72; ++y) {
        for (int x = 384 - 72; x <= 384 + 72; ++x) {
            const eng::render::Color4 c = at(out, x, y);
            darkest = std::min(
                {darkest, static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b)});
        }
    }
    EXPECT_GE(darkest, 252);
}

} // namespace blend_cases
