#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "platform/EscapedText.h"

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

/// A path typed or chosen in a window, as the engine takes it.
inline std::string PathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace quillory
