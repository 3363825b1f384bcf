// The game's logic measured headless, one process-wide director, fixed 1/60 s frames:
//
//   frame/empty                 one frame of a scene holding one empty layer: the baseline
//   frame/title                 the title with its intro done, idle animations and falling
//                               leaves running, a finger circling over the trees
//   frame/shelf                 the patient shelf, a walk-in started every 4 s by a new
//                               thumbnail and the strip dragged and springing back meanwhile
//   frame/phase1                phase 1 with the dryer held and circling over the green dirt,
//                               its air particles running (the state the phase's walkthrough
//                               reaches after the ear bud)
//   frame/phase2                phase 2 with the germ plucker carrying a germ in circles over
//                               the ear, its loop playing (the state of the phase's walkthrough
//                               on its first germ)
//   frame/phase3                phase 3 with the spray held and circling over the big swelling,
//                               its mist running (the state the phase's walkthrough reaches after
//                               the drops and the ice)
//   frame/dressup               the dress-up scene with two tattoos on, two fingers pinching
//                               one in and out for a second, then a tattoo thumbnail tapped
//                               (burst, sticker, now and then a line), over and over
//   frame/scan                  the ear-machine scan closed on the ear, two fingers pinching
//                               it over and over: about thirty shrinking moves, the finish with
//                               its bursts and relief line, then the ear put back for the next
//   Counters: particles alive on an average frame (counted over one more unmeasured second),
//   sounds started per minute of play.
//   build/SCENE/warm, /cold     SCENE::scene() with every texture cached, and with the texture
//                               cache emptied first (so each image is read and decoded again)
//   build/SCENE/prepared        the same after the scene's images were decoded ahead, as the
//                               scene before it does (its plan; the cold cache otherwise)
//   walkthrough/SCRIPT          the script played end to end as `earclinic --headless` does,
//                               start-up included, without trace or shots; the rate counter
//                               game_s_per_cpu_s is the seconds of play per second of CPU
//
// After Google Benchmark's own report comes a table of median ratios against the baselines of
// the same run (frame/empty for frames, the warm build for cold builds), and the goals: at most
// 50 us for a busy frame, at most 250 ms of CPU for a minute of headless play.

#include "bench/game/game_session.h"
#include "bench/game/ratio_reporter.h"

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/observer.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "kit/ZEBScrollview.h"
#include "scenes/CharacterSelection.h"
#include "scenes/Globals.h"
#include "scenes/JoyStickView.h"
#include "scenes/MainScreen.h"
#include "scenes/PlayArea_1.h"
#include "scenes/PlayArea_2.h"
#include "scenes/PlayArea_3.h"
#include "scenes/PlayArea_4.h"
#include "scenes/Playarea_3_Ending.h"
#include "scenes/ScenePlans.h"
#include "scenes/SceneTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace harness = earclinic::harness;
using benchgame::kFrame;

constexpr double kFrameGoalNs = 50e3; // a frame of logic, busy
constexpr double kMinuteGoalMs = 250; // a minute of headless play: well under a second

eng::Director& director() {
    return eng::Director::instance();
}

