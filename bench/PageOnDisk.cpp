#include "bench/PageOnDisk.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/PageFile.h"
#include "platform/files/SystemError.h"

#include <fcntl.h>

namespace quillory::bench {

bool ConvertPageFile(
    const TEffectSettings& settings, const TScriptTexts& scripts, const std::string& from, const std::string& to)
{
    std::string bytes = ReadWholeFile(from);
    TPageInHand page;
    TConvertedPage converted;
    if (!ConvertPageBytes(settings, page, bytes, converted, scripts))
        return false;
    const TFileDescriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!out.IsOpen())
        ThrowSystemError(to);
    WriteConvertedPage(out.get(), converted);
    return true;
}

} // namespace quillory::bench
