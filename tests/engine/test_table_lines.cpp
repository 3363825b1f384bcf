// The text-table reader: which lines are records, what number each carries, and the fields.

#include "engine/table_lines.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string records(const std::string& text) {
    std::istringstream in(text);
    std::string seen;
    eng::forEachTableLine(in, [&](int number, const std::string& line) {
        seen += std::to_string(number) + ":" + line + "|";
    });
    return seen;
}

TEST(TableLines, RecordsKeepTheirFileLineNumbers) {
    // Comments and blank lines count as lines of the file but are not records; a saved-on-
    // Windows line loses its '\r' (also on a line that was blank but for it).
    EXPECT_EQ(records("# header\na\tb\n\nc\r\n\r\n  # not a comment\nlast"),
              "2:a\tb|4:c|6:  # not a comment|7:last|");
    EXPECT_EQ(records(""), "");
}

TEST(TableLines, AReaderReturningFalseStopsAtThatRecord) {
    std::istringstream in("one\ntwo\nthree\n");
    int calls = 0;
    eng::forEachTableLine(in, [&](int, const std::string& line) {
        ++calls;
        return line != "two";
    });
    EXPECT_EQ(calls, 2);
}

TEST(TableLines, FieldsAreSplitAtEveryTab) {
    using Fields = std::vector<std::string>;
    EXPECT_EQ(eng::splitTabs("a"), Fields{"a"});
    EXPECT_EQ(eng::splitTabs("a b\tc"), (Fields{"a b", "c"}));
    EXPECT_EQ(eng::splitTabs("a\t\tb\t"), (Fields{"a", "", "b", ""}));
    EXPECT_EQ(eng::splitTabs(""), Fields{""});
}

} // namespace
