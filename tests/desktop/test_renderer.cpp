// The renderer through the software backend: what lands on which pixel.

#include "render_fixture.h"

#include "engine/actions_grid.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/transition.h"

#include <SDL2/SDL.h>

using eng::Color4B;
using eng::render::Color4;

namespace {

const Color4 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

// 40 x 20: left half red, right half blue.
eng::Texture2D* halves() {
    return RenderTest::image("halves.png", 40, 20, [](int x, int) {
        return x < 20 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 255};
    });
}

} // namespace

TEST_F(RenderTest, SpriteLandsAtItsPlaceStretchedOverAnyOutput) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(sprite(solid("red.png", 40, 40, {255, 0, 0, 255}), 200, 300));
    const auto full = draw(scene);
    EXPECT_TRUE(near(at(full, 200, 300), kRed)) << str(at(full, 200, 300));
    // The sprite covers 180 to 220 across and 280 to 320 up, so these probes sit one unit inside
    // its edges and two outside; that pins both place and size to a couple of pixels.
    EXPECT_TRUE(near(at(full, 181, 319), kRed));
    EXPECT_TRUE(near(at(full, 178, 300), kBlack));
    EXPECT_TRUE(near(at(full, 200, 322), kBlack));
    // Half the pixels each way: the whole design area still fills the output.
    const auto half = draw(scene, 384, 512);
    // At half size the centre is pixel (100, 150) counted from the bottom and the sprite spans 90
    // to 110, so 88 is just outside. half.at() takes rows from the top, hence 512 - 150; the at()
    // helper assumes a height of 1024.
    EXPECT_TRUE(near(half.at(100, 512 - 150), kRed));
    EXPECT_TRUE(near(half.at(88, 512 - 150), kBlack));
}

TEST_F(RenderTest, OpacityAndTintMultiplyTheImage) {
    struct Case {
        std::uint8_t opacity;
        eng::Color3B tint;
        Color4 expected;
    } cases[] = {
        {255, {255, 255, 255}, {255, 255, 255, 255}}, {128, {255, 255, 255}, {128, 128, 128, 255}},
        {255, {0, 255, 0}, {0, 255, 0, 255}},         {255, {255, 128, 0}, {255, 128, 0, 255}},
        {64, {0, 0, 255}, {0, 0, 64, 255}},           {0, {255, 255, 255}, kBlack},
    };
    eng::Texture2D* white = solid("white.png", 40, 40, {255, 255, 255, 255});
    for (const Case& c : cases) {
        eng::Scene* scene = eng::Scene::create();
        eng::Sprite* s = sprite(white, 100, 100);
        s->setOpacity(c.opacity);
        s->setColor(c.tint);
        scene->addChild(s);
        // The expected value is image times tint times opacity over black: 255 * 64 / 255 = 64 for
        // the blue tint. The frame's own alpha stays 255 whatever the opacity.
        const Color4 got = at(draw(scene), 100, 100);
        EXPECT_TRUE(near(got, c.expected, 4))
            << "opacity " << int(c.opacity) << ": got " << str(got) << ", want " << str(c.expected);
    }
}

TEST_F(RenderTest, TransformsMoveTheImageHalves) {
    // The sprite sits at (300, 300); each case names where the red half must show.
    struct Case {
        const char* name;
        std::function<void(eng::Sprite*)> set;
        // Design points, y up. The unscaled image spans 280 to 320, so the probes at 265 and 335
        // hit only if it is really stretched to 260 to 340. With anchor 0 0 it starts at 300,
        // putting red at 300 to 320 and blue from there to 340.
        float redX, redY, blueX, blueY;
    } cases[] = {
        {"plain", [](eng::Sprite*) {}, 290, 300, 310, 300},
        {"flip x", [](eng::Sprite* s) { s->setFlipX(true); }, 310, 300, 290, 300},
        {"rotated 180", [](eng::Sprite* s) { s->setRotation(180); }, 310, 300, 290, 300},
        // Clockwise: the left half turns to the top.
        {"rotated 90", [](eng::Sprite* s) { s->setRotation(90); }, 300, 310, 300, 290},
        {"scale x 2", [](eng::Sprite* s) { s->setScaleX(2); }, 265, 300, 335, 300},
        {"anchor 0 0",
         [](eng::Sprite* s) {
             s->setAnchorPoint({0, 0});
         },
         305, 310, 335, 310},
        {"parent moved",
         [](eng::Sprite* s) {
             // The sprite keeps its position (300, 300) but now measures it from the parent at
             // (-100, 50), which puts it at (200, 350).
             eng::Node* p = eng::Node::create();
             p->setPosition({-100, 50});
             s->getParent()->addChild(p);
             // Removing the sprite drops its parent's reference, so this extra one keeps it alive
             // until the new parent has taken it; release() must come after addChild().
             s->retain();
             s->removeFromParent();
             p->addChild(s);
             s->release();
         },
         190, 350, 210, 350},
    };
    for (const Case& c : cases) {
        eng::Scene* scene = eng::Scene::create();
        eng::Sprite* s = sprite(halves(), 300, 300);
        scene->addChild(s);
        c.set(s);
        const auto px = draw(scene);
        EXPECT_TRUE(near(at(px, c.redX, c.redY), kRed))
            << c.name << " " << str(at(px, c.redX, c.redY));
        EXPECT_TRUE(near(at(px, c.blueX, c.blueY), kBlue)) << c.name;
    }
}

