#include "engine/director.h"

#include "engine/action_manager.h"
#include "engine/invariants.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/observer.h"
#include "engine/particle_system.h"
#include "engine/scheduler.h"
#include "engine/transition.h"

#include <algorithm>

namespace eng {

namespace {
// Kept outside the Director so that it can still be read after the singleton is destroyed.
bool directorAlive = false;
} // namespace

Director& Director::instance() {
    static Director director;
    return director;
}

bool Director::alive() {
    return directorAlive;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actions_(std::make_unique<ActionManager>()),
      particleDefinitions_(std::make_unique<ParticleDefinitions>()) {
    // Touch the pool first, so that it is destroyed after us and our teardown can drain it.
    (void)AutoreleasePool::pending();
    directorAlive = true;
}

Director::~Director() {
    // Runs while every member still exists, so scenes can use the scheduler and action manager as
    // they exit.
    tearDown();
    // From here on, nodes dying with the members below must not call back into us.
    directorAlive = false;
}

// --- scenes --------------------------------------------------------------------------------

TransitionScene* Director::runningTransition() const {
    // The cast relies on isTransition() being true only for TransitionScene objects.
    Scene* s = running_.get();
    return s && s->isTransition() ? static_cast<TransitionScene*>(s) : nullptr;
}

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director::runWithScene: null scene ignored");
        return;
    }
    // Only the very first scene starts at once; with one running or waiting this becomes a
    // replacement, carried out by step().
    if (running_ || next_) {
        replaceScene(scene);
        return;
    }
    next_.reset(scene);
    nextIsPush_ = false;
    applyPendingScene();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director::replaceScene: null scene ignored");
        return;
    }
    const TransitionScene* t =
        scene->isTransition() ? static_cast<TransitionScene*>(scene) : nullptr;
    const int kind = t ? static_cast<int>(t->kind()) : -1;
    const float duration = t ? t->duration() : 0.0f;
    notify([&](EngineObserver& o) { o.sceneReplaced(kind, duration); });
    // The last request before the change is carried out wins; earlier ones are dropped unseen.
    dropPending(scene);
    next_.reset(scene);
    nextIsPush_ = false;
    pendingPop_ = pendingPopToRoot_ = false;
}

void Director::pushScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director::pushScene: null scene ignored");
        return;
    }
    dropPending(scene);
    next_.reset(scene);
    nextIsPush_ = true;
    pendingPop_ = pendingPopToRoot_ = false;
}

void Director::popScene() {
    dropPending(nullptr);
    pendingPop_ = true;
    pendingPopToRoot_ = false;
}

void Director::popToRootScene() {
    dropPending(nullptr);
    pendingPop_ = false;
    pendingPopToRoot_ = true;
}

bool Director::onStage(const Scene* scene) const {
    if (scene == running_.get())
        return true;
    for (const RefPtr<Scene>& s : stack_)
        if (s.get() == scene)
            return true;
    const TransitionScene* t = runningTransition();
    return t != nullptr && (t->inScene() == scene || t->outScene() == scene);
}

void Director::dropPending(const Scene* replacement) {
    RefPtr<Scene> dropped = std::move(next_);
    if (!dropped || dropped.get() == replacement || onStage(dropped.get()))
        return;
    if (dropped->isTransition()) {
        const Scene* in = static_cast<TransitionScene*>(dropped.get())->inScene();
        if (in == replacement || onStage(in))
            return;
    }
    // A scene that never ran has no exit to end its actions and timers, and they hold its nodes
    // alive outside every scene.
    dropped->cleanup();
}

// Keeps running_ and the top of the stack equal. It overwrites the top entry, so a push must add
// its own entry first, and a caller that still needs the old scene must hold a reference.
void Director::setRunning(Scene* scene) {
    if (stack_.empty())
        stack_.emplace_back(scene);
    else
        stack_.back().reset(scene);
    running_.reset(scene);
}

