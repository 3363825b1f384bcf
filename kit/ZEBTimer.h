#pragma once
// ZEBTimer: the scenes' timers, a static facade over the per-node timers of the engine.
//
// Every timer belongs to a node (usually the scene layer) and calls one of that node's methods,
// passed as a member-function pointer of the node's own class. The method takes the time in
// seconds since its previous call. The (node, method) pair is the timer's identity: scheduling it
// again only replaces the interval of the timer already there (a pending one-shot is not pushed
// back), and unscheduling finds it by the same pair.
//
//     ZEBTimer::ZEBSchedule(this, &PlayArea_1::HighlightNext);          // every frame
//     ZEBTimer::ZEBSchedule(this, &PlayArea_1::Play_Random_Sound, 17);  // every 17 s
//     ZEBTimer::ZEBUnschedule(this, &CharacterSelection::StopSteps);    // restart a one-shot:
//     ZEBTimer::ZEBScheduleOnce(this, &CharacterSelection::StopSteps, 3.0f);
//
// Lifetime: timers tick only while the node is in the running scene and the frame loop runs; they
// are cancelled when the node is cleaned up, so a callback never outlives its node.

#include "engine/callback.h"
#include "engine/node.h"

#include <type_traits>

class ZEBTimer {
public:
    ZEBTimer() = delete;

    /// Calls `method` on `node` every frame.
    template <class T, class U>
    requires std::is_base_of_v<eng::Node, T> && std::is_base_of_v<U, T>
    static void ZEBSchedule(T* node, void (U::*method)(float)) {
        node->schedule(eng::bind(node, method));
    }
    /// Calls it every `interval` seconds, the first time one interval from now, until cancelled.
    template <class T, class U>
    requires std::is_base_of_v<eng::Node, T> && std::is_base_of_v<U, T>
    static void ZEBSchedule(T* node, void (U::*method)(float), float interval) {
        node->schedule(eng::bind(node, method), interval);
    }
    /// First call after `delay`, then `repeat` more calls `interval` apart.
    template <class T, class U>
    requires std::is_base_of_v<eng::Node, T> && std::is_base_of_v<U, T>
    static void ZEBSchedule(T* node, void (U::*method)(float), float interval, unsigned repeat,
                            float delay) {
        node->schedule(eng::bind(node, method), interval, repeat, delay);
    }
    /// One call, `delay` seconds from now (unless that method is already scheduled on the node).
    template <class T, class U>
    requires std::is_base_of_v<eng::Node, T> && std::is_base_of_v<U, T>
    static void ZEBScheduleOnce(T* node, void (U::*method)(float), float delay) {
        node->scheduleOnce(eng::bind(node, method), delay);
    }
    /// Cancels the timer of that method on the node, a pending one-shot included.
    template <class T, class U>
    requires std::is_base_of_v<eng::Node, T> && std::is_base_of_v<U, T>
    static void ZEBUnschedule(T* node, void (U::*method)(float)) {
        node->unschedule(eng::bind(node, method).id());
    }

    /// Cancels every timer of the node, its per-frame update included.
    static void ZEBUnscheduleAllSelectors(eng::Node* node);
    /// Freezes / unfreezes the node's timers and actions; frozen ones lose no time.
    static void ZEBPauseSchedulerAndActions(eng::Node* node);
    static void ZEBResumeSchedulerAndActions(eng::Node* node);
    /// Starts / stops calling the node's update(dt) every frame.
    static void ZEBScheduleUpdate(eng::Node* node);
    static void ZEBUnscheduleUpdate(eng::Node* node);
    /// Calls the node's update(time) once, now.
    static void ZEBUpdate(eng::Node* node, float time);
};
