// The runner on a small fixture game instead of the real one, so that each rule of the script
// language shows on a scene whose every node is known: selectors, frame accounting, touch
// delivery on any surface, sound marks, transitions, particles and the end of the game.
#include "app/harness/runner.h"
#include "app/harness/script.h"
#include "engine/actions_interval.h"
#include "engine/asset_path.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/transition.h"
#include "scenes/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace earclinic::harness;

namespace {

// An empty scene holding one initialised layer of T, as the game's scene() functions build them.
template <class T> eng::Scene* sceneOf() {
    auto* layer = new T();
    layer->init();
    layer->autorelease();
    eng::Scene* s = eng::Scene::create();
    s->addChild(layer);
    return s;
}

// An image of w x h opaque pixels, cached under `name` so sprites find it without a pack.
void cacheImage(const std::string& name, int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 255);
    eng::Director::instance().textureCache().addImage(name, eng::Image(w, h, std::move(rgba)));
}

eng::Sprite* sprite(const char* file, const char* name, float x, float y) {
    eng::Sprite* s = eng::Sprite::create(file);
    s->setName(name);
    s->setPosition(x, y);
    return s;
}

// The scene a tap on Next leads to: it starts a looping effect as it is built.
class Second : public eng::Layer {
public:
    const char* className() const override { return "Second"; }
    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        eng::Director::instance().audio().playEffect("Loop.m4a", true);
        return true;
    }
    static eng::Scene* scene() { return sceneOf<Second>(); }
};

// Three dots created left to right but drawn right to left, a hidden dot drawn before them
// all, a Next button and a particle system that stops at the first touch-up. Every touch is
// logged with its world position; every touch-down plays Tap.m4a; the back key ends the game.
class Fixture : public eng::Layer {
public:
    const char* className() const override { return "Fixture"; }
    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        setTouchEnabled(true);
        setBackKeyEnabled(true);
        for (int i = 0; i < 3; ++i) {
            addChild(sprite("dot.png", "Dot", 100.0f + 200.0f * static_cast<float>(i), 300), 3 - i);
        }
        addChild(sprite("dot.png", "Hidden", 700, 100), -1);
        getChildren().front()->setVisible(false);
        next_ = sprite("next.png", "Next", 384, 900);
        addChild(next_);
        eng::ParticleDefinition sparks;
        sparks.maxParticles = 10;
        sparks.particleLifespan = 1;
        sparks.textureFileName = "dot.png";
        sparks_ = eng::ParticleSystem::createWithDefinition(sparks);
        sparks_->setName("Sparks");
        addChild(sparks_);
        return true;
    }
    static eng::Scene* scene() {
        cacheImage("dot.png", 40, 20);
        cacheImage("next.png", 100, 50);
        return sceneOf<Fixture>();
    }
    void onTouchesBegan(const eng::TouchSet& touches) override {
        report("down", touches);
        eng::Director::instance().audio().playEffect("Tap.m4a");
        if (next_->boundingBox().containsPoint(touches.anyObject()->getLocation())) {
            eng::Director::instance().replaceScene(
                eng::TransitionScene::create(0, 0.5f, Second::scene()));
        }
    }
    void onTouchesMoved(const eng::TouchSet& touches) override { report("move", touches); }
    void onTouchesEnded(const eng::TouchSet& touches) override {
        report("up", touches);
        sparks_->stopSystem();
    }
    void onBackKey() override { eng::Director::instance().end(); }

private:
    static void report(const char* phase, const eng::TouchSet& touches) {
        for (const eng::Touch* t : touches) {
            eng::log("%s %d at %.1f,%.1f", phase, t->getId(),
                     static_cast<double>(t->getLocation().x),
                     static_cast<double>(t->getLocation().y));
        }
    }
    eng::Sprite* next_ = nullptr;
    eng::ParticleSystem* sparks_ = nullptr;
};

