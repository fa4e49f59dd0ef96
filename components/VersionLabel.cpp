/*
 * Builds a label's caption from the version data of a program file. The setters lead on to Refresh
 * when the prefix, the prefix switch or the string table changes; ComputeText then reads the file
 * again and hands its version block to FlagsText or StringText. Failures come back as ordinary
 * text, so the caption is where they show. A refresh can also write state: StringText replaces a
 * "-1" string table with the one it finds.
 */
#include "components/VersionLabel.h"

#include "platform/version/VersionInfo.h"
#include "text/LittleEndian.h"

#include <QCoreApplication>
#include <QFile>

#include <array>
#include <cstdio>
#include <string_view>

namespace quillory {

namespace {

struct TResourceName {
    const char* key;
    const char* prefix;
};

// Indexed by the value of TVersionResources, so the rows must stay in the order of that enum:
// vrFileVersion is 2 and picks the "FileVersion" row.
constexpr std::array<TResourceName, 10> kResourceNames = {{
    {"CompanyName", "Company Name:"},
    {"FileDescription", "File Description:"},
    {"FileVersion", "File Version:"},
    {"InternalName", "Internal Name:"},
    {"LegalCopyright", "Legal Copyright:"},
    {"OriginalFilename", "Original Filename:"},
    {"ProductName", "Product Name:"},
    {"ProductVersion", "Product Version:"},
    {"Comments", "Comments:"},
    {"Flags", "Flags:"},
}};

constexpr const char* kErrorRetrieving = "< Error retrieving version info >";

struct TFlagName {
    std::uint32_t bit;
    const char* text;
};

// Each text opens with a comma and a blank so that FlagsText can simply join them; it cuts the
// first two characters afterwards.
constexpr TFlagName kFlagNames[] = {
    {0x01, ", Debug Build"},
    {0x02, ", Pre-Release Build"},
    {0x04, ", Patched Build"},
    {0x08, ", Private Build"},
    {0x10, ", InfoInferred"},
    {0x20, ", Special Build"},
};

} // namespace

TVersionLabel::TVersionLabel(QWidget* parent)
    : TVersionLabel(QCoreApplication::applicationFilePath(), parent)
{
}

TVersionLabel::TVersionLabel(const QString& fileName, QWidget* parent)
    : QLabel(parent)
    , fileName_(fileName)
{
    setWordWrap(false);
    setAutoFillBackground(false);
    // The captions made by these first calls are passing ones; the last call sets the key and
    // prefix that the finished label shows.
    SetShowInfoPrefix(true);
    SetLangCharset(QStringLiteral("-1"));
    SetVersionResource(TVersionResources::vrFileVersion);
}

void TVersionLabel::SetVersionResource(TVersionResources resource)
{
    // Stored before the calls below, since the refresh they cause reads it to choose between flags
    // and strings.
    versionResource_ = resource;
    const TResourceName& names = kResourceNames[static_cast<size_t>(resource)];
    SetVersionResourceKey(QString::fromLatin1(names.key));
    // Must come after the key, because a new key overwrites the prefix with itself.
    SetInfoPrefix(QString::fromLatin1(names.prefix));
}

void TVersionLabel::SetVersionResourceKey(const QString& key)
{
    if (key == versionResourceKey_)
        return;
    versionResourceKey_ = key;
    SetInfoPrefix(key);
}

void TVersionLabel::SetInfoPrefix(const QString& prefix)
{
    if (prefix == infoPrefix_)
        return;
    infoPrefix_ = prefix;
    Refresh();
}

void TVersionLabel::SetShowInfoPrefix(bool show)
{
    if (show == showInfoPrefix_)
        return;
    showInfoPrefix_ = show;
    Refresh();
}

void TVersionLabel::SetLangCharset(const QString& langCharset)
{
    // Once "-1" has been resolved the field holds the digits found, so passing "-1" again counts
    // as a change and looks the table up anew.
    if (langCharset == langCharset_)
        return;
    langCharset_ = langCharset;
    Refresh();
}

void TVersionLabel::Refresh()
{
    std::string text = ComputeText();
    if (showInfoPrefix_)
        text = infoPrefix_.toStdString() + " " + text;
    setText(QString::fromStdString(text));
    adjustSize();
}

std::string TVersionLabel::ComputeText()
{
    const std::filesystem::path file = QFile::encodeName(fileName_).toStdString();
    const std::uint32_t size = GetFileVersionInfoSize(file);
    if (size == 0)
        return "< No Data Available >";
    const auto block = GetFileVersionInfo(file, size);
    if (!block)
        return kErrorRetrieving;
    return versionResource_ == TVersionResources::vrFlags ? FlagsText(*block) : StringText(*block);
}

std::string TVersionLabel::FlagsText(const std::string& block) const
{
    const auto root = VerQueryValue(block, "\\");
    if (!root)
        return kErrorRetrieving;
    if (root->Length < 2)
        return {};
    // A fixed part too short to hold the flags has none set.
    const auto fixed = ReadFixedFileInfo(root->Data);
    const std::uint32_t flags = fixed ? fixed->FileFlags : 0;
    std::string text;
    for (const auto& flag : kFlagNames)
        if ((flags & flag.bit) != 0)
            text += flag.text;
    // Flags 0x09 have given ", Debug Build, Private Build", which becomes "Debug Build, Private
    // Build".
    if (text.starts_with(','))
        text.erase(0, 2);
    return text;
}

std::string TVersionLabel::StringText(const std::string& block)
{
    if (langCharset_ == QStringLiteral("-1")) {
        const auto translation = VerQueryValue(block, "\\VarFileInfo\\Translation");
        // The first entry is two 16-bit words, language and code page: the bytes 09 04 B0 04
        // become "040904B0".
        if (!translation || translation->Length < 4 || translation->Data.size() < 4)
            return "< Error retrieving translation info >";
        const std::string_view table = translation->Data;
        char digits[9];
        std::snprintf(digits, sizeof digits, "%04X%04X", static_cast<unsigned>(ReadLittleEndian(table.substr(0, 2))),
            static_cast<unsigned>(ReadLittleEndian(table.substr(2, 2))));
        // Resolved once; later refreshes read this table without a new look-up.
        langCharset_ = QString::fromLatin1(digits);
    }
    const auto value = VerQueryValue(block, "\\StringFileInfo\\" + langCharset_.toStdString() + "\\" + versionResourceKey_.toStdString());
    if (!value)
        return kErrorRetrieving;
    if (value->Length < 2)
        return "< No Version Info >";
    return value->Data;
}

} // namespace quillory