TEST_F(RenderTest, ChildrenBelowZeroGoUnderTheParentTheOthersOver) {
    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* parent = sprite(solid("red.png", 40, 40, {255, 0, 0, 255}), 100, 100);
    scene->addChild(parent);
    // A child's position counts from the parent's lower left corner, here (80, 80), so (20, 20) is
    // the parent's centre. This child covers the parent exactly and would show green at (85, 100)
    // if it were drawn on top.
    eng::Sprite* under = sprite(solid("green.png", 40, 40, {0, 255, 0, 255}), 20, 20);
    eng::Sprite* over = sprite(solid("blue.png", 20, 20, {0, 0, 255, 255}), 20, 20);
    parent->addChild(under, -1);
    parent->addChild(over, 1);
    auto px = draw(scene);
    EXPECT_TRUE(near(at(px, 100, 100), kBlue));
    EXPECT_TRUE(near(at(px, 85, 100), kRed)); // the parent hides the child below it
    over->setVisible(false);
    px = draw(scene);
    EXPECT_TRUE(near(at(px, 100, 100), kRed));
}

TEST_F(RenderTest, ColourLayerBlendsByItsOpacity) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(sprite(solid("red.png", 100, 100, {255, 0, 0, 255}), 100, 100));
    scene->addChild(eng::LayerColor::create({0, 0, 255, 128}, 768, 1024));
    scene->addChild(eng::LayerColor::create({0, 255, 0, 0}, 768, 1024)); // an empty container
    const auto px = draw(scene);
    // Blue at 128 of 255 over red leaves 127 of the red and adds 128 of blue; over the empty black
    // only the blue 128 remains. A trace of green would mean that the layer of opacity 0 was
    // drawn.
    EXPECT_TRUE(near(at(px, 100, 100), {127, 0, 128, 255}, 4)) << str(at(px, 100, 100));
    EXPECT_TRUE(near(at(px, 500, 500), {0, 0, 128, 255}, 4));
}

TEST_F(RenderTest, BarProgressShowsItsShare) {
    eng::Scene* scene = eng::Scene::create();
    auto* bar = eng::ProgressTimer::create(
        eng::Sprite::createWithTexture(solid("white.png", 200, 20, {255, 255, 255, 255})));
    bar->setType(eng::ProgressTimer::Type::Bar);
    // The bar grows from its midpoint, here the left edge, and the change rate lets it grow along
    // x only. It spans 200 to 400, so 50 percent fills 200 to 300: 250 is white and 350 empty.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition({300, 300});
    scene->addChild(bar);
    const auto px = draw(scene);
    EXPECT_TRUE(near(at(px, 250, 300), {255, 255, 255, 255})) << str(at(px, 250, 300));
    EXPECT_TRUE(near(at(px, 350, 300), kBlack)) << str(at(px, 350, 300));
}

