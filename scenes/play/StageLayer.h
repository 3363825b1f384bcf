#pragma once
// StageLayer: what every scene of the treatment needs, with or without a patient and a frame.
//
// A scene's stage is data: one Stage_Sprite row per sprite (or per numbered family of sprites)
// and one Stage_Particle row per particle system, built in the order of the rows, so that the
// creation order the harness counts in (`@Hairs#12`) is the order of the table.
//
//     Build_Stage({
//         Sprite(&Background, "Background", "Playarea_Background.png", {384, 512}, 0),
//         Sprite(&Torch_Shadow, "Torch_Shadow", "torch_off_Black.png", {520, 728}, 20)
//             .Rotated(-50)
//             .Hidden(),
//         Family(Germs, "Germs", "Germ%d_1.png", kGerms, 15).On(Ear_Layer),
//     });
//     Build_Particles({Particle(&Spray_Particle, "Spray_Particle", "SprayParticle.plist",
//                               {-200, -200}, 31)});
//
// Touch handlers take their touches with Take_Touch (one touch into Touch_Point, every touch of
// the set into Touch_Points) and run their tool blocks with Run_Blocks: each block checks its
// own condition and returns Go_On, or End_Handler to stop the handler there.
//
//     void PlayArea_2::onTouchesMoved(const eng::TouchSet& touches) {
//         if (Take_Touch(touches))
//             Run_Blocks<PlayArea_2>({&PlayArea_2::Spray_Move_Block, ...});
//     }
//
// Random draws go through the engine's seeded source, so a recorded game replays the same.
// Lifetime: every node built here is a child of this layer (or of a layer on it) and dies with
// it; the member pointers the rows fill are non-owning handles.

#include "engine/geometry.h"
#include "engine/layer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class ZEBImage;
class ZEBLayer;
namespace eng {
class Node;
class ParticleSystem;
class TouchSet;
} // namespace eng

// One sprite of a stage, or a numbered family of them. Built with Sprite() or Family() and the
// modifiers, which return the changed row.
struct Stage_Sprite {
    ZEBImage** member = nullptr;       // the scene's handle; the first of `count` for a family
    const char* name = "";             // node name: the member's name
    const char* file = "";             // image; in a family "%d" stands for 1, 2, 3, ...
    eng::Node* parent = nullptr;       // null: the stage layer itself
    eng::Vec2 at;                      // place of a single sprite
    int z = 0;                         // z-order in the parent
    std::size_t count = 1;             // sprites in the family
    const eng::Vec2* places = nullptr; // a family's places, `count` of them
    float scale = 1;
    std::optional<float> scaleY; // when the vertical scale differs
    eng::Vec2 anchor{0.5f, 0.5f};
    float rotation = 0;
    bool flipX = false;
    bool flipY = false;
    bool hidden = false;
    int opacity = 255;

    constexpr Stage_Sprite On(eng::Node* p) const {
        return with([&](Stage_Sprite& r) { r.parent = p; });
    }
    constexpr Stage_Sprite Scaled(float s) const {
        return with([&](Stage_Sprite& r) { r.scale = s; });
    }
    constexpr Stage_Sprite Scaled(float sx, float sy) const {
        return with([&](Stage_Sprite& r) {
            r.scale = sx;
            r.scaleY = sy;
        });
    }
    constexpr Stage_Sprite Anchored(float ax, float ay) const {
        return with([&](Stage_Sprite& r) { r.anchor = {ax, ay}; });
    }
    constexpr Stage_Sprite Rotated(float degrees) const {
        return with([&](Stage_Sprite& r) { r.rotation = degrees; });
    }
    constexpr Stage_Sprite Flipped_X(bool on = true) const {
        return with([&](Stage_Sprite& r) { r.flipX = on; });
    }
    constexpr Stage_Sprite Flipped_Y(bool on = true) const {
        return with([&](Stage_Sprite& r) { r.flipY = on; });
    }
    constexpr Stage_Sprite Hidden(bool on = true) const {
        return with([&](Stage_Sprite& r) { r.hidden = on; });
    }
    constexpr Stage_Sprite Opacity(int o) const {
        return with([&](Stage_Sprite& r) { r.opacity = o; });
    }

private:
    template <class F> constexpr Stage_Sprite with(F change) const {
        Stage_Sprite row = *this;
        change(row);
        return row;
    }
};

// One particle system: created from its definition file, scale 1, stopped, at its place.
struct Stage_Particle {
    eng::ParticleSystem** member = nullptr;
    const char* name = "";
    const char* file = "";
    eng::Vec2 at;
    int z = 0;
    std::size_t count = 1;             // a family of systems of one file
    const eng::Vec2* places = nullptr; // a family's places
};

