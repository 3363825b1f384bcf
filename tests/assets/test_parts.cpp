// The part manifest: each file in the part of the first scene that reads it, in play order.
#include "tests/assets/pack_fixture.h"
#include "tools/assetgen/optimise.h"
#include "tools/assetgen/parts.h"

#include <gtest/gtest.h>

namespace assettest {
namespace {

void write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A pack of five files: the title reads a.png, the shelf a.png again and b.ogg; nobody read
// c.ogg, a voice like b.ogg, nor d.png, the only one of its role.
TEST(PackParts, EachFileGoesWithTheFirstSceneThatReadsItOrOneOfItsRole) {
    TempDir tmp("parts");
    const fs::path& dir = tmp.path();
    write(dir / "manifest.tsv", "# name\twidth\theight\trole\n"
                                "a.png\t1\t1\tbutton\nb.ogg\t0\t0\tpatient\nc.ogg\t0\t0\tpatient\n"
                                "d.png\t1\t1\tpanel\nloading_picture.png\t1\t1\tpanel\n");
    for (const char* f : {"a.png", "b.ogg", "c.ogg", "d.png", "loading_picture.png"}) {
        write(dir / f, std::string("bytes of ") + f);
    }
    write(dir / "scene_files.txt",
          "# comment\nMainScreen\ta.png\nCharacterSelection\ta.png\tb.ogg\n"
          "PlayArea_1\n");
    ag::writePartManifest(dir.string());
    auto line = [&](const std::string& file, const char* part) {
        const std::string bytes = readBytes(dir / file);
        return file + "\t" + std::to_string(bytes.size()) + "\t" + ag::contentDigest(bytes) + "\t" +
               part + "\n";
    };
    // d.png is a panel, as the loading picture the title's part carries; c.ogg a voice, as b.ogg.
    const std::string want =
        line("manifest.tsv", "MainScreen") + line("scene_files.txt", "MainScreen") +
        line("loading_picture.png", "MainScreen") + line("a.png", "MainScreen") +
        line("d.png", "MainScreen") + line("b.ogg", "CharacterSelection") +
        line("c.ogg", "CharacterSelection");
    std::string got;
    std::istringstream in(readBytes(dir / ag::kPartManifest));
    eng::forEachTableLine(in, [&](int, const std::string& text) { got += text + "\n"; });
    EXPECT_EQ(got, want);

    // A scene that names a file the pack does not hold is refused, naming both.
    write(dir / "scene_files.txt", "MainScreen\ta.png\tgone.png\n");
    try {
        ag::writePartManifest(dir.string());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("scene_files.txt: 'gone.png'"), std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace assettest