void Director::enterScene(Scene* scene) {
    scene->onEnter();
    notify([scene](EngineObserver& o) { o.sceneEntered(*scene); });
    scene->onEnterTransitionDidFinish();
}

// Entries are marked stale rather than erased, so that later moves and ends are still recognised
// and quietly absorbed.
void Director::forgetTouches() {
    // Touches down across a scene change belong to the scene that saw them begin; the new scene
    // never gets their moves or ends.
    dispatcher_.forgetClaims();
    for (auto& entry : touches_)
        entry.second.stale = true;
}

void Director::applyPendingScene() {
    if (isInTransition())
        return; // carried out when the transition ends

    if (pendingPop_ || pendingPopToRoot_) {
        const bool toRoot = pendingPopToRoot_;
        // Cleared before any scene callback runs, so a request made from onExit() or onEnter()
        // survives for a later frame.
        pendingPop_ = pendingPopToRoot_ = false;
        if (stack_.size() <= 1) {
            if (!toRoot)
                end(); // popping the last scene ends the game
            return;
        }
        forgetTouches();
        // With four scenes, a pop keeps three and a pop to root keeps one.
        const std::size_t keep = toRoot ? 1 : stack_.size() - 1;
        while (stack_.size() > keep) {
            // The local reference keeps the scene alive through its own callbacks after it has
            // left the stack.
            RefPtr<Scene> top = std::move(stack_.back());
            stack_.pop_back();
            // Covered scenes already exited when another was pushed over them, so they only need
            // cleanup().
            if (top->isRunning()) {
                top->onExitTransitionDidStart();
                top->onExit();
            }
            top->cleanup();
        }
        running_ = stack_.back();
        enterScene(running_.get());
        return;
    }

    if (!next_)
        return;
    // Moved out first, so that a request made by the callbacks below lands in an empty next_.
    RefPtr<Scene> incoming = std::move(next_);
    const bool push = nextIsPush_;
    nextIsPush_ = false;
    RefPtr<Scene> outgoing = running_;
    // For a transition, the scene that counts is the one it brings in, not the transition itself.
    Scene* arriving = incoming->isTransition()
                          ? static_cast<TransitionScene*>(incoming.get())->inScene()
                          : incoming.get();
    if (outgoing && arriving == outgoing.get()) {
        // Replacing a scene by itself would clean up the scene that stays on stage.
        log("Director: the running scene cannot replace itself; ignored");
        return;
    }
    forgetTouches();

    if (incoming->isTransition()) {
        auto* t = static_cast<TransitionScene*>(incoming.get());
        // A push adds an entry that the transition holds for now: [A] becomes [A, T], and [A, B]
        // when it finishes. A replacement reuses the entry: [A], [T], [B].
        if (push)
            stack_.push_back(incoming);
        transitionIsPush_ = push;
        setRunning(incoming.get());
        t->onEnter();
        // The outgoing scene stays live until the transition ends; the transition holds it.
        t->start(outgoing.get());
        return;
    }

    if (outgoing) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        // A scene being covered skips cleanup(), because it will be entered again when the one
        // above is popped.
        if (!push)
            outgoing->cleanup();
    }
    if (push)
        stack_.push_back(incoming);
    setRunning(incoming.get());
    enterScene(incoming.get());
    // `outgoing` goes out of scope here: a replaced scene is released now, at the start of the
    // frame after the request.
}

void Director::finishTransition() {
    TransitionScene* t = runningTransition();
    if (t == nullptr)
        return;
    // setRunning() drops the stack's and running_'s references to the transition, which must still
    // live for onExit() and cleanup().
    RefPtr<TransitionScene> keep(t);
    RefPtr<Scene> in(t->inScene());
    t->finish(transitionIsPush_);
    transitionIsPush_ = false;
    setRunning(in.get());
    t->onExit();
    t->cleanup();
}

// --- frame loop ----------------------------------------------------------------------------

