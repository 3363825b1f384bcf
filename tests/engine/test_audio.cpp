/*
 * Checks the audio front end from two sides at once: what it tells the director's observers, kept
 * in `log`, and what it passes on to its backend, kept in `calls`. The fixture swaps in a backend
 * that plays nothing and writes a line per call, so a test drives the audio object, reads its
 * state back and compares the lists in order. The two need not match, as a pause reaches the
 * backend but no observer. The asset folders are shared by the whole process, so the fixture
 * empties them and puts them back.
 */
#include "engine_fixture.h"

#include "engine/asset_error.h"
#include "engine/asset_path.h"
#include "engine/audio.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Records what the front end forwards.
struct Recorder : eng::AudioBackend {
    // Not owned: the list belongs to the fixture, so its lines stay readable whatever becomes of
    // the recorder.
    std::vector<std::string>* calls;
    explicit Recorder(std::vector<std::string>* c) : calls(c) {}
    void playMusic(const std::string& path, bool loop) override {
        calls->push_back("music " + fs::path(path).filename().string() + (loop ? " loop" : ""));
    }
    void stopMusic(bool release) override {
        calls->push_back(release ? "stop music+release" : "stop music");
    }
    void playEffect(unsigned id, const std::string& path, bool loop) override {
        calls->push_back("effect " + std::to_string(id) + " " + fs::path(path).filename().string() +
                         (loop ? " loop" : ""));
    }
    void stopEffect(unsigned id) override { calls->push_back("stop " + std::to_string(id)); }
    void pauseEffect(unsigned id) override { calls->push_back("pause " + std::to_string(id)); }
    void resumeEffect(unsigned id) override { calls->push_back("resume " + std::to_string(id)); }
};

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        saved_ = eng::AssetPath::folders();
        // With no folders set, names with no file behind them can be played; a test that wants the
        // error for a missing sound has to set a folder first.
        eng::AssetPath::set({});
        director().addObserver(&log);
        director().audio().setBackend(std::make_unique<Recorder>(&calls));
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Static state: left empty, it would change how names resolve in later tests of the same
        // run.
        eng::AssetPath::set(saved_);
    }
    eng::Audio& audio() { return director().audio(); }

    EventLog log;
    std::vector<std::string> calls;
    std::vector<std::string> saved_;
};

} // namespace

TEST_F(AudioTest, MusicStateAndEvents) {
    EXPECT_FALSE(audio().willPlayMusic());
    audio().setMusicVolume(0.7f);
    audio().playMusic("BG.m4a", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_TRUE(audio().isMusicLooping());
    audio().pauseMusic();
    // Paused music still counts as music that will play, though it is not playing.
    EXPECT_TRUE(audio().willPlayMusic());
    EXPECT_FALSE(audio().isMusicPlaying());
    // Rewinding also ends the pause, without a second start: both lists below hold one `music
    // BG.m4a loop`.
    audio().rewindMusic();
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().stopMusic();
    audio().stopMusic(true); // stopping twice tells nobody twice
    EXPECT_FALSE(audio().willPlayMusic());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"volume 0.700000 1.000000", "music BG.m4a loop",
                                                   "music stop"}));
    // Both stops get through to the backend, the second with its release flag, while observers
    // hear of the first alone.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"music BG.m4a loop", "stop music", "stop music+release"}));
}

TEST_F(AudioTest, EffectsHaveFreshIdsAndStopAllEndsLoops) {
    const unsigned a = audio().playEffect("Spray.m4a", true);
    const unsigned b = audio().playEffect("Button.m4a");
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_TRUE(audio().isEffectLooping(a));
    audio().pauseEffect(a);
    EXPECT_TRUE(audio().isEffectPaused(a));
    audio().resumeEffect(a);
    audio().stopEffect(b);
    audio().stopEffect(b);  // already stopped: ignored
    audio().stopEffect(99); // never issued: ignored
    // Observers get one `stop all`, but the backend is told by id and just for `a`, since `b` had
    // stopped before.
    audio().stopAllEffects();
    EXPECT_EQ(audio().activeEffectCount(), 0u);
    EXPECT_EQ(audio().playEffect("Button.m4a"), 3u) << "ids are never reused";
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"effect Spray.m4a loop 1", "effect Button.m4a once 2",
                                        "stop 2", "stop all", "effect Button.m4a once 3"}));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"effect 1 Spray.m4a loop", "effect 2 Button.m4a", "pause 1",
                                        "resume 1", "stop 2", "stop 1", "effect 3 Button.m4a"}));
}

