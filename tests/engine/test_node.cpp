/*
 * Exercises the scene graph node: its lifetime under reference counts and the frame's release
 * pool, the order and lookup of children, the transform behind boxes and conversions, and what
 * entering or leaving a scene does to actions and timers. A node from create has no lasting owner
 * until a parent, a retain or a RefPtr holds it, and goes at the end of the frame otherwise. Tests
 * that run frames therefore secure the nodes they still need. Those about actions and timers first
 * make a scene run, since a node outside it does not advance.
 */
#include "engine_fixture.h"

#include "engine/actions_interval.h"
#include "engine/layer.h"
#include "engine/node.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"

using eng::Node;
using eng::Rect;
using eng::Vec2;

namespace {
class NodeTest : public EngineTest {};

// Compares with a small tolerance, since rotation and skew go through rounded trigonometry.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

// Keeps the default anchor, the lower-left corner, so the position set on it is where its unturned
// box begins.
Node* box(float w, float h) {
    Node* n = Node::create();
    n->setContentSize({w, h});
    return n;
}
} // namespace

TEST_F(NodeTest, PoolReleasesUnownedObjectsAtTheEndOfTheFrameAndParentsKeepChildren) {
    int deaths = 0;
    auto* loose = new Counted<Node>(&deaths);
    loose->autorelease();
    auto* kept = new Counted<Node>(&deaths);
    kept->autorelease();
    Node* parent = Node::create();
    // The parent is in the pool too; without this reference it would die with the frame and take
    // the child along.
    parent->retain();
    parent->addChild(kept);
    // One reference is the creator's, which the pool will drop at the end of the frame, and the
    // other is the parent's.
    EXPECT_EQ(kept->referenceCount(), 2u);

    frames(1);
    EXPECT_EQ(deaths, 1) << "the loose node dies with the frame, the child lives on";
    EXPECT_EQ(kept->referenceCount(), 1u);

    // Destroys the child, so kept must not be used after this line.
    parent->removeChild(kept);
    EXPECT_EQ(deaths, 2) << "removal drops the parent's (last) reference";
    parent->release();
}

TEST_F(NodeTest, RefPtrKeepsAnObjectAcrossFrames) {
    int deaths = 0;
    auto* n = new Counted<Node>(&deaths);
    n->autorelease();
    {
        eng::RefPtr<Node> keep(n);
        // The copy is the second reference counted below.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
        eng::RefPtr<Node> copy = keep;
        frames(2);
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(n->referenceCount(), 2u);
    }
    // Leaving the block drops both references, and the node dies at once without waiting for a
    // frame.
    EXPECT_EQ(deaths, 1);
}

TEST_F(NodeTest, ChildrenDrawInZOrderThenInsertionOrderAndReorderMovesOnTop) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    parent->addChild(d, -1);
    // d has z -1 and b has z 0; a and c share z 1, so the order of arrival puts a first.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, a, c}));

    parent->reorderChild(a, 1); // same z, but now the latest arrival
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, c, a}));
    parent->reorderChild(d, 5);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, c, a, d}));
    // Reordering does not renumber: a keeps a lower serial than b although it is now drawn after
    // it.
    EXPECT_LT(a->serial(), b->serial());
    EXPECT_LT(c->serial(), d->serial());
}

TEST_F(NodeTest, AddChildRefusesSecondParentsSelfAndAncestors) {
    Node* p = Node::create();
    Node* q = Node::create();
    Node* c = Node::create();
    p->addChild(c);
    q->addChild(c);
    // p already holds c, so accepting it as c's child would close a loop that a walk down the tree
    // never leaves.
    c->addChild(p);
    p->addChild(p);
    p->addChild(nullptr);
    // None of the refused calls leaves a trace: c keeps its first parent, and p counts one child.
    EXPECT_EQ(c->getParent(), p);
    EXPECT_EQ(q->getChildrenCount(), 0u);
    EXPECT_EQ(c->getChildrenCount(), 0u);
    EXPECT_EQ(p->getChildrenCount(), 1u);
}

TEST_F(NodeTest, LookupByTagAndName) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    leaf->setName("Eyeball");
    root->addChild(mid, 0, 7);
    mid->addChild(leaf);
    EXPECT_EQ(root->getChildByTag(7), mid);
    EXPECT_EQ(root->getChildByTag(8), nullptr);
    // The plain lookup sees direct children, and leaf sits one level deeper; passing true searches
    // the whole subtree.
    EXPECT_EQ(root->getChildByName("Eyeball"), nullptr);
    EXPECT_EQ(root->getChildByName("Eyeball", true), leaf);
}

