#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quillory {

// GoogleTest finds PrintTo by argument-dependent lookup, and the tables live
// in the unnamed namespace of their test file; so does this.
namespace {

/// A row of a test table that GoogleTest can show: by its field `name`, or
/// by the field that `static constexpr auto kShownAs = &Row::field;` names.
template <class Row>
concept TableRow = requires(const Row& row) { row.name; } || requires { Row::kShownAs; };

template <class Row>
const auto& ShownField(const Row& row)
{
    if constexpr (requires { Row::kShownAs; })
        return row.*Row::kShownAs;
    else
        return row.name;
}

/// Shows a row in failure messages and test lists by the field that tells
/// it apart from the others, rather than as raw bytes.
template <class Row>
    requires TableRow<Row>
void PrintTo(const Row& row, std::ostream* out)
{
    *out << ::testing::PrintToString(ShownField(row));
}

} // namespace

namespace testing {

/// Names the tests of a table after the field that shows each row:
/// INSTANTIATE_TEST_SUITE_P(Cases, Suite, ValuesIn(kRows), testing::CaseName).
inline constexpr auto CaseName = [](const auto& info) { return std::string(ShownField(info.param)); };

} // namespace testing
} // namespace quillory