// Dropping covered draws, skipping parked nodes and trimming translucent margins must not change
// a single pixel.
TEST_F(RenderTest, SavingsLeaveThePictureUnchanged) {
    // Large enough to be cut to its octagon, with a transparent margin to trim as well.
    eng::Texture2D* disc = image("disc.png", 180, 160, [](int x, int y) {
        // d is 0 at the centre and 1 at 70 pixels out. Alpha is full up to d = 0.5, then falls to
        // 0 at the rim: d = 0.75 gives 0.5, stored as 128. In an image of 180 x 160 that leaves 20
        // clear columns and 10 clear rows on each side.
        const float d = std::hypot(x + 0.5f - 90, y + 0.5f - 80) / 70;
        const float a = std::clamp((1 - d) / 0.5f, 0.0f, 1.0f);
        return Color4B{255, static_cast<std::uint8_t>(60 + x), static_cast<std::uint8_t>(60 + y),
                       static_cast<std::uint8_t>(std::lround(255 * a))};
    });
    // A small image with a margin: trimmed to its visible rectangle only.
    eng::Texture2D* dot = image("dot.png", 40, 40, [](int x, int y) {
        const bool in = x >= 10 && x < 30 && y >= 12 && y < 28;
        return Color4B{0, 255, 0, static_cast<std::uint8_t>(in ? 160 : 0)};
    });
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(sprite(solid("hidden.png", 50, 50, {0, 255, 0, 255}), 400, 400));
    scene->addChild(sprite(solid("back.png", 768, 1024, {30, 60, 90, 255}), 384, 512));
    scene->addChild(sprite(solid("panel.png", 300, 300, {200, 200, 200, 255}), 300, 300));
    scene->addChild(sprite(disc, 300, 300));     // covered by nothing: drawn
    scene->addChild(sprite(disc, 250, 250), -5); // below the background: covered
    scene->addChild(sprite(disc, 10000, 10000)); // parked
    // Twelve overlapping discs, each turned differently and with opacity 100 to 210: none fully
    // hides another, so both the drawing order and the trimmed shapes show in the result.
    for (int k = 0; k < 12; ++k) {
        eng::Sprite* s = sprite(disc, 100 + 50.0f * k, 700 - 20.0f * k);
        s->setRotation(17.0f * k + 5);
        s->setOpacity(static_cast<std::uint8_t>(100 + 10 * k));
        scene->addChild(s);
    }
    eng::Sprite* small = sprite(dot, 600, 200);
    small->setRotation(30);
    scene->addChild(small);
    // The limit lies between the two images: the disc has 180 * 160 = 28800 texels and the dot
    // 1600.
    renderer.setCornerCutTexels(100 * 100); // the disc gets its octagon, the dot its rectangle
    renderer.setCulling(false);
    renderer.setTrimming(false);
    const auto reference = draw(scene);
    const std::size_t plainVertices = renderer.stats().vertices;
    renderer.setCulling(true);
    renderer.setTrimming(true);
    const auto saved = draw(scene);
    EXPECT_GE(renderer.stats().culled, 3u); // the hidden square, the disc under, the parked one
    // Shows that the savings changed the geometry; otherwise the two frames could match simply
    // because they were built alike.
    EXPECT_NE(renderer.stats().vertices, plainVertices);
    // The software rasteriser samples the nearest texel, and a fan of triangles rounds onto
    // other texels than a quad does, so a row of edge pixels may shift by one. Compared as
    // 16 x 16 blocks that stays small, while visible texels trimmed off would not.
    double worst = 0;
    for (int by = 0; by < 1024; by += 16) {
        for (int bx = 0; bx < 768; bx += 16) {
            for (std::size_t k = 0; k < 4; ++k) {
                double d = 0;
                for (int y = by; y < by + 16; ++y) {
                    for (int x = bx; x < bx + 16; ++x) {
                        const std::size_t i = (static_cast<std::size_t>(y) * 768 + x) * 4 + k;
                        // The differences keep their sign, so an edge shifted by one texel mostly
                        // cancels within its block while lost coverage adds up. Dividing by the
                        // 256 pixels of the block gives the mean change of one channel.
                        d += reference.rgba[i] - saved.rgba[i];
                    }
                }
                worst = std::max(worst, std::fabs(d) / 256);
            }
        }
    }
    EXPECT_LE(worst, 5.5); // 4.3 here; three texels cut off a corner of the small image give 6.7
}

