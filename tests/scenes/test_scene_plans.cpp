// The pack's plans of images to decode ahead: the reader, its errors, and the key fallback.

#include "engine/asset_error.h"
#include "scenes/ScenePlans.h"

#include <gtest/gtest.h>

namespace {

// Parsed plans are held behind ScenePlans' static functions, so they would outlive a test;
// clearing them after each one lets the next start with none.
class ScenePlansTest : public ::testing::Test {
protected:
    void TearDown() override { ScenePlans::clear(); }
};

} // namespace

// One small file covers the lenient side of the reader: a comment, a blank line, a CRLF ending, a
// trailing tab and a row with no images field. A patient without a row gets the key of patient 0,
// so Ward 3 becomes "Ward 0".
TEST_F(ScenePlansTest, ReadsTabSeparatedPlansAndFallsBackToTheSceneForEveryPatient) {
    ScenePlans::parse("# comment\n\n"
                      "Shelf\t0\tbg.png\tDropper_move_1 Black.png\r\n"
                      "Ward\t2\tchar2_face.png\t\n"
                      "Ward\t0\tward.png\n"
                      "Empty\t0\n",
                      "plans.txt");
    EXPECT_EQ(ScenePlans::images("Shelf 0"),
              (std::vector<std::string>{"bg.png", "Dropper_move_1 Black.png"}));
    EXPECT_EQ(ScenePlans::key("Ward", 2), "Ward 2");
    EXPECT_EQ(ScenePlans::images("Ward 2"), std::vector<std::string>{"char2_face.png"});
    EXPECT_EQ(ScenePlans::key("Ward", 3), "Ward 0") << "no plan of its own";
    EXPECT_EQ(ScenePlans::key("Shelf", 1), "Shelf 0");
    EXPECT_TRUE(ScenePlans::images("Empty 0").empty());
    EXPECT_TRUE(ScenePlans::images("Nowhere 0").empty());
}

TEST_F(ScenePlansTest, MalformedLinesAreErrorsNamingFileAndLineAndKeepNothing) {
    // Loaded first, so that every failing parse below has a good plan it could damage.
    ScenePlans::parse("Kept\t0\ta.png\n", "plans.txt");
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"Scene\n", "asset 'plans.txt': line 1: expected SCENE<TAB>PATIENT<TAB>IMAGES"},
        {"# c\n\tbg.png\n", "asset 'plans.txt': line 2: expected SCENE<TAB>PATIENT<TAB>IMAGES"},
        {"A\t0\nB\t5\tb.png\n", "asset 'plans.txt': line 2: patient '5' is not 0 to 4"},
        {"A\t12\ta.png\n", "asset 'plans.txt': line 1: patient '12' is not 0 to 4"},
        {"A\t-1\ta.png\n", "asset 'plans.txt': line 1: patient '-1' is not 0 to 4"},
    };
    for (const auto& c : cases) {
        try {
            ScenePlans::parse(c.text, "plans.txt");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const eng::AssetError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(ScenePlans::images("Kept 0").size(), 1u) << "a broken file replaces nothing";
    }
}
