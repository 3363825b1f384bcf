/*
 * Hands each call straight to the node, which must not be null, and keeps no timer state here.
 */
#include "kit/ZEBTimer.h"

void ZEBTimer::ZEBUnscheduleAllSelectors(eng::Node* node) {
    node->unscheduleAllSelectors();
}

void ZEBTimer::ZEBPauseSchedulerAndActions(eng::Node* node) {
    node->pauseSchedulerAndActions();
}

void ZEBTimer::ZEBResumeSchedulerAndActions(eng::Node* node) {
    node->resumeSchedulerAndActions();
}

void ZEBTimer::ZEBScheduleUpdate(eng::Node* node) {
    node->scheduleUpdate();
}

void ZEBTimer::ZEBUnscheduleUpdate(eng::Node* node) {
    node->unscheduleUpdate();
}

// Calls directly, so no scheduled update is needed.
void ZEBTimer::ZEBUpdate(eng::Node* node, float time) {
    node->update(time);
}
