// Scene changes must give back everything the outgoing scene held. After the warm-up rounds
// (every image of every patient cached), each point of the scene round is compared with the same
// point of the first round after the warm-up: no more live blocks, and no more live bytes than
// a little slack, since strings formatted from touch positions and times differ by a few bytes
// between rounds. A growing container shows in the bytes, a leaked object in both.
#include "bench/game/game_session.h"
#include "bench/game/heap_counter.h"
#include "bench/game/scene_cycle.h"

#include "scenes/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kChanges = 200;
constexpr int kWarmRounds = 2;            // rounds before the caches hold every image
constexpr std::size_t kSlackBytes = 1024; // round-to-round jitter seen is under 300 bytes

TEST(SceneMemory, LiveHeapDoesNotGrowAcrossTwoHundredSceneChanges) {
    if (!std::filesystem::exists(benchgame::assetDir()))
        GTEST_SKIP() << "skipped: no asset pack at " << benchgame::assetDir();

    std::vector<benchgame::heap::Figures> after(kChanges + 1);
    std::string error;
    ASSERT_TRUE(benchgame::playSceneChanges(
        kChanges,
        [&](int change) { after[static_cast<std::size_t>(change)] = benchgame::heap::live(); },
        error))
        << error;
    earclinic::closeApplication();

    // A counter that is not linked in would pass everything below.
    ASSERT_GT(after[1].blocks, 0u);

    const int first = kWarmRounds * benchgame::roundPeriod() + 1;
    for (int n = first + benchgame::roundPeriod(); n <= kChanges; ++n) {
        const int anchor = first + (n - first) % benchgame::roundPeriod();
        const auto& now = after[static_cast<std::size_t>(n)];
        const auto& then = after[static_cast<std::size_t>(anchor)];
        ASSERT_LE(now.blocks, then.blocks)
            << "live blocks grew between changes " << anchor << " and " << n;
        ASSERT_LE(now.bytes, then.bytes + kSlackBytes)
            << "live bytes grew between changes " << anchor << " and " << n;
    }
}

} // namespace
