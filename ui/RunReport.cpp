#include "ui/RunReport.h"

#include "components/MessageDialogs.h"
#include "ui/PathText.h"

#include <QCoreApplication>
#include <QStringList>

namespace quillory {

namespace {

constexpr const char* kTipComplete = "Conversion Complete! %1 converted into %2 (%3 in all). Repeat Step one if you "
                                     "have any more web sites to convert.";
/// Failures the box lists before it only counts the rest.
constexpr int kListedFailures = 5;

QString Tr(const char* text)
{
    return QCoreApplication::translate("RunReport", text);
}

QString Count(std::size_t count)
{
    return QString::number(static_cast<qulonglong>(count));
}

/// @p count in the text @p one or @p many, "%1" standing for the number.
QString Counted(std::size_t count, const char* one, const char* many)
{
    return (count == 1 ? Tr(one) : Tr(many)).arg(Count(count));
}

/// "5 of 40 pages converted, 35 not written, 200 other files not reached",
/// without the full stop; the counts are of the whole source.
QString PagesConverted(const TRunResult& result)
{
    QString text = Tr("%1 of %2 pages converted").arg(Count(result.PagesConverted), Count(result.PagesFound));
    if (result.PagesNotWritten != 0)
        text += Tr(", %1 not written").arg(Count(result.PagesNotWritten));
    if (result.FilesNotReached != 0)
        text += Counted(result.FilesNotReached, ", %1 other file not reached", ", %1 other files not reached");
    return text;
}

/// "3 files could not be copied.", and "1 folder could not be read." for
/// folders whose contents are left out.
QString FilesNotCopied(const TRunResult& result)
{
    QStringList parts;
    if (result.FilesFailed != 0)
        parts << Counted(result.FilesFailed, "%1 file could not be copied.", "%1 files could not be copied.");
    if (result.FoldersNotRead != 0)
        parts << Counted(result.FoldersNotRead, "%1 folder could not be read.", "%1 folders could not be read.");
    return parts.join(QLatin1Char(' '));
}

} // namespace

QString RunTip(const TRunResult& result, const QString& destination)
{
    if (result.Cancelled()) {
        // Short enough for the help tip's two lines; step 3 stays open for another run.
        return Tr("Conversion Cancelled! %1.").arg(PagesConverted(result));
    }
    QString tip;
    switch (result.Stop) {
    case TRunStop::None:
        if (result.Failures.empty() && result.PagesLeftUnconverted.empty()) {
            return Tr(kTipComplete)
                .arg(Counted(result.PagesConverted, "%1 page", "%1 pages"), destination,
                    Counted(result.FilesCopied, "%1 file", "%1 files"));
        }
        tip = Tr("Conversion finished with errors:");
        break;
    case TRunStop::DestFull:
        tip = Tr("Conversion stopped, the disk is full:");
        break;
    default:
        tip = Tr("Conversion stopped by a page error.");
        break;
    }
    if (!result.Failures.empty())
        tip += QLatin1Char(' ') + FilesNotCopied(result);
    return tip + QLatin1Char(' ') + PagesConverted(result) + QLatin1Char('.');
}

void ShowRunFailures(const TRunResult& result)
{
    QStringList notes;
    for (const std::string& note : result.Notes)
        notes << MessageText(note);
    if (!notes.isEmpty())
        ShowMessageDialog(notes.join(QLatin1Char('\n')), mtWarning);
    QStringList lines;
    if (!result.Message.empty())
        lines << MessageText(result.Message);
    for (const std::string& page : result.PagesLeftUnconverted)
        lines << MessageText(page);
    if (result.Failures.empty()) {
        if (!lines.isEmpty())
            ShowErrorBox(lines.join(QLatin1Char('\n')));
        return;
    }
    if (!lines.isEmpty())
        lines << QString();
    lines << FilesNotCopied(result);
    QStringList all;
    for (const TCopyFailure& failure : result.Failures)
        all << MessageText(FailureMessage(failure));
    lines << all.mid(0, kListedFailures);
    if (all.size() > kListedFailures)
        lines << Tr("... and %1 more, listed under Show Details.").arg(all.size() - kListedFailures);
    ShowErrorBox(lines.join(QLatin1Char('\n')), all.join(QLatin1Char('\n')));
}

} // namespace quillory
