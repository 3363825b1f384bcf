/*
 * Carries the hand-over from one scene to the next and keeps the timing and tile data that drawing
 * reads. create() checks its arguments, start() brings in the incoming scene, advance() adds up
 * time until it returns true, and finish() retires the outgoing scene. Repeated start() and
 * finish() calls do nothing. Until finished_ is set, onExit() and cleanup() also act on both
 * scenes; afterwards they touch the transition node alone.
 */
#include "engine/transition.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/observer.h"
#include "engine/random.h"

#include <algorithm>
#include <array>

namespace eng {

namespace {
// Indexed by the enum's value, so the order must match TransitionKind; a missing entry would still
// compile and leave a null pointer at the end.
constexpr std::array<const char*, kTransitionKindCount> kNames = {
    "CrossFade",
    "Fade",
    "FadeBottomLeft",
    "FadeDown",
    "FadeTopRight",
    "FadeUp",
    "FlipAngular",
    "FlipX",
    "FlipY",
    "JumpZoom",
    "MoveInBottom",
    "MoveInLeft",
    "MoveInRight",
    "MoveInTop",
    "PageTurn",
    "Progress",
    "ProgressHorizontal",
    "ProgressInOut",
    "ProgressOutIn",
    "ProgressRadialCCW",
    "ProgressRadialCW",
    "ProgressVertical",
    "RotoZoom",
    "ShrinkGrow",
    "SlideInBottom",
    "SlideInLeft",
    "SlideInRight",
    "SlideInTop",
    "SplitCols",
    "SplitRows",
    "TurnOffTiles",
    "ZoomFlipAngular",
    "ZoomFlipX",
    "ZoomFlipY",
};

// Tiles of 64 x 64 design units over the 768 x 1024 portrait screen.
constexpr int kTileColumns = 12;
constexpr int kTileRows = 16;
// Seed of the tile order: a private constant, so a transition never moves the game's stream.
constexpr std::uint64_t kTileOrderSeed = 0x7ea2c0ffee;
// A float sum of n steps of 1/60 may fall a hair short of n/60.
constexpr float kTimeTolerance = 1e-4f;
} // namespace

const char* transitionKindName(int kind) {
    if (kind < 0 || kind >= kTransitionKindCount)
        return "";
    return kNames[std::size_t(kind)];
}

TransitionScene* TransitionScene::create(int kind, float duration, Scene* incoming) {
    if (kind < 0 || kind >= kTransitionKindCount) {
        log("TransitionScene: kind %d is outside 0..%d; no transition", kind,
            kTransitionKindCount - 1);
        return nullptr;
    }
    if (incoming == nullptr || incoming->isTransition()) {
        log("TransitionScene: %s incoming scene refused", incoming ? "a transition as" : "a null");
        return nullptr;
    }
    auto* t = new TransitionScene(static_cast<TransitionKind>(kind), duration, incoming);
    t->autorelease();
    return t;
}

TransitionScene::TransitionScene(TransitionKind kind, float duration, Scene* incoming)
    : kind_(kind), duration_(duration > 0 ? duration : 0), in_(incoming) {
    switch (kind) {
    case TransitionKind::FadeBottomLeft:
    case TransitionKind::FadeDown:
    case TransitionKind::FadeTopRight:
    case TransitionKind::FadeUp:
        gridColumns_ = kTileColumns;
        gridRows_ = kTileRows;
        break;
    case TransitionKind::TurnOffTiles: {
        gridColumns_ = kTileColumns;
        gridRows_ = kTileRows;
        tileOrder_.resize(std::size_t(gridColumns_) * std::size_t(gridRows_));
        for (std::size_t i = 0; i < tileOrder_.size(); ++i)
            tileOrder_[i] = int(i);
        Random shuffle(kTileOrderSeed);
        // Fisher-Yates shuffle: for 12 x 16 tiles i runs from 192 down to 2, and slot i - 1 swaps
        // with itself or a lower one, so each tile number stays in the list exactly once.
        for (std::size_t i = tileOrder_.size(); i > 1; --i)
            std::swap(tileOrder_[i - 1], tileOrder_[shuffle.below(std::uint32_t(i))]);
        break;
    }
    case TransitionKind::SplitCols:
        gridColumns_ = 3;
        break;
    case TransitionKind::SplitRows:
        gridRows_ = 3;
        break;
    default:
        break;
    }
}

TransitionScene::~TransitionScene() = default;

float TransitionScene::progress() const {
    if (duration_ <= 0)
        return 1;
    return std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
}

bool TransitionScene::inSceneOnTop() const {
    switch (kind_) {
    case TransitionKind::FadeBottomLeft:
    case TransitionKind::FadeDown:
    case TransitionKind::FadeTopRight:
    case TransitionKind::FadeUp:
    case TransitionKind::PageTurn:
    case TransitionKind::SplitCols:
    case TransitionKind::SplitRows:
    case TransitionKind::TurnOffTiles:
        return false; // the outgoing scene breaks up and uncovers the incoming one
    default:
        return true;
    }
}

void TransitionScene::start(Scene* outgoing) {
    if (started_)
        return;
    started_ = true;
    out_.reset(outgoing);
    // The outgoing scene hears of its departure before the incoming one enters, and observers are
    // told only after that entry.
    if (out_)
        out_->onExitTransitionDidStart();
    in_->onEnter();
    Director::instance().notify([this](EngineObserver& o) { o.sceneEntered(*in_); });
}

bool TransitionScene::advance(float dt) {
    if (finished_)
        return true;
    elapsed_ += dt > 0 ? dt : 0;
    // Only reports the end; finished_ stays false until finish() is called. With duration 0.5,
    // thirty steps of 1/60 may sum to 0.49999, which the tolerance accepts.
    return elapsed_ + kTimeTolerance >= duration_;
}

void TransitionScene::finish(bool keepOutgoing) {
    if (finished_)
        return;
    finished_ = true;
    // The tolerance can end the run slightly early; raising elapsed_ makes progress() read exactly
    // 1.
    elapsed_ = std::max(elapsed_, duration_);
    if (out_) {
        // The local reference keeps the scene alive through its last calls and lets go at the end
        // of this block, before the incoming scene gets its callback.
        RefPtr<Scene> out = std::move(out_);
        if (out->isRunning())
            out->onExit();
        // A scene kept for a push has exited but may come back, so it skips cleanup.
        if (!keepOutgoing)
            out->cleanup();
    }
    in_->onEnterTransitionDidFinish();
}

void TransitionScene::onEnter() {
    Node::onEnter();
}

void TransitionScene::onExit() {
    // Normally the transition has finished and handed the stage on; an unfinished one (a
    // teardown mid-way) takes both of its scenes off the stage.
    if (!finished_) {
        if (out_ && out_->isRunning())
            out_->onExit();
        if (in_ && in_->isRunning())
            in_->onExit();
    }
    Node::onExit();
}

void TransitionScene::cleanup() {
    // After finish() the incoming scene is live in its own right, and cleaning it up along with
    // the transition would strip the running scene.
    if (!finished_) {
        if (out_)
            out_->cleanup();
        if (in_)
            in_->cleanup();
    }
    Node::cleanup();
}

} // namespace eng
