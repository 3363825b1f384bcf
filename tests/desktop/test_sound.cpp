// The mixer speaker on SDL's dummy audio driver: effects overlap, stop one by one or all, and a
// stale id never stops the effect that took its channel over.

#include "engine/desktop/sdl_audio.h"
#include "temp_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// A mono 16-bit WAV of `seconds` of a quiet tone.
std::string writeTone(const std::string& name, double seconds) {
    const auto path = tempFile(name);
    const std::uint32_t rate = 22050, n = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + n * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(n * 2);
    for (std::uint32_t i = 0; i < n; ++i) {
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(2000 * std::sin(i * 0.05))));
    }
    return path.string();
}

std::unique_ptr<eng::desktop::SdlMixerAudio> openSpeaker(std::string& why) {
    setenv("SDL_AUDIODRIVER", "dummy", 0); // no sound card needed
    return eng::desktop::SdlMixerAudio::open(why);
}

} // namespace

TEST(Speaker, EffectsOverlapAndStopOneByOneOrAll) {
    std::string why;
    auto speaker = openSpeaker(why);
    if (!speaker) {
        GTEST_SKIP() << "no audio driver: " << why;
    }
    const std::string tone = writeTone("tone.wav", 3.0);
    speaker->playEffect(1, tone, true);
    speaker->playEffect(2, tone, false);
    speaker->playEffect(3, tone, false);
    EXPECT_TRUE(speaker->isSounding(1));
    EXPECT_TRUE(speaker->isSounding(2));
    speaker->stopEffect(2);
    EXPECT_FALSE(speaker->isSounding(2));
    EXPECT_TRUE(speaker->isSounding(3));
    // The channel id 2 had is reused; stopping 2 again must leave its new owner alone.
    speaker->playEffect(4, tone, false);
    speaker->stopEffect(2);
    EXPECT_TRUE(speaker->isSounding(4));
    speaker->pauseEffect(1);
    speaker->resumeEffect(1);
    EXPECT_TRUE(speaker->isSounding(1));
    speaker->allEffectsStopped();
    for (unsigned id : {1u, 3u, 4u}) {
        EXPECT_FALSE(speaker->isSounding(id)) << id;
    }
    std::filesystem::remove(tone);
}

TEST(Speaker, UndecodableSoundStaysSilentAndNamesTheFile) {
    std::string why;
    auto speaker = openSpeaker(why);
    if (!speaker) {
        GTEST_SKIP() << "no audio driver: " << why;
    }
    const auto bad = tempFile("bad.ogg");
    std::ofstream(bad) << "not a sound";
    testing::internal::CaptureStderr();
    speaker->playEffect(1, bad.string(), false);
    speaker->playEffect(2, bad.string(), false);
    speaker->playMusic(bad.string(), true);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(speaker->isSounding(1));
    EXPECT_NE(speaker->lastError().find(bad.filename().string()), std::string::npos);
    // Told once as an effect and once as music, however often it plays.
    std::size_t lines = 0;
    for (std::size_t at = 0;
         (at = printed.find("bad.ogg cannot be played", at)) != std::string::npos; ++at) {
        ++lines;
    }
    EXPECT_EQ(lines, 2u) << printed;
    std::filesystem::remove(bad);
}