TEST_F(NodeTest, BoundingBoxAppliesAnchorScaleRotationAndSkew) {
    // Positive angles turn clockwise with y pointing up. About its corner at (200, 300), the 100 x
    // 50 box turned by 90 degrees covers x 200 to 250 and y 200 to 300. At 45 degrees both sides
    // become (100 + 50) x 0.7071 = 106.066, and the centre anchor puts the left edge at 200 -
    // 53.033 = 146.967. A skew of 45 shifts the top edge by the height, 50, which widens the box
    // to 150.
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rotation, skewX;
        Rect expected;
    };
    // A 100 x 50 node at (200, 300).
    const Case cases[] = {
        {"lower-left anchor", {0, 0}, 1, 1, 0, 0, {200, 300, 100, 50}},
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, 0, {150, 275, 100, 50}},
        {"scaled about the centre", {0.5f, 0.5f}, 2, 3, 0, 0, {100, 225, 200, 150}},
        {"negative scale (mirror)", {0.5f, 0.5f}, -1, 1, 0, 0, {150, 275, 100, 50}},
        {"quarter turn about the centre", {0.5f, 0.5f}, 1, 1, 90, 0, {175, 250, 50, 100}},
        {"quarter turn about the corner", {0, 0}, 1, 1, 90, 0, {200, 200, 50, 100}},
        {"45 degrees", {0.5f, 0.5f}, 1, 1, 45, 0, {146.967f, 246.967f, 106.066f, 106.066f}},
        {"skew x 45", {0, 0}, 1, 1, 0, 45, {200, 300, 150, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = box(100, 50);
        n->setPosition({200, 300});
        n->setAnchorPoint(c.anchor);
        n->setScaleX(c.sx);
        n->setScaleY(c.sy);
        n->setRotation(c.rotation);
        n->setSkewX(c.skewX);
        expectRect(n->boundingBox(), c.expected.origin.x, c.expected.origin.y,
                   c.expected.size.width, c.expected.size.height);
    }
}

TEST_F(NodeTest, TransformCacheFollowsEveryChange) {
    Node* n = box(10, 10);
    expectRect(n->boundingBox(), 0, 0, 10, 10);
    // A box was read just before, so a transform is already cached; this change, like the ones
    // below, must make it stale.
    n->setPosition({5, 5});
    expectRect(n->boundingBox(), 5, 5, 10, 10);
    n->setContentSize({20, 10});
    expectRect(n->boundingBox(), 5, 5, 20, 10);
    // Scales about the anchor at the corner, so 20 x 10 shrinks to 10 x 5 while the origin stays
    // at (5, 5).
    n->setScale(0.5f);
    expectRect(n->boundingBox(), 5, 5, 10, 5);
}

TEST_F(NodeTest, WorldAndNodeSpaceConversionsAreInverse) {
    Node* outer = box(100, 100);
    outer->setPosition({300, 400});
    outer->setAnchorPoint({0.5f, 0.5f});
    outer->setRotation(90);
    outer->setScale(2);
    Node* inner = box(10, 10);
    inner->setPosition({10, 20});
    outer->addChild(inner);

    // inner's origin: (10, 20) in outer, i.e. (-40, -30) from outer's centre, scaled by 2 and
    // turned a quarter clockwise: (-60, 80) from (300, 400).
    const Vec2 w = inner->convertToWorldSpace({0, 0});
    EXPECT_NEAR(w.x, 240, 1e-3);
    EXPECT_NEAR(w.y, 480, 1e-3);
    // Going back undoes the transforms of inner and outer alike, so it must return to the starting
    // point.
    const Vec2 back = inner->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
    // The position is where the anchor lies, here the centre of a 100 x 100 box, hence (50, 50)
    // measured from the corner.
    const Vec2 p = outer->convertToNodeSpace({300, 400});
    EXPECT_NEAR(p.x, 50, 1e-3);
    EXPECT_NEAR(p.y, 50, 1e-3);
    // Measured from the anchor instead of the corner, the same point is the origin.
    const Vec2 ar = outer->convertToNodeSpaceAR({300, 400});
    EXPECT_NEAR(ar.x, 0, 1e-3);
    EXPECT_NEAR(ar.y, 0, 1e-3);
}

