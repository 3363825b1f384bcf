// Transition scenes: the stage between two scenes.
//
// A TransitionScene holds the incoming scene and, once it starts, the outgoing one. Both are live
// while it runs: the incoming scene enters when the transition starts, the outgoing one exits
// (and is released) when it ends, and only then does the incoming scene become the running
// scene. Its look is the renderer's business: it reads kind(), progress() (0..1 over the
// duration), the two scenes and the per-kind parameters below.
//
//     auto* t = eng::TransitionScene::create(eng::TransitionKind::CrossFade, 0.5f, next);
//     eng::Director::instance().replaceScene(t);
//
// Lifetime rule: the transition retains both scenes; the director retains the transition while
// it runs. Neither touches nor the back key reach any scene during a transition.
#pragma once

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/scene.h"

#include <cstdint>
#include <vector>

namespace eng {

/// The 34 kinds; the values are a contract (scenes store them as plain numbers).
enum class TransitionKind : int {
    CrossFade = 0,
    Fade,
    FadeBottomLeft,
    FadeDown,
    FadeTopRight,
    FadeUp,
    FlipAngular,
    FlipX,
    FlipY,
    JumpZoom,
    MoveInBottom,
    MoveInLeft,
    MoveInRight,
    MoveInTop,
    PageTurn,
    Progress,
    ProgressHorizontal,
    ProgressInOut,
    ProgressOutIn,
    ProgressRadialCCW,
    ProgressRadialCW,
    ProgressVertical,
    RotoZoom,
    ShrinkGrow,
    SlideInBottom,
    SlideInLeft,
    SlideInRight,
    SlideInTop,
    SplitCols,
    SplitRows,
    TurnOffTiles,
    ZoomFlipAngular,
    ZoomFlipX,
    ZoomFlipY,
};

/// Number of kinds; valid values are 0 .. kTransitionKindCount - 1.
inline constexpr int kTransitionKindCount = 34;

/// Name of a kind ("CrossFade"), or "" for a value outside 0..33.
const char* transitionKindName(int kind);

class TransitionScene : public Scene {
public:
    /// A transition of `kind` over `incoming` lasting `duration` seconds; null when the kind is
    /// outside 0..33 or `incoming` is null. A negative duration counts as 0. Autoreleased.
    static TransitionScene* create(int kind, float duration, Scene* incoming);
    static TransitionScene* create(TransitionKind kind, float duration, Scene* incoming) {
        return create(static_cast<int>(kind), duration, incoming);
    }
    TransitionScene(TransitionKind kind, float duration, Scene* incoming);
    ~TransitionScene() override;
    const char* className() const override { return "TransitionScene"; }
    bool isTransition() const override { return true; }

    TransitionKind kind() const { return kind_; }
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    /// elapsed / duration, clamped to 0..1 (1 for a zero duration).
    float progress() const;
    Scene* inScene() const { return in_.get(); }
    /// The scene being replaced; null until the transition starts.
    Scene* outScene() const { return out_.get(); }
    bool isFinished() const { return finished_; }

    // --- per-kind parameters for the renderer ---------------------------------------------
    /// The solid colour Fade passes through (black).
    Color3B fadeColor() const { return fadeColor_; }
    /// Tile grid of the tile kinds (fades, turn-off, splits), as columns x rows.
    int gridColumns() const { return gridColumns_; }
    int gridRows() const { return gridRows_; }
    /// TurnOffTiles: the order in which tiles switch off (a permutation of columns*rows),
    /// fixed at creation from a private generator so it leaves the game's random stream alone.
    const std::vector<int>& tileOrder() const { return tileOrder_; }
    /// PageTurn: always forward.
    bool pageTurnBackwards() const { return false; }
    /// The incoming scene is drawn above the outgoing one (move-in kinds and most others);
    /// false for the kinds that uncover the incoming scene from under the outgoing one.
    bool inSceneOnTop() const;

    // --- driven by the director -----------------------------------------------------------
    /// Starts: remembers the outgoing scene (may be null) and enters the incoming one.
    void start(Scene* outgoing);
    /// Advances by dt; returns true once the duration has passed.
    bool advance(float dt);
    /// Ends: the outgoing scene exits and is cleaned up (unless `keepOutgoing`, for a push).
    /// The incoming one gets onEnterTransitionDidFinish.
    void finish(bool keepOutgoing);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

private:
    TransitionKind kind_;
    float duration_;
    float elapsed_ = 0;
    bool started_ = false;
    bool finished_ = false;
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    Color3B fadeColor_ = Color3B::black();
    int gridColumns_ = 1;
    int gridRows_ = 1;
    std::vector<int> tileOrder_;
};

} // namespace eng
