/*
 * Builds a page as one string in memory, adding whole sections until the asked size is reached and
 * then closing the body. The writer counts the links and images written so far and weighs the
 * counts against the page's length to decide when the next one is due, so the density follows the
 * mix as the page grows. The random generator has a fixed seed and chooses only the words.
 */
#include "bench/PageGenerator.h"

#include <array>
#include <random>
#include <string_view>

namespace quillory::bench {

namespace {

constexpr std::array<std::string_view, 24> kWords{"the", "quarterly", "garden", "report", "shows", "a", "steady",
    "rise", "in", "visitors", "who", "came", "for", "our", "spring", "exhibition", "and", "stayed", "to", "see",
    "new", "collection", "of", "prints"};

class PageWriter {
public:
    // The extra 4096 bytes are room for the last section, which may run past the asked size, and
    // for the closing tags.
    explicit PageWriter(const TPageMix& mix) : mix_(mix), random_(2024) { page_.reserve(mix.Bytes + 4096); }

    std::string Take()
    {
        Head();
        inBody_ = true;
        while (page_.size() < mix_.Bytes)
            Section();
        inBody_ = false;
        Line("</body>");
        Line("</html>");
        // Moves the page out, so a writer can give its page only once.
        return std::move(page_);
    }

private:
    // A reference, not a copy: the mix must outlive the writer, which holds in GeneratePage as the
    // writer is a temporary there.
    const TPageMix& mix_;
    std::mt19937 random_;
    std::string page_;
    std::size_t links_ = 0;
    std::size_t images_ = 0;
    std::size_t sections_ = 0;
    bool inBody_ = false;

    void Line(std::string_view text)
    {
        page_ += text;
        // The body tag and the closing tags are written with inBody_ false, so they keep their
        // line ends even when the body is one line.
        page_ += mix_.OneLineBody && inBody_ ? " " : "\r\n";
    }

    std::string Words(std::size_t count)
    {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0)
                text += ' ';
            text += kWords[random_() % kWords.size()];
        }
        return text;
    }

    // Links and images fall due by the mix as the page grows.
    bool LinkDue() const { return links_ * (1 << 20) < page_.size() * mix_.LinksPerMB; }
    // Multiplying both sides avoids a rounding division. At 5000 images per MB the first is due as
    // soon as the page holds anything, the second at 210 bytes.
    bool ImageDue() const { return images_ * (1 << 20) < page_.size() * mix_.ImagesPerMB; }

    std::string Link()
    {
        const std::string n = std::to_string(++links_);
        switch (links_ % 10) {
        case 3:
            return "<A HREF=\"#top\"><font color=\"#CC0000\">top " + n + "</font></A>";
        case 7:
            // This link holds a picture, so it counts as an image too and delays the next plain
            // one.
            ++images_;
            return "<a href=\"gallery/" + n + ".htm\"><IMG SRC=\"thumbs/" + n + ".gif\" border=0></a>";
        default:
            return std::string(mix_.ClassFirstLinks ? "<a class=\"fn\" href" : "<a href") + "=\"pages/p" + n + ".htm\">"
                + Words(2) + "</a>";
        }
    }

    std::string Image()
    {
        const std::string n = std::to_string(++images_);
        return "<img src=\"images/photo" + n + ".jpg\" alt=\"Photo " + n + "\" width=120 height=90>";
    }

    void Head()
    {
        Line("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">");
        Line("<html>");
        Line("<head>");
        Line("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">");
        Line("<title>Garden society news</title>");
        Line("</head>");
        Line("<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\">");
    }

    void Section()
    {
        ++sections_;
        Line("<h" + std::to_string(1 + sections_ % 3) + ">Section " + std::to_string(sections_) + "</h"
            + std::to_string(1 + sections_ % 3) + ">");
        for (int paragraph = 0; paragraph < 4; ++paragraph) {
            Line("<p>" + Words(6));
            for (int sentence = 0; sentence < 4; ++sentence) {
                std::string line = Words(3);
                // The page does not grow until Line is called, so each turn raises only the count
                // and the loop ends. Links go first because some of them count as images.
                while (LinkDue())
                    line += ' ' + Link();
                while (ImageDue())
                    line += ' ' + Image();
                Line(line + ' ' + Words(2) + '.');
            }
            Line("</p>");
        }
        Line("<table border=0><tr><td>" + (LinkDue() ? Link() : Words(2)) + "</td></tr></table>");
        Line("<ul><li>" + (LinkDue() ? Link() : Words(3)) + "</li><li>" + Words(4) + "</li></ul>");
    }
};

} // namespace

std::string GeneratePage(const TPageMix& mix)
{
    return PageWriter(mix).Take();
}

} // namespace quillory::bench
