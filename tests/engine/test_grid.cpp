/*
 * Exercises the grid effects: first GridBase alone, then actions that hang a grid on the fixture's
 * node, bend its vertices or tiles, and take it off again. A test either gives the action to the
 * node and lets stepped frames drive it, or calls startWithTarget, update and stop itself under
 * its own reference. By hand, the grid can be looked at between start and stop, so whatever must
 * outlast stop is copied out. One such action is stopped before the next starts on the same node.
 */
#include "test_actions_fixture.h"

#include "engine/actions_grid.h"
#include "engine/grid.h"

#include <algorithm>
#include <set>
#include <vector>

namespace eng {
namespace {

using testing::kFrame;

class Grids : public testing::LiveScene {
protected:
    void SetUp() override {
        // The base set-up goes first because node_ is inherited from it. The 100 x 80 size is what
        // later tests count on, such as a row leaving by exactly 100.
        LiveScene::SetUp();
        node_->setContentSize({100, 80});
    }
    // Off means that the four corners coincide, leaving a tile with no area. Where that point lies
    // does not matter.
    static bool isOff(const Quad3& q) { return q.bl == q.tr && q.bl == q.br && q.bl == q.tl; }
    static std::size_t offCount(const GridBase& g) {
        return static_cast<std::size_t>(std::count_if(g.tiles().begin(), g.tiles().end(),
                                                      [](const Quad3& q) { return isOff(q); }));
    }
};

TEST_F(Grids, GridCoversTheContentExactlyAndClampsItsSize) {
    auto* mesh = GridBase::create(GridBase::Kind::Mesh, {3, 7}, {100, 80});
    EXPECT_EQ(mesh->vertices().size(), 4u * 8u);
    // A step of 100 / 3 has no exact float form, yet the last line must be exactly 100, or a
    // sliver of content would be lost.
    EXPECT_EQ(mesh->originalVertex(3, 7), Vec3(100, 80, 0)) << "last line on the edge";
    // Both 0 and -3 are raised to 1, which leaves one tile over the whole 10 x 10 content.
    auto* tiles = GridBase::create(GridBase::Kind::Tiles, {0, -3}, {10, 10});
    EXPECT_EQ(tiles->gridSize(), (GridSize{1, 1}));
    EXPECT_EQ(tiles->tile(0, 0).tr, Vec3(10, 10, 0));
    // Nearer points spread away from the centre, farther ones toward it.
    EXPECT_GT(mesh->projected({100, 40, 50}).x, 100);
    EXPECT_LT(mesh->projected({100, 40, -50}).x, 100);
    // A plain perspective division breaks down for points level with the eye or behind it, so an
    // extreme depth must still give a finite result.
    EXPECT_TRUE(std::isfinite(mesh->projected({0, 0, 1e9f}).x));
}

TEST_F(Grids, LiquidBendsTheInsideWhileItRunsThenTheNodeIsPlainAgain) {
    // Largest move along x or y of a vertex from its original place; depth is left out.
    auto largestShift = [](const GridBase& grid) {
        float d = 0;
        for (std::size_t k = 0; k < grid.vertices().size(); ++k) {
            const Vec3 v = grid.vertices()[k], o = grid.originalVertices()[k];
            d = std::max({d, std::abs(v.x - o.x), std::abs(v.y - o.y)});
        }
        return d;
    };
    node_->runAction(Liquid::create(1.0f, {5, 5}, 2, 7));
    step(kFrame);
    ASSERT_NE(node_->grid(), nullptr);
    EXPECT_LT(largestShift(*node_->grid()), 1.0f) << "swells in rather than jumping in";
    // Takes off the frame already stepped, so the look at the grid falls 0.3 s after the start.
    run(0.3 - 1.0 / 60);
    const GridBase* g = node_->grid();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->kind(), GridBase::Kind::Mesh);
    float moved = 0;
    // Five cells have six lines, so the indices run from 0 to 5 inclusive.
    for (int j = 0; j <= 5; ++j)
        for (int i = 0; i <= 5; ++i) {
            const Vec3 v = g->vertex(i, j), o = g->originalVertex(i, j);
            const float d = std::max(std::abs(v.x - o.x), std::abs(v.y - o.y));
            if (i == 0 || j == 0 || i == 5 || j == 5)
                EXPECT_EQ(v, o) << "the border stays put";
            else
                EXPECT_LE(d, 7.0f);
            moved = std::max(moved, d);
        }
    // Without this, a grid that never moved would satisfy the border and range checks above.
    EXPECT_GT(moved, 1.0f);
    // Stops one frame short of the full second; the step further down finishes the action and
    // removes the grid.
    run(0.7 - 1.0 / 60);
    EXPECT_LT(largestShift(*node_->grid()), 1.0f) << "dies out before letting go";
    step(kFrame);
    EXPECT_EQ(node_->grid(), nullptr);
    EXPECT_EQ(running(node_), 0u);
}

TEST_F(Grids, TileEffectsEndWhereTheyShould) {
    // Progress driven by hand, to look at the last frame before the effect lets go.
    auto* off = TurnOffTiles::create(1, {4, 3}, 7);
    // The action never goes through runAction, so the test keeps it alive itself and gives the
    // reference back after stop.
    off->retain();
    off->startWithTarget(node_);
    off->update(0.5);
    // Half of the 4 x 3 = 12 tiles are off at 0.5, and all 12 at 1.0.
    EXPECT_EQ(offCount(*node_->grid()), 6u);
    off->update(1.0);
    EXPECT_EQ(offCount(*node_->grid()), 12u);
    off->stop();
    EXPECT_EQ(node_->grid(), nullptr);
    off->release();

    auto* split = SplitRows::create(1, 3);
    split->retain();
    split->startWithTarget(node_);
    split->update(1.0);
    const GridBase* g = node_->grid();
    // At full progress a row has moved by the whole width: row 0's left edge goes from 0 to 100,
    // row 1's right edge from 100 to 0.
    EXPECT_EQ(g->tile(0, 0).bl.x, 100) << "even rows leave to the right";
    EXPECT_EQ(g->tile(0, 1).br.x, 0) << "odd rows to the left";
    split->stop();
    split->release();

    auto* up = FadeOutUpTiles::create(1, {2, 4});
    up->retain();
    up->startWithTarget(node_);
    up->update(0.5);
    // Fetched again, since stop took away the grid that g pointed to.
    g = node_->grid();
    EXPECT_TRUE(isOff(g->tile(0, 0)) && isOff(g->tile(1, 0))) << "bottom row first";
    EXPECT_EQ(g->tile(0, 3), g->originalTile(0, 3)) << "top row still whole";
    up->stop();
    up->release();
}

// Shaky tiles move every corner anew each frame, shattered ones once; both within their range,
// and in depth only when asked.
TEST_F(Grids, TileJitterStaysInRangeAndLeavesDepthAloneUnlessAsked) {
    struct Case {
        const char* name;
        GridAction* action;
        bool depth;
        bool once;
    };
    const Case cases[] = {
        {"shaky", ShakyTiles3D::create(1, {3, 2}, 4, false), false, false},
        {"shaky in depth", ShakyTiles3D::create(1, {3, 2}, 4, true), true, false},
        {"shattered in depth", ShatteredTiles3D::create(1, {3, 2}, 4, true), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame runs inside the loop, so the actions of later cases have not been released by
        // the pool before their turn to be retained.
        c.action->retain();
        c.action->startWithTarget(node_);
        c.action->update(0.3);
        // A copy, because the second update changes the live tiles and the two states are compared
        // below.
        const std::vector<Quad3> first = node_->grid()->tiles();
        bool moved = false;
        bool deeper = false;
        for (std::size_t i = 0; i < first.size(); ++i) {
            const Quad3& was = node_->grid()->originalTiles()[i];
            for (const auto& [now, orig] :
                 {std::pair{first[i].bl, was.bl}, {first[i].tr, was.tr}}) {
                EXPECT_LE(std::abs(now.x - orig.x), 4.0f);
                EXPECT_LE(std::abs(now.y - orig.y), 4.0f);
                moved = moved || now.x != orig.x || now.y != orig.y;
                deeper = deeper || now.z != orig.z;
            }
        }
        EXPECT_TRUE(moved);
        // Equality works both ways: depth must change when asked for and stay untouched when not.
        EXPECT_EQ(deeper, c.depth);
        c.action->update(0.6);
        EXPECT_EQ(node_->grid()->tiles() == first, c.once);
        c.action->stop();
        c.action->release();
    }
}

TEST_F(Grids, ShuffleIsAPermutationFixedByItsSeed) {
    auto* a = ShuffleTiles::create(1, {5, 4}, 42);
    auto* b = ShuffleTiles::create(1, {5, 4}, 42);
    a->retain();
    b->retain();
    a->startWithTarget(node_);
    const std::vector<std::size_t> order = a->destinations();
    EXPECT_EQ(std::set<std::size_t>(order.begin(), order.end()).size(), 20u);
    a->update(1.0);
    // Two tiles landing on the same cell would share a lower-left corner and bring the set below
    // 20.
    std::set<std::pair<float, float>> corners;
    for (const Quad3& q : node_->grid()->tiles())
        corners.insert({q.bl.x, q.bl.y});
    EXPECT_EQ(corners.size(), 20u) << "every cell taken exactly once";
    a->stop();
    b->startWithTarget(node_);
    // Started later than a, b still gets the same order, so the order hangs on the seed and not on
    // what ran before.
    EXPECT_EQ(b->destinations(), order);
    b->stop();
    a->release();
    b->release();
}

TEST_F(Grids, RandomLooksReplayUnderTheSeedAndOthersLeaveTheGameStreamAlone) {
    auto shakenAfterReset = [&] {
        // Reseeded before the action is made, so both calls find the game's stream in the same
        // state.
        Director::instance().random().reseed(99);
        auto* shaky = Shaky3D::create(1, {3, 3}, 4, true);
        shaky->retain();
        shaky->startWithTarget(node_);
        shaky->update(0.5);
        std::vector<Vec3> v = node_->grid()->vertices();
        shaky->stop();
        shaky->release();
        return v;
    };
    EXPECT_EQ(shakenAfterReset(), shakenAfterReset());

    Random& game = Director::instance().random();
    game.reseed(5);
    // Taken from a separate generator with the same seed, which leaves the game's own stream at
    // its first number.
    const std::uint32_t expected = Random(5).next();
    node_->runAction(Waves3D::create(0.5f, {4, 4}, 2, 10));
    node_->runAction(ShuffleTiles::create(0.5f, {4, 4}, 1));
    // Runs past the end of both half-second effects. A single number drawn by either would make
    // the next one differ from the expected.
    run(1);
    EXPECT_EQ(game.next(), expected);
}

} // namespace
} // namespace eng
