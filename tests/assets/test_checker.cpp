// The pack checker names the file at fault for every kind of damage, and the generator's tables
// reject malformed lines with their file and line.
#include "tests/app/ogg_pages.h"
#include "tests/assets/pack_fixture.h"
#include "tools/assetgen/image_table.h"
#include "tools/assetgen/pack.h"

#include <gtest/gtest.h>

namespace assettest {
namespace {

// The stream closes on return, so the bytes are on disk before the checker opens the file.
// Existing content is replaced.
void writeText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Reads every byte unchanged, zeros included; a file that cannot be opened gives an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A tiny pack: one image, one particle file using it, one sound; then one kind of damage.
struct Damage {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*apply)(const fs::path& dir);
    const char* expected; // a piece of the message, which must also name the file
    const char* file;
};

// Each entry spoils one file and leaves the others intact, because the test accepts exactly one
// problem per entry.
const Damage kDamages[] = {
    {"truncated image",
     [](const fs::path& d) {
         // The bytes are read in full before writeText opens the same file and empties it.
         const std::string bytes = readBytes(d / "gear.png");
         // The first half still begins like a PNG, so the expected complaint differs from that for
         // the text "hello" in the next entry.
         writeText(d / "gear.png", bytes.substr(0, bytes.size() / 2));
     },
     "corrupt or truncated", "gear.png"},
    {"not an image at all", [](const fs::path& d) { writeText(d / "gear.png", "hello"); },
     "not a PNG", "gear.png"},
    {"size differs from the manifest",
     [](const fs::path& d) {
         // The replacement is a sound image, so only its size can be wrong. Without
         // overwrite_existing, copy_file would fail on the gear.png already there.
         fs::copy_file(packDir() / "next.png", d / "gear.png",
                       fs::copy_options::overwrite_existing);
     },
     "the manifest says", "gear.png"},
    {"malformed particle file",
     [](const fs::path& d) { writeText(d / "Sparcle.plist", "<plist><dict><key>max"); },
     "malformed property list", "Sparcle.plist"},
    {"particle texture not in the pack",
     [](const fs::path& d) {
         // The property list itself is well formed here, and the message must name the particle
         // file, not the absent texture, as the file at fault.
         writeText(d / "Sparcle.plist", "<plist><dict><key>maxParticles</key><integer>3</integer>"
                                        "<key>textureFileName</key><string>nope.png</string>"
                                        "</dict></plist>");
     },
     "texture 'nope.png'", "Sparcle.plist"},
    {"missing file", [](const fs::path& d) { fs::remove(d / "Button.wav"); }, "missing",
     "Button.wav"},
    {"sound that is no sound", [](const fs::path& d) { writeText(d / "Button.wav", "RIFF"); },
     "not a WAV", "Button.wav"},
    {"Ogg of garbage packets",
     [](const fs::path& d) {
         // The sound is changed through its pages and put together again, so the complaint is
         // about the packets and not about a broken container.
         const std::string original = readBytes(d / "BG.ogg");
         oggpages::OggPages ogg(oggpages::Bytes(original.begin(), original.end()));
         oggpages::garbleAudio(ogg, 1);
         const oggpages::Bytes bytes = ogg.file();
         writeText(d / "BG.ogg", std::string(bytes.begin(), bytes.end()));
     },
     "a packet among the audio that is not audio", "BG.ogg"},
    {"WAV of float samples of 16 bits",
     [](const fs::path& d) {
         // The length of 46 is given because the text contains zero bytes; without it the string
         // would end at the first one, after five characters.
         writeText(d / "Button.wav",
                   std::string("RIFF\x26\0\0\0WAVEfmt \x10\0\0\0\x03\0\x01\0\x22\x56\0\0"
                               "\x44\xac\0\0\x02\0\x10\0data\x02\0\0\0\0\0",
                               46));
     },
     "16 bits float", "Button.wav"},
};

TEST(PackChecker, NamesTheFileForEachKindOfDamage) {
    for (const Damage& damage : kDamages) {
        // A fresh folder for each entry keeps one kind of damage from adding to the next. It is
        // removed at the end of the round, so the same tag can be used again.
        TempDir dir("check");
        for (const char* f :
             {"gear.png", "particle_spark.png", "Sparcle.plist", "Button.wav", "BG.ogg"}) {
            fs::copy_file(packDir() / f, dir.path() / f);
        }
        // Sizes and roles come from the real manifest, so the small one agrees with the copied
        // files. A name that is not listed makes at() throw.
        const auto m = manifest();
        std::string text = "# test pack\n";
        for (const char* f :
             {"gear.png", "particle_spark.png", "Sparcle.plist", "Button.wav", "BG.ogg"}) {
            const Entry& e = m.at(f);
            text += std::string(f) + "\t" + std::to_string(e.width) + "\t" +
                    std::to_string(e.height) + "\t" + e.role + "\n";
        }
        writeText(dir.path() / "manifest.tsv", text);
        // Shows that the copy has no problem beforehand, so the one found after the damage must
        // come from it.
        ASSERT_TRUE(ag::checkPack(dir.path().string()).empty()) << "the intact copy is sound";

        damage.apply(dir.path());
        const auto problems = ag::checkPack(dir.path().string());
        // One fault must give one message, with no follow-up complaints about other files. The
        // assertion also guards the index 0 below.
        ASSERT_EQ(problems.size(), 1u) << damage.what;
        EXPECT_NE(problems[0].find(damage.file), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(damage.expected), std::string::npos) << problems[0];
    }
}

TEST(PackChecker, MissingManifestIsReported) {
    TempDir dir("nomanifest");
    // The folder is empty. The absent manifest comes back as an ordinary entry in the list of
    // problems.
    const auto problems = ag::checkPack(dir.path().string());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("manifest.tsv"), std::string::npos);
}

TEST(ImageTable, ExpandsRangesAndRejectsMalformedLines) {
    TempDir dir("table");
    const fs::path table = dir.path() / "images.tsv";
    writeText(table, "# comment\nHairs{1..3}.png\t40\t40\ttarget\tear_hair\n"
                     "arrow_up small.png\t70\t46\thint\tarrow\n");
    const auto specs = ag::readImageTable(table.string());
    // The range 1..3 gives three entries and the plain name a fourth, so index 2 is Hairs3.png,
    // whose own index is the range number 3. The space in the last name survives because only tabs
    // part the columns.
    ASSERT_EQ(specs.size(), 4u);
    EXPECT_EQ(specs[2].name, "Hairs3.png");
    EXPECT_EQ(specs[2].index, 3);
    EXPECT_EQ(specs[3].name, "arrow_up small.png");

    const struct {
        const char* text;
        const char* expected;
    } bad[] = {
        {"a.png\t40\ttarget\tx\n", ":1: expected name"},
        {"a.png\t0\t40\ttarget\tx\n", ":1: expected name"},
        {"a.png\t4x\t40\ttarget\tx\n", ":1: expected name"},
        {"a{3..1}.png\t4\t4\ttarget\tx\n", ":1: malformed range"},
        {"a{1..}.png\t4\t4\ttarget\tx\n", ":1: malformed range"},
        {"a.png\t4\t4\ttarget\tx\n# twice\na.png\t4\t4\ttarget\tx\n",
         ":3: 'a.png' is listed twice"},
    };
    for (const auto& b : bad) {
        writeText(table, b.text);
        try {
            ag::readImageTable(table.string());
            // Reached only if the table was read without an exception, which means that the
            // malformed line was accepted.
            ADD_FAILURE() << "accepted: " << b.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(b.expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("images.tsv"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace assettest