// A mono 16-bit WAV of the given length at 8000 Hz, silent.
void writeWav(const std::filesystem::path& path, double seconds) {
    const auto samples = static_cast<std::uint32_t>(seconds * 8000);
    std::string bytes = "RIFF....WAVEfmt ";
    const auto put = [&bytes](std::uint32_t v, int size) {
        for (int i = 0; i < size; ++i) {
            bytes += static_cast<char>((v >> (8 * i)) & 0xff);
        }
    };
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(8000, 4);
    put(16000, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(samples * 2, 4);
    bytes.append(static_cast<std::size_t>(samples) * 2, '\0');
    std::ofstream(path, std::ios::binary) << bytes;
}

// Voice lines and their cuts: a touch-down starts Line.m4a (2 s), which its touch-up stops by
// id; a touch-down left of x = 100 stops every effect in the same handler; one right of x = 600
// starts Short.m4a (0.25 s) instead, which nothing stops.
class Voices : public eng::Layer {
public:
    const char* className() const override { return "Voices"; }
    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        setTouchEnabled(true);
        return true;
    }
    static eng::Scene* scene() { return sceneOf<Voices>(); }
    void onTouchesBegan(const eng::TouchSet& touches) override {
        eng::Audio& audio = eng::Director::instance().audio();
        const float x = touches.anyObject()->getLocation().x;
        if (x > 600) {
            audio.playEffect("Short.m4a");
            return;
        }
        line_ = audio.playEffect("Line.m4a");
        if (x < 100) {
            audio.stopAllEffects();
        }
    }
    void onTouchesEnded(const eng::TouchSet&) override {
        eng::Director::instance().audio().stopEffect(line_);
    }

private:
    unsigned line_ = 0;
};

// A ball that rolls 60 units right in 1 s, two pegs of one name, a puff of particles that emits
// for 0.6 s, and a touch-down that takes the second peg away: what approved traces sample.
class Stage : public eng::Layer {
public:
    const char* className() const override { return "Stage"; }
    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        setTouchEnabled(true);
        eng::Sprite* ball = sprite("dot.png", "Ball", 100, 100);
        ball->runAction(eng::MoveBy::create(1.0f, {60, 0}));
        addChild(ball);
        addChild(sprite("dot.png", "Peg", 300, 300));
        peg_ = sprite("dot.png", "Peg", 400, 300.004f);
        addChild(peg_);
        eng::ParticleDefinition puff;
        puff.file = "puff";
        puff.maxParticles = 10;
        puff.duration = 0.6f;
        puff.particleLifespan = 0.4f;
        puff.startParticleSize = 4;
        puff.finishParticleSize = -1;
        puff.textureFileName = "dot.png";
        eng::ParticleSystem* particles = eng::ParticleSystem::createWithDefinition(puff);
        particles->setName("Puff");
        particles->setPosition({200, 200});
        addChild(particles);
        return true;
    }
    static eng::Scene* scene() {
        cacheImage("dot.png", 40, 20);
        return sceneOf<Stage>();
    }
    void onTouchesBegan(const eng::TouchSet&) override {
        if (peg_ != nullptr) {
            peg_->removeFromParent();
            peg_ = nullptr;
        }
    }

private:
    eng::Sprite* peg_ = nullptr;
};

struct Played {
    int status = 0;
    std::string errors;
    std::vector<std::string> trace;

    // The trace line that ends the run.
    std::string last() const { return trace.empty() ? "(no trace)" : trace.back(); }
    std::size_t count(const std::string& part) const {
        std::size_t n = 0;
        for (const std::string& line : trace) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }
};

Played play(const std::string& text, int width = 768, int height = 1024,
            earclinic::SceneFactory title = &Fixture::scene, bool approved = false) {
    // One file per test: ctest runs the tests of this binary in parallel processes.
    const std::string path =
        (std::filesystem::temp_directory_path() /
         (std::string("earclinic_") +
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl"))
            .string();
    earclinic::setTitleSceneFactory(title);
    RunConfig config;
    config.tracePath = path;
    config.surfaceWidth = width;
    config.surfaceHeight = height;
    if (approved) {
        config.approved = true;
        config.sampleFrames = 30;
    }
    std::ostringstream errors;
    Played run;
    run.status = runScript(parseScript(text, "fixture.txt"), config, errors);
    earclinic::closeApplication();
    run.errors = errors.str();
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        run.trace.push_back(line);
    }
    return run;
}

} // namespace

