#pragma once

#include <QLabel>
#include <QString>

#include <cstdint>
#include <string>

namespace quillory {

/// The fields of the version information that a TVersionLabel can show.
enum class TVersionResources : std::uint8_t {
    vrCompanyName,
    vrFileDescription,
    vrFileVersion,
    vrInternalName,
    vrLegalCopyright,
    vrOriginalFilename,
    vrProductName,
    vrProductVersion,
    vrComments,
    vrFlags,
};

/// A label that shows one field of the version information of a program
/// file, the running program's by default, behind a prefix such as
/// "File Version:". It computes its own caption afresh at every refresh;
/// failures show as a text in place of the value ("< No Data Available >",
/// "< Error retrieving version info >", ...).
class TVersionLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString VersionResourceKey READ VersionResourceKey WRITE SetVersionResourceKey)
    Q_PROPERTY(QString InfoPrefix READ InfoPrefix WRITE SetInfoPrefix)
    Q_PROPERTY(bool ShowInfoPrefix READ ShowInfoPrefix WRITE SetShowInfoPrefix)
    Q_PROPERTY(QString LangCharset READ LangCharset WRITE SetLangCharset)

public:
    /// A label on the running program's file.
    explicit TVersionLabel(QWidget* parent = nullptr);
    /// A label on the program file @p fileName.
    explicit TVersionLabel(const QString& fileName, QWidget* parent = nullptr);

    /// The field to show; vrFileVersion at first.
    TVersionResources VersionResource() const { return versionResource_; }
    /// Sets the field, then its key and then its prefix.
    void SetVersionResource(TVersionResources resource);

    /// The string key looked up; "FileVersion" at first.
    QString VersionResourceKey() const { return versionResourceKey_; }
    /// Sets the key; a new key also becomes the prefix.
    void SetVersionResourceKey(const QString& key);

    /// The prefix; "File Version:" at first.
    QString InfoPrefix() const { return infoPrefix_; }
    void SetInfoPrefix(const QString& prefix);

    /// Whether the prefix and a blank stand before the value; true at first.
    bool ShowInfoPrefix() const { return showInfoPrefix_; }
    void SetShowInfoPrefix(bool show);

    /// The string table read, as eight hexadecimal digits (language, code
    /// page); "-1" takes the first translation of the file and is then
    /// replaced by it.
    QString LangCharset() const { return langCharset_; }
    void SetLangCharset(const QString& langCharset);

    /// The program file read.
    QString FileName() const { return fileName_; }

    /// Computes the text again and shows it.
    void Refresh();

private:
    std::string ComputeText();
    std::string FlagsText(const std::string& block) const;
    std::string StringText(const std::string& block);

    TVersionResources versionResource_ = TVersionResources::vrFileVersion;
    QString versionResourceKey_;
    QString infoPrefix_;
    bool showInfoPrefix_ = false;
    QString langCharset_;
    QString fileName_;
};

} // namespace quillory
