// Every transition kind composed from two marked scenes: midway it shows neither scene alone,
// and at its end exactly the incoming one.

#include "engine/desktop/sdl_gpu.h"
#include "engine/render/transition_draw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace eng::render;

namespace {

constexpr int kW = 96, kH = 128;

// Fraction of pixels that differ by more than a little in some channel.
double difference(const Pixels& a, const Pixels& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        for (std::size_t k = 0; k < 3; ++k) {
            if (std::abs(a.rgba[i + k] - b.rgba[i + k]) > 8) {
                ++n;
                break;
            }
        }
    }
    return static_cast<double>(n) * 4 / static_cast<double>(a.rgba.size());
}

// Draws scene `which` (0 outgoing, 1 incoming) into the current target: a colour with a marker,
// so flips and moves show.
void fillScene(DrawList& list, int which) {
    list.clear(which == 0 ? Color4{220, 40, 40, 255} : Color4{40, 40, 220, 255});
    const float x0 = which == 0 ? 8 : 50, y0 = which == 0 ? 10 : 70;
    list.quad(TextureRef::none(), BlendMode::None,
              {x0, y0, x0 + 36, y0, x0 + 36, y0 + 40, x0, y0 + 40}, {}, {240, 240, 60, 255});
}

Pixels frame(eng::desktop::SdlGpu& gpu, int kind, float progress) {
    DrawList list;
    list.reset(kW, kH);
    TransitionLook look;
    look.kind = kind;
    look.progress = progress;
    look.outgoing = list.addTarget();
    look.incoming = list.addTarget();
    look.columns = 6;
    look.rows = 8;
    list.setTarget(look.outgoing);
    fillScene(list, 0);
    list.setTarget(look.incoming);
    fillScene(list, 1);
    list.setTarget(0);
    composeTransition(list, look);
    EXPECT_TRUE(gpu.draw(list)) << gpu.error();
    Pixels p;
    EXPECT_TRUE(gpu.readPixels(p));
    return p;
}

Pixels plain(eng::desktop::SdlGpu& gpu, int which) {
    DrawList list;
    list.reset(kW, kH);
    fillScene(list, which);
    EXPECT_TRUE(gpu.draw(list));
    Pixels p;
    EXPECT_TRUE(gpu.readPixels(p));
    return p;
}

} // namespace

TEST(Transitions, EveryKindMidwayDiffersFromBothEndsAndEndsOnTheIncomingScene) {
    std::string error;
    auto gpu = eng::desktop::SdlGpu::offscreen(kW, kH, error);
    ASSERT_TRUE(gpu) << error;
    const Pixels out = plain(*gpu, 0), in = plain(*gpu, 1);
    for (int kind = 0; kind < kTransitionKinds; ++kind) {
        const Pixels mid = frame(*gpu, kind, 0.4f);
        EXPECT_GT(difference(mid, out), 0.05) << "kind " << kind << " midway looks like the start";
        EXPECT_GT(difference(mid, in), 0.05) << "kind " << kind << " midway looks like the end";
        EXPECT_LT(difference(frame(*gpu, kind, 1.0f), in), 0.002) << "kind " << kind;
        EXPECT_LT(difference(frame(*gpu, kind, 0.0f), out), 0.01) << "kind " << kind;
    }
}

TEST(Transitions, ReplayedFramesAreIdentical) {
    // The tile order and every mesh come from the progress alone: no hidden state, no clock.
    std::string error;
    auto gpu = eng::desktop::SdlGpu::offscreen(kW, kH, error);
    ASSERT_TRUE(gpu) << error;
    for (int kind : {14, 30}) {
        EXPECT_EQ(frame(*gpu, kind, 0.37f).rgba, frame(*gpu, kind, 0.37f).rgba) << kind;
    }
}