TEST(ScriptRun, SelectorsFollowCreationOrderForNamesAndDrawingOrderForImages) {
    const std::string script = "tap @Dot\nexpect log down 0 at 100.0,300.0\n"
                               "tap @Dot#3+10,-20\nexpect log down 0 at 510.0,280.0\n"
                               "tap @\"dot.png\"\nexpect log down 0 at 700.0,100.0\n"
                               "tap @\"dot.png\"#2\nexpect log down 0 at 500.0,300.0\n";
    // Touches travel in view pixels: every surface must land on the same design point.
    for (const auto& [w, h] : {std::pair{768, 1024}, {1080, 1920}, {320, 480}}) {
        const Played run = play(script, w, h);
        EXPECT_EQ(run.status, 0) << w << "x" << h << ": " << run.errors;
    }
    const Played missing = play("wait 0.1\ntap @Dot#4\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.errors.find("fixture.txt:2: selector @Dot#4 matches nothing: only 3 "
                                  "nodes named Dot in Fixture"),
              std::string::npos)
        << missing.errors;
}

TEST(ScriptRun, EachCommandTakesItsFrames) {
    struct Case {
        const char* script;
        int frames;
    };
    const Case cases[] = {
        {"tap 1 1", 2},
        {"drag 1 1 9 9", 32},
        {"drag 1 1 9 9 0", 3},
        {"down 1 1\nglide 5 5 0.1\nup", 8},
        {"down 1 1\nrub 50 50 5 12\nup 3 3", 14},
        {"down 0 0\nsweep 0 0 10 10 5\nup", 11},
        {"pinch 384 512 10 100 0.25", 17},
        {"down2 1 1 5 5\nmove2 2 2 6 6\nup2", 3},
        {"wait 0.5\nframes 7", 37},
        {"background\nwait 1\nforeground", 60},
        {"until scene Fixture\nuntil log \"nothing like this\" 0.25", -1},
    };
    for (const Case& c : cases) {
        const Played run = play(c.script);
        if (c.frames < 0) {
            // until holds at once without a frame, and gives up after round(S x 60) frames.
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.last(), "{\"f\":15,\"ev\":\"end\",\"frames\":15}");
            continue;
        }
        EXPECT_EQ(run.status, 0) << c.script << ": " << run.errors;
        EXPECT_EQ(run.last(), "{\"f\":" + std::to_string(c.frames) +
                                  ",\"ev\":\"end\",\"frames\":" + std::to_string(c.frames) + "}")
            << c.script;
    }
}

TEST(ScriptRun, TouchSetsCarryTheRightFingersAndPoints) {
    const Played run = play("drag 100 100 200 100 0.1\n"
                            "expect log move 0 at 200.0,100.0\n"
                            "expect log up 0 at 200.0,100.0\n"
                            "down 10 10\ndown.1 20 20\nmove.1 30 30\nup 40 40\nup.1\n"
                            "expect log down 1 at 20.0,20.0\nexpect log move 1 at 30.0,30.0\n"
                            "expect log up 0 at 40.0,40.0\nexpect log up 1 at 30.0,30.0\n"
                            "pinch 384 512 100 300 0.1\n"
                            "expect log down 0 at 334.0,512.0\nexpect log down 1 at 434.0,512.0\n"
                            "expect log up 0 at 234.0,512.0\nexpect log up 1 at 534.0,512.0\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.count("\"phase\":\"move\""), 6u + 1u + 6u);
}

TEST(ScriptRun, SoundMarksMoveOnlyWhenASoundIsFound) {
    const Played run = play("tap 10 10\ntap 10 10\n"
                            "expect sound Tap.m4a\nexpect sound Tap.m4a\nexpect nosound Tap.m4a\n"
                            "expect sound BG.m4a\n");
    EXPECT_EQ(run.status, 1);
    // BG.m4a started before the mark, which the two Tap.m4a checks moved past it.
    EXPECT_NE(run.errors.find("fixture.txt:6: expected sound BG.m4a, found no sounds started "
                              "since the mark"),
              std::string::npos)
        << run.errors;
}

