/*
 * Carries player input from platform coordinates to the game and to a replayable script.
 * TouchFingers turns finger ids into two slots and pushes Inputs onto an InputQueue, which merges
 * moves; deliver() later hands each popped Input to the director, and Recorder writes the same
 * Input through scriptLine(). Points are rounded to whole units when they are mapped, before they
 * are queued, so the game and the script see equal numbers.
 */
#include "app/host/input.h"

#include "engine/director.h"
#include "scenes/Application.h"

#include <algorithm>
#include <cmath>

namespace earclinic::host {

namespace {

// Both bounds are inclusive, so a point may lie exactly on w or h.
DesignPoint clampToArea(float x, float y, float w, float h) {
    return {std::clamp(std::round(x), 0.0f, w), std::clamp(std::round(y), 0.0f, h)};
}

std::string number(float v) {
    return std::to_string(static_cast<long>(std::lround(v)));
}

std::string point(const DesignPoint& p) {
    return number(p.x) + " " + number(p.y);
}

} // namespace

bool advancesFrame(Input::Kind kind) {
    return kind != Input::Kind::Background && kind != Input::Kind::Foreground;
}

// Scales each axis on its own and flips y, since pixels count down and design units count up. In a
// 384 x 512 window, pixel (100, 128) becomes (200, 768) in the 768 x 1024 area. A size below 1 is
// taken as 1 to avoid dividing by zero.
DesignPoint windowToDesign(float px, float py, int w, int h, float designW, float designH) {
    const float fw = static_cast<float>(std::max(1, w)), fh = static_cast<float>(std::max(1, h));
    return clampToArea(px / fw * designW, (1 - py / fh) * designH, designW, designH);
}

// Reflects through press: with press (300, 400) and now (350, 380) the result is (250, 420).
DesignPoint mirrored(DesignPoint press, DesignPoint now, float designW, float designH) {
    return clampToArea(2 * press.x - now.x, 2 * press.y - now.y, designW, designH);
}

std::string scriptLine(const Input& in) {
    const std::string dot = in.finger == 1 ? ".1" : "";
    switch (in.kind) {
    case Input::Kind::Down:
        return "down" + dot + " " + point(in.a);
    case Input::Kind::Move:
        return "move" + dot + " " + point(in.a);
    case Input::Kind::Up:
        return "up" + dot + " " + point(in.a);
    case Input::Kind::Down2:
        return "down2 " + point(in.a) + " " + point(in.b);
    case Input::Kind::Move2:
        return "move2 " + point(in.a) + " " + point(in.b);
    case Input::Kind::Up2:
        return "up2";
    case Input::Kind::Back:
        return "back";
    case Input::Kind::Background:
        return "background";
    case Input::Kind::Foreground:
        return "foreground";
    }
    return "";
}

// Only the newest entry may be replaced, so a move never jumps over a press or lift queued after
// the earlier move. Moves carry absolute points, so the replaced one loses no distance, only an
// intermediate position.
void InputQueue::push(const Input& in) {
    if (!queue_.empty()) {
        Input& last = queue_.back();
        const bool sameMove = in.kind == Input::Kind::Move && last.kind == Input::Kind::Move &&
                              in.finger == last.finger;
        const bool sameMove2 = in.kind == Input::Kind::Move2 && last.kind == Input::Kind::Move2;
        if (sameMove || sameMove2) {
            last = in;
            return;
        }
    }
    queue_.push_back(in);
}

// The queue must not be empty: front() on an empty deque is undefined.
Input InputQueue::pop() {
    Input in = queue_.front();
    queue_.pop_front();
    return in;
}

int TouchFingers::slotOf(Id id) const {
    for (int k = 0; k < 2; ++k) {
        // A lifted finger leaves its old id in id_, so the id counts only while down_ is set.
        if (down_[k] && id_[k] == id) {
            return k;
        }
    }
    return -1;
}

void TouchFingers::down(Id id, DesignPoint at, InputQueue& queue) {
    if (slotOf(id) >= 0) {
        return;
    }
    // The lowest free slot is taken and held until the lift. If finger 0 lifts while finger 1
    // stays down, the next new finger becomes 0 and the other remains 1.
    const int slot = !down_[0] ? 0 : !down_[1] ? 1 : -1;
    if (slot < 0) {
        return; // a third finger: the game plays with two
    }
    down_[slot] = true;
    id_[slot] = id;
    at_[slot] = at;
    queue.push({Input::Kind::Down, slot, at, {}});
}

// Stores all the new positions first, then pushes a single input for the whole set. With both
// fingers down the input carries both points even if one moved; otherwise only names the single
// finger that is down.
void TouchFingers::move(const std::vector<Touch>& touches, InputQueue& queue) {
    bool moved = false;
    int only = -1;
    for (const Touch& t : touches) {
        const int slot = slotOf(t.id);
        if (slot >= 0 && !(at_[slot] == t.at)) {
            at_[slot] = t.at;
            moved = true;
            only = slot;
        }
    }
    if (!moved) {
        return;
    }
    if (down_[0] && down_[1]) {
        queue.push({Input::Kind::Move2, 0, at_[0], at_[1]});
    } else {
        queue.push({Input::Kind::Move, only, at_[only], {}});
    }
}

void TouchFingers::up(Id id, InputQueue& queue) {
    const int slot = slotOf(id);
    if (slot >= 0) {
        down_[slot] = false;
        // at_ outlives the clearing of down_, which is what lets the lift carry the last known
        // point.
        queue.push({Input::Kind::Up, slot, at_[slot], {}});
    }
}

void TouchFingers::releaseAll(InputQueue& queue) {
    for (int k = 0; k < 2; ++k) {
        if (down_[k]) {
            down_[k] = false;
            queue.push({Input::Kind::Up, k, at_[k], {}});
        }
    }
}

bool Recorder::open(const std::string& path, std::uint32_t seed, std::string& error,
                    const std::string& startLine, const std::string& host) {
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording " + path;
        return false;
    }
    // A script's start command must be its first line.
    if (!startLine.empty()) {
        out_ << startLine << "\n";
    }
    out_ << "# Recorded in " << host << "; replay with --seed " << seed << ".\n";
    out_.flush();
    // idleFrame() counts even while no file is open, so frames from before the recording are
    // discarded here.
    idle_ = 0;
    return true;
}

