#pragma once
// What the player does, as the harness language's commands: the host core's input.
//
// The window and the page turn their platform's mouse, touch and key events into Inputs and
// queue them; the host core's loop (app/host/host_loop.h) hands the director at most one a step,
// exactly as a harness script would, and the recorder writes the same Inputs as script lines. So
// `--record` followed by `--headless --script` replays the game frame by frame to the same trace.
// Points are whole design units (y up, 0..768 x 0..1024): integers read back exactly, so the
// replay sees the very same touches.
//
//     InputQueue q;
//     q.push({Input::Kind::Down, 0, {100, 200}});
//     scriptLine(q.front());   // "down 100 200"
//
// No platform here: the mapping, the mirrored second finger, the fingers' sets, the queue and the
// recorder are tested on their own, and every host uses them as they are.

#include "engine/geometry.h"

#include <cstdint>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

namespace earclinic::host {

struct DesignPoint {
    float x = 0, y = 0;
    bool operator==(const DesignPoint&) const = default;
};

struct Input {
    enum class Kind { Down, Move, Up, Down2, Move2, Up2, Back, Background, Foreground };
    Kind kind = Kind::Down;
    int finger = 0; // Down / Move / Up: 0, or 1 for the second finger alone
    DesignPoint a;  // the finger's point (finger 0 for the two-finger kinds)
    DesignPoint b;  // finger 1 of Down2 / Move2
    bool operator==(const Input&) const = default;
};

// Whether the harness advances one frame after this input (touches and the back key do; the
// lifecycle notifications do not).
bool advancesFrame(Input::Kind kind);

// A window pixel (origin top-left, window of w x h pixels) as a design point under the
// stretch-to-fill mapping, rounded to whole units and kept inside the design area.
DesignPoint windowToDesign(float px, float py, int w, int h, float designW = eng::kDesignSize.width,
                           float designH = eng::kDesignSize.height);

// The second finger of the mouse modifier: the mirror image of `now` about `press`, kept inside
// the design area.
DesignPoint mirrored(DesignPoint press, DesignPoint now, float designW = eng::kDesignSize.width,
                     float designH = eng::kDesignSize.height);

// The script line for an input ("down 100 200", "move.1 5 6", "down2 1 2 3 4", "back").
std::string scriptLine(const Input& input);

// Hands one input to the game, as the harness does: touch sets, the back key, the lifecycle
// notifications. `pair` keeps where the two fingers of the two-finger inputs last were: they lift
// there. Shared by the window and the browser host.
void deliver(const Input& in, DesignPoint (&pair)[2]);

// Inputs waiting for their frame. Moves of the same finger(s) queued back to back merge into the
// last one, so a fast mouse never lags behind by more than a frame.
class InputQueue {
public:
    void push(const Input& input);
    bool empty() const { return queue_.empty(); }
    std::size_t size() const { return queue_.size(); }
    const Input& front() const { return queue_.front(); }
    Input pop();
    void clear() { queue_.clear(); }

private:
    std::deque<Input> queue_;
};

// The fingers of a touch screen (the window's SDL fingers, the page's touches) as inputs, in
// the sets the game's touch handlers expect, as a phone delivers them: the first two fingers
// down are fingers 0 and 1 (a third is ignored); a finger going down or up comes alone; a move
// carries every finger that is down (Move for one, Move2 for both), so a pinch reaches the game
// as two touches in one set. A move that leaves every finger on its design point is dropped.
class TouchFingers {
public:
    using Id = std::int64_t;
    struct Touch {
        Id id = 0;
        DesignPoint at;
    };

    void down(Id id, DesignPoint at, InputQueue& queue);
    // Some fingers moved (unknown ids are ignored); the fingers not named stay where they were.
    void move(const std::vector<Touch>& touches, InputQueue& queue);
    // The finger lifts where it last was.
    void up(Id id, InputQueue& queue);
    // Every finger down lifts (the game goes to the background).
    void releaseAll(InputQueue& queue);
    bool anyDown() const { return down_[0] || down_[1]; }

private:
    int slotOf(Id id) const;

    bool down_[2] = {false, false};
    Id id_[2] = {0, 0};
    DesignPoint at_[2];
};

// Writes what the player did as a harness script: runs of idle frames as "frames N", each input
// as its line. Every line is flushed at once, so a crash still leaves a script that replays up
// to it.
class Recorder {
public:
    // Opens (truncates) the file; false and a message naming it when it cannot.
    // `startLine`, when not empty, is written first: the `start` command that replays the
    // game's start in another scene. `host` names where the play was recorded, in the header.
    bool open(const std::string& path, std::uint32_t seed, std::string& error,
              const std::string& startLine = "", const std::string& host = "the earclinic window");
    bool isOpen() const { return out_.is_open(); }
    // One frame passed with no input.
    void idleFrame() { ++idle_; }
    // An input was delivered (it takes its frame when advancesFrame(kind)).
    void input(const Input& in);
    // Writes the idle frames still counted and closes the file.
    void close();

private:
    void flushIdle();

    std::ofstream out_;
    std::int64_t idle_ = 0; // frames since the last line
};

} // namespace earclinic::host