TEST_F(RenderTest, ChangedPixelsReachTheBackend) {
    std::string error;
    // One backend serves both frames here. The fixture's draw() makes a new one per call, which
    // would have to upload the texture afresh and so could not show a missed update.
    auto gpu = eng::desktop::SdlGpu::offscreen(768, 1024, error);
    ASSERT_TRUE(gpu) << error;
    eng::Texture2D* t = solid("paint.png", 40, 40, {255, 0, 0, 255});
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(sprite(t, 100, 100));
    eng::render::DrawList list;
    eng::render::Pixels px;
    renderer.buildFrame(list, scene, 768, 1024);
    ASSERT_TRUE(gpu->draw(list));
    ASSERT_TRUE(gpu->readPixels(px));
    EXPECT_TRUE(near(at(px, 100, 100), kRed));
    t->updatePixels(std::vector<std::uint8_t>(40 * 40 * 4, 255));
    renderer.buildFrame(list, scene, 768, 1024);
    ASSERT_TRUE(gpu->draw(list));
    ASSERT_TRUE(gpu->readPixels(px));
    EXPECT_TRUE(near(at(px, 100, 100), {255, 255, 255, 255})) << str(at(px, 100, 100));
    EXPECT_EQ(gpu->textureCount(), 1u);
}

TEST_F(RenderTest, TheTextureFilterReachesTheBackend) {
    std::string error;
    auto gpu = eng::desktop::SdlGpu::offscreen(768, 1024, error);
    ASSERT_TRUE(gpu) << error;
    eng::Texture2D* t = halves();
    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* s = sprite(t, 100, 100);
    s->setScale(1.5f); // magnified: the texture's own setting decides
    scene->addChild(s);
    eng::render::DrawList list;
    auto modeAfterDrawing = [&] {
        renderer.buildFrame(list, scene, 768, 1024);
        EXPECT_TRUE(gpu->draw(list)) << gpu->error();
        // Starts as a mode that none of the checks expects, so an unanswered query cannot pass.
        // The draw comes first because it brings the texture and its filter to the backend.
        SDL_ScaleMode mode = SDL_ScaleModeBest;
        EXPECT_EQ(SDL_GetTextureScaleMode(gpu->sdlTexture(t->id()), &mode), 0);
        return mode;
    };
    EXPECT_EQ(modeAfterDrawing(), SDL_ScaleModeLinear);
    t->setSmooth(false);
    EXPECT_EQ(modeAfterDrawing(), SDL_ScaleModeNearest);
    t->setSmooth(true);
    EXPECT_EQ(modeAfterDrawing(), SDL_ScaleModeLinear);
}

TEST_F(RenderTest, ABatchHandedOnInPiecesDrawsTheSameFrame) {
    // 300 overlapping translucent sprites in one batch of 1800 indices, whole and in pieces of
    // a prime-ish number of indices (rounded down to whole triangles) that splits quads apart.
    eng::Texture2D* t = image("soft.png", 64, 64, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(4 * x), static_cast<std::uint8_t>(4 * y), 200,
                       static_cast<std::uint8_t>((x + y) % 200 + 30)};
    });
    eng::Scene* scene = eng::Scene::create();
    for (int k = 0; k < 300; ++k) {
        eng::Sprite* s = sprite(t, 100 + 1.7f * k, 200 + 2.3f * k);
        s->setRotation(11.0f * k);
        scene->addChild(s);
    }
    eng::render::DrawList list;
    renderer.setNearestWhenExact(false); // the unturned first one would sample apart
    renderer.buildFrame(list, scene, 768, 1024);
    // All 300 quads, 6 indices each, must share one draw; otherwise the list would already be
    // divided before the backend gets to split it.
    ASSERT_EQ(list.drawCount(), 1u);
    eng::render::Pixels frames[2];
    const std::uint32_t sizes[2] = {0, 97};
    for (int k = 0; k < 2; ++k) {
        std::string error;
        auto gpu = eng::desktop::SdlGpu::offscreen(768, 1024, error);
        ASSERT_TRUE(gpu) << error;
        gpu->setSubmitIndices(sizes[k]);
        ASSERT_TRUE(gpu->draw(list)) << gpu->error();
        ASSERT_TRUE(gpu->readPixels(frames[k])) << gpu->error();
    }
    // Exact equality is fair, since both passes rasterise the same triangles in the same order.
    EXPECT_EQ(frames[0].rgba, frames[1].rgba);
    // The last sprite, at about (608, 888), lies at the end of the batch. This catches a dropped
    // tail, and also two frames that are equal only because both are empty.
    EXPECT_FALSE(near(at(frames[1], 100 + 1.7f * 299, 200 + 2.3f * 299), kBlack));
}