TEST_F(AudioTest, VolumesAreClampedAndEveryChangeIsReported) {
    audio().setEffectsVolume(1.5f);
    audio().setMusicVolume(-2);
    // NaN compares false with any bound, so a plain clamp could let it through; here it counts as
    // 0 and is reported again, which gives the two equal last lines.
    audio().setMusicVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(audio().effectsVolume(), 1.0f);
    EXPECT_EQ(audio().musicVolume(), 0.0f);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"volume 1.000000 1.000000", "volume 0.000000 1.000000",
                                        "volume 0.000000 1.000000"}));
}

TEST_F(AudioTest, OneShotBookkeepingStaysBounded) {
    for (int i = 0; i < 1000; ++i)
        audio().playEffect("Tap.m4a");
    // Started between the two floods of one-shots, so that dropping the oldest entries by age
    // alone would lose it.
    const unsigned loop = audio().playEffect("Loop.m4a", true);
    for (int i = 0; i < 1000; ++i)
        audio().playEffect("Tap.m4a");
    // 2000 one-shots were started and none was stopped, so the front end has to forget old ones by
    // itself.
    EXPECT_LE(audio().activeEffectCount(), 300u);
    EXPECT_TRUE(audio().isEffectActive(loop)) << "loops are never forgotten";
}

TEST_F(AudioTest, SoundNamesResolveToTheSameStemInThePack) {
    const fs::path dir = fs::temp_directory_path() / "earengine-audio-names";
    fs::create_directories(dir);
    for (const char* f : {"Exact.m4a", "Exact.ogg", "Voice.ogg", "Voice.wav", "Click.wav"})
        std::ofstream(dir / f) << "x";
    eng::AssetPath::set({dir.string()});
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"Exact.m4a", "Exact.m4a"}, // the exact name first
        {"Voice.mp3", "Voice.ogg"}, // then .ogg before .wav
        {"Click.m4a", "Click.wav"},
        {"Voice", "Voice.ogg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fs::path(eng::Audio::resolve(c.name)).filename(), c.file) << c.name;
    try {
        audio().playEffect("Missing.m4a");
        ADD_FAILURE() << "a missing sound must throw";
    } catch (const eng::AssetError& e) {
        // The error carries the name as asked for, not a path that was tried.
        EXPECT_EQ(e.file(), "Missing.m4a");
    }
    EXPECT_EQ(audio().activeEffectCount(), 0u);
    fs::remove_all(dir);
}

TEST_F(AudioTest, TheMusicFactorScalesEveryMusicVolumeHeardAndIsToldOnlyWhenHeardChanges) {
    // What is heard is volume times factor: 0.7 * 0.5 = 0.35, then 1 * 0.5 = 0.5, and 1 * 0.25 =
    // 0.25 at the end.
    audio().setMusicVolume(0.7f);
    audio().setMusicFactor(0.5f);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.35f);
    audio().setMusicVolume(1);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.5f);
    audio().setMusicFactor(0.5f); // the same: nothing heard changes, nobody is told
    audio().setMusicVolume(0);
    audio().setMusicFactor(0.25f); // silent either way
    EXPECT_FLOAT_EQ(audio().musicFactor(), 0.25f);
    audio().setMusicVolume(1);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 1) << "effects keep their own volume";
    // Seven setter calls give five lines: the two factor calls that leave the product as it was,
    // at 0.5 and then at 0, are silent.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"volume 0.700000 1.000000", "volume 0.350000 1.000000",
                                        "volume 0.500000 1.000000", "volume 0.000000 1.000000",
                                        "volume 0.250000 1.000000"}));
    audio().reset();
    EXPECT_FLOAT_EQ(audio().musicFactor(), 1);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1);
}
