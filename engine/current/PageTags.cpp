/*
 * Splits a page into tags by a forward scan that skips what a browser would not read as markup.
 * Each call to Next looks for the next "<", passes over comments and declarations, and hands out
 * one tag, with TagEnd finding its ">". After the start tag of a raw text element the scan jumps
 * to its end tag, which the next call then reports. Along the way the reader keeps the earliest
 * start of whatever reaches the page's end, so OpenTail is final only once Next has returned
 * false.
 */
#include "engine/current/PageTags.h"

#include "engine/page/SearchRule.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <array>
#include <string>

namespace quillory {

namespace {

// Elements whose content the browser reads as text up to their end tag.
constexpr std::array<std::string_view, 9> kRawTextNames{
    "script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "noscript"};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Just past the ">" of the tag whose name ends at @p at, reading its
// attributes so that a ">" inside a quoted value does not end it; npos when
// the page ends first.
std::size_t TagEnd(std::string_view page, std::size_t at)
{
    while (at < page.size()) {
        const char c = page[at];
        if (c == '>')
            return at + 1;
        if (IsSpace(c) || c == '/') {
            ++at;
            continue;
        }
        // An attribute name; its first character may be "=".
        ++at;
        // The first character was taken unseen, so the loop moves on even when a name starts with
        // "=".
        while (at < page.size() && !EndsName(page[at]) && page[at] != '=')
            ++at;
        std::size_t look = at;
        while (look < page.size() && IsSpace(page[look]))
            ++look;
        if (look >= page.size() || page[look] != '=')
            continue;
        // In "<a b=>" the value is empty: neither branch below moves, and the ">" ends the tag.
        at = look + 1;
        while (at < page.size() && IsSpace(page[at]))
            ++at;
        if (at < page.size() && (page[at] == '"' || page[at] == '\'')) {
            const std::size_t close = page.find(page[at], at + 1);
            if (close == std::string_view::npos)
                return close;
            at = close + 1;
        } else {
            // A "/" belongs to an unquoted value, so "<a href=x/>" has the value "x/".
            while (at < page.size() && !IsSpace(page[at]) && page[at] != '>')
                ++at;
        }
    }
    return std::string_view::npos;
}

// Only @p name is folded, so @p lowerName must already be in lower case.
bool SameName(std::string_view name, std::string_view lowerName)
{
    return name.size() == lowerName.size()
        && std::equal(name.begin(), name.end(), lowerName.begin(), [](char a, char b) { return LowerAscii(a) == b; });
}

bool IsRawText(std::string_view name)
{
    return std::any_of(kRawTextNames.begin(), kRawTextNames.end(), [name](auto raw) { return SameName(name, raw); });
}

// Where the raw text that starts at @p from ends: at the "<" of its end tag,
// or at the page's end.
std::size_t RawTextEnd(std::string_view page, std::size_t from, std::string_view name)
{
    const std::string closing = "</" + std::string(name);
    // FindText counts from 1 and gives 0 for no match, hence the "+ 1" and "- 1". In
    // "<style>a</styles></style>" the match at offset 8 is followed by "s" and passed over; the
    // one at 17 is followed by ">" and ends the text.
    for (std::size_t p = FindText(page, closing, from + 1); p != 0; p = FindText(page, closing, p + 1)) {
        const std::size_t after = p - 1 + closing.size();
        if (after >= page.size() || EndsName(page[after]))
            return p - 1;
    }
    return page.size();
}

} // namespace

bool EndsName(char c)
{
    // "=" is not among them, so TagEnd tests for it itself when it reads an attribute's name.
    return IsSpace(c) || c == '/' || c == '>';
}

bool TPageTag::Is(std::string_view lowerName) const
{
    return SameName(Name, lowerName);
}

TPageTagReader::TPageTagReader(std::string_view page)
    : page_(page)
    , openTail_(page.size())
{
}

std::size_t TPageTagReader::RunsToEnd(std::size_t start, std::size_t end)
{
    if (end >= page_.size())
        openTail_ = std::min(openTail_, start);
    return end;
}

bool TPageTagReader::Next(TPageTag& tag)
{
    for (;;) {
        const std::size_t at = page_.find('<', at_);
        if (at == std::string_view::npos) {
            at_ = at;
            return false;
        }
        const std::string_view rest = page_.substr(at);
        if (rest.starts_with("<!--")) {
            // Searching from the opening's own dashes lets "<!-->" close at once.
            const std::size_t close = page_.find("-->", at + 2);
            at_ = RunsToEnd(at, close == std::string_view::npos ? page_.size() : close + 3);
            continue;
        }
        if (rest.starts_with("<!") || rest.starts_with("<?")) {
            const std::size_t close = page_.find('>', at);
            at_ = RunsToEnd(at, close == std::string_view::npos ? page_.size() : close + 1);
            continue;
        }
        const bool closing = rest.starts_with("</");
        const std::size_t nameStart = at + (closing ? 2 : 1);
        // A "<" before anything but a letter, as in "a < b", is text. Moving on by one byte still
        // finds the tag in "<<b>".
        if (nameStart >= page_.size() || !IsLetter(page_[nameStart])) {
            at_ = at + 1;
            continue;
        }
        tag = TPageTag();
        tag.Start = at;
        tag.Closing = closing;
        tag.NameEnd = nameStart;
        while (tag.NameEnd < page_.size() && !EndsName(page_[tag.NameEnd]))
            ++tag.NameEnd;
        tag.Name = page_.substr(nameStart, tag.NameEnd - nameStart);
        tag.End = TagEnd(page_, tag.NameEnd);
        tag.Whole = tag.End != std::string_view::npos;
        if (!tag.Whole) {
            // In "<script>x</script" the cut-off end tag starts at 9, but the tail opens at 0,
            // where the script does.
            tag.End = RunsToEnd(std::min(tag.Start, rawFrom_), page_.size());
            at_ = std::string_view::npos;
            return true;
        }
        at_ = tag.End;
        // Forgotten at each whole tag, so that a tag cut off later does not move the tail back to
        // an element closed long before.
        rawFrom_ = std::string_view::npos;
        if (!closing && IsRawText(tag.Name)) {
            rawFrom_ = tag.Start;
            at_ = RunsToEnd(tag.Start, RawTextEnd(page_, at_, tag.Name));
        } else if (!closing && SameName(tag.Name, "plaintext")) {
            // No end tag closes this element, so the rest of the page is text and the next call
            // returns false.
            RunsToEnd(tag.Start, page_.size());
            at_ = std::string_view::npos;
        }
        return true;
    }
}

TPageTags PageTags(std::string_view page)
{
    TPageTags found;
    TPageTagReader reader(page);
    for (TPageTag tag; reader.Next(tag);)
        found.Tags.push_back(tag);
    found.OpenTail = reader.OpenTail();
    return found;
}

} // namespace quillory