TEST_F(RenderTest, CrossFadeMidwayMixesBothScenes) {
    eng::Scene* red = eng::Scene::create();
    red->addChild(eng::LayerColor::create({255, 0, 0, 255}, 768, 1024));
    eng::Scene* blue = eng::Scene::create();
    blue->addChild(eng::LayerColor::create({0, 0, 255, 255}, 768, 1024));
    eng::Director::instance().runWithScene(red);
    // The director does not run this transition, so the test holds the reference itself and moves
    // it on by hand. Half of the 1 second gives equal shares, about 127 of red and 128 of blue.
    eng::RefPtr<eng::TransitionScene> t(eng::TransitionScene::create(0, 1.0f, blue));
    t->start(red);
    t->advance(0.5f);
    const auto mid = draw(t.get());
    EXPECT_TRUE(near(at(mid, 384, 512), {127, 0, 128, 255}, 4)) << str(at(mid, 384, 512));
    t->advance(0.5f);
    EXPECT_TRUE(near(at(draw(t.get()), 384, 512), kBlue));
}

TEST_F(RenderTest, LiquidGridBendsTheSpriteWhileItRuns) {
    eng::Director& d = eng::Director::instance();
    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* s = sprite(halves(), 384, 512);
    // Scaled to 320 x 160, the image spans 224 to 544 with the join at 384. The probes at 300 and
    // 470 lie more than 80 units from the join, which leaves room for the bending.
    s->setScale(8);
    scene->addChild(s);
    d.runWithScene(scene);
    d.step(1.0f / 60);
    const auto plainPixels = draw(scene);
    s->runAction(eng::Liquid::create(1.0f, {5, 5}, 2, 7));
    for (int k = 0; k < 15; ++k) {
        d.step(1.0f / 60);
    }
    ASSERT_NE(s->grid(), nullptr);
    const auto bent = draw(scene);
    EXPECT_NE(bent.rgba, plainPixels.rgba);
    // Still the same image in about the same place: red on the left, blue on the right.
    EXPECT_TRUE(near(at(bent, 300, 512), kRed, 40)) << str(at(bent, 300, 512));
    EXPECT_TRUE(near(at(bent, 470, 512), kBlue, 40)) << str(at(bent, 470, 512));
    // With the 15 steps before, 75 / 60 = 1.25 s have passed, more than the action's 1 s, so it
    // has ended and the frame must match the first one exactly.
    for (int k = 0; k < 60; ++k) {
        d.step(1.0f / 60);
    }
    EXPECT_EQ(draw(scene).rgba, plainPixels.rgba); // drawn plainly again once it ends
}

TEST_F(RenderTest, ParticlesShowAtTheEmitterWithTheBlendOfTheirDefinition) {
    eng::Director& d = eng::Director::instance();
    // Must come before the particle system is created: the definition names its texture by file
    // name, and this cached image is what the name finds.
    solid("dot.png", 16, 16, {255, 255, 255, 255});
    eng::ParticleDefinition def;
    def.maxParticles = 40;
    def.particleLifespan = 2;
    def.startParticleSize = def.finishParticleSize = 24;
    // Equal start and finish colours with zero variance keep the particles the same orange for
    // life, which is why blue must be exactly 0 below.
    def.startColor = def.finishColor = {1, 0.5f, 0, 1};
    def.startColorVariance = def.finishColorVariance = {0, 0, 0, 0};
    def.textureFileName = "dot.png";
    def.blendFuncSource = 770;    // SRC_ALPHA
    def.blendFuncDestination = 1; // ONE: a glow
    eng::Scene* scene = eng::Scene::create();
    eng::ParticleSystem* p = eng::ParticleSystem::createWithDefinition(def);
    p->setPosition({384, 512});
    scene->addChild(p);
    d.runWithScene(scene);
    for (int k = 0; k < 30; ++k) {
        d.step(1.0f / 60);
    }
    ASSERT_GT(p->getParticleCount(), 0u);
    eng::render::DrawList list;
    renderer.buildFrame(list, scene, 768, 1024);
    bool additive = false;
    for (const auto& c : list.commands()) {
        additive = additive || (c.kind == eng::render::Command::Kind::Draw &&
                                c.blend == eng::render::BlendMode::Additive);
    }
    EXPECT_TRUE(additive);
    const auto px = draw(scene);
    const Color4 centre = at(px, 384, 512);
    EXPECT_EQ(centre.r, 255) << str(centre); // many glowing particles add up
    EXPECT_GT(centre.g, 100);
    EXPECT_EQ(centre.b, 0);
    EXPECT_TRUE(near(at(px, 384, 700), kBlack)); // nothing far from the still emitter
}