void Director::step(float dt) {
    if (!animating_ || ended_)
        return;
    if (!(dt >= 0)) // negative or NaN: a broken clock must not run time backwards
        dt = 0;
    // Comes before the updates, so a new scene already gets this frame's time. It also runs while
    // paused: a pause stops timers, actions and transitions, but not scene changes.
    applyPendingScene();
    if (!paused_) {
        scheduler_->update(dt);
        actions_->update(dt);
        if (TransitionScene* t = runningTransition())
            if (t->advance(dt))
                finishTransition();
    }
    // Drained after the updates, so objects autoreleased during them last until this point.
    AutoreleasePool::drain();
    // Last, and not in a frame that made a new plan: that frame built a scene, which is work
    // enough for one frame.
    if (prefetchBudget_ > 0 && textures_.planSerial() == planSeen_)
        textures_.prepareAhead(prefetchBudget_);
    // If the serial moves from 4 to 5 in this frame, preparation is skipped and 5 is remembered;
    // the next frame finds them equal and may prepare.
    planSeen_ = textures_.planSerial();
    ++frames_;
    totalTime_ += dt;
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::end() {
    ended_ = true;
}

void Director::setAnimationInterval(double seconds) {
    // Zero, negative and NaN values leave the old interval in force.
    if (seconds > 0)
        interval_ = seconds;
}

// --- view ----------------------------------------------------------------------------------

void Director::setFrameSize(float width, float height) {
    // Both sizes must stay above zero because the coordinate conversions divide by them; the same
    // holds for the design size.
    if (width > 0 && height > 0)
        frame_ = {width, height};
    else
        log("Director::setFrameSize: %gx%g ignored", double(width), double(height));
}

void Director::setDesignResolution(float width, float height, ResolutionPolicy policy) {
    (void)policy; // stretch to fill is the only policy the game needs
    if (width > 0 && height > 0)
        design_ = {width, height};
    else
        log("Director::setDesignResolution: %gx%g ignored", double(width), double(height));
}

Vec2 Director::viewScale() const {
    // Each axis has its own factor, so the picture stretches when the proportions differ.
    return {frame_.width / design_.width, frame_.height / design_.height};
}

Vec2 Director::convertToGL(Vec2 viewPoint) const {
    const Vec2 s = viewScale();
    // View y grows downwards and world y upwards. With a 384x512 frame and a 768x1024 design the
    // scale is 0.5, so view (100, 100) becomes (200, 824); convertToUI() reverses it.
    return {viewPoint.x / s.x, design_.height - viewPoint.y / s.y};
}

Vec2 Director::convertToUI(Vec2 worldPoint) const {
    const Vec2 s = viewScale();
    return {worldPoint.x * s.x, (design_.height - worldPoint.y) * s.y};
}

// --- input ---------------------------------------------------------------------------------

void Director::handleTouches(TouchPhase phase, const std::vector<RawTouch>& raws) {
    if (ended_)
        return;
    const bool blocked = isInTransition() || !running_;
    std::vector<Touch*> batch;
    std::vector<int> finished;
    for (const RawTouch& raw : raws) {
        // NaN is the one value that is not equal to itself.
        if (!(raw.view.x == raw.view.x) || !(raw.view.y == raw.view.y)) {
            log("touch %d: position is not a number; ignored", raw.id);
            continue;
        }
        const Vec2 world = convertToGL(raw.view);
        auto it = touches_.find(raw.id);
        if (phase == TouchPhase::Began) {
            if (it != touches_.end()) {
                log("touch %d: began while already down; ignored", raw.id);
                continue;
            }
            auto& entry = touches_[raw.id];
            entry.touch = std::make_unique<Touch>(raw.id, raw.view, world);
            // A touch that begins while input is blocked is still recorded, but as stale, so its
            // moves and end are recognised without being delivered.
            entry.stale = blocked;
            if (!entry.stale)
                batch.push_back(entry.touch.get());
            continue;
        }
        if (it == touches_.end()) {
            log("touch %d: %s without a began; ignored", raw.id,
                phase == TouchPhase::Moved ? "moved" : "ended");
            continue;
        }
        if (std::find(finished.begin(), finished.end(), raw.id) != finished.end())
            continue; // the same id twice in one ended batch
        it->second.touch->moveTo(raw.view, world);
        // Erasure waits until after dispatch, since the batch holds plain pointers to these Touch
        // objects.
        if (phase != TouchPhase::Moved)
            finished.push_back(raw.id);
        if (!it->second.stale && !blocked)
            batch.push_back(it->second.touch.get());
    }
    if (!batch.empty()) {
        invariant_hooks::touchesDispatched();
        dispatcher_.dispatch(phase, batch);
    }
    for (int id : finished)
        touches_.erase(id);
}

void Director::handleBackKey() {
    if (ended_ || isInTransition())
        return;
    // Iterates over a copy because handlers may add or remove layers; one added now waits for the
    // next key press.
    const std::vector<Layer*> layers = backKeyLayers_;
    for (Layer* layer : layers) {
        if (std::find(backKeyLayers_.begin(), backKeyLayers_.end(), layer) == backKeyLayers_.end())
            continue; // removed by an earlier handler
        // Holds the layer so that its handler can remove it from the scene without destroying it
        // mid-call.
        RefPtr<Layer> keep(layer);
        layer->onBackKey();
    }
}

// The list holds plain pointers and no references, so a layer must be removed before it dies.
// Handlers are called in the order of adding.
void Director::addBackKeyLayer(Layer* layer) {
    if (layer &&
        std::find(backKeyLayers_.begin(), backKeyLayers_.end(), layer) == backKeyLayers_.end())
        backKeyLayers_.push_back(layer);
}

void Director::removeBackKeyLayer(Layer* layer) {
    std::erase(backKeyLayers_, layer);
}

// --- observers -----------------------------------------------------------------------------

void Director::addObserver(EngineObserver* observer) {
    // Refusing duplicates makes each event reach an observer once.
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void Director::removeObserver(EngineObserver* observer) {
    std::erase(observers_, observer);
}

// --- teardown ------------------------------------------------------------------------------

void Director::tearDown() {
    touches_.clear();
    dispatcher_.clear();
    dropPending(nullptr);
    pendingPop_ = pendingPopToRoot_ = nextIsPush_ = transitionIsPush_ = false;
    if (running_) {
        RefPtr<Scene> s = std::move(running_);
        if (s->isRunning()) {
            s->onExitTransitionDidStart();
            s->onExit();
        }
        s->cleanup();
    }
    for (auto& s : stack_)
        if (s)
            s->cleanup();
    stack_.clear();
    backKeyLayers_.clear();
    AutoreleasePool::drain();
}

void Director::reset() {
    tearDown();
    // Fresh timer and action tables; whatever the old ones still held dies with them, calling
    // (harmlessly) into the new, empty ones.
    {
        auto oldActions = std::move(actions_);
        auto oldScheduler = std::move(scheduler_);
        scheduler_ = std::make_unique<Scheduler>();
        actions_ = std::make_unique<ActionManager>();
        oldActions.reset();
        oldScheduler.reset();
    }
    AutoreleasePool::drain();
    textures_.reset();
    particleDefinitions_->clear();
    frameCache_.removeSpriteFrames();
    audio_.setBackend(nullptr);
    audio_.reset();
    random_.reseed(Random::kDefaultSeed);
    notifications_.clear();
    host_.clear();
    host_.setUrlHandler({});
    dispatcher_.clear();
    paused_ = false;
    animating_ = true;
    ended_ = false;
    interval_ = 1.0 / 60;
    prefetchBudget_ = kDefaultPrefetchBudget;
    planSeen_ = textures_.planSerial();
    frames_ = 0;
    totalTime_ = 0;
    frame_ = design_ = kDesignSize;
    observers_.clear();
    resetNodeSerials();
}

} // namespace eng
