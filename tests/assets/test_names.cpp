// Every name the game can ask for is in the pack, and the manifest describes the pack exactly.
#include "tests/assets/pack_fixture.h"
#include "tools/assetgen/pack.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace assettest {
namespace {

TEST(PackNames, EveryNameTheScenesUseResolves) {
    std::ifstream in(sourceDir() / "tests/assets/names.txt");
    std::vector<std::string> missing;
    int count = 0;
    eng::forEachTableLine(in, [&](int, const std::string& name) {
        ++count;
        if (resolve(name).empty()) {
            missing.push_back(name);
        }
    });
    EXPECT_EQ(count, 488);
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}

// Asset names written in the game's code: any string literal ending in an asset extension,
// with printf-style numbers ("Hairs%d.png") standing for at least one file of the pack.
TEST(PackNames, EveryAssetLiteralInTheCodeResolves) {
    const std::regex literal(R"re("([^"\\/]+\.(png|plist|m4a|mp3))")re");
    const std::regex lineComment(R"re(//[^\n]*)re");
    std::set<std::string> patterns;
    for (const char* area : {"scenes", "app", "kit"}) {
        const fs::path dir = sourceDir() / area;
        if (!fs::is_directory(dir)) {
            continue;
        }
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") {
                continue;
            }
            std::ifstream in(e.path());
            // Usage examples in comments name made-up files; only code counts.
            const std::string text = std::regex_replace(
                std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
                lineComment, "");
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
                patterns.insert((*it)[1].str());
            }
        }
    }
    const auto files = manifest();
    std::vector<std::string> unknown;
    for (const std::string& p : patterns) {
        if (p.find('%') == std::string::npos) {
            if (resolve(p).empty()) {
                unknown.push_back(p);
            }
            continue;
        }
        // "Germ%d_%d.png" -> Germ[0-9]+_[0-9]+\.png, matched against the stored names.
        std::string re;
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (p[i] == '%' && i + 1 < p.size() && p[i + 1] == 'd') {
                re += "[0-9]+";
                ++i;
            } else if (std::string(".()[]{}+*?^$|\\").find(p[i]) != std::string::npos) {
                re += std::string("\\") + p[i];
            } else {
                re += p[i];
            }
        }
        const std::string stemRe = re.substr(0, re.rfind("\\."));
        const std::regex match(re + "|" + stemRe + "\\.(ogg|wav)");
        bool found = false;
        for (const auto& [file, entry] : files) {
            found = found || std::regex_match(file, match);
        }
        if (!found) {
            unknown.push_back(p);
        }
    }
    EXPECT_TRUE(unknown.empty()) << unknown.size() << " names in the code are not in the pack, "
                                 << "first: " << (unknown.empty() ? "" : unknown.front());
}

TEST(PackNames, ManifestListsExactlyTheFilesOfThePackAndAllCheckOut) {
    const auto files = manifest();
    std::set<std::string> onDisk;
    for (const auto& e : fs::directory_iterator(packDir())) {
        onDisk.insert(e.path().filename().string());
    }
    onDisk.erase("manifest.tsv");
    onDisk.erase("image_plans.txt"); // written into the pack by the built game, not the generator
    onDisk.erase("scene_files.txt"); // so is this, and the part manifest made from it
    onDisk.erase("parts.tsv");
    std::set<std::string> listed;
    for (const auto& [name, entry] : files) {
        listed.insert(name);
    }
    EXPECT_EQ(listed, onDisk);
    const auto problems = ag::checkPack(packDir().string());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
} // namespace assettest
