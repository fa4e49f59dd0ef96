#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

namespace quillory {

/// A path, or a message that names one, as the engine's bytes are shown:
/// decoded as the file system encodes names.
inline QString PathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

/// A path typed or chosen in a window, as the engine takes it.
inline std::string PathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace quillory
