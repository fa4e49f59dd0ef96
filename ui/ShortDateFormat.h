#pragma once

#include <QString>

class QLocale;

namespace quillory {

/// The program-wide short date format. Its letters count in any case: d is
/// the day, m the month, y the year.
extern QString ShortDateFormat;

/// @p format, or "dd/mm/yyyy" when its upper-case form holds "MMM" (a month
/// written as a name, which a short date should not carry).
QString WithNumericMonth(const QString& format);

/// Takes the short date format of @p locale as the program-wide one, with
/// the month made numeric by WithNumericMonth.
void InitShortDateFormat(const QLocale& locale);

} // namespace quillory
