#pragma once

#include <cstddef>
#include <string>

namespace quillory::bench {

/// How much markup of each kind a generated page holds.
struct TPageMix {
    std::size_t Bytes = 1 << 20;   ///< the page's size, reached to within one block
    std::size_t LinksPerMB = 10000;  ///< links, a tenth of them around a font tag or an image
    std::size_t ImagesPerMB = 5000;  ///< image tags beginning with "<img src"
    bool OneLineBody = false;        ///< the whole body on one line, as generated references write it
    bool ClassFirstLinks = false;    ///< most links name a class before their href, as generators write them
};

/// A web page of ordinary markup as a site would hold it: head, body tag,
/// sections with headings, paragraphs of text with links, images, tables and
/// lists, on lines of some 20 to 200 characters with CR LF ends. The same mix
/// always gives the same page.
std::string GeneratePage(const TPageMix& mix);

} // namespace quillory::bench
