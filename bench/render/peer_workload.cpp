/*
 * Simulates n bouncing, spinning sprites in plain structs and mirrors them onto scene nodes. The
 * constructor generates the start states, caches one shared image and makes one node per state,
 * paired by index. step() then advances the states and copies them to the nodes, so it must run
 * once before the first draw for the nodes to be in place.
 */
#include "bench/render/peer_workload.h"

#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace peers {

eng::Image sprite(const std::string& rgbaFile) {
    constexpr std::size_t kBytes = std::size_t{kSprite} * kSprite * 4;
    if (!rgbaFile.empty()) {
        std::ifstream in(rgbaFile, std::ios::binary);
        std::vector<std::uint8_t> px((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
        // A missing or unreadable file leaves the buffer empty and falls through to the drawn
        // sprite, as does one that isn't 64 * 64 * 4 = 16384 bytes.
        if (px.size() == kBytes) {
            return eng::Image(kSprite, kSprite, std::move(px));
        }
    }
    std::vector<std::uint8_t> px;
    px.reserve(kBytes);
    for (int y = 0; y < kSprite; ++y) {
        for (int x = 0; x < kSprite; ++x) {
            const double d =
                std::hypot(x + 0.5 - kSprite / 2.0, y + 0.5 - kSprite / 2.0) / (kSprite / 2.0);
            // d is the distance in radii: r = 24 gives d = 0.75, t = 0.5 and, after smoothing,
            // alpha 128.
            const double t = std::clamp((1.0 - d) / 0.5, 0.0, 1.0);
            px.push_back(255);
            px.push_back(static_cast<std::uint8_t>(std::min(255, 60 + 3 * x)));
            px.push_back(static_cast<std::uint8_t>(std::min(255, 60 + 3 * y)));
            px.push_back(static_cast<std::uint8_t>(std::lround(255 * t * t * (3 - 2 * t))));
        }
    }
    return eng::Image(kSprite, kSprite, std::move(px));
}

std::vector<Mover> movers(int n) {
    double state = 42;
    auto rnd = [&] {
        // The product stays below 2^46, within a double's 53 exact bits, so nothing is rounded: 42
        // becomes 705894 and the first x is about 0.25.
        state = std::fmod(state * 16807.0, 2147483647.0);
        return state / 2147483647.0;
    };
    std::vector<Mover> m(static_cast<std::size_t>(std::max(n, 0)));
    // Six draws per sprite in this fixed order: reordering them changes the workload, while a
    // larger n only appends sprites.
    for (Mover& s : m) {
        s.x = static_cast<float>(rnd() * kWidth);
        s.y = static_cast<float>(rnd() * kHeight);
        s.vx = static_cast<float>((rnd() * 2 - 1) * 2);
        s.vy = static_cast<float>((rnd() * 2 - 1) * 2);
        s.ang = static_cast<float>(rnd() * 360);
        s.va = static_cast<float>((rnd() * 2 - 1) * 3);
    }
    return m;
}

void move(std::vector<Mover>& m) {
    for (Mover& p : m) {
        p.x += p.vx;
        if (p.x < 0) {
            p.x = -p.x;
            p.vx = -p.vx;
        } else if (p.x > kWidth) {
            // Reflects the overshoot instead of clamping it: 769 becomes 2 * 768 - 769 = 767.
            p.x = 2 * kWidth - p.x;
            p.vx = -p.vx;
        }
        p.y += p.vy;
        if (p.y < 0) {
            p.y = -p.y;
            p.vy = -p.vy;
        } else if (p.y > kHeight) {
            p.y = 2 * kHeight - p.y;
            p.vy = -p.vy;
        }
        p.ang += p.va;
        if (p.ang >= 360) {
            p.ang -= 360;
        } else if (p.ang < 0) {
            p.ang += 360;
        }
    }
}

SpriteScene::SpriteScene(int n, const std::string& rgbaFile, bool smooth)
    : movers_(movers(n)), scene_(eng::Scene::create()) {
    eng::Texture2D* texture =
        eng::Director::instance().textureCache().addImage("peer.png", sprite(rgbaFile));
    texture->setSmooth(smooth);
    for (std::size_t i = 0; i < movers_.size(); ++i) {
        sprites_.push_back(eng::Sprite::createWithTexture(texture));
        scene_->addChild(sprites_.back());
    }
}

void SpriteScene::step() {
    move(movers_);
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        // Their y grows downwards, the design's upwards.
        sprites_[i]->setPosition(movers_[i].x, kHeight - movers_[i].y);
        sprites_[i]->setRotation(movers_[i].ang);
    }
}

} // namespace peers
