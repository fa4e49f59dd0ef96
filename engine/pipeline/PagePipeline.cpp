/*
 * Converts a page's bytes and gives the result out, in one of two forms that AsBytes tells apart.
 * For otCurrent the page stays one run of bytes beside a single insertion; otherwise it becomes
 * lines that the effect passes change in turn. WrittenBytes and WriteConvertedPage both branch on
 * that flag and must change together to keep giving the same bytes.
 */
#include "engine/pipeline/PagePipeline.h"

#include "engine/current/CurrentPage.h"
#include "engine/ie4/AnimationMarkup.h"
#include "engine/ie4/ImageTransitions.h"
#include "engine/ie4/JoinedPage.h"
#include "engine/ie4/LinkHover.h"
#include "engine/ie4/PageTransitions.h"
#include "engine/page/WebPage.h"
#include "platform/files/DescriptorIo.h"

#include <array>

namespace quillory {

namespace {

// The effect passes, in a fixed order: each pass searches the lines as the
// passes before it left them.
void RunEffectPasses(const TEffectSettings& settings, TPageInHand& page, DocLines& lines, const TScriptTexts& scripts)
{
    if (settings.LinksOn) {
        AddLinkHover(page, lines);
        AddHoverStyle(settings, lines);
    }
    if (settings.EnterTransOn || settings.ExitTransOn)
        AddPageTransitions(settings, lines);
    if (settings.OtherTransOn)
        AddImageTransitions(settings, page, lines, scripts.BrowserCheck);
    if (settings.AnimationOn) {
        MarkAnimatedElements(settings, page, lines);
        // Read only after the marking pass has run over the page, so the two steps cannot be
        // swapped.
        if (page.AnimInserted)
            InsertAnimationScript(lines, scripts.AnimationScript);
    }
}

} // namespace

bool ConvertPageBytes(const TEffectSettings& settings, TPageInHand& page, std::string& bytes, TConvertedPage& converted,
    const TScriptTexts& scripts)
{
    if (settings.Target == TOutputTarget::otCurrent) {
        if (!ConvertCurrentPage(settings, page, bytes, converted.Insertion, scripts))
            return false;
        // The move waits for success, since a false return leaves the caller its bytes.
        converted.Bytes = std::move(bytes);
        converted.AsBytes = true;
        return true;
    }
    if (!HoldsWebPage(bytes))
        return false;
    // AsBytes is not set on this path, so converted must come in with it false.
    LoadJoinedPage(page, converted.Lines, std::move(bytes));
    RunEffectPasses(settings, page, converted.Lines, scripts);
    return true;
}

namespace {

// The converted bytes of a page for today's browsers, in the three pieces
// that the insertion makes of them.
std::array<std::string_view, 3> BytePieces(const TConvertedPage& converted)
{
    const std::string_view bytes = converted.Bytes;
    const std::size_t at = converted.Insertion.At;
    // An At beyond the size makes substr throw. With 10 bytes and At 4, the pieces are bytes 0 to
    // 3, the text, and bytes 4 to 9. They are views into converted, which must outlive them.
    return {bytes.substr(0, at), converted.Insertion.Text, bytes.substr(at)};
}

} // namespace

std::string WrittenBytes(const TConvertedPage& converted)
{
    std::string bytes;
    if (!converted.AsBytes) {
        for (const std::string& line : converted.Lines) {
            bytes += line;
            bytes += "\r\n";
        }
        return bytes;
    }
    bytes.reserve(converted.Bytes.size() + converted.Insertion.Text.size());
    for (const std::string_view piece : BytePieces(converted))
        bytes += piece;
    return bytes;
}

std::size_t WriteConvertedPage(int fd, const TConvertedPage& converted)
{
    constexpr std::string_view kLineEnd = "\r\n";
    std::size_t size = 0;
    if (converted.AsBytes) {
        const auto pieces = BytePieces(converted);
        WriteAll(fd, pieces);
        for (const std::string_view piece : pieces)
            size += piece.size();
    } else {
        WriteLines(fd, converted.Lines, kLineEnd);
        // Lines of 3 and 0 characters count as 5 + 2 = 7 bytes.
        for (const std::string& line : converted.Lines)
            size += line.size() + kLineEnd.size();
    }
    return size;
}

} // namespace quillory
