/*
 * Drives the scheduler through real nodes and checks which timer methods run, in which frame and
 * with which time step. The fixture puts a Clinic into a live scene; a test schedules its bound
 * methods and advances the director with run (seconds) or step (one frame of a given length). Each
 * timer call passes through Clinic::note, which appends "name@frame" to the log the fixture owns,
 * and the test compares that log with the expected frames. Frame numbers count from the fixture's
 * SetUp, so 60 of them make one second.
 */
#include "test_actions_fixture.h"

#include "engine/director.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
namespace {

using testing::kFrame;

// Timer methods on a node, as scenes write them; each call is logged with the frame number.
struct Clinic : Node {
    // Not owned, and used by note without a check: it must be set before the first timer fires.
    std::vector<std::string>* log = nullptr;
    std::uint64_t firstFrame = 0;            // frame counter when the test began
    std::function<void(const char*)> during; // runs inside every call
    std::vector<float> dts;
    int updates = 0;

    void note(const char* what, float dt) {
        // The director's counter still holds the number of finished frames while timers run, so 1
        // is added: a call in the first frame after SetUp is logged as @1.
        log->push_back(std::string(what) + "@" +
                       std::to_string(Director::instance().frameCount() + 1 - firstFrame));
        dts.push_back(dt);
        // Comes last, so the entry and its dt are already stored when the hook cancels timers or
        // removes this node.
        if (during)
            during(what);
    }
    void A(float dt) { note("A", dt); }
    void B(float dt) { note("B", dt); }
    void C(float dt) { note("C", dt); }
    void update(float) override { ++updates; }
};

TEST(CallbackIds, SameTargetAndMethodAreEqualAndOrderFollowsCreation) {
    RefPtr<Clinic> first(new Clinic()), second(new Clinic());
    // The RefPtr took its own reference; this gives up the one from new, so that the RefPtr alone
    // decides the node's lifetime.
    first->release();
    second->release();
    EXPECT_EQ(bind(first.get(), &Clinic::A).id(), bind(first.get(), &Clinic::A).id());
    EXPECT_NE(bind(first.get(), &Clinic::A).id(), bind(first.get(), &Clinic::B).id());
    EXPECT_NE(bind(first.get(), &Clinic::A).id(), bind(second.get(), &Clinic::A).id());
    // Creation order, not addresses, decides between targets.
    EXPECT_TRUE(bind(first.get(), &Clinic::B).id() < bind(second.get(), &Clinic::A).id());
    EXPECT_FALSE(bind(second.get(), &Clinic::A).id() < bind(first.get(), &Clinic::B).id());
}

class Timers : public testing::LiveScene {
protected:
    void SetUp() override {
        LiveScene::SetUp();
        // The scene becomes the owner through addChild; clinic_ is a plain pointer and dangles
        // once a test removes the node from its parent.
        clinic_ = new Clinic();
        clinic_->autorelease();
        clinic_->log = &log_;
        clinic_->firstFrame = Director::instance().frameCount();
        scene_->addChild(clinic_);
    }
    Scheduler& scheduler() { return Director::instance().scheduler(); }
    // Frame n ends at t = n / 60.
    static std::string at(const char* what, int frame) {
        return std::string(what) + "@" + std::to_string(frame);
    }

