// Generation is deterministic and incremental, and its particle files and sounds are what the
// engine expects to read.
#include "tests/assets/pack_fixture.h"
#include "tools/assetgen/pack.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

// The decoder is compiled once, into the checker's library.
#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <set>

namespace assettest {
namespace {

// Runs the asset generator into temporary directories and compares the results byte for byte, then
// inspects the pack in packDir() through the readers for its formats. Generation goes through one
// options builder, so two runs differ just in output place and thread count. The particle test
// parses XML into a key-to-node map, and the sound test decodes Ogg into plain samples to measure
// length, loudness and the loop point. The tests share no state and can run in any order.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

ag::PackOptions optionsFor(const fs::path& out) {
    ag::PackOptions o;
    o.sources = (sourceDir() / "assets").string();
    o.output = out.string();
    o.espeak = EARCLINIC_ESPEAK;
    o.oggenc = EARCLINIC_OGGENC;
    o.optipng = EARCLINIC_OPTIPNG;
    // The build's own results: same drawings, same optimised bytes, without optimising again.
    o.pngCache = (fs::path(EARCLINIC_TEST_ASSET_WORK) / "png-cache").string();
    return o;
}

TEST(PackGeneration, SameSourcesGiveTheSameBytesAndUnchangedFilesAreNotRewritten) {
    TempDir a("gen-a"), b("gen-b");
    ag::PackOptions oa = optionsFor(a.path() / "pack");
    ag::PackOptions ob = optionsFor(b.path() / "pack");
    ob.jobs = 2; // another thread count must not change a byte
    ag::generatePack(oa);
    ag::generatePack(ob);
    int files = 0;
    // The walk counts every entry, manifest.tsv included. A missing counterpart ends the test at
    // once, because there would be nothing to compare with.
    for (const auto& e : fs::directory_iterator(a.path() / "pack")) {
        ++files;
        const fs::path other = b.path() / "pack" / e.path().filename();
        ASSERT_TRUE(fs::exists(other)) << e.path().filename();
        EXPECT_EQ(readBytes(e.path()), readBytes(other)) << e.path().filename() << " differs";
    }
    // Without a floor, an empty output directory would pass the loop above without comparing a
    // single file.
    EXPECT_GT(files, 462);
    // The committed pack of this build came from the same sources.
    for (const char* f : {"manifest.tsv", "Ear_big.png", "BG.ogg", "Check me doctor.ogg"}) {
        EXPECT_EQ(readBytes(a.path() / "pack" / f), readBytes(packDir() / f)) << f;
    }
    // Regenerating leaves every file alone: downstream steps see no change.
    const auto stamp = fs::last_write_time(a.path() / "pack" / "Ear_big.png");
    // The same options and output directory are used again, so this run meets its own earlier
    // results. The modification time is compared because a rewrite with equal bytes would not show
    // in the contents.
    ag::generatePack(oa);
    EXPECT_EQ(fs::last_write_time(a.path() / "pack" / "Ear_big.png"), stamp);
}

TEST(PackGeneration, ParticleFilesCarryEveryKeyTheEngineReads) {
    const char* keys[] = {"maxParticles",
                          "duration",
                          "emitterType",
                          "angle",
                          "angleVariance",
                          "speed",
                          "speedVariance",
                          "gravityx",
                          "gravityy",
                          "radialAcceleration",
                          "radialAccelVariance",
                          "tangentialAcceleration",
                          "tangentialAccelVariance",
                          "sourcePositionx",
                          "sourcePositiony",
                          "sourcePositionVariancex",
                          "sourcePositionVariancey",
                          "particleLifespan",
                          "particleLifespanVariance",
                          "startParticleSize",
                          "startParticleSizeVariance",
                          "finishParticleSize",
                          "finishParticleSizeVariance",
                          "rotationStart",
                          "rotationStartVariance",
                          "rotationEnd",
                          "rotationEndVariance",
                          "startColorRed",
                          "startColorGreen",
                          "startColorBlue",
                          "startColorAlpha",
                          "startColorVarianceRed",
                          "startColorVarianceGreen",
                          "startColorVarianceBlue",
                          "startColorVarianceAlpha",
                          "finishColorRed",
                          "finishColorGreen",
                          "finishColorBlue",
                          "finishColorAlpha",
                          "finishColorVarianceRed",
                          "finishColorVarianceGreen",
                          "finishColorVarianceBlue",
                          "finishColorVarianceAlpha",
                          "maxRadius",
                          "maxRadiusVariance",
                          "minRadius",
                          "rotatePerSecond",
                          "rotatePerSecondVariance",
                          "blendFuncSource",
                          "blendFuncDestination",
                          "textureFileName"};
    int plists = 0;
    for (const auto& [name, entry] : manifest()) {
        // The length test comes first because size() - 6 is unsigned and would wrap round for a
        // shorter name.
        if (name.size() < 6 || name.compare(name.size() - 6, 6, ".plist") != 0) {
            continue;
        }
        ++plists;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((packDir() / name).c_str())) << name;
        std::map<std::string, pugi::xml_node> values;
        // A plist dict is a flat run of siblings, key then value, so stepping by "key" jumps over
        // the values.
        for (auto k = doc.child("plist").child("dict").child("key"); k; k = k.next_sibling("key")) {
            // The unnamed next sibling is the element right after the key:
            // <key>angle</key><real>90</real> stores the real node under "angle". The nodes are
            // handles into doc and must not outlive it.
            values[k.text().get()] = k.next_sibling();
        }
        for (const char* key : keys) {
            // This has to stop the test, since operator[] below would quietly insert an empty node
            // for an absent key.
            ASSERT_TRUE(values.count(key)) << name << " lacks " << key;
        }
        EXPECT_STREQ(values["maxParticles"].name(), "integer") << name;
        EXPECT_STREQ(values["textureFileName"].name(), "string") << name;
        EXPECT_GT(values["maxParticles"].text().as_int(), 0) << name;
        const double duration = values["duration"].text().as_double();
        // Text that holds no number reads as 0, which fails here just as a written 0 does; -1 is
        // the one value accepted below zero.
        EXPECT_TRUE(duration == -1 || duration > 0) << name;
    }
    // The exact count also catches a manifest in which no particle file was found. Change it when
    // one is added or removed.
    EXPECT_EQ(plists, 22);
}

// Samples of all channels are interleaved. When the file cannot be opened, samples stays empty and
// rate stays 0, so callers check rate before dividing by it.
struct Decoded {
    std::vector<short> samples;
    int rate = 0;
};

Decoded decodeOgg(const fs::path& p) {
    Decoded d;
    int channels = 0;
    short* out = nullptr;
    const std::string bytes = readBytes(p);
    const int n = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           int(bytes.size()), &channels, &d.rate, &out);
    if (n > 0 && out) {
        d.samples.assign(out, out + n * channels);
    }
    std::free(out);
    return d;
}

