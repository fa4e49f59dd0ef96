/*
 * Carries pages between the disk and memory for the benchmarks. A conversion and a plain copy by
 * lines share the same whole-file read and the same way of opening the output, so their times
 * differ by the work in between.
 */
#include "bench/PageOnDisk.h"

#include "engine/ie4/DocLines.h"
#include "platform/files/DescriptorIo.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/PageFile.h"
#include "platform/files/SystemError.h"

#include <fcntl.h>

#include <fstream>
#include <stdexcept>

namespace quillory::bench {

namespace {

// The file at @p path, made or emptied, open for writing.
TFileDescriptor CreatedFile(const std::string& path)
{
    // O_TRUNC matters when the same output is written again and again: without it a shorter page
    // would keep the tail of a longer one.
    TFileDescriptor out(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!out.IsOpen())
        ThrowSystemError(path);
    return out;
}

} // namespace

bool ConvertPageFile(
    const TEffectSettings& settings, const TScriptTexts& scripts, const std::string& from, const std::string& to)
{
    std::string bytes = ReadWholeFile(from);
    TPageInHand page;
    TConvertedPage converted;
    if (!ConvertPageBytes(settings, page, bytes, converted, scripts))
        return false;
    // The output is opened only after the conversion has succeeded, so a refused page leaves an
    // existing file as it was.
    WriteConvertedPage(CreatedFile(to).get(), converted);
    return true;
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void CopyPageAsLines(const std::string& from, const std::string& to)
{
    WriteLines(CreatedFile(to).get(), SplitLines(ReadWholeFile(from)), "\r\n");
}

} // namespace quillory::bench