// A point on a circle of `radius` round `centre`, one turn a second at 60 frames.
eng::Vec2 circling(eng::Vec2 centre, float radius, long frame) {
    const float a = 6.2831853f * static_cast<float>(frame % 60) / 60.0f;
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

eng::Vec2 worldCentre(const eng::Node* node) {
    const eng::Rect box = node->getParent()->nodeToWorldTransform().apply(node->boundingBox());
    return {box.getMidX(), box.getMidY()};
}

// ---- busy states -------------------------------------------------------------------------------

// The touches of frame `n` of a measurement, delivered before that frame's step.
using Input = std::function<void(long n)>;

// A scene brought into a busy state by a script, then kept busy by the input of each frame. The
// input is made once the setup has run, so that finding nodes stays out of the measured frames.
struct BusyState {
    const char* name;
    const char* screen; // the class that must still be running after the measurement
    earclinic::SceneFactory title;
    std::function<harness::Script()> setup;
    std::function<Input()> input;
};

Input noInput() {
    return [](long) {};
}

Input titleInput() {
    return [](long n) { benchgame::touch(eng::TouchPhase::Moved, circling({384, 850}, 40, n)); };
}

// The shelf's visible part of a thumbnail: where a player taps it.
eng::Vec2 thumbnailPoint(const CharacterSelection& shelf, int n) {
    const eng::Node* thumb = shelf.Thumb[static_cast<std::size_t>(n)];
    const eng::Rect box = thumb->getParent()->nodeToWorldTransform().apply(thumb->boundingBox());
    const float top = std::min(box.origin.y + box.size.height, 1024.0f);
    const float bottom = std::max(box.origin.y, 322.0f); // the shelf board hides what is below
    return {box.getMidX(), (top + bottom) / 2};
}

// A cycle of 4 s: tap the next patient's thumbnail (the walk-in takes 3 s), then from 0.66 s on
// drag the strip 180 units down over a second and let it spring back.
Input shelfInput() {
    auto* shelf = dynamic_cast<CharacterSelection*>(benchgame::runningLayer());
    if (shelf == nullptr)
        return noInput();
    return [shelf, dragAt = eng::Vec2()](long n) mutable {
        const long c = n % 240;
        const int patient = 1 + static_cast<int>((n / 240) % 4);
        if (c == 0) {
            benchgame::touch(eng::TouchPhase::Began, thumbnailPoint(*shelf, patient));
        } else if (c == 1) {
            benchgame::touch(eng::TouchPhase::Ended, thumbnailPoint(*shelf, patient));
        } else if (c == 40) {
            dragAt = thumbnailPoint(*shelf, 2);
            benchgame::touch(eng::TouchPhase::Began, dragAt);
        } else if (c > 40 && c < 100) {
            dragAt.y -= 3;
            benchgame::touch(eng::TouchPhase::Moved, dragAt);
        } else if (c == 100) {
            benchgame::touch(eng::TouchPhase::Ended, dragAt);
        }
    };
}

// The held dryer circles where the walkthrough rubs it, over the green dirt.
Input phase1Input() {
    auto* play = dynamic_cast<PlayArea_1*>(benchgame::runningLayer());
    if (play == nullptr)
        return noInput();
    const eng::Vec2 dirt = worldCentre(play->Green_Dirt);
    const eng::Vec2 centre{dirt.x - 40, dirt.y - 75};
    return [centre](long n) { benchgame::touch(eng::TouchPhase::Moved, circling(centre, 25, n)); };
}

// The joystick held by one finger and the laser by another: the knob circles its centre once a
// second, so the view flies round through all eight directions, and the laser's beam (which
// follows the same touch) flickers over the ear.
Input joystickInput() {
    auto* mission = dynamic_cast<JoyStickView*>(benchgame::runningLayer());
    if (mission == nullptr)
        return noInput();
    const eng::Vec2 centre = mission->Joystick_Centre;
    return [centre](long n) { benchgame::touch(eng::TouchPhase::Moved, circling(centre, 50, n)); };
}

// The germ plucker carries a germ in circles over the ear, never reaching the hand.
Input phase2Input() {
    if (dynamic_cast<PlayArea_2*>(benchgame::runningLayer()) == nullptr)
        return noInput();
    return [](long n) { benchgame::touch(eng::TouchPhase::Moved, circling({330, 380}, 25, n)); };
}

// The held spray circles where the walkthrough holds it, its mist over the big swelling.
Input phase3Input() {
    if (dynamic_cast<PlayArea_3*>(benchgame::runningLayer()) == nullptr)
        return noInput();
    return [](long n) { benchgame::touch(eng::TouchPhase::Moved, circling({520, 240}, 10, n)); };
}

// Two fingers at design points a and b, in one set.
void touchPair(eng::TouchPhase phase, eng::Vec2 a, eng::Vec2 b) {
    eng::Director& d = director();
    d.handleTouches(phase,
                    {eng::RawTouch{0, d.convertToUI(a)}, eng::RawTouch{1, d.convertToUI(b)}});
}

// A cycle of 2 s: a pinch over the tattoo left at the tattoo place, its fingers 40 +- 30 apart
// for a second, then a tap on one of two tattoo thumbnails in turn.
Input dressupInput() {
    auto* play = dynamic_cast<PlayArea_4*>(benchgame::runningLayer());
    if (play == nullptr)
        return noInput();
    const eng::Vec2 tattoo = worldCentre(play->Tattoos[2]);
    const auto& thumbs = play->Tattoo_Strip->fetchMenu()->getChildren();
    if (thumbs.size() < 6)
        return noInput();
    const eng::Vec2 thumbA = worldCentre(thumbs[4]), thumbB = worldCentre(thumbs[5]);
    return [tattoo, thumbA, thumbB](long n) {
        const long c = n % 120;
        const float half = 20 + 15 * std::sin(6.2831853f * static_cast<float>(c) / 58.0f);
        const eng::Vec2 left{tattoo.x - half, tattoo.y}, right{tattoo.x + half, tattoo.y};
        if (c == 0)
            touchPair(eng::TouchPhase::Began, left, right);
        else if (c < 59)
            touchPair(eng::TouchPhase::Moved, left, right);
        else if (c == 59)
            touchPair(eng::TouchPhase::Ended, left, right);
        const eng::Vec2 thumb = (n / 120) % 2 == 0 ? thumbA : thumbB;
        if (c == 60)
            benchgame::touch(eng::TouchPhase::Began, thumb);
        else if (c == 61)
            benchgame::touch(eng::TouchPhase::Ended, thumb);
    };
}

// A pinch on the closed machine every 40 frames: down, 34 closing moves (the 31st finishes),
// up; then the ear and the pieces go back to where the machine left them, for the next pinch.
Input scanInput() {
    auto* scan = dynamic_cast<Playarea_3_Ending*>(benchgame::runningLayer());
    if (scan == nullptr || scan->Machine_State != 2)
        return noInput();
    struct Rest {
        ZEBImage* part;
        eng::Vec2 at;
        float scale;
    };
    std::vector<Rest> rest;
    for (ZEBImage* part : {scan->Ear_Big, scan->Ear_Inner_Part, scan->Ear_Black_Part,
                           scan->Machine_Top, scan->Machine_Bottom, scan->Next_Button})
        rest.push_back({part, part->fetchPosition(), part->fetchScale()});
    const eng::Vec2 ear = worldCentre(scan->Ear_Big);
    return [scan, rest, ear](long n) {
        const long c = n % 40;
        const float apart = 200 - 5 * static_cast<float>(std::min(c, 34L));
        const eng::Vec2 a{ear.x - apart / 2, ear.y}, b{ear.x + apart / 2, ear.y};
        if (c == 0) {
            for (const Rest& r : rest) {
                r.part->stopAllActions();
                r.part->applyPosition(r.at);
                r.part->applyScale(r.scale);
            }
            scan->Pinch_Done = 0;
            touchPair(eng::TouchPhase::Began, a, b);
        } else if (c <= 34) {
            touchPair(eng::TouchPhase::Moved, a, b);
        } else if (c == 35) {
            touchPair(eng::TouchPhase::Ended, a, b);
        }
    };
}

const std::vector<BusyState>& busyStates() {
    static const std::vector<BusyState> states = {
        {"empty", "Layer", &benchgame::emptyScene,
         [] { return benchgame::scriptText("wait 1.5\n"); }, &noInput},
        {"title", "MainScreen", &MainScreen::scene,
         [] { return benchgame::scriptText("wait 1.5\ndown 384 850\n"); }, &titleInput},
        {"shelf", "CharacterSelection", &CharacterSelection::scene,
         [] { return benchgame::scriptText("wait 1.6\n"); }, &shelfInput},
        {"phase1", "PlayArea_1", &MainScreen::scene,
         [] {
             return benchgame::scriptUpTo("phase1_walkthrough.txt",
                                          "expect node @Dryer_Move y == 640");
         },
         &phase1Input},
        {"joystick", "JoyStickView", &JoyStickView::scene,
         [] {
             return benchgame::scriptText("wait 0.5\ndown @Joystick_Knob\ndown.1 @Laser_Button\n"
                                          "move 670 280\nframes 30\n");
         },
         &joystickInput},
        {"phase2", "PlayArea_2", &MainScreen::scene,
         [] { return benchgame::scriptUpTo("phase2_walkthrough.txt", "shot phase2_germ_carried"); },
         &phase2Input},
        {"phase3", "PlayArea_3", &MainScreen::scene,
         [] { return benchgame::scriptUpTo("phase3_walkthrough.txt", "glide 520 240 0.3"); },
         &phase3Input},
        {"dressup", "PlayArea_4", &MainScreen::scene,
         [] {
             return benchgame::scriptUpTo("dressup_walkthrough.txt", "drag @Tattoos#7 460 300 1");
         },
         &dressupInput},
        {"scan", "Playarea_3_Ending", &MainScreen::scene,
         [] { return benchgame::scriptUpTo("scan_walkthrough.txt", "shot scan_closed"); },
         &scanInput},
    };
    return states;
}

// Sounds started while measuring: a sign that the input really drives the scene.
struct SoundCount : eng::EngineObserver {
    double started = 0;
    void effectStarted(const std::string&, bool, unsigned) override { ++started; }
};

void frameBench(benchmark::State& state, const BusyState* busy) {
    harness::Script setup;
    try {
        setup = busy->setup();
    } catch (const harness::ScriptError& e) {
        state.SkipWithError(e.what());
        return;
    }
    benchgame::Session session;
    if (!session.start(busy->title, setup)) {
        state.SkipWithError(("setup failed: " + session.error()).c_str());
        return;
    }
    const Input input = busy->input();
    SoundCount sounds;
    director().addObserver(&sounds);
    long n = 0;
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable only times
    for (auto _ : state) {
        input(n++);
        director().step(kFrame);
    }
    director().removeObserver(&sounds);
    // One more second, unmeasured, to see how many particles such frames keep alive.
    std::size_t particles = 0;
    for (int k = 0; k < 60; ++k) {
        input(n++);
        director().step(kFrame);
        particles += benchgame::liveParticles();
    }
    if (benchgame::runningScreen() != busy->screen) {
        state.SkipWithError(("left the scene for " + benchgame::runningScreen()).c_str());
        return;
    }
    using benchmark::Counter;
    state.counters["particles"] = static_cast<double>(particles) / 60;
    state.counters["sounds_per_min"] =
        Counter(sounds.started * 3600, Counter::kAvgIterations); // frames are 1/3600 min
}

// ---- scene builds ------------------------------------------------------------------------------

enum class Cache { Warm, Cold, Prepared };

void buildBench(benchmark::State& state, const earclinic::SceneRow* build, Cache cache) {
    benchgame::Session session;
    if (!session.start(&benchgame::emptyScene, benchgame::scriptText("frames 1\n"))) {
        state.SkipWithError(("start-up failed: " + session.error()).c_str());
        return;
    }
    Character_Selected = 1;
    eng::TextureCache& textures = director().textureCache();
    // Warm: the first build loads every image; the measured ones find them cached.
    build->build();
    eng::AutoreleasePool::drain();
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable only times
    for (auto _ : state) {
        if (cache != Cache::Warm) {
            state.PauseTiming();
            textures.removeAllTextures();
            if (cache == Cache::Prepared) {
                ScenePlans::prepare(build->name, Character_Selected);
                while (textures.queued() > 0)
                    textures.prepareAhead(eng::Director::kDefaultPrefetchBudget);
            }
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(build->build());
        state.PauseTiming();
        eng::AutoreleasePool::drain(); // the unused scene and all it holds go here
        state.ResumeTiming();
    }
    state.counters["textures"] = static_cast<double>(textures.count());
}

// ---- walkthroughs ------------------------------------------------------------------------------

const char* const kWalkthroughs[] = {"walkthrough.txt", "phase1_walkthrough.txt",
                                     "phase2_walkthrough.txt", "phase3_walkthrough.txt",
                                     "dressup_walkthrough.txt"};

void walkthroughBench(benchmark::State& state, const char* file) {
    harness::Script script;
    try {
        script = harness::loadScript(benchgame::scriptPath(file));
    } catch (const harness::ScriptError& e) {
        state.SkipWithError(e.what());
        return;
    }
    double gameSeconds = 0;
    std::uint64_t frames = 0;
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable only times
    for (auto _ : state) {
        benchgame::Session session;
        if (!session.start(&MainScreen::scene, script)) {
            state.SkipWithError(session.error().c_str());
            return;
        }
        frames = director().frameCount();
        gameSeconds += static_cast<double>(frames) * kFrame;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["game_s_per_cpu_s"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchgame::RatioReporter reporter;

    for (const BusyState& busy : busyStates()) {
        const std::string name = std::string("frame/") + busy.name;
        benchmark::RegisterBenchmark(name.c_str(), frameBench, &busy)
            ->Unit(benchmark::kMicrosecond);
        if (name != "frame/empty") {
            reporter.compare(name, "frame/empty");
            reporter.goal(name, kFrameGoalNs);
        }
    }
    for (int i = 0; i < earclinic::sceneCount(); ++i) {
        const earclinic::SceneRow& build = earclinic::sceneAt(i);
        const std::string base = std::string("build/") + build.name;
        benchmark::RegisterBenchmark((base + "/warm").c_str(), buildBench, &build, Cache::Warm)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((base + "/cold").c_str(), buildBench, &build, Cache::Cold)
            ->Unit(benchmark::kMillisecond);
        // A fixed count: each iteration decodes the scene's images untimed, tens of milliseconds
        // for a build of a fraction of one, which would make the library run thousands.
        benchmark::RegisterBenchmark((base + "/prepared").c_str(), buildBench, &build,
                                     Cache::Prepared)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(30);
        reporter.compare(base + "/cold", base + "/warm");
        reporter.compare(base + "/prepared", base + "/cold");
    }
    for (const char* file : kWalkthroughs) {
        const std::string name = std::string("walkthrough/") + file;
        benchmark::RegisterBenchmark(name.c_str(), walkthroughBench, file)
            ->Unit(benchmark::kMillisecond);
        reporter.playGoal(name, "game_s_per_cpu_s", kMinuteGoalMs);
    }

    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    earclinic::closeApplication();
    return 0;
}
