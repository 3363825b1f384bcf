#pragma once
// ParentalGate: the grown-ups' check that stands before anything that leaves the game.
//
// A child plays alone; a link to the store or the web hands the device to another app, and a
// parents' panel changes what the child's game does. Either waits behind the gate: a card over
// the scene that asks for the sum of two two-digit numbers (drawn from the game's seeded
// random source), typed on a keypad of ten digits, then confirmed with the tick. An adult
// does it in a few seconds; a child tapping at random does not (below).
//
//     ParentalGate::ask([this] { ShowParentsCorner(); }, "the parents' corner");
//     // ...the scene stands still under the card until it closes; ShowParentsCorner() runs
//     // once the right answer was confirmed, never otherwise.
//
// While the card shows, the scene that asked stands still and keeps its state: its timers and
// actions (particles included) are paused, no new touch and no back key reach it. A touch that
// was already down when the gate opened (the tap that asked) ends in the scene as it began
// there. The card closes, with nothing else changed, on the first of:
//
//   - the right answer confirmed              passed: the scene resumes, then `passed` runs;
//   - a wrong or third digit, an early tick   failed;
//   - a tap outside the card (as it lifts)    closed;
//   - the cross, or the back key              closed;
//   - kTimeout seconds without the answer     timed out.
//
// Keys press as the finger lifts on them (sliding off lets a key go); only the first finger on
// the card presses, the others are swallowed.
//
// After any close but a pass the gate rests for kRest seconds: an ask in that time shows
// nothing and drops what it was handed. Each close is logged ("parental gate: ...").
//
// Why random play does not pass: every digit is checked as it is typed and the first wrong one
// fails, so passing takes the two right keys and then the tick, each hit before anything else
// (a touch outside the card, a wait of kTimeout) closes it: about (1/12)^3 for taps that always
// land on a key, far less for a monkey that also taps the scene around the card. docs/hosts.md
// gives the figure of the long monkey.
//
// Lifetime rule: the gate is a child of the scene that asked, above everything in it, and dies
// with it: a scene replaced while the card shows (a change already pending) takes the gate and
// `passed` with it, and nothing runs. `passed` is called on the game's thread, from the gate's
// touch handler, once the scene under it runs again.

#include "engine/layer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ZEBImage;

namespace eng {
class Touch;
}

class ParentalGate : public eng::Layer {
public:
    /// What runs once the gate is passed.
    using Passed = std::function<void()>;

    /// Seconds the card waits for the answer before it closes.
    static constexpr float kTimeout = 15.0f;
    /// Seconds after a close without a pass in which no gate shows.
    static constexpr float kRest = 3.0f;
    /// z of the gate in the scene: above every layer a scene builds.
    static constexpr int kZOrder = 100000;

    /// How a card closed.
    enum class Close { Passed, WrongAnswer, Outside, BackKey, TimedOut };

    /// Shows the gate over the running scene for `what` (named in the log: "store link",
    /// "the parents' corner"). Returns false, dropping `passed`, when no gate can show: no scene
    /// runs, a transition is in progress, a card already shows, or the gate rests. Call it last
    /// in a handler: what the handler starts after it waits under the card too.
    static bool ask(Passed passed, const std::string& what);
    /// The card showing over the running scene, or null (none, or only resting).
    static ParentalGate* showing();

    const char* className() const override { return "ParentalGate"; }

    /// The number the card asks for, 24..98 (what an adult types: the harness's `gate pass`).
    int answer() const { return answer_; }
    /// The centre of key `key` in world coordinates: a digit 0..9, kTick or kCross.
    eng::Vec2 keyCentre(int key) const;
    static constexpr int kTick = 10;
    static constexpr int kCross = 11;

    bool onTouchBegan(eng::Touch& touch) override;
    void onTouchEnded(eng::Touch& touch) override;
    void onTouchCancelled(eng::Touch& touch) override;
    void onBackKey() override;
    void onExit() override;

private:
    bool open(Passed passed, const std::string& what);
    void Build_Card();
    // Freezes the scene under the card / lets it run again as it was.
    void Hold_Scene();
    void Release_Scene();
    void Press(int key);
    void Finish(Close how);
    void TimeOut(float dt);
    void EndRest(float dt);
    // The key under a world point, or -1.
    int Key_At(eng::Vec2 point) const;

    Passed passed_;
    std::string what_;          // what waits behind the card, for the log
    int answer_ = 0;            // the sum asked for
    std::array<int, 2> digits_; // the answer's tens and units, in typing order
    int typed_ = 0;             // digits typed right so far
    int pressed_ = -1;          // key under the finger that is down, -1 none, kOutside off the card
    int finger_ = -1;           // the touch that presses keys; others only are swallowed
    bool resting_ = false;      // closed; waiting out kRest before it leaves the scene
    static constexpr int kOutside = -2; // pressed_ of a touch off the card

    eng::Node* Card = nullptr;             // everything of the card, scaled in together
    ZEBImage* Card_Panel = nullptr;        // the panel and its words
    std::array<ZEBImage*, 12> Gate_Keys{}; // digits 0..9, tick, cross
    std::array<ZEBImage*, 2> Gate_Typed{}; // the digits typed so far, in their slots
    // What the scene under the card was doing: the nodes it paused, the layers whose back key
    // it took.
    std::vector<eng::RefPtr<eng::Node>> held_;
    std::vector<eng::RefPtr<eng::Layer>> backKeys_;
};