    std::vector<std::string> log_;
    Clinic* clinic_ = nullptr;
};

TEST_F(Timers, SchedulingAPendingOneShotAgainDoesNotPushItBack) {
    clinic_->scheduleOnce(bind(clinic_, &Clinic::A), 2.0f);
    run(1);
    // Ignored, because the same one-shot is still pending: the call comes at frame 120, two
    // seconds after the first request, not at 180.
    clinic_->scheduleOnce(bind(clinic_, &Clinic::A), 2.0f);
    EXPECT_EQ(scheduler().timerCount(clinic_), 1u);
    run(3);
    EXPECT_EQ(log_, std::vector<std::string>{at("A", 120)});
    EXPECT_EQ(scheduler().timerCount(clinic_), 0u) << "a one-shot is gone after its call";
}

TEST_F(Timers, UnscheduleThenScheduleOnceRestartsTheOneShot) {
    clinic_->scheduleOnce(bind(clinic_, &Clinic::A), 2.0f);
    run(1);
    // Drops the second already waited, so the new delay counts from here: 1 s + 3 s is frame 240.
    clinic_->unschedule(bind(clinic_, &Clinic::A).id());
    clinic_->scheduleOnce(bind(clinic_, &Clinic::A), 3.0f);
    run(5);
    EXPECT_EQ(log_, std::vector<std::string>{at("A", 240)});
}

TEST_F(Timers, RescheduleReplacesOnlyTheInterval) {
    clinic_->schedule(bind(clinic_, &Clinic::A), 1.0f);
    run(2.5); // calls at 1 and 2
    clinic_->schedule(bind(clinic_, &Clinic::A), 2.0f);
    run(4);
    // Next call two seconds after the last one (t = 4), not after the reschedule (4.5).
    EXPECT_EQ(log_,
              (std::vector<std::string>{at("A", 60), at("A", 120), at("A", 240), at("A", 360)}));

    // A shorter interval whose moment has passed: one call in the next frame, standing for the
    // moment of the change (t = 5), then every 0.1 s from there.
    clinic_->unschedule(bind(clinic_, &Clinic::A).id());
    log_.clear();
    clinic_->schedule(bind(clinic_, &Clinic::B), 10.0f);
    run(5); // frames 391..690
    // B was scheduled at frame 390 and has waited 5 s, so it is overdue under the new interval.
    // Its late call lands in frame 691, but the rhythm counts from frame 690: 0.1 s is 6 frames,
    // which gives 696 and 702, not 697 and 703.
    clinic_->schedule(bind(clinic_, &Clinic::B), 0.1f);
    run(0.2);
    EXPECT_EQ(log_, (std::vector<std::string>{at("B", 691), at("B", 696), at("B", 702)}));
}

TEST_F(Timers, FirstCallsAndRepeatCounts) {
    clinic_->schedule(bind(clinic_, &Clinic::A));                 // every frame
    clinic_->schedule(bind(clinic_, &Clinic::B), 0.5f);           // every 0.5 s
    clinic_->schedule(bind(clinic_, &Clinic::C), 0.25f, 3, 1.0f); // at 1, then 3 more
    run(2);
    auto count = [&](const std::string& what) {
        std::vector<std::string> out;
        for (const std::string& s : log_)
            if (s.rfind(what, 0) == 0)
                out.push_back(s);
        return out;
    };
    EXPECT_EQ(count("A").size(), 120u);
    EXPECT_EQ(count("B"),
              (std::vector<std::string>{at("B", 30), at("B", 60), at("B", 90), at("B", 120)}));
    EXPECT_EQ(count("C"),
              (std::vector<std::string>{at("C", 60), at("C", 75), at("C", 90), at("C", 105)}));
    // The first dt belongs to A, since neither B nor C is due in frame 1.
    EXPECT_FLOAT_EQ(clinic_->dts.front(), kFrame) << "every-frame timers get the frame step";
    // C has used up its first call and three repeats, so the scheduler has dropped it; B has no
    // repeat limit and stays.
    EXPECT_FALSE(scheduler().isScheduled(clinic_, bind(clinic_, &Clinic::C).id()));
    EXPECT_TRUE(scheduler().isScheduled(clinic_, bind(clinic_, &Clinic::B).id()));
}

TEST_F(Timers, ALongFrameFiresIntervalTimersOncePerInterval) {
    clinic_->schedule(bind(clinic_, &Clinic::A), 0.25f);
    clinic_->schedule(bind(clinic_, &Clinic::B));
    clinic_->scheduleOnce(bind(clinic_, &Clinic::C), 0.1f);
    // A single frame of one second holds four intervals of 0.25 s. A runs four times with its
    // interval as dt, B once with the whole frame, and C once with its delay. Calls are grouped by
    // timer in scheduling order, not sorted by due time: C was due at 0.1 s yet comes last.
    step(1.0f);
    EXPECT_EQ(log_, (std::vector<std::string>{at("A", 1), at("A", 1), at("A", 1), at("A", 1),
                                              at("B", 1), at("C", 1)}));
    EXPECT_EQ(clinic_->dts, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 1.0f, 0.1f}));
}