TEST(ScriptRun, ScenesCountOnlyOnceTheirTransitionHasFinished) {
    const Played run = play("expect scene Fixture\nexpect transition none 0\n"
                            "tap @Next\nuntil scene Second 1\n"
                            "expect transition CrossFade 0.5\nexpect looping Loop.m4a true\n"
                            "expect looping Tap.m4a false\nexpect transition CrossFade 0.5\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("fixture.txt:8: expected transition CrossFade 0.5, found no scene "
                              "change since the previous transition check"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(run.count("{\"ev\":\"scene\""), 0u); // every line starts with its frame
    EXPECT_EQ(run.count("\"ev\":\"scene\",\"name\":\"Second\""), 1u);
    // The tap's down asks for the change; the cross-fade then takes 30 frames.
    bool found = false;
    for (const std::string& line : run.trace) {
        if (line.find("\"line\":4,") != std::string::npos) {
            found = true;
            EXPECT_EQ(line, "{\"f\":30,\"ev\":\"check\",\"line\":4,\"ok\":true}");
        }
    }
    EXPECT_TRUE(found);

    const Played early = play("tap @Next\nexpect scene Second\n");
    EXPECT_EQ(early.status, 1);
    EXPECT_NE(early.errors.find("found a transition to Second in progress"), std::string::npos)
        << early.errors;
}

TEST(ScriptRun, NodeChecksReadTheLiveTree) {
    const Played run = play("expect node @Dot#2 x == 300.0004\nexpect node @Dot z == 3\n"
                            "expect node @Hidden visible == false\nexpect node @Next image == "
                            "\"next.png\"\nexpect node @Dot opacity >= 255\n"
                            "expect node @Sparks emitting == true\ntap 1 1\n"
                            "expect node @Sparks emitting == false\n"
                            "expect node @Next emitting == true\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("fixture.txt:9: expected node @Next emitting == true, found a "
                              "Sprite, not a particle system"),
              std::string::npos)
        << run.errors;
}

TEST(ScriptRun, PercentageIsReadOnlyFromProgressTimers) {
    const Played run = play("expect node @Dot percentage == 0\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("fixture.txt:1: expected node @Dot percentage == 0, found a "
                              "Sprite, not a progress timer"),
              std::string::npos)
        << run.errors;
}

TEST(ScriptRun, NothingButChecksFollowTheEndOfTheGame) {
    const Played run = play("wait 0.1\nback\nexpect ended\nmark over\ntap 1 1\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("fixture.txt:5: the game ended at frame 6; 'tap 1 1' cannot run "
                              "after it"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(run.last(), "{\"f\":6,\"ev\":\"end\",\"frames\":6}");
}

TEST(ScriptRun, SameScriptSameTrace) {
    const std::string script = "drag @Dot @Dot#3 0.3\ndump after the drag\ntap @Next\nwait 1\n"
                               "dump on the second scene\n";
    const Played a = play(script);
    const Played b = play(script);
    EXPECT_EQ(a.status, 0) << a.errors;
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.count("\"ev\":\"dump\""), 2u);
}

