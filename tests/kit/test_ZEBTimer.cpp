/*
 * Schedules methods of a small screen through the timer wrappers, advances the clock and compares
 * when, or how often, they ran. Fire records the director's total time, so the expected values are
 * counted from the start of the test and not from the scheduling call. The last test uses plain
 * counters, as its timers run once a frame.
 */
#include "kit/ZEBTimer.h"

#include "kit_fixture.h"

#include <vector>

namespace {

// A screen whose timer methods record when they ran.
struct Screen : eng::Layer {
    std::vector<double> fired;
    int frames = 0;
    int updates = 0;
    void Fire(float) { fired.push_back(eng::Director::instance().totalTime()); }
    void EveryFrame(float) { ++frames; }
    void update(float) override { ++updates; }
};

} // namespace

class TimerTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        screen = eng::makeAutoreleased<Screen>();
        screen->init();
        layer->addChild(screen);
    }
    // Each firing lands in the first frame that ends at or after its due time.
    static void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
        // Checked first so that got[i] stays in range. A failed ASSERT leaves only this helper,
        // not the calling test.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1.0 / 60 + 1e-6) << "call " << i;
    }
    Screen* screen = nullptr;
};

TEST_F(TimerTest, ScheduleOnceAgainDoesNotPushItBack) {
    ZEBTimer::ZEBScheduleOnce(screen, &Screen::Fire, 2.0f);
    advance(1);
    // If this call replaced the first, Fire would be due at 1 + 2 = 3 s. It has no effect while
    // the first is pending.
    ZEBTimer::ZEBScheduleOnce(screen, &Screen::Fire, 2.0f);
    advance(3);
    expectTimes(screen->fired, {2.0});
}

TEST_F(TimerTest, UnscheduleThenScheduleOnceRestartsIt) {
    ZEBTimer::ZEBScheduleOnce(screen, &Screen::Fire, 2.0f);
    advance(1);
    ZEBTimer::ZEBUnschedule(screen, &Screen::Fire);
    // With the old timer gone, the delay counts from now: 1 + 3 = 4 s.
    ZEBTimer::ZEBScheduleOnce(screen, &Screen::Fire, 3.0f);
    advance(5);
    expectTimes(screen->fired, {4.0});
}

TEST_F(TimerTest, IntervalAndRepeatForms) {
    // The repeats come on top of the first call, so 2 repeats give three firings, starting after
    // the 1 s delay.
    ZEBTimer::ZEBSchedule(screen, &Screen::Fire, 0.5f, 2, 1.0f);
    advance(3);
    expectTimes(screen->fired, {1.0, 1.5, 2.0});

    screen->fired.clear();
    // Scheduled at 3 s without a delay, so the first call waits one interval. The one after 4.5 s
    // would be due at 5.25 s, past the 5 s reached here.
    ZEBTimer::ZEBSchedule(screen, &Screen::Fire, 0.75f);
    advance(2);
    expectTimes(screen->fired, {3.75, 4.5});
    ZEBTimer::ZEBUnschedule(screen, &Screen::Fire);
    advance(2);
    EXPECT_EQ(screen->fired.size(), 2u);
}

TEST_F(TimerTest, PauseFreezesAndUnscheduleAllCancels) {
    ZEBTimer::ZEBSchedule(screen, &Screen::EveryFrame);
    ZEBTimer::ZEBScheduleUpdate(screen);
    advance(0.5);
    EXPECT_EQ(screen->frames, 30);
    EXPECT_EQ(screen->updates, 30);

    ZEBTimer::ZEBPauseSchedulerAndActions(screen);
    advance(0.5);
    EXPECT_EQ(screen->frames, 30);
    ZEBTimer::ZEBResumeSchedulerAndActions(screen);
    advance(0.5);
    EXPECT_EQ(screen->frames, 60);

    ZEBTimer::ZEBUnscheduleUpdate(screen);
    advance(0.5);
    EXPECT_EQ(screen->updates, 60);
    ZEBTimer::ZEBUpdate(screen, 0.1f); // a direct call, not a timer
    EXPECT_EQ(screen->updates, 61);

    ZEBTimer::ZEBScheduleUpdate(screen);
    ZEBTimer::ZEBUnscheduleAllSelectors(screen);
    advance(0.5);
    // The frame timer went on to 90 while only the update was unscheduled; the last half second
    // added nothing to either counter.
    EXPECT_EQ(screen->frames, 90);
    EXPECT_EQ(screen->updates, 61);
}