TEST_F(Timers, FireInSchedulingOrder) {
    // All three fall due in frame 30; the order C, A, B differs from the alphabet and from the
    // declaration order, so only scheduling order can explain the log.
    clinic_->scheduleOnce(bind(clinic_, &Clinic::C), 0.5f);
    clinic_->scheduleOnce(bind(clinic_, &Clinic::A), 0.5f);
    clinic_->scheduleOnce(bind(clinic_, &Clinic::B), 0.5f);
    run(1);
    EXPECT_EQ(log_, (std::vector<std::string>{at("C", 30), at("A", 30), at("B", 30)}));
}

TEST_F(Timers, CallbacksMayCancelAndScheduleTimers) {
    // A cancels itself and B (due the same frame) and schedules C, which first runs next frame.
    clinic_->during = [&](const char* what) {
        // C runs this hook too; without the guard it would cancel and schedule again from inside
        // its own call.
        if (std::string(what) != "A")
            return;
        clinic_->unschedule(bind(clinic_, &Clinic::A).id());
        clinic_->unschedule(bind(clinic_, &Clinic::B).id());
        clinic_->schedule(bind(clinic_, &Clinic::C));
    };
    clinic_->schedule(bind(clinic_, &Clinic::A));
    clinic_->schedule(bind(clinic_, &Clinic::B));
    run(2.0 / 60);
    EXPECT_EQ(log_, (std::vector<std::string>{at("A", 1), at("C", 2)}));
}

TEST_F(Timers, ACallbackMayRemoveItsOwnNode) {
    // Kept outside the node, so the flag outlives it. After the run only log_ may be read, as
    // clinic_ no longer points to a live node; B, due in the same frame, must not have run.
    bool removed = false;
    clinic_->during = [&](const char*) {
        if (!removed) {
            removed = true;
            clinic_->removeFromParent(); // the last owner: the node dies here
        }
    };
    clinic_->schedule(bind(clinic_, &Clinic::A));
    clinic_->schedule(bind(clinic_, &Clinic::B));
    clinic_->scheduleUpdate();
    run(0.5);
    EXPECT_EQ(log_, std::vector<std::string>{at("A", 1)});
}

TEST_F(Timers, PausedOrDetachedNodesLoseNoTime) {
    clinic_->scheduleOnce(bind(clinic_, &Clinic::A), 1.0f);
    run(0.5);
    clinic_->pauseSchedulerAndActions();
    EXPECT_TRUE(scheduler().isTargetPaused(clinic_));
    run(5);
    EXPECT_TRUE(log_.empty());
    clinic_->resumeSchedulerAndActions();
    // Half a second before the pause and half a second after it make up the delay of 1 s; the 5 s
    // in between do not count.
    run(0.5);
    EXPECT_EQ(log_.size(), 1u);

    // Timers of a node outside the live scene wait until it joins.
    RefPtr<Clinic> keep(new Clinic());
    keep->release(); // the RefPtr is the only owner
    Clinic* loose = keep.get();
    loose->log = &log_;
    loose->firstFrame = clinic_->firstFrame;
    loose->scheduleOnce(bind(loose, &Clinic::B), 0.5f);
    loose->scheduleUpdate();
    run(1);
    EXPECT_EQ(log_.size(), 1u);
    EXPECT_EQ(loose->updates, 0);
    scene_->addChild(loose);
    // The whole delay of 0.5 s is still to run when the node joins, and its 30 updates are the
    // frames since then.
    run(0.5);
    EXPECT_EQ(log_.size(), 2u);
    EXPECT_EQ(loose->updates, 30);
}

} // namespace
} // namespace eng
