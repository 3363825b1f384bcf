/*
 * Follows particle systems from a property list to the particles on stage. A definition comes from
 * a file on the asset path or from an edited copy of the fixture's text; a system is built from
 * it, added to the scene and run through simulated time. The set-up must come before a system is
 * made, since it points the shared asset path at the fixtures and puts the texture they name into
 * the cache; the tear-down puts the path back. The expected counts come from the fixture's 100
 * particles at most and 2 s of life, which give 50 births a second.
 */
#include "test_actions_fixture.h"

#include "engine/asset_error.h"
#include "engine/asset_path.h"
#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/plist.h"
#include "engine/texture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <string>
#include <unistd.h>
#include <vector>

namespace eng {
namespace {

using testing::kFrame;

// Found from the path the compiler was given for this source, so the data folder must still be
// beside it when the tests run.
const std::string kFixtures =
    (std::filesystem::path(__FILE__).parent_path() / "data" / "particles").string();

class Particles : public testing::LiveScene {
protected:
    void SetUp() override {
        LiveScene::SetUp();
        // The asset path is shared by the whole process, so the old folders are kept before they
        // are replaced.
        savedPath_ = AssetPath::folders();
        AssetPath::set({kFixtures});
        // 4 x 4 pixels of four bytes make 64 bytes; all at 255, they are opaque white.
        std::vector<std::uint8_t> px(4 * 4 * 4, 255);
        Director::instance().textureCache().addImage("spark.png", Image(4, 4, px));
    }
    void TearDown() override {
        AssetPath::set(savedPath_);
        LiveScene::TearDown();
    }
    static std::string repeated(const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    }
    // A file that cannot be opened gives an empty text here; an edit then finds nothing to replace
    // and reports it.
    static std::string fixtureText() {
        std::ifstream in(kFixtures + "/Burst.plist");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The fixture with one line edited: `from` replaced by `to`.
    static std::string edited(const std::string& from, const std::string& to) {
        return replaced(fixtureText(), from, to);
    }
    static std::string replaced(std::string text, const std::string& from, const std::string& to) {
        // Changes the first match alone. A pattern that is not there would leave the fixture valid
        // and the case pointless, so it is reported; the expectation does not stop the test, but
        // replace then throws out_of_range on npos.
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    }
    // The scene owns the system, which lets the plain pointer outlast the frame; it is good for as
    // long as the system stays in the scene.
    ParticleSystem* burst() {
        ParticleSystem* s = ParticleSystem::create("Burst.plist");
        scene_->addChild(s);
        return s;
    }
    // Copies the positions in the system's own coordinates, so they can be compared after the
    // system has gone.
    static std::vector<Vec2> positions(const ParticleSystem& s) {
        std::vector<Vec2> out;
        for (std::size_t i = 0; i < s.getParticleCount(); ++i)
            out.push_back(s.particle(i).position);
        return out;
    }

    std::vector<std::string> savedPath_;
};

TEST_F(Particles, ReadsADefinitionFile) {
    const ParticleDefinition d = ParticleDefinition::load("Burst.plist");
    EXPECT_EQ(d.file, "Burst.plist");
    EXPECT_EQ(d.maxParticles, 100);
    // A duration of -1 means that emission goes on until it is stopped.
    EXPECT_EQ(d.duration, -1);
    EXPECT_EQ(d.mode, EmitterMode::Gravity);
    EXPECT_EQ(d.angle, 90);
    EXPECT_EQ(d.particleLifespan, 2);
    EXPECT_EQ(d.startColor, (Color4F{1, 0.5f, 0, 1}));
    EXPECT_EQ(d.finishColor.a, 0);
    EXPECT_EQ(d.textureFileName, "spark.png");
    EXPECT_EQ(d.positionType, ParticlePositionType::Free) << "the default when the key is absent";

    ParticleSystem* s = burst();
    EXPECT_EQ(s->getTexture()->name(), "spark.png");
    EXPECT_EQ(s->getEmissionRate(), 50) << "maxParticles / particleLifespan";
    // Additive blending from SRC_ALPHA, ONE, read for a premultiplied texture.
    EXPECT_EQ(s->getBlendFunc(), (BlendFunc{BlendFactor::One, BlendFactor::One}));
}

TEST_F(Particles, BadDefinitionsNameTheFileAndTheFault) {
    struct Case {
        const char* what;
        std::string xml;
        // Pieces that must all occur in the message, whatever the wording around them.
        std::vector<std::string> mentions;
    };
    // The edited cases start from a text that loads, so an error can be put down to the edit. In
    // the costly one, 10000 particles and a size of 1000 each pass their own limit, and it is the
    // two together that are refused.
    const Case cases[] = {
        {"missing key",
         edited("<key>particleLifespan</key><real>2</real>", ""),
         {"Custom.plist", "particleLifespan", "missing"}},
        {"string for a number",
         edited("<integer>100</integer>", "<string>lots</string>"),
         {"Custom.plist", "maxParticles", "number", "line 5"}},
        {"not a number at all",
         edited("<real>90</real>", "<real>ninety</real>"),
         {"Custom.plist", "ninety", "line 8"}},
        {"unknown emitter type",
         edited("<key>emitterType</key><real>0</real>", "<key>emitterType</key><real>3</real>"),
         {"Custom.plist", "emitterType"}},
        {"unsupported blend",
         edited("<integer>770</integer>", "<integer>772</integer>"),
         {"Custom.plist", "blendFuncSource", "772"}},
        {"too many particles",
         edited("<integer>100</integer>", "<integer>100000000</integer>"),
         {"Custom.plist", "maxParticles"}},
        {"malformed XML", edited("</dict>", "</dic>"), {"Custom.plist", "malformed", "line"}},
        {"not a property list", "<root/>", {"Custom.plist", "<plist>"}},
        {"a key without a value", edited("<real>-1</real>", ""), {"Custom.plist", "duration"}},
        {"a key twice",
         edited("<key>duration</key><real>-1</real>",
                "<key>duration</key><real>-1</real><key>duration</key><real>-1</real>"),
         {"Custom.plist", "key 'duration' appears twice"}},
        // A recursive reader overflows the stack on a nesting like this (5000 levels are enough
        // under the sanitizers).
        {"nesting too deep",
         "<plist>" + repeated("<array>", 20000) + repeated("</array>", 20000) + "</plist>",
         {"Custom.plist", "line 1", "nest deeper than 64"}},
        // Values that parse but would make a frame take minutes, or mean nothing.
        {"huge start size",
         edited("<key>startParticleSize</key><real>10</real>",
                "<key>startParticleSize</key><real>16000</real>"),
         {"Custom.plist", "startParticleSize", "16000", "outside its range 0..1024"}},
        {"lifespan of 1e38",
         edited("<key>particleLifespan</key><real>2</real>",
                "<key>particleLifespan</key><real>1e38</real>"),
         {"Custom.plist", "particleLifespan", "1e+38"}},
        {"speed of 1e38",
         edited("<key>speed</key><real>100</real>", "<key>speed</key><real>-1e38</real>"),
         {"Custom.plist", "speed", "-1e+38"}},
        {"negative lifespan",
         edited("<key>particleLifespan</key><real>2</real>",
                "<key>particleLifespan</key><real>-2</real>"),
         {"Custom.plist", "particleLifespan", "range 0..3600"}},
        {"many particles, each in range, together too costly",
         replaced(edited("<key>startParticleSize</key><real>10</real>",
                         "<key>startParticleSize</key><real>1000</real>"),
                  "<integer>100</integer>", "<integer>10000</integer>"),
         {"Custom.plist", "maxParticles", "10000", "1000 units", "a frame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Either step may throw: parse for broken structure, fromPlist for missing keys and
            // values it cannot accept.
            ParticleDefinition::fromPlist(Plist::parse(c.xml, "Custom.plist"));
            // Reached when the bad text was accepted. It records a failure and lets the remaining
            // cases run; an exception of another type is not caught below and fails the test.
            ADD_FAILURE() << "no error";
        } catch (const AssetError& e) {
            for (const std::string& m : c.mentions)
                EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
        }
    }
    // Through the asset path: a missing file and a truncated one.
    for (const char* file : {"Nowhere.plist", "Truncated.plist"}) {
        // Goes through create rather than parse, so that errors met while finding and reading the
        // file are shown to name it too.
        try {
            ParticleSystem::create(file);
            ADD_FAILURE() << file;
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
    }
}

TEST_F(Particles, EmitsAtMaxOverLifespanUpToTheMaximum) {
    ParticleSystem* s = burst();
    EXPECT_TRUE(s->isActive());
    run(1);
    // 100 particles over 2 s of life give 50 a second, and none born in the first second has died
    // yet.
    EXPECT_EQ(s->getParticleCount(), 50u);
    // Ninety frames are 1.5 s, which takes the clock to 2.5 s, past the moment when the array
    // fills and the first particles die. The cap is checked after each frame, since a brief
    // overshoot would not show at the end.
    for (int i = 0; i < 90; ++i) {
        step(kFrame);
        ASSERT_LE(s->getParticleCount(), s->getTotalParticles());
    }
    // 50 a second, less what a full array turns away around t = 2, when the first ones die.
    EXPECT_GE(s->getEmittedCount(), 120u);
    // 2.5 s at 50 a second is 125, the most that could be born if none were turned away.
    EXPECT_LE(s->getEmittedCount(), 125u);
    EXPECT_GE(s->getParticleCount(), 98u);
    // Gravity mode, 90 degrees at 100 units a second: straight up.
    const Particle& p = s->particle(0);
    // The fixture's angleVariance is 0, so nothing turns the particles aside from straight up.
    EXPECT_NEAR(p.position.x, 0, 1e-3);
    EXPECT_GT(p.position.y, 0);
}

TEST_F(Particles, AFiniteDurationStopsTheEmissionAndTheLastParticlesFinish) {
    // Parsed from text, so the shortened duration needs no file of its own.
    auto def = ParticleDefinition::fromPlist(Plist::parse(
        edited("<key>duration</key><real>-1</real>", "<key>duration</key><real>0.5</real>"),
        "Short.plist"));
    ParticleSystem* s = ParticleSystem::createWithDefinition(def);
    scene_->addChild(s);
    run(0.5);
    EXPECT_FALSE(s->isActive());
    // 0.5 s at 50 a second makes 25, and the count must not grow after that.
    EXPECT_EQ(s->getEmittedCount(), 25u);
    // Now at 2.4 s. Particles born shortly before 0.5 s live until about 2.5 s, so some are left
    // here and none at 2.6 s.
    run(1.9);
    EXPECT_GT(s->getParticleCount(), 0u) << "live particles finish their lives";
    run(0.2);
    EXPECT_TRUE(s->isFinished());
}

TEST_F(Particles, StopLetsParticlesFinishAndResetEmitsAgain) {
    ParticleSystem* s = burst();
    run(1);
    s->stopSystem();
    EXPECT_FALSE(s->isActive());
    EXPECT_EQ(s->getParticleCount(), 50u);
    run(0.5);
    EXPECT_EQ(s->getEmittedCount(), 50u) << "no emission after stop";
    // The oldest are 1.5 s old, still within their 2 s, so the count has not begun to fall.
    EXPECT_EQ(s->getParticleCount(), 50u);
    // Brings the time since the stop to 2 s, a whole lifespan after the last birth.
    run(1.5);
    EXPECT_EQ(s->getParticleCount(), 0u);

    s->resetSystem();
    EXPECT_TRUE(s->isActive());
    run(0.5);
    EXPECT_EQ(s->getParticleCount(), 25u);
    // The emitted count runs on through a reset: 50 from before it and 25 from the half second
    // since. The live count above starts again from nothing.
    EXPECT_EQ(s->getEmittedCount(), 75u);
}

TEST_F(Particles, FreeParticlesStayWhereTheyWereEmittedGroupedOnesFollow) {
    ParticleSystem* free = burst();
    ParticleSystem* grouped = burst();
    grouped->setPositionType(ParticlePositionType::Grouped);
    // Long enough for about five births, so particle(0) exists in both systems before they are
    // moved.
    run(0.1);
    free->setPosition({100, 0});
    grouped->setPosition({100, 0});
    step(kFrame);
    // In the system's own coordinates, free particles were left behind at x = -100.
    EXPECT_NEAR(free->particle(0).position.x, -100, 1e-3);
    // Grouped particles keep their place relative to the system, so moving it by 100 does not show
    // in its own coordinates.
    EXPECT_NEAR(grouped->particle(0).position.x, 0, 1e-3);
}

TEST_F(Particles, SameSeedSameParticlesAndTheGameStreamKeepsItsNumbers) {
    auto simulate = [&] {
        // The system takes its seed from this stream when it is created, so both runs must begin
        // from the same state.
        Director::instance().random().reseed(1234);
        // With the angle free to vary by 180 degrees, the positions depend on the random numbers;
        // in a single straight line, equal results would prove far less.
        auto def = ParticleDefinition::fromPlist(
            Plist::parse(edited("<key>angleVariance</key><real>0</real>",
                                "<key>angleVariance</key><real>180</real>"),
                         "Spread.plist"));
        ParticleSystem* s = ParticleSystem::createWithDefinition(def);
        scene_->addChild(s);
        run(1);
        // Copied before the removal, because the scene may hold the last reference and s must not
        // be used after it.
        std::vector<Vec2> out = positions(*s);
        s->removeFromParent();
        return out;
    };
    const std::vector<Vec2> first = simulate();
    EXPECT_EQ(first.size(), 50u);
    EXPECT_EQ(simulate(), first);

    // Creating takes one number from the game's stream for the seed; emitting takes none.
    Random& game = Director::instance().random();
    game.reseed(77);
    Random expected(77);
    // Steps over the one number that creating the system takes, so both streams should stand at
    // the same place.
    expected.next();
    burst();
    // Two seconds cover about a hundred births; one number taken from the game's stream by any of
    // them would break the match.
    run(2);
    EXPECT_EQ(game.next(), expected.next());
}

// A definition is read once a run: the file is not read again for the next system, a file that
// failed fails again, and a reset forgets what was read.
TEST_F(Particles, DefinitionsAreReadOncePerRunAndFailuresAreNotKept) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("particles_once_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    AssetPath::set({dir.string()});
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // create reads it.
    std::ofstream(dir / "Once.plist") << fixtureText();
    ParticleSystem* first = ParticleSystem::create("Once.plist");
    // With the file gone, the second create can succeed only from the definition kept by the
    // first.
    std::filesystem::remove(dir / "Once.plist");
    ParticleSystem* second = ParticleSystem::create("Once.plist");
    EXPECT_EQ(second->definition().maxParticles, first->definition().maxParticles);
    // Tried twice because a failure stored as if it were a result would show up as a second call
    // that does not throw.
    for (int k = 0; k < 2; ++k)
        EXPECT_THROW(ParticleSystem::create("Missing.plist"), AssetError) << "attempt " << k;
    Director::instance().reset();
    // The texture is put in again after the reset, so that the error expected below comes from the
    // missing definition and not from a missing image.
    Director::instance().textureCache().addImage("spark.png",
                                                 Image(4, 4, std::vector<std::uint8_t>(64, 255)));
    EXPECT_THROW(ParticleSystem::create("Once.plist"), AssetError) << "read again after a reset";
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace eng
