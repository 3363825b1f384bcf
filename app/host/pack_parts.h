#pragma once
// The pack in parts, and the question a host asks before each frame: may the game go on?
//
// A page does not wait for the whole pack before it draws: it fetches the pack's parts in turn
// (parts.tsv, written at build time: each file in the part of the first scene that reads it, the
// title's first, the rest in the order a player meets the scenes) and starts the game once the
// title's part is here. A scene may only be built once its part and every part before it are
// here, and a scene is built inside a frame (a button's touch, a timer): so before each frame
// the host asks PartGate::mayStep(), which holds the game while the scene on stage or the one
// its next button leads to lacks its part. The scenes its other exits lead to (previous, home,
// menu, the back key) come earlier in play order, so their parts are here already.
//
// The wait happens between frames: the game takes no step while it holds, sees no time pass and
// no input (inputs wait in the host's queue), so a game that waited plays frame for frame what a
// game with the whole pack plays, and its trace is the same byte for byte. While it holds the
// host draws the frozen scene for a moment, then the loading picture (loadingScene()); before
// start-up, with no scene yet, the picture at once, once the title's part (which carries it)
// is here; before that the page's own background shows.
//
//     PackParts parts = PackParts::parse(text, "parts.tsv");
//     PartGate gate(parts);
//     // each animation frame:
//     if (gate.hold(now)) {
//         view.draw(gpu, gate.showsLoadingPicture(now) ? gate.loadingScene() : nullptr);
//     } else {
//         loop.advance(now); view.draw(gpu);
//     }
//     // when a part has been fetched and written where the asset path finds it:
//     parts.arrive(index);
//
// Lifetime rule: the gate keeps a reference to its parts (which must outlive it) and retains
// its loading scene until it is destroyed.

#include "engine/ref.h"
#include "engine/scene.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace earclinic::host {

/// The parts of the pack, in the order they are fetched.
class PackParts {
public:
    /// The manifest's name in the pack, and the part of the files no scene was seen to read.
    static constexpr const char* kFile = "parts.tsv";
    static constexpr const char* kRest = "rest";

    struct File {
        std::string name;       // in the pack's folder
        std::uint64_t size = 0; // bytes
        std::string digest;     // 16 hex digits of the bytes (a cache key)
    };
    struct Part {
        std::string name; // the scene that first reads its files, or kRest
        std::vector<File> files;
        bool here = false; // fetched and in place
    };

    /// Reads a manifest (FILE<TAB>BYTES<TAB>DIGEST<TAB>PART lines; '#' lines skipped); a part's
    /// lines come together. Throws eng::AssetError naming `file` and the line: a malformed line,
    /// a size that is not a number, a part that comes back after another, a file twice.
    static PackParts parse(const std::string& text, const std::string& file);
    /// Every part here at once: a host with the whole pack (the desktop, a harness run).
    static PackParts whole();

    const std::vector<Part>& parts() const { return parts_; }
    /// Marks the part at `index` as here; an index past the end is ignored.
    void arrive(std::size_t index);
    /// The first part not here yet (parts().size() when all are).
    std::size_t nextMissing() const;
    /// The index of the part of that name, or parts().size().
    std::size_t indexOf(const std::string& name) const;

    /// Whether the scene of that name may be built: every part of a scene met no later than it
    /// (the scene table's order) is here. A name that is no scene of the table needs them all.
    bool sceneHere(const std::string& scene) const;

private:
    std::vector<Part> parts_;
    bool whole_ = false;
};

/// The host's gate in front of each frame.
class PartGate {
public:
    /// Seconds a holding host shows the frozen scene before the loading picture.
    static constexpr double kPictureAfter = 0.3;

    /// `firstScene` is the scene start-up builds ("": the title; a page's `?start=` another).
    explicit PartGate(const PackParts& parts, std::string firstScene = "")
        : parts_(&parts), first_(std::move(firstScene)) {}
    ~PartGate();
    PartGate(const PartGate&) = delete;
    PartGate& operator=(const PartGate&) = delete;

    /// Whether the game may take its next frame: the scene on stage (the incoming one during a
    /// transition; the first scene before start-up) and the scene its next button leads to are
    /// here.
    bool mayStep() const;
    /// Asked once an animation frame with the host's clock: true while the game must hold.
    bool hold(double now);
    /// Whether a holding host draws the loading picture rather than the frozen scene (never
    /// before the title's part, which carries it, is here).
    bool showsLoadingPicture(double now) const;
    /// The loading picture as a scene of its own (built on first use, from the title's part).
    eng::Scene* loadingScene();

private:
    const PackParts* parts_;
    std::string first_;        // the scene start-up builds, "" for the title
    double holdingSince_ = -1; // the clock when the current hold began, < 0 when not holding
    eng::RefPtr<eng::Scene> loading_;
};

} // namespace earclinic::host