TEST(ScriptRun, HeardWantsALineToPlayItsTimeOrToItsEnd) {
    // The lengths come from the files' headers, as in the pack.
    const std::filesystem::path pack =
        std::filesystem::temp_directory_path() / "earclinic_heard_pack";
    std::filesystem::create_directories(pack);
    writeWav(pack / "Line.wav", 2.0);
    writeWav(pack / "Short.wav", 0.25);
    writeWav(pack / "BG.wav", 1.0); // the tune start-up plays
    eng::AssetPath::set({pack.string()});
    struct Case {
        const char* script;
        const char* error; // "" when every check holds
    };
    const Case cases[] = {
        {"down 300 100\nwait 0.6\nup\nexpect heard Line.m4a 0.5\nexpect heard Line.m4a 0.01\n",
         "fixture.txt:5: expected heard Line.m4a 0.01, found no sounds started since the mark"},
        {"tap 50 100\nwait 1\nexpect heard Line.m4a\n",
         "fixture.txt:3: expected heard Line.m4a, found it started at frame 0, stopped at frame 0: "
         "played 0 s of the 0.5 s wanted"},
        {"down 300 100\nwait 0.18\nup\nwait 1\nuntil heard Line.m4a 0.5 1\n",
         "fixture.txt:5: 'until heard Line.m4a 0.5 1' still not true after 1 s (60 frames); found "
         "it started at frame 0, stopped at frame 12: played 0.2 s of the 0.5 s wanted"},
        // Shorter than S: heard once it has played to its end, and not before.
        {"tap 700 100\nexpect heard Short.m4a 1\n",
         "fixture.txt:2: expected heard Short.m4a 1, found it started at frame 0 and has played "
         "0.0333333 s of the 0.25 s wanted so far"},
        {"tap 700 100\nuntil heard Short.m4a 1 0.25\nexpect sound Line.m4a\n",
         "fixture.txt:3: expected sound Line.m4a, found no sounds started since the mark"},
        // A later start that plays on counts; the sound mark is shared.
        {"tap 50 100\ndown 300 100\nwait 1\nup\nexpect heard Line.m4a 1\nexpect nosound Line.m4a\n",
         ""},
    };
    for (const Case& c : cases) {
        const Played run = play(c.script, 768, 1024, &Voices::scene);
        if (*c.error == '\0') {
            EXPECT_EQ(run.status, 0) << c.script << run.errors;
        } else {
            EXPECT_EQ(run.status, 1) << c.script;
            EXPECT_NE(run.errors.find(c.error), std::string::npos) << c.script << run.errors;
        }
    }
    eng::AssetPath::set({});
    std::filesystem::remove_all(pack);
}

TEST(ScriptRun, ApprovedTracesSampleNamedNodesWhenTheyChange) {
    const Played run = play("expect scene Stage\nwait 0.6\ndrag 10 10 20 20 0.1\nwait 1\n", 768,
                            1024, &Stage::scene, true);
    EXPECT_EQ(run.status, 0) << run.errors;
    // Adjacent literals below are one line cut in two, not a missing comma.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    const std::vector<std::string> want = {
        R"({"f":0,"ev":"volume","music":0.7,"effects":1})",
        R"({"f":0,"ev":"music","file":"BG.m4a","loop":true})",
        R"({"f":0,"ev":"scene","name":"Stage"})",
        R"({"f":0,"ev":"node","name":"Ball","x":100,"y":100,"scalex":1,"scaley":1,)"
        R"("rotation":0,"opacity":255,"visible":true,"z":0,"image":"dot.png"})",
        R"({"f":0,"ev":"node","name":"Peg","x":300,"y":300,"scalex":1,"scaley":1,)"
        R"("rotation":0,"opacity":255,"visible":true,"z":0,"image":"dot.png"})",
        R"({"f":0,"ev":"node","name":"Peg#2","x":400,"y":300,"scalex":1,"scaley":1,)"
        R"("rotation":0,"opacity":255,"visible":true,"z":0,"image":"dot.png"})",
        R"({"f":0,"ev":"node","name":"Puff","x":200,"y":200,"scalex":1,"scaley":1,)"
        R"("rotation":0,"opacity":255,"visible":true,"z":0,"image":"","emitting":true,"alive":0})",
        R"({"f":30,"ev":"node","name":"Ball","x":130})",
        R"({"f":30,"ev":"node","name":"Puff","alive":9})",
        R"({"f":36,"ev":"touch","phase":"down","points":[[10,10]]})",
        R"({"f":43,"ev":"touch","phase":"up","points":[[20,20]]})",
        R"({"f":60,"ev":"node","name":"Ball","x":160})",
        R"({"f":60,"ev":"node","name":"Puff","emitting":false,"alive":0})",
        R"({"f":60,"ev":"node","name":"Peg#2","gone":true})",
        R"({"f":104,"ev":"end","frames":104})",
    };
    // NOLINTEND(bugprone-suspicious-missing-comma)
    // Neither the check of line 1 nor the drag's moves: they restate the script.
    EXPECT_EQ(run.trace, want);
}