// The tune loops without a click, and every spoken line decodes to a short, audible clip.
TEST(PackGeneration, TuneLoopsSeamlesslyAndSpokenLinesDecode) {
    const Decoded tune = decodeOgg(packDir() / "BG.ogg");
    ASSERT_GT(tune.rate, 0);
    const double seconds = static_cast<double>(tune.samples.size()) / tune.rate;
    EXPECT_GT(seconds, 10);
    // Across the loop point the wave moves no more than it does between neighbouring samples
    // anywhere else: compare the jump with the tune's largest step.
    int largestStep = 0;
    for (std::size_t i = 1; i < tune.samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(tune.samples[i] - tune.samples[i - 1]));
    }
    EXPECT_LE(std::abs(tune.samples.front() - tune.samples.back()), largestStep);

    std::ifstream table(sourceDir() / "assets/sounds.tsv");
    int voices = 0;
    eng::forEachTableLine(table, [&](int, const std::string& line) {
        const std::vector<std::string> fields = eng::splitTabs(line);
        const std::string& name = fields[0];
        const std::string& kind = fields.at(1);
        if (kind != "patient" && kind != "cheer") {
            return;
        }
        ++voices;
        const Decoded v = decodeOgg(packDir() / resolve(name));
        ASSERT_GT(v.rate, 0) << name;
        const double len = static_cast<double>(v.samples.size()) / v.rate;
        EXPECT_GT(len, 0.25) << name;
        EXPECT_LT(len, 5.0) << name;
        int peak = 0;
        for (short s : v.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_GT(peak, 16000) << name << " is too quiet";
    });
    EXPECT_EQ(voices, 50);
}

// Every Ogg of the pack, at the encoder's quality, still plays its whole clip: it decodes to
// exactly the samples the encoder was given (the harness's `heard` times a line by that length),
// and its loudness follows the source's every 20 ms to the last audible moment, so no syllable
// fades into coding noise or drops out. (A perceptual coder keeps loudness, not the waveform.)
TEST(PackGeneration, EveryOggPlaysItsWholeClipCloseToItsSource) {
    int oggs = 0;
    for (const auto& [file, entry] : manifest()) {
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".ogg") != 0) {
            continue;
        }
        ++oggs;
        const Decoded got = decodeOgg(packDir() / file);
        const fs::path sourceWav = fs::path(EARCLINIC_TEST_ASSET_WORK) / (file + ".wav");
        const std::string wav = readBytes(sourceWav);
        ASSERT_GT(wav.size(), 44u) << sourceWav;
        // The generator's WAVs: a 44-byte header, then 16-bit mono samples.
        std::vector<short> want((wav.size() - 44) / 2);
        std::memcpy(want.data(), wav.data() + 44, want.size() * 2);
        ASSERT_EQ(got.samples.size(), want.size()) << file << ": the clip's length changed";
        const std::size_t window = std::size_t(got.rate) / 50;
        int off = 0, windows = 0;
        for (std::size_t at = 0; at + window <= want.size(); at += window) {
            double source = 0, decoded = 0;
            for (std::size_t i = at; i < at + window; ++i) {
                source += double(want[i]) * want[i];
                decoded += double(got.samples[i]) * got.samples[i];
            }
            // Audible: above about -40 dB of full scale. Within 3 dB of the source there.
            if (source > 1e5 * double(window)) {
                ++windows;
                off += decoded < 0.5 * source || decoded > 2 * source;
            }
        }
        EXPECT_GT(windows, 0) << file;
        EXPECT_LE(off * 20, windows)
            << file << ": " << off << " of " << windows << " audible moments lost their loudness";
    }
    EXPECT_EQ(oggs, 51);
}

} // namespace
} // namespace assettest