inline constexpr Stage_Sprite Sprite(ZEBImage** member, const char* name, const char* file,
                                     eng::Vec2 at, int z) {
    Stage_Sprite row;
    row.member = member;
    row.name = name;
    row.file = file;
    row.at = at;
    row.z = z;
    return row;
}

template <std::size_t N>
Stage_Sprite Family(std::array<ZEBImage*, N>& members, const char* name, const char* file,
                    const std::array<eng::Vec2, N>& places, int z) {
    Stage_Sprite row = Sprite(members.data(), name, file, {}, z);
    row.count = N;
    row.places = places.data();
    return row;
}

inline constexpr Stage_Particle Particle(eng::ParticleSystem** member, const char* name,
                                         const char* file, eng::Vec2 at, int z) {
    return Stage_Particle{member, name, file, at, z, 1, nullptr};
}

template <std::size_t N>
Stage_Particle Particles(std::array<eng::ParticleSystem*, N>& members, const char* name,
                         const char* file, const std::array<eng::Vec2, N>& places, int z) {
    return Stage_Particle{members.data(), name, file, {}, z, N, places.data()};
}

// The file of sprite n (from 1) of a family: "%d" in the pattern replaced by n.
std::string Numbered(const char* pattern, int n);

class StageLayer : public eng::Layer {
public:
    // What a tool block returns: whether the handler goes on to the next block.
    static constexpr bool Go_On = true;
    static constexpr bool End_Handler = false;

    // Restarts a particle system from the start of its emission.
    static void Burst(eng::ParticleSystem* particle);
    // A uniform value in [0, 1) from the engine's seeded source.
    static float Random_Unit();
    // A uniform value in [low, high) from the engine's seeded source.
    static float Random_Range(float low, float high);
    // A uniform 32-bit value from the engine's seeded source.
    static std::uint32_t Random_Bits();

    // Creates the three phase-complete systems (top, bottom and middle of the screen), stopped.
    void Create_Phase_Complete_Particles();
    // Restarts the three phase-complete systems.
    void Burst_Phase_Complete();

    // Stops every tool and effect sound and leaves the spoken lines playing: what "stop all
    // sound effects" means inside a tool handler. The exits of a scene stop everything instead.
    static void Stop_Tool_Sounds();
    // An exit (home, menu, next, previous, the back key): every effect stops, and from now on
    // this layer starts none. Its actions and timers run on through the cross-fade, silent, so
    // that a timer firing after the tap cannot be heard in the next scene. The exit's own click
    // comes after this call, through ZEBSound.
    void Stop_Effects_For_Exit();
    // Plays an effect, unless an exit has stopped this layer's effects; its id, or 0 when silent.
    unsigned Play_Effect(const std::string& file, bool loop = false) const;

    eng::Vec2 Touch_Point;                  // the touch being handled, scene coordinates
    eng::Vec2 Previous_Touch_Point;         // that touch's previous location
    std::vector<eng::Vec2> Touch_Points;    // every touch of the set, in the set's order
    std::vector<eng::Vec2> Previous_Points; // their previous locations

    eng::ParticleSystem* Phase_Complete_Particle1 = nullptr; // phase complete, top
    eng::ParticleSystem* Phase_Complete_Particle2 = nullptr; // phase complete, bottom
    eng::ParticleSystem* Phase_Complete_Particle3 = nullptr; // phase complete, middle

protected:
    bool Left = false; // an exit has stopped the effects: the layer is silent from then on

    // Builds the rows in order; every sprite is named, placed and styled as its row says.
    void Build_Stage(std::initializer_list<Stage_Sprite> rows);
    void Build_Particles(std::initializer_list<Stage_Particle> rows);

    // Creates a sprite from file at (x, y) on parent with z-order z, named name.
    ZEBImage* Add_Image(eng::Node* parent, const char* name, const char* file, float x, float y,
                        int z);
    // Creates a stopped particle system from file at (x, y), scale 1, on this layer.
    eng::ParticleSystem* Add_Particle(const char* name, const char* file, float x, float y, int z);
    // A window-sized layer on this one at (0, 0) with z-order z, named name.
    ZEBLayer* Add_Layer(const char* name, int z);

    // Takes the set's first touch into Touch_Point and Previous_Touch_Point and every touch into
    // Touch_Points; false for an empty set.
    bool Take_Touch(const eng::TouchSet& touches);

    // Runs the blocks in order until one ends the handler; false when one did.
    template <class Scene> bool Run_Blocks(std::initializer_list<bool (Scene::*)()> blocks) {
        Scene* self = static_cast<Scene*>(this);
        for (bool (Scene::*block)() : blocks)
            if (!(self->*block)())
                return false;
        return true;
    }
};
