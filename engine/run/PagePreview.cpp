/*
 * Converts a single page in memory and writes the result under the same file name into another
 * folder, leaving the page itself as it was. Because the copy stands elsewhere, WritePreview
 * inserts a base element with the address of the page's own folder, so that relative addresses
 * still lead there. FolderAddress builds that address and BasePlace finds where it goes.
 */
#include "engine/run/PagePreview.h"

#include "engine/current/PageTags.h"
#include "engine/page/PageInHand.h"
#include "engine/pipeline/PagePipeline.h"
#include "platform/files/DescriptorIo.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/PathParts.h"

#include <fcntl.h>

#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace quillory {

namespace {

// Early in the head, so that every address after it resolves against it.
std::size_t BasePlace(std::string_view page)
{
    const TPageTags tags = PageTags(page);
    // The whole page is searched for an opening head before an html tag is considered; with
    // neither, the base goes to the very start.
    for (const char* name : {"head", "html"}) {
        for (const TPageTag& tag : tags.Tags) {
            if (!tag.Closing && tag.Whole && tag.Is(name))
                return tag.End;
        }
    }
    return 0;
}

} // namespace

std::string FolderAddress(const std::string& folder)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string address = "file://";
    for (const char c : folder) {
        // A plain char may be negative, which isalnum does not accept and which would spoil the
        // index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            address += c;
        } else {
            address += '%';
            address += kHex[byte >> 4];
            address += kHex[byte & 0xF];
        }
    }
    return address.ends_with('/') ? address : address + "/";
}

std::string WritePreview(
    const TEffectSettings& settings, const TScriptTexts& scripts, const std::string& page, const std::string& folder)
{
    // Made absolute because the base address needs the full folder, even when the page was given
    // by a relative path.
    const std::filesystem::path path = std::filesystem::absolute(page);
    std::string bytes;
    {
        const TFileDescriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!in.IsOpen())
            throw std::system_error(errno, std::generic_category(), "Cannot read " + path.string());
        bytes = ReadToEnd(in.get());
    }
    TEffectSettings current = settings;
    current.Target = TOutputTarget::otCurrent;
    current.SharedAssets = false;
    TPageInHand inHand;
    TConvertedPage converted;
    // This comes before the output is opened, so a file that is no web page leaves no preview
    // behind.
    if (!ConvertPageBytes(current, inHand, bytes, converted, scripts))
        throw std::runtime_error(path.string() + " is no web page");

    std::string preview = WrittenBytes(converted);
    const std::string base = "<base href=\"" + FolderAddress(path.parent_path().string()) + "\">";
    preview.insert(BasePlace(preview), base);

    const std::string copy = JoinPath(folder, path.filename().string());
    // An earlier preview of the same name is overwritten, but a symbolic link in its place makes
    // the open fail. Mode 0600 counts only when the file is created.
    const TFileDescriptor out(::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.IsOpen())
        throw std::system_error(errno, std::generic_category(), "Cannot write " + copy);
    WriteAll(out.get(), preview);
    return copy;
}

} // namespace quillory
