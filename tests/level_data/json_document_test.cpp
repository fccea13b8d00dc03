/*
 * Checks two helpers behind the loader's messages: one turns a byte offset into a line and column,
 * the other parses text and refuses an object that repeats a field. Each has a table of cases and
 * one test body that runs per row. The expected errors are compared in full, including the file
 * name passed in and the path to the object.
 */
#include "level_data/json_document.h"

#include <gtest/gtest.h>

#include <string>

#include "level_data/level_data_error.h"

namespace tanker::level_data {
namespace {

struct PositionCase {
    const char* text;
    std::size_t offset;
    std::size_t line;
    std::size_t column;
};

class TextPosition_ : public ::testing::TestWithParam<PositionCase> {};

TEST_P(TextPosition_, CountsLinesAndColumnsFromOne) {
    const PositionCase c = GetParam();
    // The offset counts from 0, while line and column count from 1.
    const TextPosition at = textPositionAt(c.text, c.offset);
    EXPECT_EQ(at.line, c.line);
    EXPECT_EQ(at.column, c.column);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextPosition_,
                         ::testing::Values(PositionCase{"", 0, 1, 1}, PositionCase{"abc", 0, 1, 1},
                                           PositionCase{"abc", 2, 1, 3}, PositionCase{"a\nbc", 1, 1, 2},
                                           PositionCase{"a\nbc", 2, 2, 1}, PositionCase{"a\nbc", 3, 2, 2},
                                           PositionCase{"a\r\nb", 3, 2, 1}, PositionCase{"a\n\n\nb", 4, 4, 1},
                                           // Past the end: the end itself, where an unfinished file stops.
                                           PositionCase{"a\nbc", 99, 2, 3}));

struct DuplicateCase {
    const char* text;
    const char* expected;  // empty when the text is fine
};

class DuplicateFields : public ::testing::TestWithParam<DuplicateCase> {};

TEST_P(DuplicateFields, AreNamedWithThePathOfTheirObject) {
    const DuplicateCase c = GetParam();
    // An empty expectation marks text that must parse, such as the last row, where 'x' recurs but
    // in separate objects.
    if (std::string(c.expected).empty()) {
        EXPECT_NO_THROW(parseJsonText(c.text, "t.json"));
        return;
    }
    try {
        parseJsonText(c.text, "t.json");
        FAIL() << "no error";
    } catch (const LevelDataError& e) {
        EXPECT_STREQ(e.what(), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateFields,
    ::testing::Values(
        DuplicateCase{R"({"a": 1, "a": 2})", "t.json: field 'a' appears twice"},
        DuplicateCase{R"({"a": {"b": 1}, "a": 2})", "t.json: field 'a' appears twice"},
        DuplicateCase{R"({"a": [{"b": 1}, {"c": 1, "c": 2}]})", "t.json: a[1]: field 'c' appears twice"},
        DuplicateCase{R"({"a": [1, [2, {"x": 1, "x": 1}]]})", "t.json: a[1][1]: field 'x' appears twice"},
        DuplicateCase{R"({"a": {"b": {"c": 1, "d": 1, "c": 1}}})", "t.json: a.b: field 'c' appears twice"},
        DuplicateCase{R"([{"p": 1}, {"q": 1, "q": 1}])", "t.json: [1]: field 'q' appears twice"},
        DuplicateCase{R"({"a": {"x": 1}, "b": {"x": 1}, "c": [{"x": 1}, {"x": 1}]})", ""}));

}  // namespace
}  // namespace tanker::level_data
