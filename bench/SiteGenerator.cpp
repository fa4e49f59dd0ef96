/*
 * Writes a style sheet, then pages one by one, each into a folder worked out from its number, with
 * a picture beside every so many. One random generator with a fixed seed serves page sizes and
 * pictures alike, so one more or one fewer draw anywhere changes everything written after it.
 */
#include "bench/SiteGenerator.h"

#include "bench/PageGenerator.h"
#include "bench/PageOnDisk.h"

#include <filesystem>
#include <random>
#include <stdexcept>

namespace quillory::bench {

namespace {

// Folders fill up one after another: a, a/a, a/a/a, a/b, ... three deep.
std::filesystem::path FolderFor(std::size_t index)
{
    // The lowest base-26 digit names the outermost folder: index 0 gives the root itself, 1 gives
    // b, 26 gives a/b and 27 gives b/b.
    std::filesystem::path folder;
    for (std::size_t level = 0; level < 3 && index > 0; ++level) {
        folder /= std::string(1, static_cast<char>('a' + index % 26));
        index /= 26;
    }
    return folder;
}

// One reference page in this many is of the long tail.
constexpr unsigned kReferenceTailEvery = 60;

TPageMix PageMix(TSiteKind kind, std::mt19937& random)
{
    // Sizes run from 4 KB to just under 128 KB; this kind takes a single draw for each page.
    if (kind == TSiteKind::Ordinary)
        return {.Bytes = (4u << 10) + random() % (124u << 10), .LinksPerMB = 10000, .ImagesPerMB = 5000};
    if (random() % kReferenceTailEvery != 0)
        return {.Bytes = (2u << 10) + random() % (8u << 10), .LinksPerMB = 8000, .ImagesPerMB = 200, .ClassFirstLinks = true};
    // The long tail: from 256 KB to just under 2304 KB.
    return {.Bytes = (256u << 10) + random() % (2048u << 10), .LinksPerMB = 18000, .ImagesPerMB = 50, .OneLineBody = true,
        .ClassFirstLinks = true};
}

} // namespace

std::size_t GenerateSite(const std::string& folder, const TSiteMix& mix)
{
    std::mt19937 random(7);
    const std::filesystem::path root(folder);
    std::size_t bytes = 0;
    std::filesystem::create_directories(root);
    const std::string style = "body { font-family: serif; }\r\n";
    WriteWholeFile(root / "style.css", style);
    bytes += style.size();

    for (std::size_t page = 0; page < mix.Pages; ++page) {
        // Whole-number division keeps neighbours together: at 12 pages a folder, pages 0 to 11
        // share index 0 and page 12 starts index 1.
        const auto dir = root / FolderFor(page / mix.PagesPerFolder);
        std::filesystem::create_directories(dir);
        const std::string text = GeneratePage(PageMix(mix.Kind, random));
        WriteWholeFile(dir / ("page" + std::to_string(page) + (page % 7 == 0 ? ".html" : ".htm")), text);
        bytes += text.size();
        if (page % mix.PagesPerPicture == 0) {
            std::string picture = "GIF89a";
            // The new size is at least 8 KB, so the six signature bytes stay and one repeated byte
            // fills the rest.
            picture.resize((8u << 10) + random() % (56u << 10), static_cast<char>(random()));
            WriteWholeFile(dir / ("picture" + std::to_string(page) + ".gif"), picture);
            bytes += picture.size();
        }
    }
    return bytes;
}

} // namespace quillory::bench
