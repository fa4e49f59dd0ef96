/*
 * Writes the same page and picture over and over into numbered folders below "src". The
 * constructor and the callers both resolve paths through operator/, so they agree on whether the
 * site lies on the memory disk or in the plain folder. That choice cannot change later, as the
 * mount is tried only once, before the first write.
 */
#include "tests/support/SmallSite.h"

#include <filesystem>
#include <fstream>

namespace quillory::testing {

namespace {

constexpr std::size_t kPagesPerFolder = 50;
// Room for the site and a few runs' copies of it; a memory disk takes only
// what is written.
constexpr std::size_t kDiskBytes = std::size_t{4} << 30;

constexpr const char* kPage = "<html>\r\n<head><title>Page</title></head>\r\n<body>\r\n<h1>A page</h1>\r\n"
                              "<p>Words with <a href=\"index.htm\">a link</a> and <img src=\"p.gif\">.</p>\r\n"
                              "</body>\r\n</html>\r\n";

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

TSmallSite::TSmallSite(std::size_t pages)
    : disk_(kDiskBytes)
{
    const std::string picture = "GIF89a" + std::string(1024, '\x01');
    std::filesystem::path dir;
    for (std::size_t page = 0; page < pages; ++page) {
        // Page 0 passes this test too, so dir is set before the first write. Pages 0 to 49 go to
        // part0 and page 50 opens part1. With no pages, not even "src" is made.
        if (page % kPagesPerFolder == 0) {
            dir = std::filesystem::path(*this / "src") / ("part" + std::to_string(page / kPagesPerFolder));
            std::filesystem::create_directories(dir);
        }
        const std::string name = "page" + std::to_string(page);
        WriteFile(dir / (name + ".htm"), kPage);
        WriteFile(dir / (name + ".gif"), picture);
    }
}

std::string TSmallSite::operator/(std::string_view relative) const
{
    return disk_.Mounted() ? disk_ / relative : folder_ / relative;
}

} // namespace quillory::testing
