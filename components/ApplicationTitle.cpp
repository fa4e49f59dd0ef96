/*
 * Keeps one title string for the whole process; while it is empty, readers get the application's
 * name instead.
 */
#include "components/ApplicationTitle.h"

#include <QCoreApplication>

namespace quillory {

namespace {

QString& Title()
{
    static QString title;
    return title;
}

} // namespace

QString ApplicationTitle()
{
    return Title().isEmpty() ? QCoreApplication::applicationName() : Title();
}

void SetApplicationTitle(const QString& title)
{
    Title() = title;
}

} // namespace quillory
