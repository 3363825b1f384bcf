#pragma once
// Node samples for approved traces: every so many frames, the state of the running scene's
// named nodes, one trace line a node, written only when the node changed since it was last
// written (or left the scene). A node's first line has every field, later ones only what
// changed:
//
//     {"f":0,"ev":"node","name":"Play_Button","x":650,"y":650,"scalex":0,"scaley":0,
//      "rotation":0,"opacity":255,"visible":true,"z":1,"image":"play.png"}
//     {"f":60,"ev":"node","name":"Play_Button","x":440,"y":615.41,"scalex":0.71,"scaley":0.71}
//     {"f":90,"ev":"node","name":"Hairs#12","gone":true}
//
// x and y are the node's position in world space (where its anchor point is on the screen), so
// that a node moves in the samples when an unnamed container carries it; the other fields are
// the node's own. A particle system adds whether it emits and how many of its particles are
// alive (an integer, so the page's trace equals the desktop's), so that a mist that never starts
// or never stops moves the trace:
//
//     {"f":120,"ev":"node","name":"Spray_Particle","emitting":true,"alive":37}
//
// Names are the selectors': the n-th node of a name in creation order is Name#n
// (Name for the first). Numbers are rounded to 0.01 so that float noise below what a player
// sees does not count as a change. During a transition the incoming scene is sampled, as
// selectors see it. A new scene (or a relaunch) starts afresh: every node is written again.
//
//     NodeSampler sampler;
//     sampler.sample(trace, frame);   // after the frame's step

#include <cstdint>
#include <map>
#include <string>

namespace eng {
class Node;
}

namespace earclinic::harness {

class Trace;

class NodeSampler {
public:
    // Writes the lines of this frame's sample.
    void sample(Trace& trace, std::int64_t frame);
    // Forgets what was written: the next sample writes every node.
    void reset();

private:
    // What a line shows of a node, rounded.
    struct State {
        double x, y, scaleX, scaleY, rotation, opacity;
        bool visible;
        int z;
        std::string image;
        bool emitting; // a particle system's: emitting now (false for other nodes)
        int alive;     // a particle system's live particles; -1 for other nodes
        bool operator==(const State&) const = default;
    };
    static State stateOf(const eng::Node* node);
    // The node's line: every field when it is new (before null), else the fields that changed.
    static void write(Trace& trace, std::int64_t frame, const std::string& key, const State& now,
                      const State* before);

    std::uint64_t scene_ = 0;           // serial of the scene sampled last (0: none)
    std::map<std::string, State> last_; // node key -> its state as last written
};

} // namespace earclinic::harness
