/*
 * Checks that WithNumericMonth replaces a date format that names its month and returns other
 * formats unchanged, and that InitShortDateFormat stores its result for a locale in
 * ShortDateFormat.
 */
#include "tests/support/TableCase.h"
#include "ui/ShortDateFormat.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <ostream>

namespace quillory {
namespace {

struct DateFormatCase {
    const char* Format;
    const char* Expected;
    static constexpr auto kShownAs = &DateFormatCase::Format;
};

class ShortDateFormatRule : public ::testing::TestWithParam<DateFormatCase> {};

TEST_P(ShortDateFormatRule, ReplacesAMonthNameAndKeepsANumericMonth)
{
    EXPECT_EQ(WithNumericMonth(QString::fromLatin1(GetParam().Format)).toStdString(), GetParam().Expected);
}

// A run of three or more m's in either case counts as a month name, and the whole format is then
// replaced: "dd-MmM-yy" gives "dd/mm/yyyy". "MM M" has three as well, but no more than two
// together, so it stays.
INSTANTIATE_TEST_SUITE_P(Formats, ShortDateFormatRule,
    ::testing::Values(DateFormatCase{"d MMM yyyy", "dd/mm/yyyy"}, DateFormatCase{"dd-mmm-yy", "dd/mm/yyyy"},
        DateFormatCase{"dd-MmM-yy", "dd/mm/yyyy"}, DateFormatCase{"dddd, MMMM d, yyyy", "dd/mm/yyyy"},
        DateFormatCase{"dd/MM/yyyy", "dd/MM/yyyy"}, DateFormatCase{"M/d/yy", "M/d/yy"},
        DateFormatCase{"yyyy-MM-dd", "yyyy-MM-dd"}, DateFormatCase{"MM M", "MM M"}, DateFormatCase{"", ""}));

TEST(ShortDateFormat, IsTakenFromTheLocaleAtStart)
{
    const QLocale locale(QLocale::German, QLocale::Germany);
    InitShortDateFormat(locale);
    EXPECT_EQ(ShortDateFormat, WithNumericMonth(locale.dateFormat(QLocale::ShortFormat)));
    EXPECT_FALSE(ShortDateFormat.isEmpty());
}

} // namespace
} // namespace quillory
