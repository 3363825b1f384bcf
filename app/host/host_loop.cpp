/*
 * Runs the steps the clock grants, giving a queueing host's input to the game before each one. The
 * queue, the recorder and the finger pair live across calls, so input that finds no step due waits
 * for a later advance().
 */
#include "app/host/host_loop.h"

#include "app/host/hosts.h"
#include "engine/director.h"

namespace earclinic::host {

int HostLoop::advance(double now) {
    eng::Director& d = eng::Director::instance();
    const int due = clock_.tick(now);
    int steps = 0;
    while (steps < due) {
        if (host_->queuesInput) {
            deliverInput();
        }
        d.setPrefetchBudget(steps == 0 ? eng::Director::kDefaultPrefetchBudget : 0);
        d.step(static_cast<float>(FrameClock::kStep));
        ++steps;
        if (d.ended()) {
            break;
        }
    }
    // A frame of several steps leaves the budget at 0, so the default is put back for whatever
    // runs next.
    d.setPrefetchBudget(eng::Director::kDefaultPrefetchBudget);
    return steps;
}

void HostLoop::deliverInput() {
    // Lifecycle notices take no frame; then at most one frame-taking input.
    while (!queue_.empty() && !advancesFrame(queue_.front().kind)) {
        const Input in = queue_.pop();
        deliver(in, pair_);
        recorder_.input(in);
    }
    if (queue_.empty()) {
        recorder_.idleFrame();
        return;
    }
    const Input in = queue_.pop();
    deliver(in, pair_);
    recorder_.input(in);
}

} // namespace earclinic::host
