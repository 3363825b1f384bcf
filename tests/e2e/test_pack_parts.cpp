// The pack in parts: the part manifest's reader, and a walkthrough whose every part arrives
// only once the game waits for it, which must play exactly as with the whole pack.
#include "app/harness/runner.h"
#include "app/harness/script.h"
#include "app/host/pack_parts.h"
#include "engine/asset_error.h"
#include "engine/asset_path.h"
#include "engine/director.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/transition.h"
#include "scenes/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using earclinic::host::PackParts;
using earclinic::host::PartGate;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PackParts, ReadsPartsInOrderAndRefusesMalformedLinesNamingThem) {
    const PackParts parts = PackParts::parse("# comment\n"
                                             "a.png\t10\t00000000000000aa\tMainScreen\n"
                                             "b.ogg\t20\t00000000000000bb\tMainScreen\n"
                                             "c.png\t30\t00000000000000cc\tPlayArea_2\n"
                                             "d.png\t40\t00000000000000dd\trest\n",
                                             "parts.tsv");
    ASSERT_EQ(parts.parts().size(), 3u);
    EXPECT_EQ(parts.parts()[0].name, "MainScreen");
    EXPECT_EQ(parts.parts()[0].files.size(), 2u);
    EXPECT_EQ(parts.parts()[1].files[0].size, 30u);
    EXPECT_EQ(parts.parts()[2].files[0].digest, "00000000000000dd");

    const struct {
        const char* text;
        const char* says;
    } bad[] = {
        {"a.png\t10\tff\n", "line 1: expected FILE<TAB>BYTES<TAB>DIGEST<TAB>PART"},
        {"\t10\tff\tMainScreen\n", "line 1: expected"},
        {"a.png\t-3\tff\tMainScreen\n", "line 1: size '-3' is not a number of bytes"},
        {"a.png\t99999999999999\tff\tMainScreen\n", "is not a number of bytes"},
        {"a.png\t1\tff\tMainScreen\na.png\t1\tff\tMainScreen\n", "line 2: 'a.png' is listed twice"},
        {"a\t1\tff\tMainScreen\nb\t1\tff\trest\nc\t1\tff\tMainScreen\n",
         "line 3: part 'MainScreen' comes back after another"},
    };
    for (const auto& c : bad) {
        try {
            (void)PackParts::parse(c.text, "parts.tsv");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const eng::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("parts.tsv"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// A scene is here once the parts of every scene met up to it are, whatever the rest does; a
// part fetched out of order does not make a later scene here early.
TEST(PackParts, ASceneIsHereWithEveryPartUpToIt) {
    PackParts parts = PackParts::parse("a\t1\tff\tMainScreen\n"
                                       "b\t1\tff\tCharacterSelection\n"
                                       "c\t1\tff\tPlayArea_2\n"
                                       "d\t1\tff\trest\n",
                                       "parts.tsv");
    EXPECT_FALSE(parts.sceneHere("MainScreen"));
    parts.arrive(0);
    EXPECT_TRUE(parts.sceneHere("MainScreen"));
    EXPECT_FALSE(parts.sceneHere("CharacterSelection"));
    parts.arrive(2);
    EXPECT_FALSE(parts.sceneHere("PlayArea_2")) << "the shelf's part is still missing";
    parts.arrive(1);
    EXPECT_TRUE(parts.sceneHere("PlayArea_1")) << "it reads nothing the shelf did not";
    EXPECT_TRUE(parts.sceneHere("PlayArea_4")) << "the rest is not waited for";
    EXPECT_FALSE(parts.sceneHere("NoSuchScene")) << "an unknown scene waits for everything";
    EXPECT_EQ(parts.nextMissing(), 3u);
    parts.arrive(3);
    parts.arrive(99); // ignored
    EXPECT_EQ(parts.nextMissing(), 4u);
    EXPECT_TRUE(PackParts::whole().sceneHere("NoSuchScene"));

    // Before start-up the gate waits for the scene start-up builds and the one after it.
    earclinic::closeApplication();
    PackParts title = PackParts::parse("a\t1\tff\tMainScreen\nb\t1\tff\tCharacterSelection\n"
                                       "c\t1\tff\tPlayArea_1\n",
                                       "parts.tsv");
    title.arrive(0);
    EXPECT_FALSE(PartGate(title).mayStep()) << "the shelf, the title's next, is missing";
    title.arrive(1);
    EXPECT_TRUE(PartGate(title).mayStep());
    EXPECT_FALSE(PartGate(title, "CharacterSelection").mayStep()) << "a start in the shelf";
}

struct Played {
    int status = -1;
    std::string trace, errors;
};

Played play(const fs::path& pack, const fs::path& tracePath,
            const std::function<void()>& beforeFrame) {
    eng::AssetPath::set({pack.string()});
    earclinic::harness::RunConfig config;
    config.tracePath = tracePath.string();
    config.approved = true;
    config.sampleFrames = 30;
    config.checkInvariants = true;
    config.beforeFrame = beforeFrame;
    std::ostringstream errors;
    Played run;
    run.status = earclinic::harness::runScript(
        earclinic::harness::loadScript(EARCLINIC_SOURCE_DIR "/scripts/walkthrough.txt"), config,
        errors);
    earclinic::closeApplication();
    run.trace = readAll(tracePath);
    run.errors = errors.str();
    return run;
}

// The whole game, with each part of the pack arriving only after the game has waited a few
// frames for it (the most a late link can do): the game reads no file before its part is here,
// takes no step while it waits, and so plays the walkthrough to the very trace it plays with the
// whole pack. The waiting host shows the loading picture.
TEST(PackParts, AWalkthroughWaitingForEveryPartPlaysTheSameTrace) {
    const fs::path whole = EARCLINIC_TEST_ASSET_DIR;
    if (!fs::exists(whole / PackParts::kFile)) {
        GTEST_SKIP() << "no part manifest at " << whole;
    }
    const fs::path tmp =
        fs::temp_directory_path() / ("earclinic-parts-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp / "pack");

    const Played reference = play(whole, tmp / "whole.trace", {});
    ASSERT_EQ(reference.status, 0) << reference.errors;

    PackParts parts = PackParts::parse(readAll(whole / PackParts::kFile), PackParts::kFile);
    PartGate gate(parts);
    int asked = 0, holds = 0, pictures = 0;
    std::set<std::string> waitedIn; // the scenes (or start-up) the game waited in
    double clock = 0;
    auto fetchNext = [&] {
        const std::size_t next = parts.nextMissing();
        for (const PackParts::File& f : parts.parts()[next].files) {
            fs::copy_file(whole / f.name, tmp / "pack" / f.name);
        }
        parts.arrive(next);
    };
    auto waitForParts = [&] {
        ++asked;
        while (gate.hold(clock)) {
            ++holds;
            clock += 1.0 / 60;
            eng::Scene* on = eng::Director::instance().runningScene();
            if (on != nullptr && on->isTransition()) {
                on = static_cast<eng::TransitionScene*>(on)->inScene();
            }
            waitedIn.insert(on == nullptr               ? "start-up"
                            : on->getChildren().empty() ? on->className()
                                                        : on->getChildren().front()->className());
            if (gate.showsLoadingPicture(clock) && pictures++ == 0) {
                // What a waiting host draws: the picture over the title's sky.
                eng::render::Renderer renderer;
                eng::render::DrawList list;
                renderer.buildFrame(list, gate.loadingScene(), 768, 1024);
                bool drawn = false;
                for (const auto& c : list.commands()) {
                    drawn =
                        drawn || (c.kind == eng::render::Command::Kind::Draw &&
                                  c.texture.image.width == 320 && c.texture.image.height == 320);
                }
                EXPECT_TRUE(drawn) << "the loading picture is not in the waiting frame";
            }
            // Half a second of waiting, then the part the game needs next is here.
            if (holds % 30 == 0) {
                fetchNext();
            }
        }
    };
    const Played late = play(tmp / "pack", tmp / "late.trace", waitForParts);
    EXPECT_EQ(late.status, 0) << late.errors;
    EXPECT_TRUE(late.trace == reference.trace) << "the trace changed while waiting for parts";
    EXPECT_GT(asked, 1000);
    EXPECT_GE(waitedIn.size(), 5u) << "the game waited at start-up and at the scene changes";
    EXPECT_TRUE(waitedIn.count("start-up"));
    EXPECT_GT(pictures, 0);
    fs::remove_all(tmp);
}

} // namespace