TEST_F(NodeTest, LayerPositionIsItsCornerButItScalesAndTurnsAboutItsCentre) {
    eng::Layer* layer = eng::Layer::create();
    EXPECT_EQ(layer->getContentSize(), (eng::Size{768, 1024}));
    expectRect(layer->boundingBox(), 0, 0, 768, 1024);
    layer->setPosition({10, 20});
    expectRect(layer->boundingBox(), 10, 20, 768, 1024);
    layer->setPosition({0, 0});
    layer->setScale(0.5f);
    // Half of 768 x 1024 is 384 x 512; about the centre (384, 512) it begins at 384 - 192 = 192
    // and 512 - 256 = 256.
    expectRect(layer->boundingBox(), 192, 256, 384, 512);
    layer->setScale(1);
    layer->setRotation(90);
    // The quarter turn swaps the sides, so the box begins at 384 - 512 = -128 and 512 - 384 = 128.
    expectRect(layer->boundingBox(), -128, 128, 1024, 768);
}

TEST_F(NodeTest, LeavingTheScenePausesActionsAndCleanupCancelsThem) {
    eng::Scene* scene = eng::Scene::create();
    director().runWithScene(scene);
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(eng::MoveBy::create(1, {60, 0}));
    EXPECT_TRUE(n->isRunning());
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    frames(10);
    const float x = n->getPositionX();
    EXPECT_GT(x, 0);

    // The scene holds the last reference by now, so removal would destroy the node without this
    // one.
    eng::RefPtr<Node> hold(n);
    n->removeFromParent(false); // leaves without cleanup: paused, not cancelled
    EXPECT_FALSE(n->isRunning());
    frames(10);
    EXPECT_EQ(n->getPositionX(), x);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);

    scene->addChild(n); // back on stage: carries on
    frames(10);
    EXPECT_GT(n->getPositionX(), x);

    n->removeFromParent(true);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(NodeTest, ActionsOnANodeOutsideTheSceneWaitUntilItEnters) {
    eng::Scene* scene = eng::Scene::create();
    director().runWithScene(scene);
    Node* n = Node::create();
    // Five frames pass before the node has a parent, and the pool would release it at the end of
    // the first. The matching release comes once the scene holds it.
    n->retain();
    n->runAction(eng::MoveBy::create(1, {60, 0}));
    frames(5);
    // Exactly 0: the action's clock does not start outside the scene, so no time is made up on
    // entering.
    EXPECT_EQ(n->getPositionX(), 0);
    scene->addChild(n);
    n->release();
    frames(5);
    EXPECT_GT(n->getPositionX(), 0);
}

TEST_F(NodeTest, CleanupReachesGrandchildrenAndDestructionCancelsTimers) {
    struct Ticker : Node {
        int ticks = 0;
        void tick(float) { ++ticks; }
    };
    eng::Scene* scene = eng::Scene::create();
    director().runWithScene(scene);
    Node* parent = Node::create();
    auto* child = new Ticker();
    child->autorelease();
    parent->addChild(child);
    scene->addChild(parent);
    // Scheduled without an interval, the timer fires once a frame, hence three ticks after three
    // frames.
    child->schedule(eng::bind(child, &Ticker::tick));
    child->runAction(eng::MoveBy::create(1, {10, 0}));
    frames(3);
    EXPECT_EQ(child->ticks, 3);

    // Removing the parent drops the scene's hold on it, and the child would go with it before it
    // could be asked about its timers.
    eng::RefPtr<Ticker> keep(child);
    parent->removeFromParent(true);
    EXPECT_EQ(director().scheduler().timerCount(child), 0u);
    EXPECT_EQ(child->numberOfRunningActions(), 0u);

    // A node that dies while its timer is pending must take the timer with it.
    auto* doomed = new Ticker();
    doomed->autorelease();
    scene->addChild(doomed);
    // Not yet due when the node dies, so the timer is still pending at that moment.
    doomed->schedule(eng::bind(doomed, &Ticker::tick), 0.5f);
    doomed->removeFromParent(false); // no cleanup: only its destruction cancels the timer
    frames(60);                      // would call into freed memory if the timer survived
    SUCCEED();
}
