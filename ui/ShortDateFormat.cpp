/*
 * Derives one shared date format from a locale, swapping the whole pattern when it names the
 * month.
 */
#include "ui/ShortDateFormat.h"

#include <QLocale>

namespace quillory {

// Empty until InitShortDateFormat runs.
QString ShortDateFormat;

QString WithNumericMonth(const QString& format)
{
    // Upper-casing catches "mmm" too: "d mmm yy" gives "dd/mm/yyyy", while "d/M/yy" passes
    // unchanged.
    if (format.toUpper().contains(QStringLiteral("MMM")))
        return QStringLiteral("dd/mm/yyyy");
    return format;
}

void InitShortDateFormat(const QLocale& locale)
{
    ShortDateFormat = WithNumericMonth(locale.dateFormat(QLocale::ShortFormat));
}

} // namespace quillory
