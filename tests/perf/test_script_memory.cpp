// A parsed script costs a few times its text, however short its lines: a recorded game runs to
// millions of them, and the whole script is parsed before the game starts.
#include "app/harness/script.h"
#include "bench/game/heap_counter.h"

#include <gtest/gtest.h>

#include <string>

TEST(ScriptMemory, AParsedScriptTakesAFewTimesItsText) {
    // The shortest lines cost the most a byte.
    for (const char* line : {"back\n", "wait 0.5\n", "tap @Play_Button\n"}) {
        std::string text;
        while (text.size() < (std::size_t(4) << 20)) {
            text += line;
        }
        const std::size_t bytes = text.size();
        const std::size_t before = benchgame::heap::live().bytes;
        benchgame::heap::resetPeak();
        const earclinic::harness::Script script =
            earclinic::harness::parseScript(std::move(text), "long.txt");
        const std::size_t peak = benchgame::heap::peakBytes() - before;
        ASSERT_GT(script.size(), 0u);
        EXPECT_EQ(script.command(script.size() - 1).line, static_cast<int>(script.size()));
        EXPECT_LT(peak, 4 * bytes)
            << line << ": " << peak << " bytes at peak for " << bytes << " bytes of script";
    }
}

TEST(ScriptMemory, AnEndlessDeviceIsReadNoFurtherThanAScriptMayReach) {
    // A device has no size to look at first: only the bound on the read stops it.
    const std::size_t before = benchgame::heap::live().bytes;
    benchgame::heap::resetPeak();
    EXPECT_THROW(earclinic::harness::loadScript("/dev/zero"), earclinic::harness::ScriptError);
    // The text grows by doubling: at most twice the bound, and not a byte past it read.
    EXPECT_LE(benchgame::heap::peakBytes() - before,
              2 * earclinic::harness::kMaxScriptBytes + 65536);
}