// Splits a long wait into lines the language accepts: 500000 idle frames become 216000, 216000 and
// 68000.
void Recorder::flushIdle() {
    constexpr std::int64_t kLongest = 216000; // the longest `frames` the language takes
    while (idle_ > 0) {
        const std::int64_t n = std::min(idle_, kLongest);
        out_ << "frames " << n << "\n";
        idle_ -= n;
    }
}

void Recorder::input(const Input& in) {
    if (!out_.is_open()) {
        return;
    }
    // The idle frames came before this input, so they must be written first or the replay would
    // deliver it too early.
    flushIdle();
    out_ << scriptLine(in) << "\n";
    out_.flush();
}

void Recorder::close() {
    if (!out_.is_open()) {
        return;
    }
    // Idle frames after the last input are still pending here; without this the replay would end
    // sooner than the play did.
    flushIdle();
    out_.close();
}

// Each call makes one call into the game. Both fingers of a two-finger input go in one touch set,
// so the handlers see them together.
void deliver(const Input& in, DesignPoint (&pair)[2]) {
    eng::Director& d = eng::Director::instance();
    auto raw = [&](int finger, DesignPoint p) {
        return eng::RawTouch{finger, d.convertToUI({p.x, p.y})};
    };
    switch (in.kind) {
    case Input::Kind::Down:
        d.handleTouches(eng::TouchPhase::Began, {raw(in.finger, in.a)});
        break;
    case Input::Kind::Move:
        d.handleTouches(eng::TouchPhase::Moved, {raw(in.finger, in.a)});
        break;
    case Input::Kind::Up:
        d.handleTouches(eng::TouchPhase::Ended, {raw(in.finger, in.a)});
        break;
    case Input::Kind::Down2:
    case Input::Kind::Move2:
        // Up2 carries no points of its own, so the latest pair is kept for the lift. The caller
        // must pass the same array each time.
        pair[0] = in.a;
        pair[1] = in.b;
        d.handleTouches(in.kind == Input::Kind::Down2 ? eng::TouchPhase::Began
                                                      : eng::TouchPhase::Moved,
                        {raw(0, in.a), raw(1, in.b)});
        break;
    case Input::Kind::Up2:
        d.handleTouches(eng::TouchPhase::Ended, {raw(0, pair[0]), raw(1, pair[1])});
        break;
    case Input::Kind::Back:
        d.handleBackKey();
        break;
    case Input::Kind::Background:
        enterBackground();
        break;
    case Input::Kind::Foreground:
        enterForeground();
        break;
    }
}

} // namespace earclinic::host
