#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QString>

#include "text/EscapedText.h"

#include <string>

namespace quillory {

/// A path, or a message that names one, as the engine's bytes are shown:
/// decoded as the file system encodes names.
inline QString PathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

/// A message from the engine, which names paths, as a box shows it: a
/// control character in a name shows as its escape.
inline QString MessageText(const std::string& message)
{
    return PathText(EscapeControls(message));
}

/// @p path as @p label shows it on one line: in the desktop's separators,
/// shortened in the middle where it is wider than the label.
inline QString FittedPath(const QString& path, const QLabel& label)
{
    return label.fontMetrics().elidedText(QDir::toNativeSeparators(path), Qt::ElideMiddle, label.width());
}

/// A path typed or chosen in a window, as the engine takes it.
inline std::string PathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace quillory
